#pragma once

#include <string>

#include "tests/support/process.h"
#include "tests/support/test_files.h"
#include "xml/doc.h"

namespace xml_testing {

inline constexpr char16_t kNamespace[] = u"http://www.example.org/";
inline constexpr char16_t kLocation[] = u"http://www.example.org/ws/esquemas/tavrel.xsd";
inline constexpr char kSchemaInstance[] = "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"";

// Saves `root` through `doc` into the current folder and returns the file's bytes.
inline std::string SaveAndRead(quelta::CDoc& doc, quelta::CNode& root,
                               const std::u16string& fileName = u"documento.xml") {
  doc.Save(root, fileName);
  return testing_support::ReadFile(std::string(fileName.begin(), fileName.end()));
}

// The saved form around an element tree: the declaration line and the tree line.
inline std::string SavedForm(const std::string& tree) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n" + tree + "\r\n";
}

// What a strict XML reader says of a file: an empty text when it is well-formed.
inline std::string XmllintComplaints(const std::string& path) {
  testing_support::ProcessResult result =
      testing_support::RunProcess("/usr/bin/xmllint", {"--noout", path});
  return result.exitCode == 0 ? std::string() : "xmllint: " + result.err;
}

}  // namespace xml_testing
