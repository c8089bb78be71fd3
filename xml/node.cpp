// The node objects of the output bindings over the element trees. What a reader must know: an
// element is named when it is added, with the prefix its namespace has in scope at that moment,
// and the names the bindings pass are the program's own literals, looked at once each.
#include "xml/node.h"

#include <array>
#include <cstdint>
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

namespace_binding::Scratch& Scratch() {
  return namespace_binding::State().scratch;
}

// The prefix bound to `namespaceUri` at `parent`: the thread's bound prefix for its bound
// namespace, otherwise the nearest declaration of the URI on the parent or its ancestors.
std::string_view PrefixInScope(const Element& parent, std::u16string_view namespaceUri) {
  if (namespaceUri.empty())
    return {};
  const namespace_binding::Binding& binding = namespace_binding::Current();
  if (binding.Matches(namespaceUri))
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

// Names fixed when the program is built are looked at once each: the bindings add the same few
// names over and over. A small table of those literals, by address, with what was found.
struct Literal {
  const char* name = nullptr;
  std::size_t size = 0;
  bool valid = false;     // a qualified name
  bool prefixed = false;  // holds a colon
};

const Literal& LiteralOf(const char* name) {
  static thread_local std::array<Literal, 1024> known{};
  std::size_t mask = known.size() - 1;
  std::size_t slot = (reinterpret_cast<std::uintptr_t>(name) * 0x9E3779B97F4A7C15u) >> 54;
  for (std::size_t probes = 0; probes < known.size(); ++probes, slot = (slot + 1) & mask) {
    if (known[slot].name == name)
      return known[slot];
    if (known[slot].name != nullptr)
      continue;
    std::string_view text = name;
    known[slot] = {name, text.size(), xml_text::IsQualifiedName(text),
                   text.find(':') != std::string_view::npos};
    return known[slot];
  }
  static thread_local Literal unknown;
  std::string_view text = name;
  unknown = {name, text.size(), xml_text::IsQualifiedName(text),
             text.find(':') != std::string_view::npos};
  return unknown;
}

// The name an element gets under `parent`: the prefix in scope for its namespace in place of
// any prefix the given name carries. `name` is UTF-8 and null-terminated; `literal` says that it
// is one of the program's own literals.
std::string_view QualifiedName(const Element& parent, std::u16string_view namespaceUri,
                               const char* name, bool literal) {
  std::string_view prefix = PrefixInScope(parent, namespaceUri);
  if (literal && prefix.empty()) {
    const Literal& known = LiteralOf(name);
    if (known.valid && !known.prefixed)
      return {name, known.size};
  }
  std::string_view given = name;
  std::size_t colon = given.find(':');
  std::string_view local = colon == std::string_view::npos ? given : given.substr(colon + 1);
  std::string_view qualified = local;
  if (!prefix.empty()) {
    std::string& buffer = Scratch().qualifiedName;
    buffer.assign(prefix).append(1, ':').append(local);
    qualified = buffer;
  }
  if (!xml_text::IsQualifiedName(qualified))
    namespace_binding::ThrowPlatformError(
        kSource, u"Nombre de elemento no valido: \"" + FromUtf8(given) + u"\"");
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
  AppendNode(parent, namespaceUri, ToUtf8Name(name), false, child);
}

void CNode::AppendChildText(CNode& parent, std::u16string_view namespaceUri,
                            std::u16string_view name, std::u16string_view text) {
  AppendText(parent, namespaceUri, ToUtf8Name(name), false, text);
}

void CNode::AppendChildNode(CNode& parent, std::u16string_view namespaceUri, const char* name,
                            CNode& child) {
  AppendNode(parent, namespaceUri, name, true, child);
}

void CNode::AppendChildText(CNode& parent, std::u16string_view namespaceUri, const char* name,
                            std::u16string_view text) {
  AppendText(parent, namespaceUri, name, true, text);
}

void CNode::AppendNode(CNode& parent, std::u16string_view namespaceUri, const char* name,
                       bool literal, CNode& child) {
  Element& target = *parent.element_;
  Element& content = *child.element_;
  std::string_view qualifiedName = QualifiedName(target, namespaceUri, name, literal);
  // A detached child is moved as it is, unless the parent lies inside it; a child already in a
  // tree, or holding its new parent, is copied and stays where it was.
  if (xml_tree::IsDetached(content) && !xml_tree::Contains(content, target)) {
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

void CNode::AppendText(CNode& parent, std::u16string_view namespaceUri, const char* name,
                       bool literal, std::u16string_view text) {
  Element& target = *parent.element_;
  std::string_view qualifiedName = QualifiedName(target, namespaceUri, name, literal);
  // Written in place: "<name>", the text, "</name>"; the empty text gives the element in its
  // short form.
  xml_tree::Bytes& content = xml_tree::ContentTail(target);
  std::size_t most = 2 * qualifiedName.size() + 5 + xml_text::EscapedTextBound(text.size());
  char* const start = content.Extend(most);
  char* put = xml_tree::PutStartTag(start, qualifiedName, text.empty());
  if (!text.empty())
    put = xml_tree::PutEndTag(xml_text::WriteEscapedText(text, put), qualifiedName);
  content.Commit(static_cast<std::size_t>(put - start));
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
  namespace_binding::Current().Set(uri, prefix);
}

void CNode::ReleaseThreadState() {
  namespace_binding::ReleaseThreadState();
}

}  // namespace quelta
