#pragma once

#include <string>
#include <string_view>

namespace quelta::xml_text {

// Replaces `out` with the UTF-8 form of `text`, every character that an XML 1.0 document
// cannot carry (C0 controls other than tab, LF and CR; U+FFFE, U+FFFF; unpaired surrogates)
// written as U+FFFD, so whatever the library is given, the saved document parses.
void ToXmlUtf8(std::u16string_view text, std::string& out);

// Writes `text` at `out` as the content of an element: UTF-8 as ToXmlUtf8 gives it, with "&",
// "<" and ">" written as entities and CR and LF as character references, so that a saved
// element tree keeps to one line and readers get the texts back unchanged. `out` must have room
// for EscapedTextBound(text.size()) bytes; answers the end of what was written.
char* WriteEscapedText(std::u16string_view text, char* out);
constexpr std::size_t EscapedTextBound(std::size_t units) {
  return units * 5;  // no unit gives more than five bytes ("&amp;")
}

// Appends `value` (UTF-8) to `out` as an attribute value between double quotes: "&", "<" and
// "\"" as entities, tab, LF and CR as character references.
void AppendEscapedAttribute(std::string_view value, std::string& out);

// True when `name` (UTF-8) is an XML qualified name: a name without a colon, or two such
// names joined by one colon.
bool IsQualifiedName(std::string_view name);

}  // namespace quelta::xml_text
