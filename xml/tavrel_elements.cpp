/*
 * Defines the add operations declared in the header by expanding the same class table with
 * defining macros. Complex children go through CNode::AppendChildNode, simple ones through
 * AppendValue.
 */
#include "xml/tavrel_elements.h"

namespace tavrel {

// Joining the empty UTF-16 literal with the build macro makes the whole string UTF-16.
const std::u16string_view kNamespaceUri = u"" TAVREL_NAMESPACE_URI;
const std::u16string_view kSchemaLocation = u"" TAVREL_SCHEMA_LOCATION;

namespace {

// Strings give their stored text, without the copy ToString makes: most texts of a group are
// longer than a short string.
void AppendValue(quelta::CNode& parent, const char* name, const quelta::CSchemaString& value) {
  // Null writes nothing, while a set but empty string still writes an empty element.
  if (value.IsNull())
    return;
  quelta::CNode::AppendChildText(parent, kNamespaceUri, name, value.GetValue());
}

void AppendValue(quelta::CNode& parent, const char* name, const quelta::CSchemaType& value) {
  if (value.IsNull())
    return;
  quelta::CNode::AppendChildText(parent, kNamespaceUri, name, value.ToString());
}

}  // namespace

// The stringized name is a literal, so it takes CNode's const char* overload.
#define TAVREL_DEFINE_ADD_NODE(P, element, Class)                          \
  void P::Add##element(Class& child) {                                     \
    quelta::CNode::AppendChildNode(*this, kNamespaceUri, #element, child); \
  }
#define TAVREL_DEFINE_ADD_TEXT(P, element, Class) \
  void P::Add##element(const Class& value) {      \
    AppendValue(*this, #element, value);          \
  }
// A comma goes in only when the row has parameters: X(Cmovnr, TAVREL_MOV, Ctale, CdecType) gives
// TAVREL_MOV(Cmovnr, ADD_NODE, ADD_TEXT, Ctale, CdecType).
#define TAVREL_DEFINE_CLASS(Class, CHILDREN, ...) \
  CHILDREN(Class, TAVREL_DEFINE_ADD_NODE, TAVREL_DEFINE_ADD_TEXT __VA_OPT__(, ) __VA_ARGS__)
TAVREL_COMPLEX_CLASSES(TAVREL_DEFINE_CLASS)

void CtavrelDoc::DeclareNamespaces(quelta::CNode& root) {
  // The empty prefix yields "xmlns", the default namespace.
  root.DeclareNamespace(u"", kNamespaceUri);
}

}  // namespace tavrel
