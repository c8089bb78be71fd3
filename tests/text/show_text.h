#pragma once

#include <string>
#include <string_view>

namespace text_testing {

// A text of ASCII and line ends as a readable one-line string: CR and LF written as \r and \n.
inline std::string ShowLineEnds(std::u16string_view text) {
  std::string shown;
  for (char16_t unit : text) {
    if (unit == u'\r')
      shown += "\\r";
    else if (unit == u'\n')
      shown += "\\n";
    else
      shown += static_cast<char>(unit);
  }
  return shown;
}

}  // namespace text_testing
