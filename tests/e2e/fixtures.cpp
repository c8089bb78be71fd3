/*
 * Runs the converter end to end and turns what it produced into values a test can compare. Convert
 * writes the input into a scratch folder and runs the executable with fixed input and output
 * names. It collects the exit code, both streams, the output file and every other file left
 * behind, and checks any successful output with xmllint. Lines splits the output on CR LF.
 * ParseOutput loads it into pugixml and keeps whitespace-only text. Shape and Shapes reduce
 * elements to one-line strings, so a test can compare a whole subtree with one string.
 */
#include "tests/e2e/fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "tests/support/process.h"
#include "tests/support/test_files.h"

namespace e2e {
Conversion Convert(const std::string& input) {
  testing_support::ScratchFolder folder;
  testing_support::WriteFile("entrada.txt", input);
  auto result = testing_support::RunProcess(TREVANTO_EXECUTABLE, {"entrada.txt", "salida.xml"});
  // The output and leftovers members start empty; output stays empty when the run wrote no output
  // file.
  Conversion conversion{result.exitCode, result.out, result.err, {}, {}};
  if (std::filesystem::exists("salida.xml"))
    conversion.output = testing_support::ReadFile("salida.xml");
  // Every file other than the input and the output counts as a leftover, and its contents are
  // kept.
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
    std::string name = entry.path().filename().string();
    if (name != "entrada.txt" && name != "salida.xml")
      conversion.leftovers.emplace_back(name, testing_support::ReadFile(entry.path()));
  }
  // Sorting by name, then by contents, makes the list independent of directory iteration order.
  std::sort(conversion.leftovers.begin(), conversion.leftovers.end());
  // A failed run's output is not linted, so failure tests can still read whatever was written.
  if (result.exitCode == 0) {
    auto lint = testing_support::RunProcess("/usr/bin/xmllint", {"--noout", "salida.xml"});
    // EXPECT rather than ASSERT: the lint failure is recorded and the conversion is still
    // returned.
    EXPECT_EQ(lint.exitCode, 0) << lint.err;
  }
  return conversion;
}

std::vector<Record> WithPlainMovements(std::vector<Record> records, int count) {
  for (int i = 0; i < count; ++i)
    records.push_back(Movement({{u"ca", "2"}}));
  return records;
}

std::vector<std::string> Lines(const std::string& output) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // Each CR LF closes a line, and the search resumes past its two bytes: "a\r\nb\r\n" gives "a"
  // and "b", with start ending at 6.
  for (std::size_t end = output.find("\r\n"); end != std::string::npos;
       end = output.find("\r\n", start)) {
    lines.push_back(output.substr(start, end - start));
    start = end + 2;
  }
  // Text after the last CR LF is dropped from the result and fails this check. An empty output
  // gives no lines and passes.
  EXPECT_EQ(start, output.size()) << "the output does not end with CR LF";
  return lines;
}

void ParseOutput(const std::string& output, pugi::xml_document& document) {
  // Blanks are values here ("teg" may be one blank), so texts of white space are kept.
  pugi::xml_parse_result parsed = document.load_buffer(output.data(), output.size(),
                                                       pugi::parse_default | pugi::parse_ws_pcdata);
  // ASSERT returns only from this helper; the caller goes on with whatever the document holds.
  ASSERT_TRUE(parsed) << parsed.description();
}

namespace {

// The output puts line breaks between tags; they are layout, never values.
bool IsLineBreak(const pugi::xml_node& node) {
  // An empty text node also counts, since find_first_not_of on an empty view returns npos.
  return node.type() == pugi::node_pcdata &&
         std::string_view(node.value()).find_first_not_of("\r\n") == std::string_view::npos;
}

}  // namespace

std::string Shape(const pugi::xml_node& node) {
  std::vector<pugi::xml_node> content;
  for (pugi::xml_node child : node.children()) {
    if (!IsLineBreak(child))
      content.push_back(child);
  }
  std::string shape = node.name();
  // An element with no children, or only line breaks, gives its bare name, as in "lcbi".
  if (content.empty())
    return shape;
  // A lone text child is shown inline, so <cp>28</cp> becomes "cp=28".
  if (content.size() == 1 && content[0].type() == pugi::node_pcdata)
    return shape + "=" + content[0].value();
  shape += '(';
  for (std::size_t i = 0; i < content.size(); ++i) {
    if (i > 0)
      shape += ',';
    // Recursion; a text child among elements has an empty name, so it contributes an empty item.
    shape += Shape(content[i]);
  }
  return shape + ")";
}

std::string Shapes(const pugi::xml_document& document, const char* xpath) {
  std::string shapes;
  // Shapes are joined in the order select_nodes returns them. No match gives "", which the tests
  // read as "element absent".
  for (const pugi::xpath_node& found : document.select_nodes(xpath)) {
    if (!shapes.empty())
      shapes += " | ";
    shapes += Shape(found.node());
  }
  return shapes;
}

}  // namespace e2e
