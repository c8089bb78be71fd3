#pragma once

#include <string>
#include <string_view>

namespace quelta {

// UTF-16 library text to UTF-8 bytes; an unpaired surrogate becomes U+FFFD.
std::string ToUtf8(std::u16string_view text);

// The same into `out`, whose storage is reused. Every unit for which `replace` answers true
// becomes U+FFFD as well (the XML writer replaces the characters a document cannot carry).
void ToUtf8(std::u16string_view text, std::string& out, bool (*replace)(char16_t) = nullptr);

// Writes the UTF-8 of the character that starts at `text[i]` to `out` (room for four bytes) and
// leaves `i` at its last unit, the second of a surrogate pair; answers the end of what it wrote.
// An unpaired surrogate, and a unit for which `replace` answers true, become U+FFFD.
char* PutUtf8Character(char* out, std::u16string_view text, std::size_t& i,
                       bool (*replace)(char16_t) = nullptr);

// UTF-8 bytes to UTF-16 text; every invalid sequence becomes U+FFFD.
std::u16string FromUtf8(std::string_view bytes);

}  // namespace quelta
