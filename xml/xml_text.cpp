// The text rules of XML 1.0: which characters may stand in a document and in a name, and the
// escaping of content and attribute values. What a reader must know: a character XML does not
// allow is written as the replacement character, so a saved document always parses.
#include "xml/xml_text.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <array>
#include <cstdint>

#include "schema/utf.h"

namespace quelta::xml_text {
namespace {

// Units of the Basic Multilingual Plane that XML 1.0 does not allow; surrogates are judged
// as pairs by the encoder.
bool IsNotXmlCharacter(char16_t unit) {
  if (unit < 0x20)
    return unit != 0x09 && unit != 0x0A && unit != 0x0D;
  return unit == 0xFFFE || unit == 0xFFFF;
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
  ToUtf8(text, out, IsNotXmlCharacter);
}

namespace {

constexpr char kReplacementUtf8[] = "\xEF\xBF\xBD";

// What an ASCII unit becomes in element content: null for itself.
constexpr std::array<const char*, 128> kAsciiInText = [] {
  std::array<const char*, 128> table{};
  for (std::size_t unit = 0; unit < 0x20; ++unit)
    table[unit] = kReplacementUtf8;
  table['\t'] = nullptr;
  table['\n'] = "&#10;";
  table['\r'] = "&#13;";
  table['&'] = "&amp;";
  table['<'] = "&lt;";
  table['>'] = "&gt;";
  return table;
}();

char* PutText(char* put, const char* text) {
  while (*text != '\0')
    *put++ = *text++;
  return put;
}

// Copies the longest run of plain ASCII (printable, not "&", "<" or ">") at the start of `text`,
// eight units at a time where the processor allows; answers how many units it copied.
std::size_t PutPlainAscii(char*& put, std::u16string_view text) {
  std::size_t done = 0;
#if defined(__SSE2__)
  const __m128i highest = _mm_set1_epi16(0x7F);
  const __m128i control = _mm_set1_epi16(0x1F);
  const __m128i amp = _mm_set1_epi16('&');
  const __m128i lt = _mm_set1_epi16('<');
  const __m128i gt = _mm_set1_epi16('>');
  for (; text.size() - done >= 8; done += 8) {
    __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + done));
    __m128i ascii = _mm_cmpeq_epi16(_mm_subs_epu16(units, highest), _mm_setzero_si128());
    __m128i printable = _mm_and_si128(ascii, _mm_cmpgt_epi16(units, control));
    __m128i special =
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(units, amp), _mm_cmpeq_epi16(units, lt)),
                     _mm_cmpeq_epi16(units, gt));
    if (_mm_movemask_epi8(_mm_andnot_si128(special, printable)) != 0xFFFF)
      break;
    _mm_storel_epi64(reinterpret_cast<__m128i*>(put), _mm_packus_epi16(units, units));
    put += 8;
  }
#endif
  return done;
}

}  // namespace

char* WriteEscapedText(std::u16string_view text, char* put) {
  for (std::size_t i = PutPlainAscii(put, text); i < text.size(); ++i) {
    char16_t unit = text[i];
    if (unit >= 0x80) {
      // What XML cannot carry (U+FFFE, U+FFFF, an unpaired surrogate) becomes U+FFFD.
      put = PutUtf8Character(put, text, i, IsNotXmlCharacter);
      continue;
    }
    const char* escaped = kAsciiInText[unit];
    if (escaped == nullptr)
      *put++ = static_cast<char>(unit);
    else
      put = PutText(put, escaped);
  }
  return put;
}

void AppendEscapedAttribute(std::string_view value, std::string& out) {
  for (char c : value) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\t':
        out += "&#09;";
        break;
      case '\n':
        out += "&#10;";
        break;
      case '\r':
        out += "&#13;";
        break;
      default:
        out += c;
    }
  }
}

bool IsQualifiedName(std::string_view name) {
  std::size_t colon = name.find(':');
  if (colon == std::string_view::npos)
    return IsLocalName(name);
  return IsLocalName(name.substr(0, colon)) && IsLocalName(name.substr(colon + 1));
}

}  // namespace quelta::xml_text
