#pragma once

// Input files and conversions for the end-to-end tests: record lines with realistic values in
// the input layout, the converter run on them in a scratch folder, and the output read back.

#include <pugixml.hpp>

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "input/tavrel_texto_template.h"

namespace e2e {

using TAVRELTEXTO::RecordKind;

// One record line: every field at its columns, padded with blanks. It starts with values a
// notary's office could send; tests change the fields they are about. Values are bytes of code
// page 1252, field names the layout's own ("a\u00F1o" for the year).
class Record {
 public:
  using Fields = std::initializer_list<std::pair<std::u16string_view, std::string_view>>;

  Record(RecordKind kind, Fields changes = {});

  Record& Set(std::u16string_view field, std::string_view value);
  // Cuts the line after `length` characters, as a short line in a file.
  Record& Cut(std::size_t length);
  const std::string& Text() const { return line_; }

 private:
  RecordKind kind_;
  std::string line_;
};

Record Header(Record::Fields changes = {});
Record Movement(Record::Fields changes = {});
Record FinalHolder(Record::Fields changes = {});
Record Community(Record::Fields changes = {});
Record InitialHolder(Record::Fields changes = {});
Record Tail(Record::Fields changes = {});

// The records as an input file, one per line, each ended by CR LF.
std::string InputFile(const std::vector<Record>& records);

struct Conversion {
  int exitCode = -1;
  std::string out;     // standard output
  std::string err;     // standard error
  std::string output;  // the output file, empty when there is none
  std::vector<std::pair<std::string, std::string>> leftovers;  // files left in the folder
};

// Runs the converter on `input` in a fresh folder. When it succeeds, the output must parse
// as XML (xmllint); the test fails otherwise.
Conversion Convert(const std::string& input);

// The output file's lines, without their CR LF.
std::vector<std::string> Lines(const std::string& output);

// Parses the output; fails the test when it is not well-formed.
void ParseOutput(const std::string& output, pugi::xml_document& document);

// An element and its content in one line: "name=text" for an element holding text, "name" for
// an empty one, "name(child,child)" for one holding elements.
std::string Shape(const pugi::xml_node& node);
// The shapes of every element the XPath selects, joined with " | ".
std::string Shapes(const pugi::xml_document& document, const char* xpath);

}  // namespace e2e
