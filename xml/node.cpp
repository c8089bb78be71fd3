#include "xml/node.h"

#include <pugixml.hpp>

#include <cstring>

#include "schema/utf.h"
#include "xml/shared_dom.h"
#include "xml/xml_text.h"

namespace quelta {
namespace {

using shared_dom::SharedDom;

constexpr std::u16string_view kSource = u"CNode";

pugi::xml_node Element(pugi::xml_node_struct* element) {
  return pugi::xml_node(element);
}

// True for "xmlns" and "xmlns:prefix": the attributes that bind a namespace.
bool IsNamespaceDeclaration(std::string_view name) {
  return name == "xmlns" || name.starts_with("xmlns:");
}

// Every element asks this; a byte comparison is much faster than a comparison unit by unit.
bool IsSameText(std::u16string_view a, std::u16string_view b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(char16_t)) == 0;
}

// The prefix bound to `namespaceUri` at `parent`: the process-wide prefix for the process-wide
// namespace, otherwise the nearest declaration of the URI on the parent or its ancestors.
std::string_view PrefixInScope(pugi::xml_node parent, std::u16string_view namespaceUri) {
  if (namespaceUri.empty())
    return {};
  const shared_dom::NamespaceBinding& binding = shared_dom::Binding();
  if (IsSameText(namespaceUri, binding.uri))
    return binding.prefix;
  std::string& uri = SharedDom::Instance().UriBuffer();
  xml_text::ToXmlUtf8(namespaceUri, uri);
  for (pugi::xml_node element = parent; element.type() == pugi::node_element;
       element = element.parent()) {
    for (pugi::xml_attribute attribute : element.attributes()) {
      std::string_view name = attribute.name();
      if (IsNamespaceDeclaration(name) && uri == attribute.value())
        return name.size() > 5 ? name.substr(6) : std::string_view();
    }
  }
  return {};
}

// The name an element gets under `parent`: the prefix in scope for its namespace in place of
// any prefix the given name carries. `name` is UTF-8 and null-terminated, and so is the result.
const char* QualifiedName(pugi::xml_node parent, std::u16string_view namespaceUri,
                          const char* name) {
  std::string_view given = name;
  std::size_t colon = given.find(':');
  std::string_view local = colon == std::string_view::npos ? given : given.substr(colon + 1);
  std::string_view prefix = PrefixInScope(parent, namespaceUri);
  std::string_view qualified = local;
  if (!prefix.empty()) {
    std::string& buffer = SharedDom::Instance().QualifiedNameBuffer();
    buffer.assign(prefix).append(1, ':').append(local);
    qualified = buffer;
  }
  if (!xml_text::IsQualifiedName(qualified))
    shared_dom::ThrowPlatformError(kSource,
                                   u"Nombre de elemento no valido: \"" + FromUtf8(given) + u"\"");
  return qualified.data();  // a suffix of `name` or the whole buffer: null-terminated either way
}

const char* ToUtf8Name(std::u16string_view name) {
  std::string& buffer = SharedDom::Instance().NameBuffer();
  xml_text::ToXmlUtf8(name, buffer);
  return buffer.c_str();
}

pugi::xml_node NewElement(pugi::xml_node parent, const char* qualifiedName) {
  pugi::xml_node element = parent.append_child(pugi::node_element);
  if (!element || !element.set_name(qualifiedName))
    shared_dom::ThrowOutOfMemory(kSource);
  return element;
}

void Move(pugi::xml_node parent, pugi::xml_node element) {
  if (!parent.append_move(element))
    shared_dom::ThrowOutOfMemory(kSource);
}

// A new detached element `qualifiedName` holding a copy of the children and attributes of
// `source`, for a child that already lies in a tree or holds its new parent.
pugi::xml_node CopyOf(pugi::xml_node source, const char* qualifiedName) {
  pugi::xml_node copy = NewElement(SharedDom::Instance().Fragment(), qualifiedName);
  for (pugi::xml_node child : source.children()) {
    if (!copy.append_copy(child))
      shared_dom::ThrowOutOfMemory(kSource);
  }
  for (pugi::xml_attribute attribute : source.attributes())
    shared_dom::SetAttribute(copy, attribute.name(), attribute.value());
  return copy;
}

}  // namespace

CNode::CNode() {
  SharedDom& dom = SharedDom::Instance();
  dom.Acquire();
  // Detached elements stay nameless: they get their name when they are added or saved.
  pugi::xml_node element = dom.Fragment().append_child(pugi::node_element);
  if (!element) {
    dom.Release();
    shared_dom::ThrowOutOfMemory(kSource);
  }
  element_ = element.internal_object();
}

// The element is left where it is: it belongs to the tree it was added to, or, while
// detached, to the shared document, which frees it with everything else after the last node.
CNode::~CNode() {
  SharedDom::Instance().Release();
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
  pugi::xml_node target = Element(parent.element_);
  pugi::xml_node content = Element(child.element_);
  const char* qualifiedName = QualifiedName(target, namespaceUri, name);
  // A detached child is moved as it is, unless the parent lies inside it; then the document
  // model refuses the move and its content is copied like that of a child in a tree.
  if (shared_dom::IsDetached(content)) {
    if (!content.set_name(qualifiedName))
      shared_dom::ThrowOutOfMemory(kSource);
    if (target.append_move(content))
      return;
  }
  pugi::xml_node copy = CopyOf(content, qualifiedName);
  Move(target, copy);
  child.element_ = copy.internal_object();
}

void CNode::AppendChildText(CNode& parent, std::u16string_view namespaceUri, const char* name,
                            std::u16string_view text) {
  pugi::xml_node target = Element(parent.element_);
  pugi::xml_node element = NewElement(target, QualifiedName(target, namespaceUri, name));
  // No text node for the empty text, so the element is written in its short form.
  if (text.empty())
    return;
  std::string& utf8 = SharedDom::Instance().TextBuffer();
  xml_text::ToXmlUtf8(text, utf8);
  pugi::xml_node content = element.append_child(pugi::node_pcdata);
  if (!content || !content.set_value(utf8.data(), utf8.size()))
    shared_dom::ThrowOutOfMemory(kSource);
}

void CNode::DeclareNamespace(std::u16string_view prefix, std::u16string_view uri) {
  if (uri.empty())
    return;
  const shared_dom::NamespaceBinding& binding = shared_dom::Binding();
  std::string name = "xmlns";
  std::string given;
  xml_text::ToXmlUtf8(prefix, given);
  std::string_view bound = uri == binding.uri ? std::string_view(binding.prefix) : given;
  if (!bound.empty())
    name.append(1, ':').append(bound);
  if (!xml_text::IsQualifiedName(name) || bound.find(':') != std::string_view::npos)
    shared_dom::ThrowPlatformError(
        kSource, u"Prefijo de espacio de nombres no valido: \"" + FromUtf8(bound) + u"\"");
  std::string value;
  xml_text::ToXmlUtf8(uri, value);
  shared_dom::SetAttribute(Element(element_), name.c_str(), value.c_str());
}

void CNode::SetNamespaceBinding(std::u16string_view uri, std::u16string_view prefix) {
  shared_dom::NamespaceBinding& binding = shared_dom::Binding();
  binding.uri = uri;
  xml_text::ToXmlUtf8(prefix, binding.prefix);
}

}  // namespace quelta
