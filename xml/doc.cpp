#include "xml/doc.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "schema/utf.h"
#include "xml/shared_dom.h"
#include "xml/xml_exception.h"
#include "xml/xml_text.h"

namespace quelta {
namespace {

using shared_dom::SharedDom;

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
void DeclareOwnNamespace(pugi::xml_node element, const std::string& name, const std::string& uri) {
  pugi::xml_attribute declaration = element.attribute(name.c_str());
  if (!declaration)
    declaration = element.prepend_attribute(name.c_str());
  if (!declaration || !declaration.set_value(uri.c_str()))
    shared_dom::ThrowOutOfMemory(kSource);
}

// The document element of the saved document that `element` belongs to.
pugi::xml_node DocumentElementOf(pugi::xml_node element) {
  pugi::xml_node fragment = SharedDom::Instance().Fragment();
  while (element.parent().type() == pugi::node_element && element.parent() != fragment)
    element = element.parent();
  if (element.parent().type() != pugi::node_document)
    throw CXmlException(0, u"El nodo que se guarda no es la raiz de ningun documento");
  return element;
}

// Writes the serialised document to a file. With raw formatting the serialiser writes no line
// break of its own, so the only line ends reaching here come from texts; they are written as
// character references, which keeps the element tree on its one line for the output
// assembly and gives readers the texts back unchanged.
class FileWriter : public pugi::xml_writer {
 public:
  explicit FileWriter(std::FILE* file) : file_(file) {}

  void write(const void* data, size_t size) override {
    const char* next = static_cast<const char*>(data);
    const char* end = next + size;
    while (next < end) {
      const char* lineEnd = FindLineEnd(next, end);
      Put(next, static_cast<std::size_t>(lineEnd - next));
      if (lineEnd == end)
        return;
      Put(*lineEnd == '\r' ? "&#13;" : "&#10;", 5);
      next = lineEnd + 1;
    }
  }

  void EndLine() { Put("\r\n", 2); }
  int Error() const { return error_; }

 private:
  // The first CR or LF in [from, end), or end. Texts rarely hold one, so two fast scans beat
  // one that compares every byte twice.
  static const char* FindLineEnd(const char* from, const char* end) {
    std::size_t size = static_cast<std::size_t>(end - from);
    const void* lf = std::memchr(from, '\n', size);
    const char* limit = lf != nullptr ? static_cast<const char*>(lf) : end;
    const void* cr = std::memchr(from, '\r', static_cast<std::size_t>(limit - from));
    return cr != nullptr ? static_cast<const char*>(cr) : limit;
  }

  void Put(const char* bytes, std::size_t size) {
    if (error_ == 0 && size > 0 && std::fwrite(bytes, 1, size, file_) != size)
      error_ = errno != 0 ? errno : EIO;
  }

  std::FILE* file_;
  int error_ = 0;
};

// Points readers to the schema: "xsi:schemaLocation" pairs the namespace with the location, a
// document without namespace uses "xsi:noNamespaceSchemaLocation". `replace` false keeps a
// location the document element already carries.
void PutSchemaLocation(pugi::xml_node element, const std::u16string& namespaceUri,
                       const std::u16string& schemaLocation, bool replace) {
  if (schemaLocation.empty())
    return;
  const char* name = namespaceUri.empty() ? "xsi:noNamespaceSchemaLocation" : "xsi:schemaLocation";
  if (!replace && element.attribute(name))
    return;
  std::u16string value =
      namespaceUri.empty() ? schemaLocation : namespaceUri + u" " + schemaLocation;
  shared_dom::SetAttribute(element, name, XmlUtf8(value).c_str());
}

[[noreturn]] void ThrowUnwritable(const std::u16string& fileName, int error) {
  shared_dom::ThrowPlatformError(kSource, u"No es posible escribir el fichero " + fileName + u": " +
                                              FromUtf8(std::strerror(error)));
}

// Writes the declaration and the element tree, each on its line, and flushes them.
void WriteDocument(pugi::xml_node documentElement, std::FILE* file,
                   const std::u16string& fileName) {
  // A group document is some hundred kilobytes: write it in few large pieces.
  std::setvbuf(file, nullptr, _IOFBF, 1 << 16);
  FileWriter writer(file);
  documentElement.previous_sibling().print(writer, "", pugi::format_raw, pugi::encoding_utf8);
  writer.EndLine();
  documentElement.print(writer, "", pugi::format_raw, pugi::encoding_utf8);
  writer.EndLine();
  int error = writer.Error();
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

pugi::xml_node_struct* CDoc::Prepare(CNode& root) {
  if (shared_dom::IsDetached(pugi::xml_node(root.element_)))
    MakeDocumentElement(root);
  pugi::xml_node documentElement = DocumentElementOf(pugi::xml_node(root.element_));
  PutSchemaLocation(documentElement, namespaceUri_, schemaLocation_, /*replace=*/false);
  return documentElement.internal_object();
}

void CDoc::Save(CNode& root, const std::u16string& fileName) {
  pugi::xml_node documentElement(Prepare(root));
  std::string path = ToUtf8(fileName);
  if (path.empty() || path.find('\0') != std::string::npos)
    ThrowUnwritable(fileName, ENOENT);
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr)
    ThrowUnwritable(fileName, errno);
  try {
    WriteDocument(documentElement, file, fileName);
  } catch (...) {
    std::fclose(file);
    throw;
  }
  if (std::fclose(file) != 0)
    ThrowUnwritable(fileName, errno);
}

void CDoc::Save(CNode& root, std::FILE* file, const std::u16string& fileName) {
  WriteDocument(pugi::xml_node(Prepare(root)), file, fileName);
}

void CDoc::MakeDocumentElement(CNode& root) {
  if (rootElementName_.empty())
    throw CXmlException(0, u"Call SetRootElementName first");
  if (!encoding_.empty() && !IsUtf8Name(encoding_))
    throw CXmlException(0, u"Codificacion no admitida: \"" + encoding_ + u"\" (solo UTF-8)");
  std::string name = XmlUtf8(rootElementName_);
  if (!xml_text::IsQualifiedName(name))
    shared_dom::ThrowPlatformError(kSource,
                                   u"Nombre de elemento no valido: \"" + rootElementName_ + u"\"");

  pugi::xml_node element(root.element_);
  pugi::xml_node document = SharedDom::Instance().DocumentNode();
  if (!element.set_name(name.c_str()) || !document.append_move(element))
    shared_dom::ThrowOutOfMemory(kSource);
  pugi::xml_node declaration = document.insert_child_before(pugi::node_declaration, element);
  if (!declaration)
    shared_dom::ThrowOutOfMemory(kSource);
  shared_dom::SetAttribute(declaration, "version", "1.0");
  shared_dom::SetAttribute(declaration, "encoding",
                           encoding_.empty() ? "UTF-8" : XmlUtf8(encoding_).c_str());

  if (!namespaceUri_.empty())
    DeclareOwnNamespace(element, OwnNamespaceDeclaration(name), XmlUtf8(namespaceUri_));
  shared_dom::SetAttribute(element, "xmlns:xsi", kSchemaInstanceNamespace);
  PutSchemaLocation(element, namespaceUri_, schemaLocation_, /*replace=*/true);
  DeclareNamespaces(root);
}

}  // namespace quelta
