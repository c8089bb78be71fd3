#pragma once

// Input files for benchmarks and end-to-end tests: record lines with realistic values in the
// input layout, and whole files of many movements as a notary's office sends them.

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "input/tavrel_texto_template.h"

namespace input_generator {

using TAVRELTEXTO::RecordKind;

// One record line: every field at its columns, padded with blanks. It starts with values a
// notary's office could send; callers change the fields they need. Values are bytes of code
// page 1252, field names the layout's own ("a\u00F1o" for the year).
class Record {
 public:
  using Fields = std::initializer_list<std::pair<std::u16string_view, std::string_view>>;

  explicit Record(RecordKind kind, Fields changes = {});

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

// A month of a busy notary's office: `movements` movements, three of four transfers with two
// final holders and an initial holder (every third of them with a community of goods), the
// fourth a movement of another kind; header and tail around them.
std::vector<Record> RealisticFile(int movements);

// One transfer whose final situation lists `holders` holders: a whole file that makes a single
// group, for measuring how the conversion grows with the size of one group.
std::vector<Record> HolderFile(int holders);

}  // namespace input_generator
