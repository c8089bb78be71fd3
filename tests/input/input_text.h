#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "input/tavrel_texto_template.h"
#include "text/text_node.h"

namespace input_testing {

// One record line of full width: blanks, with the named fields filled in at their columns.
// A value longer than its field runs into the next one, as in a badly written file.
std::u16string Record(
    TAVRELTEXTO::RecordKind kind,
    std::initializer_list<std::pair<std::u16string_view, std::u16string_view>> fields = {});

// The groups of a tree by template name, children in braces; value nodes are left out.
std::string Groups(const quelta::text::CTextNode& node);

// The text of the first field named `key` of the i-th record `record` below `group`.
std::u16string FieldOf(const quelta::text::CTextNode& group, std::u16string_view record,
                       std::size_t i, std::u16string_view key);

}  // namespace input_testing
