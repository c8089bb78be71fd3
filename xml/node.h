#pragma once

#include <string>
#include <string_view>

namespace quelta {

namespace xml_tree {
struct Element;
}

class CDoc;

// One element of an output document. A node is built detached, filled with children, and then
// added to its parent (AppendChildNode), which moves its content into the parent's tree, or
// saved as the root of a document (CDoc::Save).
//
// A tree is held as serialized XML: an element that no node object can change any more, because
// none stands for it or for anything below it, becomes bytes in its parent's content. A tree is
// freed when no node object stands for any element of it. Single-threaded, like the whole layer.
class CNode {
 public:
  // A new, empty, detached element.
  CNode();
  virtual ~CNode();
  CNode(const CNode&) = delete;
  CNode& operator=(const CNode&) = delete;

  // Appends to `parent` an element `name` in namespace `namespaceUri` holding the content
  // (children, then attributes) of `child`, and makes `child` stand for that element. The
  // content of a detached child is moved, so building a tree costs time linear in its size; a
  // child that already lies in a tree is copied and stays where it was. The element's
  // qualified name follows the prefix bound to the namespace at the parent: a prefix that
  // `name` carries is replaced by it, or dropped when there is none.
  static void AppendChildNode(CNode& parent, std::u16string_view namespaceUri,
                              std::u16string_view name, CNode& child);

  // Appends to `parent` an element `name` whose only content is `text`; an empty text gives an
  // empty element. The qualified name is formed as for AppendChildNode.
  static void AppendChildText(CNode& parent, std::u16string_view namespaceUri,
                              std::u16string_view name, std::u16string_view text);

  // The same two operations for element names fixed when the program is built (the bindings'
  // own), given as UTF-8 literals so that adding an element converts only its text.
  static void AppendChildNode(CNode& parent, std::u16string_view namespaceUri, const char* name,
                              CNode& child);
  static void AppendChildText(CNode& parent, std::u16string_view namespaceUri, const char* name,
                              std::u16string_view text);

  // Declares `uri` on this element: "xmlns:prefix", or "xmlns" for the empty prefix. The
  // thread's bound prefix replaces `prefix` when `uri` is its bound namespace; an empty `uri`
  // declares nothing.
  void DeclareNamespace(std::u16string_view prefix, std::u16string_view uri);

  // The namespace binding of the calling thread: elements of namespace `uri` take `prefix`
  // (empty: no prefix) wherever the thread builds them, also while detached. Set before the
  // thread builds any node; each thread that builds documents sets its own.
  static void SetNamespaceBinding(std::u16string_view uri, std::u16string_view prefix);
  // Gives back what the calling thread holds for building nodes (its binding, its buffers); a
  // thread other than the main one that built nodes calls it before it ends. The main thread's
  // is given back at program end.
  static void ReleaseThreadState();

 private:
  friend class CDoc;

  // `literal` says that `name` is one of the program's own literals.
  static void AppendNode(CNode& parent, std::u16string_view namespaceUri, const char* name,
                         bool literal, CNode& child);
  static void AppendText(CNode& parent, std::u16string_view namespaceUri, const char* name,
                         bool literal, std::u16string_view text);

  xml_tree::Element* element_;
};

}  // namespace quelta
