#pragma once

// The process-wide state of the XML layer, shared by nodes and documents; not part of the
// library's interface.

#include <pugixml.hpp>

#include <memory>
#include <string>
#include <string_view>

namespace quelta::shared_dom {

// The one document in which every node is built. Detached elements are children of the
// fragment element; the document element of a saved document is a child of the document node
// itself, after its XML declaration.
class SharedDom {
 public:
  static SharedDom& Instance() {
    static SharedDom instance;
    return instance;
  }

  // Every node object holds the document while it lives; the last release destroys it with
  // everything built in it, and the next acquisition starts afresh.
  void Acquire();
  void Release();

  pugi::xml_node DocumentNode() const { return *document_; }
  pugi::xml_node Fragment() const { return fragment_; }

  // Reused conversion buffers, so adding an element allocates nothing of its own.
  std::string& NameBuffer() { return name_; }
  std::string& QualifiedNameBuffer() { return qualifiedName_; }
  std::string& TextBuffer() { return text_; }
  std::string& UriBuffer() { return uri_; }

 private:
  std::unique_ptr<pugi::xml_document> document_;
  pugi::xml_node fragment_;
  std::size_t users_ = 0;
  std::string name_;
  std::string qualifiedName_;
  std::string text_;
  std::string uri_;
};

// The process-wide namespace binding: elements of `uri` take `prefix` (UTF-8, may be empty).
struct NamespaceBinding {
  std::u16string uri;
  std::string prefix;
};
NamespaceBinding& Binding();

// Failures of the document model, reported as platform errors from `source`.
[[noreturn]] void ThrowPlatformError(std::u16string_view source, std::u16string_view description);
[[noreturn]] void ThrowOutOfMemory(std::u16string_view source);

// Sets attribute `name` to `value` on `element`: in place when it is there, last otherwise.
void SetAttribute(pugi::xml_node element, const char* name, const char* value);

// True when `element` still lies in the fragment, that is has not been added anywhere.
bool IsDetached(pugi::xml_node element);

}  // namespace quelta::shared_dom
