#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "xml/document_sink.h"
#include "xml/node.h"

namespace quelta {

namespace xml_tree {
struct Element;
}

// A document saved into memory (CDoc::Save into it) to be written out later, also by another
// thread than the one that built it. Its bytes are held in pieces of about a megabyte, so that
// holding a large document never copies it whole to grow.
class CSavedDocument : public CDocumentSink {
 public:
  void Write(std::string_view bytes) override;
  // Its bytes, in order, into `sink`.
  void WriteTo(CDocumentSink& sink) const;
  // Its bytes into `file`, with the failures of CDoc::Save into a file.
  void SaveTo(std::FILE* file, const std::u16string& fileName) const;

 private:
  static constexpr std::size_t kPieceSize = 1 << 20;
  std::vector<std::string> pieces_;
};

// Turns a finished tree of nodes into an XML document and saves it. The document is its XML
// declaration on a first line and its whole element tree on a second, each line ended by CR LF;
// the output assembly copies saved documents line by line and relies on that form.
class CDoc {
 public:
  CDoc() = default;
  virtual ~CDoc() = default;

  // Name and namespace of the document element; required before the first save of a root.
  void SetRootElementName(std::u16string namespaceUri, std::u16string name);
  // The encoding named in the XML declaration; empty means "UTF-8", the only one written.
  void SetEncoding(std::u16string encoding) { encoding_ = std::move(encoding); }
  void SetSchemaLocation(std::u16string schemaLocation) {
    schemaLocation_ = std::move(schemaLocation);
  }

  // Saves `root` as the document element to `fileName`. The first save of a root makes it the
  // document element: named after the root element name, declaring its namespace, the XML
  // Schema instance namespace, the schema location and the namespaces of DeclareNamespaces.
  // Saving it again writes the same document, adding the schema location if it lacks one.
  // Throws CXmlException when no root element name is set, CPlatformError when the file
  // cannot be written.
  void Save(CNode& root, const std::u16string& fileName);
  // The same into `file`, which the caller opened and closes; `fileName` names it in messages.
  void Save(CNode& root, std::FILE* file, const std::u16string& fileName);
  // The same, written to `sink`.
  void Save(CNode& root, CDocumentSink& sink);

 protected:
  // Declares the document's namespaces on its document element; none by default.
  virtual void DeclareNamespaces(CNode& root);

 private:
  // The document element of `root`'s document, made of `root` on its first save.
  xml_tree::Element& Prepare(CNode& root);
  void MakeDocumentElement(CNode& root);

  std::u16string encoding_;
  std::u16string rootElementName_;
  std::u16string namespaceUri_;
  std::u16string schemaLocation_;
};

}  // namespace quelta
