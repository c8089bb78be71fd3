// Saving a tree as a document: the document element, its namespace and schema declarations, and
// the bytes of the declaration line and the tree line. What a reader must know: the first save of
// a root makes it the document element for good, so saving it again writes the same document.
#include "xml/doc.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "schema/utf.h"
#include "xml/element.h"
#include "xml/namespace_binding.h"
#include "xml/xml_exception.h"
#include "xml/xml_text.h"

namespace quelta {
namespace {

using xml_tree::Element;

constexpr std::u16string_view kSource = u"CDoc";
constexpr char kSchemaInstanceNamespace[] = "http://www.w3.org/2001/XMLSchema-instance";
constexpr std::u16string_view kUtf8 = u"UTF-8";

bool IsUtf8Name(std::u16string_view encoding) {
  return std::equal(
      encoding.begin(), encoding.end(), kUtf8.begin(), kUtf8.end(),
      [](char16_t a, char16_t b) { return (a >= u'a' && a <= u'z' ? a - u'a' + u'A' : a) == b; });
}

std::string XmlUtf8(std::u16string_view text) {
  std::string utf8;
  xml_text::ToXmlUtf8(text, utf8);
  return utf8;
}

// The declaration of the document element's own namespace: "xmlns:p" for a name "p:local",
// "xmlns" for a name without prefix.
std::string OwnNamespaceDeclaration(std::string_view elementName) {
  std::size_t colon = elementName.find(':');
  if (colon == std::string_view::npos)
    return "xmlns";
  return "xmlns:" + std::string(elementName.substr(0, colon));
}

// Declares the element's own namespace before every other attribute, as the first thing a
// reader of the document element needs.
void DeclareOwnNamespace(Element& element, const std::string& name, const std::string& uri) {
  auto& attributes = element.attributes;
  auto declared = std::find_if(attributes.begin(), attributes.end(),
                               [&](const xml_tree::Attribute& a) { return a.name == name; });
  if (declared != attributes.end())
    declared->value = uri;
  else
    attributes.insert(attributes.begin(), {name, uri});
}

// The document element of the saved document that `element` belongs to.
Element& DocumentElementOf(Element& element) {
  Element* top = &element;
  while (top->parent != nullptr)
    top = top->parent;
  if (!top->isDocument)
    throw CXmlException(0, u"El nodo que se guarda no es la raiz de ningun documento");
  return *top;
}

// Points readers to the schema: "xsi:schemaLocation" pairs the namespace with the location, a
// document without namespace uses "xsi:noNamespaceSchemaLocation". `replace` false keeps a
// location the document element already carries.
void PutSchemaLocation(Element& element, const std::u16string& namespaceUri,
                       const std::u16string& schemaLocation, bool replace) {
  if (schemaLocation.empty())
    return;
  const char* name = namespaceUri.empty() ? "xsi:noNamespaceSchemaLocation" : "xsi:schemaLocation";
  if (!replace && xml_tree::FindAttribute(element, name) != nullptr)
    return;
  std::u16string value =
      namespaceUri.empty() ? schemaLocation : namespaceUri + u" " + schemaLocation;
  xml_tree::SetAttribute(element, name, XmlUtf8(value));
}

[[noreturn]] void ThrowUnwritable(const std::u16string& fileName, int error) {
  namespace_binding::ThrowPlatformError(kSource, u"No es posible escribir el fichero " + fileName +
                                                     u": " + FromUtf8(std::strerror(error)));
}

// Writes a document to a file, remembering the first failure.
class FileSink : public CDocumentSink {
 public:
  explicit FileSink(std::FILE* file) : file_(file) {}

  void Write(std::string_view bytes) override {
    if (error_ == 0 && !bytes.empty() &&
        std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size())
      error_ = errno != 0 ? errno : EIO;
  }
  int Error() const { return error_; }

 private:
  std::FILE* file_;
  int error_ = 0;
};

// Saves into `file` whatever `write` gives a sink; throws CPlatformError naming `fileName` when
// the bytes do not all reach the file.
template <class Write>
void SaveToFile(std::FILE* file, const std::u16string& fileName, Write&& write) {
  // A group document is some hundred kilobytes: write it in few large pieces.
  std::setvbuf(file, nullptr, _IOFBF, 1 << 16);
  FileSink sink(file);
  write(sink);
  int error = sink.Error();
  if (std::fflush(file) != 0 && error == 0)
    error = errno;
  if (error != 0)
    ThrowUnwritable(fileName, error);
}

}  // namespace

void CDoc::SetRootElementName(std::u16string namespaceUri, std::u16string name) {
  namespaceUri_ = std::move(namespaceUri);
  rootElementName_ = std::move(name);
}

void CDoc::DeclareNamespaces(CNode&) {}

Element& CDoc::Prepare(CNode& root) {
  Element& element = *root.element_;
  if (xml_tree::IsDetached(element))
    MakeDocumentElement(root);
  Element& documentElement = DocumentElementOf(*root.element_);
  PutSchemaLocation(documentElement, namespaceUri_, schemaLocation_, /*replace=*/false);
  return documentElement;
}

void CDoc::Save(CNode& root, CDocumentSink& sink) {
  Element& documentElement = Prepare(root);
  sink.Write(documentElement.declaration);
  sink.Write("\r\n");
  xml_tree::Serialize(documentElement, sink);
  sink.Write("\r\n");
}

void CDoc::Save(CNode& root, const std::u16string& fileName) {
  Prepare(root);  // a document that cannot be made leaves no file behind
  std::string path = ToUtf8(fileName);
  if (path.empty() || path.find('\0') != std::string::npos)
    ThrowUnwritable(fileName, ENOENT);
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr)
    ThrowUnwritable(fileName, errno);
  try {
    Save(root, file, fileName);
  } catch (...) {
    std::fclose(file);
    throw;
  }
  if (std::fclose(file) != 0)
    ThrowUnwritable(fileName, errno);
}

void CDoc::Save(CNode& root, std::FILE* file, const std::u16string& fileName) {
  SaveToFile(file, fileName, [&](CDocumentSink& sink) { Save(root, sink); });
}

void CDoc::MakeDocumentElement(CNode& root) {
  if (rootElementName_.empty())
    throw CXmlException(0, u"Call SetRootElementName first");
  if (!encoding_.empty() && !IsUtf8Name(encoding_))
    throw CXmlException(0, u"Codificacion no admitida: \"" + encoding_ + u"\" (solo UTF-8)");
  std::string name = XmlUtf8(rootElementName_);
  if (!xml_text::IsQualifiedName(name))
    namespace_binding::ThrowPlatformError(
        kSource, u"Nombre de elemento no valido: \"" + rootElementName_ + u"\"");

  Element& element = *root.element_;
  element.name = name;
  element.isDocument = true;
  element.declaration = "<?xml version=\"1.0\" encoding=\"";
  xml_text::AppendEscapedAttribute(encoding_.empty() ? "UTF-8" : XmlUtf8(encoding_),
                                   element.declaration);
  element.declaration += "\"?>";

  if (!namespaceUri_.empty())
    DeclareOwnNamespace(element, OwnNamespaceDeclaration(name), XmlUtf8(namespaceUri_));
  xml_tree::SetAttribute(element, "xmlns:xsi", kSchemaInstanceNamespace);
  PutSchemaLocation(element, namespaceUri_, schemaLocation_, /*replace=*/true);
  DeclareNamespaces(root);
}

void CSavedDocument::Write(std::string_view bytes) {
  if (pieces_.empty() || pieces_.back().size() + bytes.size() > kPieceSize)
    pieces_.emplace_back();
  pieces_.back().append(bytes);
}

void CSavedDocument::WriteTo(CDocumentSink& sink) const {
  for (const std::string& piece : pieces_)
    sink.Write(piece);
}

void CSavedDocument::SaveTo(std::FILE* file, const std::u16string& fileName) const {
  SaveToFile(file, fileName, [&](CDocumentSink& sink) { WriteTo(sink); });
}

}  // namespace quelta
