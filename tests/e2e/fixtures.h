#pragma once

// Conversions for the end-to-end tests: the converter run on an input file in a scratch folder,
// and the output read back.

#include <pugixml.hpp>

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bench/input_generator.h"

namespace e2e {

using input_generator::Community;
using input_generator::FinalHolder;
using input_generator::Header;
using input_generator::InitialHolder;
using input_generator::InputFile;
using input_generator::Movement;
using input_generator::Record;
using input_generator::Tail;

struct Conversion {
  int exitCode = -1;
  std::string out;     // standard output
  std::string err;     // standard error
  std::string output;  // the output file, empty when there is none
  std::vector<std::pair<std::string, std::string>> leftovers;  // files left in the folder
};

// `records` followed by `count` movements of a kind that has no holders.
std::vector<Record> WithPlainMovements(std::vector<Record> records, int count);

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
