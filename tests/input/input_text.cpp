/*
 * Helpers for the input tests: one builds fixed-width record lines from the template's field
 * layout, and the others flatten a parsed tree or read a field out of it.
 */
#include "tests/input/input_text.h"

#include <stdexcept>

#include "schema/utf.h"

namespace input_testing {

using quelta::text::CTextNode;

std::u16string Record(
    TAVRELTEXTO::RecordKind kind,
    std::initializer_list<std::pair<std::u16string_view, std::u16string_view>> fields) {
  // The line width is the sum of every field width in the layout, so the line starts as all
  // blanks.
  const auto& layout = TAVRELTEXTO::GetRecordCommand(kind).GetFields();
  std::size_t width = 0;
  for (const auto& field : layout)
    width += static_cast<std::size_t>(field.width);
  std::u16string line(width, u' ');
  for (const auto& [name, value] : fields) {
    std::size_t column = 0;
    bool found = false;
    // Walks the layout, adding widths until the name matches. With widths 2 and 3, the second
    // field starts at column 2. Only the first field of a repeated name can be reached.
    for (const auto& field : layout) {
      if (field.name == name) {
        line.replace(column, value.size(), value);
        found = true;
        break;
      }
      column += static_cast<std::size_t>(field.width);
    }
    // An unknown field name throws rather than being silently dropped.
    if (!found)
      throw std::invalid_argument("no such field");
  }
  return line;
}

std::string Groups(const CTextNode& node) {
  // A node is labelled by its key, or by its name when the key is empty.
  std::string out = quelta::ToUtf8(node.GetKey().empty() ? node.GetName() : node.GetKey());
  std::string children;
  for (std::size_t i = 0; i < node.GetChildren().Count(); ++i) {
    const CTextNode& child = node.GetChildren().At(i);
    if (child.GetKind() != CTextNode::kGroupKind)
      continue;
    if (!children.empty())
      children += ",";
    children += Groups(child);
  }
  // A group with no group children is written without braces.
  return children.empty() ? out : out + "{" + children + "}";
}

std::u16string FieldOf(const CTextNode& group, std::u16string_view record, std::size_t i,
                       std::u16string_view key) {
  return std::u16string(
      quelta::text::GetChild(quelta::text::GetChild(group, record, i), key, 0).GetText());
}

}  // namespace input_testing
