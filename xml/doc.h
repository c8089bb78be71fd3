#pragma once

#include <cstdio>
#include <string>

#include "xml/node.h"

namespace pugi {
struct xml_node_struct;
}

namespace quelta {

// Turns a finished tree of nodes into an XML document and saves it. The file holds the XML
// declaration on its first line and the whole element tree on its second, each line ended by
// CR LF; the output assembly copies saved files line by line and relies on that form.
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
  // The same, written and flushed to `file`, which the caller opened and closes; `fileName` names
  // it in messages.
  void Save(CNode& root, std::FILE* file, const std::u16string& fileName);

 protected:
  // Declares the document's namespaces on its document element; none by default.
  virtual void DeclareNamespaces(CNode& root);

 private:
  void MakeDocumentElement(CNode& root);
  // The document element of `root`'s document, made on the first save.
  pugi::xml_node_struct* Prepare(CNode& root);

  std::u16string encoding_;
  std::u16string rootElementName_;
  std::u16string namespaceUri_;
  std::u16string schemaLocation_;
};

}  // namespace quelta
