#include "xml/node.h"

#include <cstring>
#include <string>

#include "schema/utf.h"
#include "xml/element.h"
#include "xml/namespace_binding.h"
#include "xml/xml_text.h"

namespace quelta {
namespace {

using xml_tree::Element;

constexpr std::u16string_view kSource = u"CNode";

// True for "xmlns" and "xmlns:prefix": the attributes that bind a namespace.
bool IsNamespaceDeclaration(std::string_view name) {
  return name == "xmlns" || name.starts_with("xmlns:");
}

// Every element asks this; a byte comparison is much faster than a comparison unit by unit.
bool IsSameText(std::u16string_view a, std::u16string_view b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(char16_t)) == 0;
}

// Conversion buffers reused by every element, so adding one allocates nothing of its own.
struct Buffers {
  std::string name;
  std::string qualifiedName;
  std::string uri;
  std::string element;
};

Buffers& Scratch() {
  static Buffers buffers;
  return buffers;
}

// The prefix bound to `namespaceUri` at `parent`: the process-wide prefix for the process-wide
// namespace, otherwise the nearest declaration of the URI on the parent or its ancestors.
std::string_view PrefixInScope(const Element& parent, std::u16string_view namespaceUri) {
  if (namespaceUri.empty())
    return {};
  const namespace_binding::Binding& binding = namespace_binding::Current();
  if (IsSameText(namespaceUri, binding.uri))
    return binding.prefix;
  std::string& uri = Scratch().uri;
  xml_text::ToXmlUtf8(namespaceUri, uri);
  for (const Element* element = &parent; element != nullptr; element = element->parent) {
    for (const xml_tree::Attribute& attribute : element->attributes) {
      if (IsNamespaceDeclaration(attribute.name) && uri == attribute.value)
        return attribute.name.size() > 5 ? std::string_view(attribute.name).substr(6)
                                         : std::string_view();
    }
  }
  return {};
}

// The name an element gets under `parent`: the prefix in scope for its namespace in place of
// any prefix the given name carries. `name` is UTF-8.
std::string_view QualifiedName(const Element& parent, std::u16string_view namespaceUri,
                               std::string_view name) {
  std::size_t colon = name.find(':');
  std::string_view local = colon == std::string_view::npos ? name : name.substr(colon + 1);
  std::string_view prefix = PrefixInScope(parent, namespaceUri);
  std::string_view qualified = local;
  if (!prefix.empty()) {
    std::string& buffer = Scratch().qualifiedName;
    buffer.assign(prefix).append(1, ':').append(local);
    qualified = buffer;
  }
  if (!xml_text::IsQualifiedName(qualified))
    namespace_binding::ThrowPlatformError(
        kSource, u"Nombre de elemento no valido: \"" + FromUtf8(name) + u"\"");
  return qualified;
}

const char* ToUtf8Name(std::u16string_view name) {
  std::string& buffer = Scratch().name;
  xml_text::ToXmlUtf8(name, buffer);
  return buffer.c_str();
}

}  // namespace

CNode::CNode() : element_(xml_tree::CreateHeld()) {}

CNode::~CNode() {
  xml_tree::Drop(*element_);
}

void CNode::AppendChildNode(CNode& parent, std::u16string_view namespaceUri,
                            std::u16string_view name, CNode& child) {
  AppendChildNode(parent, namespaceUri, ToUtf8Name(name), child);
}

void CNode::AppendChildText(CNode& parent, std::u16string_view namespaceUri,
                            std::u16string_view name, std::u16string_view text) {
  AppendChildText(parent, namespaceUri, ToUtf8Name(name), text);
}

void CNode::AppendChildNode(CNode& parent, std::u16string_view namespaceUri, const char* name,
                            CNode& child) {
  Element& target = *parent.element_;
  Element& content = *child.element_;
  std::string_view qualifiedName = QualifiedName(target, namespaceUri, name);
  // A detached child is moved as it is, unless the parent lies inside it; a child already in a
  // tree, or holding its new parent, is copied and stays where it was.
  bool detached = content.parent == nullptr && !content.isDocument;
  if (detached && !xml_tree::Contains(content, target)) {
    content.name = qualifiedName;
    xml_tree::AppendElement(target, content);
    return;
  }
  Element* copy = xml_tree::CreateCopy(content);
  copy->name = qualifiedName;
  xml_tree::AppendElement(target, *copy);
  xml_tree::Hold(*copy);
  child.element_ = copy;
  xml_tree::Drop(content);
}

void CNode::AppendChildText(CNode& parent, std::u16string_view namespaceUri, const char* name,
                            std::u16string_view text) {
  Element& target = *parent.element_;
  std::string_view qualifiedName = QualifiedName(target, namespaceUri, name);
  std::string& element = Scratch().element;
  element.assign(1, '<').append(qualifiedName);
  // The empty text gives the element in its short form.
  if (text.empty()) {
    element.append("/>");
  } else {
    element.append(1, '>');
    xml_text::AppendEscapedText(text, element);
    element.append("</").append(qualifiedName).append(1, '>');
  }
  xml_tree::AppendBytes(target, element);
}

void CNode::DeclareNamespace(std::u16string_view prefix, std::u16string_view uri) {
  if (uri.empty())
    return;
  const namespace_binding::Binding& binding = namespace_binding::Current();
  std::string name = "xmlns";
  std::string given;
  xml_text::ToXmlUtf8(prefix, given);
  std::string_view bound = uri == binding.uri ? std::string_view(binding.prefix) : given;
  if (!bound.empty())
    name.append(1, ':').append(bound);
  if (!xml_text::IsQualifiedName(name) || bound.find(':') != std::string_view::npos)
    namespace_binding::ThrowPlatformError(
        kSource, u"Prefijo de espacio de nombres no valido: \"" + FromUtf8(bound) + u"\"");
  std::string value;
  xml_text::ToXmlUtf8(uri, value);
  xml_tree::SetAttribute(*element_, name, value);
}

void CNode::SetNamespaceBinding(std::u16string_view uri, std::u16string_view prefix) {
  namespace_binding::Binding& binding = namespace_binding::Current();
  binding.uri = uri;
  xml_text::ToXmlUtf8(prefix, binding.prefix);
}

}  // namespace quelta
