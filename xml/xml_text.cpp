#include "xml/xml_text.h"

#include <array>
#include <cstdint>

namespace quelta::xml_text {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsHighSurrogate(char16_t unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLowSurrogate(char16_t unit) {
  return unit >= 0xDC00 && unit <= 0xDFFF;
}

// Characters of the Basic Multilingual Plane that XML 1.0 allows; surrogates are judged as
// pairs by the caller.
bool IsXmlCharacter(char16_t unit) {
  if (unit < 0x20)
    return unit == 0x09 || unit == 0x0A || unit == 0x0D;
  return unit != 0xFFFE && unit != 0xFFFF;
}

char* PutUtf8(char* out, char32_t code) {
  if (code < 0x80) {
    *out++ = static_cast<char>(code);
  } else if (code < 0x800) {
    *out++ = static_cast<char>(0xC0 | (code >> 6));
    *out++ = static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    *out++ = static_cast<char>(0xE0 | (code >> 12));
    *out++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    *out++ = static_cast<char>(0x80 | (code & 0x3F));
  } else {
    *out++ = static_cast<char>(0xF0 | (code >> 18));
    *out++ = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    *out++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    *out++ = static_cast<char>(0x80 | (code & 0x3F));
  }
  return out;
}

// The ranges of XML 1.0 (fifth edition) name characters beyond ASCII.
bool IsNameStartBeyondAscii(char32_t c) {
  return (c >= 0xC0 && c <= 0xD6) || (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) ||
         (c >= 0x370 && c <= 0x37D) || (c >= 0x37F && c <= 0x1FFF) ||
         (c >= 0x200C && c <= 0x200D) || (c >= 0x2070 && c <= 0x218F) ||
         (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) ||
         (c >= 0xF900 && c <= 0xFDCF) || (c >= 0xFDF0 && c <= 0xFFFD) ||
         (c >= 0x10000 && c <= 0xEFFFF);
}

// ASCII name characters: 1 may start a name, 2 may only follow.
constexpr std::array<std::uint8_t, 128> kAsciiName = [] {
  std::array<std::uint8_t, 128> table{};
  for (char c = 'A'; c <= 'Z'; ++c)
    table[c] = table[c + ('a' - 'A')] = 1;
  table['_'] = 1;
  for (char c = '0'; c <= '9'; ++c)
    table[c] = 2;
  table['-'] = table['.'] = 2;
  return table;
}();

bool IsNameStart(char32_t c) {
  if (c < 0x80)
    return kAsciiName[c] == 1;
  return IsNameStartBeyondAscii(c);
}

bool IsNamePart(char32_t c) {
  if (c < 0x80)
    return kAsciiName[c] != 0;
  return IsNameStartBeyondAscii(c) || c == 0xB7 || (c >= 0x300 && c <= 0x36F) ||
         (c >= 0x203F && c <= 0x2040);
}

// Decodes the UTF-8 character at `at` and advances past it; 0xFFFFFFFF for a malformed one.
char32_t NextCharacter(std::string_view text, std::size_t& at) {
  auto lead = static_cast<std::uint8_t>(text[at++]);
  if (lead < 0x80)
    return lead;
  int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
  if (extra < 0 || at + extra > text.size())
    return 0xFFFFFFFF;
  char32_t code = lead & (0x3F >> extra);
  for (int i = 0; i < extra; ++i) {
    auto next = static_cast<std::uint8_t>(text[at++]);
    if ((next & 0xC0) != 0x80)
      return 0xFFFFFFFF;
    code = (code << 6) | (next & 0x3F);
  }
  return code;
}

// A name without colons: a start character followed by name characters.
bool IsLocalName(std::string_view name) {
  if (name.empty())
    return false;
  std::size_t at = 0;
  if (!IsNameStart(NextCharacter(name, at)))
    return false;
  while (at < name.size()) {
    if (!IsNamePart(NextCharacter(name, at)))
      return false;
  }
  return true;
}

}  // namespace

void ToXmlUtf8(std::u16string_view text, std::string& out) {
  // Every UTF-16 unit gives at most three bytes; a pair gives four bytes for two units.
  out.resize(text.size() * 3);
  char* put = out.data();
  for (std::size_t i = 0; i < text.size(); ++i) {
    char16_t unit = text[i];
    if (unit >= 0x20 && unit < 0x80) {
      *put++ = static_cast<char>(unit);
      continue;
    }
    if (IsHighSurrogate(unit) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
      char32_t code =
          0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00);
      put = PutUtf8(put, code);
      ++i;
      continue;
    }
    bool carried = IsXmlCharacter(unit) && !IsHighSurrogate(unit) && !IsLowSurrogate(unit);
    put = PutUtf8(put, carried ? unit : kReplacement);
  }
  out.resize(static_cast<std::size_t>(put - out.data()));
}

bool IsQualifiedName(std::string_view name) {
  std::size_t colon = name.find(':');
  if (colon == std::string_view::npos)
    return IsLocalName(name);
  return IsLocalName(name.substr(0, colon)) && IsLocalName(name.substr(colon + 1));
}

}  // namespace quelta::xml_text
