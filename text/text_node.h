#pragma once

// The nodes of a parsed text: groups and values with a name, a text, a key and ordered children
// found by key; the null node that stands for a missing one; and the registry of each thread
// that destroys whatever is left when the thread ends. What a reader must know: node texts are
// usually views (node_text.h), and the records of a fixed-width template make their field nodes
// only when asked for them (record_node.h).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "text/node_text.h"

namespace quelta::text {

class CTextNode;
class CRecordTextNode;
class CNodeRegistry;

// An ordered list of nodes plus an index from key text to the nodes indexed under that key,
// in the order they were indexed. It never owns the nodes it lists.
class CTextNodeContainer {
 public:
  CTextNodeContainer();
  CTextNodeContainer(const CTextNodeContainer&) = delete;
  CTextNodeContainer& operator=(const CTextNodeContainer&) = delete;
  virtual ~CTextNodeContainer();

  // Appends the node and indexes it under its key (its name when the key is empty).
  virtual bool Add(CTextNode& node);
  // Puts the node into the list before `position` (at the end when past it) and appends it
  // to its key's entry in the index.
  virtual void Insert(CTextNode& node, std::size_t position);

  // Adds the nodes indexed under `key`, in index order, to `out`.
  void Select(std::u16string_view key, CTextNodeContainer& out) const;
  std::size_t Count() const;
  // The i-th node of the list; the null node when `i` is not below the count.
  CTextNode& At(std::size_t i) const;
  // Keyed lookups: how many nodes are indexed under `key`, and the i-th of them (the null
  // node when there are not more than `i`).
  std::size_t CountKey(std::u16string_view key) const;
  CTextNode& AtKey(std::u16string_view key, std::size_t i) const;

  // Makes room for `count` more nodes, so a caller that knows how many children a node will
  // get (a fixed-width record) pays for one allocation instead of a growing series.
  void Reserve(std::size_t count);

 protected:
  void AppendAndIndex(CTextNode& node);
  void InsertAndIndex(CTextNode& node, std::size_t position);
  // Takes the node out of the list and the index; nothing happens when it is not there.
  void Remove(const CTextNode& node);

  struct Store;
  // Empties the container, handing over the list and the index in one piece.
  std::unique_ptr<Store> TakeStore();

 private:
  friend class CTextNode;
  friend class CNodeRegistry;
  Store& EnsureStore();
  // Stores of released containers are kept for the next ones only between these two calls of
  // the registry, which frees them at program end.
  static void StartRecyclingStores();
  static void StopRecyclingStores();
  // Drops the list and the index without releasing anything, for the program-end cleanup,
  // which destroys every node on its own.
  void ForgetNodes();

  std::unique_ptr<Store> store_;
};

// The children of one node. Adding a node makes the owner its parent; destroying the
// container releases every node still listed through the node registry.
class COwnedTextNodeContainer : public CTextNodeContainer {
 public:
  explicit COwnedTextNodeContainer(CTextNode& owner) : owner_(owner) {}
  ~COwnedTextNodeContainer() override;

  bool Add(CTextNode& node) override;
  void Insert(CTextNode& node, std::size_t position) override;

 private:
  friend class CNodeRegistry;
  friend class CTextNode;

  CTextNode& owner_;
};

// The children of the null node: stays empty whatever is added.
class CAlwaysEmptyTextNodeContainer : public CTextNodeContainer {
 public:
  bool Add(CTextNode&) override { return false; }
  void Insert(CTextNode&, std::size_t) override {}
};

// One node of a parsed text: a group (kind 4) or a value (kind 1), with a name, a text, the
// key under which its parent indexes it, and ordered children.
class CTextNode {
 public:
  static constexpr std::int32_t kValueKind = 1;
  static constexpr std::int32_t kGroupKind = 4;

  CTextNode();
  CTextNode(const CTextNode&) = delete;
  CTextNode& operator=(const CTextNode&) = delete;
  virtual ~CTextNode();

  virtual const CTextNode& GetRoot() const;
  virtual CTextNode& GetRoot();
  virtual const CTextNode& GetParent() const;
  virtual CTextNode& GetParent();
  // Stores the parent; with `attach` also appends this node to the parent's children.
  virtual void SetParent(CTextNode& parent, bool attach);
  virtual const CTextNodeContainer& GetChildren() const { return children_; }
  virtual CTextNodeContainer& GetChildren() { return children_; }

  virtual std::u16string_view GetName() const { return name_.View(); }
  virtual std::u16string_view GetText() const { return text_.View(); }
  virtual std::int32_t GetKind() const { return kind_; }
  virtual std::uint8_t GetAuxFlag() const { return auxFlag_; }
  virtual std::int32_t GetAuxNumber() const { return auxNumber_; }
  virtual std::u16string_view GetKey() const { return KeyText().View(); }
  virtual std::u16string_view GetAuxTextA() const;
  virtual std::u16string_view GetAuxTextB() const;
  virtual std::int32_t GetAuxNumber2() const { return auxNumber2_; }

  // True when `node` is this node or lies anywhere below it.
  virtual bool Contains(const CTextNode& node) const;
  virtual bool IsNull() const { return false; }

  // The Set operations keep a copy of the text they are given.
  virtual void SetName(std::u16string_view name);
  virtual void SetText(std::u16string_view text) { text_.Copy(text); }
  virtual void SetKind(std::int32_t kind) { kind_ = kind; }
  virtual void SetAuxFlag(std::uint8_t flag) { auxFlag_ = flag; }
  virtual void SetAuxNumber(std::int32_t number) { auxNumber_ = number; }
  virtual void SetKey(std::u16string_view key);
  virtual void SetAuxTextA(std::u16string_view text);
  virtual void SetAuxTextB(std::u16string_view text);
  virtual void SetAuxNumber2(std::int32_t number) { auxNumber2_ = number; }

  // The name, the key and the text given as a view of a text that outlives the node (a
  // literal, the text of the document being parsed), which is kept as it is.
  void SetNameView(std::u16string_view name);
  void SetKeyView(std::u16string_view key);
  void SetTextView(std::u16string_view text) { text_.Borrow(text); }

  // The text under which a container indexes this node: its key, or its name when the key
  // is empty.
  std::u16string_view GetIndexKey() const {
    std::u16string_view key = KeyText().View();
    return key.empty() ? name_.View() : key;
  }

  // The node as a record whose field nodes are made on demand, when it is one.
  virtual const CRecordTextNode* AsRecord() const { return nullptr; }

 protected:
  // Names a new node after a text that outlives it; its key is its name.
  void NameAfter(std::u16string_view literalName) {
    name_.Borrow(literalName);
    keyIsName_ = true;
  }

 private:
  friend class CNodeRegistry;
  friend class CTextNodeContainer;
  friend class COwnedTextNodeContainer;
  friend CTextNode& CreateNode(std::u16string_view, std::u16string_view, CTextNode&);
  friend CTextNode& CreateNamedNode(std::u16string_view, CTextNode&);

  const NodeText& KeyText() const { return keyIsName_ ? name_ : key_; }
  const NodeText& IndexKeyText() const {
    const NodeText& key = KeyText();
    return key.View().empty() ? name_ : key;
  }
  // Before the name changes, the key keeps the name it had.
  void DetachKeyFromName();

  // Texts that nothing in the converter fills; kept apart so that every parsed node does
  // not carry them.
  struct AuxTexts {
    std::u16string a;
    std::u16string b;
  };

  COwnedTextNodeContainer children_;
  CTextNode* parent_ = nullptr;  // nullptr stands for the null node
  NodeText name_;
  NodeText text_;
  NodeText key_;
  std::unique_ptr<AuxTexts> auxTexts_;
  std::int32_t kind_ = 0;
  std::int32_t auxNumber_ = 0;
  std::int32_t auxNumber2_ = 0;
  std::uint8_t auxFlag_ = 0;
  // Registry bookkeeping: registered nodes form one doubly linked list, so entering and
  // leaving the registry costs no allocation and no search.
  bool registered_ = false;
  // The key is the name: the key is set apart only when one of them changes, so parsing does
  // not hold every name twice.
  bool keyIsName_ = false;
  CTextNode* registryPrev_ = nullptr;
  CTextNode* registryNext_ = nullptr;
};

// The top of a parsed tree: its own root, parentless, always a group.
class CRootTextNode : public CTextNode {
 public:
  CRootTextNode() { CTextNode::SetKind(kGroupKind); }

  const CTextNode& GetRoot() const override { return *this; }
  CTextNode& GetRoot() override { return *this; }
  const CTextNode& GetParent() const override;
  CTextNode& GetParent() override;
  void SetKind(std::int32_t) override {}
};

// The one node that stands for "no node": every query answers empty or zero and every
// change is ignored, so callers never test pointers.
class CNullTextNode : public CTextNode {
 public:
  const CTextNode& GetRoot() const override { return *this; }
  CTextNode& GetRoot() override { return *this; }
  const CTextNode& GetParent() const override { return *this; }
  CTextNode& GetParent() override { return *this; }
  void SetParent(CTextNode&, bool) override {}
  const CTextNodeContainer& GetChildren() const override { return noChildren_; }
  CTextNodeContainer& GetChildren() override { return noChildren_; }

  std::u16string_view GetName() const override { return {}; }
  std::u16string_view GetText() const override { return {}; }
  std::int32_t GetKind() const override { return 0; }
  std::uint8_t GetAuxFlag() const override { return 0; }
  std::int32_t GetAuxNumber() const override { return 0; }
  std::u16string_view GetKey() const override { return {}; }
  std::u16string_view GetAuxTextA() const override { return {}; }
  std::u16string_view GetAuxTextB() const override { return {}; }
  std::int32_t GetAuxNumber2() const override { return 0; }

  bool Contains(const CTextNode&) const override { return false; }
  bool IsNull() const override { return true; }

  void SetName(std::u16string_view) override {}
  void SetText(std::u16string_view) override {}
  void SetKind(std::int32_t) override {}
  void SetAuxFlag(std::uint8_t) override {}
  void SetAuxNumber(std::int32_t) override {}
  void SetKey(std::u16string_view) override {}
  void SetAuxTextA(std::u16string_view) override {}
  void SetAuxTextB(std::u16string_view) override {}
  void SetAuxNumber2(std::int32_t) override {}

 private:
  CAlwaysEmptyTextNodeContainer noChildren_;
};

// The null node, built on first use and destroyed at program end.
CNullTextNode& GetNullNode();

// Creates a registered node named `name` and keyed `key` (the name when `key` is empty),
// attached as the last child of `parent`; with the null node as parent it stays detached.
CTextNode& CreateNode(std::u16string_view name, std::u16string_view key, CTextNode& parent);
// The same for a name that outlives the node (a template's name): kept as a view.
CTextNode& CreateNamedNode(std::u16string_view literalName, CTextNode& parent);
// Creates a registered, detached root node.
CRootTextNode& CreateRoot();
// Destroys a registered node with its whole subtree, takes it out of its parent's children
// and points `node` at the null node. Does nothing for the null node or an unregistered one.
void ReleaseNode(CTextNode*& node);

// Keyed child lookups that never fail: a missing child is the null node, a count is 0.
std::size_t CountChildren(const CTextNode& node, std::u16string_view key);
CTextNode& GetChild(const CTextNode& node, std::u16string_view key, std::size_t i);
// The first child indexed under `key`, or nullptr when there is none.
CTextNode* FindChild(const CTextNode& node, std::u16string_view key);

// Facts of the calling thread's registry, for callers that check that trees are released.
std::size_t GetRegisteredNodeCount();
bool IsRegistered(const CTextNode& node);
// False once the cleanup at the end of the thread (of the program, for the main thread) has
// destroyed the nodes that were left; from then on releasing does nothing.
bool IsRegistryOpen();

// Destroys the nodes the calling thread still holds and gives back its pools. A thread other
// than the main one that made nodes calls it before it ends; the main thread's are destroyed at
// program end. (Objects of a thread with work to do at the thread's end are not used: not every
// system runs that work before the thread's storage is gone.)
void ReleaseThreadNodes();

}  // namespace quelta::text
