/*
 * Converts between UTF-16 library text and UTF-8 bytes. ToUtf8 copies printable ASCII directly and
 * passes every other unit to PutUtf8Character, which joins surrogate pairs, swaps rejected units
 * for U+FFFD and encodes through PutUtf8. FromUtf8 sizes each sequence with ClassifyLead, gathers
 * its continuation bytes, replaces any bad sequence with U+FFFD, and writes through AppendUtf16.
 */
#include "schema/utf.h"

#include <cstdint>

namespace quelta {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsHighSurrogate(char16_t unit) {
  return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLowSurrogate(char16_t unit) {
  return unit >= 0xDC00 && unit <= 0xDFFF;
}

// The code's range picks the byte count; U+00E9 takes the two-byte branch: 0xC0|(0xE9>>6) gives
// 0xC3, and 0x80|(0xE9&0x3F) gives 0xA9.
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

void AppendUtf16(std::u16string& out, char32_t code) {
  if (code < 0x10000) {
    out += static_cast<char16_t>(code);
    return;
  }
  // U+1F600 minus 0x10000 is 0xF600; its top ten bits 0x3D give 0xD83D, and its low ten bits 0x200
  // give 0xDE00.
  code -= 0x10000;
  out += static_cast<char16_t>(0xD800 + (code >> 10));
  out += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
}

// Length of the sequence a lead byte announces, with the smallest code it may encode
// (anything below is an overlong form); 0 for a byte that cannot start a sequence.
struct LeadByte {
  int length;
  char32_t minimum;
};

LeadByte ClassifyLead(std::uint8_t byte) {
  if (byte < 0x80)
    return {1, 0};
  if (byte >= 0xC2 && byte <= 0xDF)
    return {2, 0x80};
  if (byte >= 0xE0 && byte <= 0xEF)
    return {3, 0x800};
  if (byte >= 0xF0 && byte <= 0xF4)
    return {4, 0x10000};
  return {0, 0};
}

}  // namespace

void ToUtf8(std::u16string_view text, std::string& out, bool (*replace)(char16_t)) {
  // Every UTF-16 unit gives at most three bytes; a pair gives four bytes for two units.
  out.resize(text.size() * 3);
  char* put = out.data();
  for (std::size_t i = 0; i < text.size(); ++i) {
    char16_t unit = text[i];
    // Units below 0x20 also take the slow path, so the replace test sees control characters.
    if (unit >= 0x20 && unit < 0x80)
      *put++ = static_cast<char>(unit);
    else
      put = PutUtf8Character(put, text, i, replace);
  }
  out.resize(static_cast<std::size_t>(put - out.data()));
}

char* PutUtf8Character(char* out, std::u16string_view text, std::size_t& i,
                       bool (*replace)(char16_t)) {
  char16_t unit = text[i];
  // A high surrogate joins only with a following low one; the increment consumes that second unit,
  // so the caller's loop skips it.
  if (IsHighSurrogate(unit) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
    ++i;
    return PutUtf8(out, 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(text[i]) - 0xDC00));
  }
  bool replaced =
      IsHighSurrogate(unit) || IsLowSurrogate(unit) || (replace != nullptr && replace(unit));
  return PutUtf8(out, replaced ? kReplacement : unit);
}

std::string ToUtf8(std::u16string_view text) {
  std::string out;
  ToUtf8(text, out);
  return out;
}

std::u16string FromUtf8(std::string_view bytes) {
  std::u16string out;
  out.reserve(bytes.size());
  std::size_t i = 0;
  while (i < bytes.size()) {
    auto lead = static_cast<std::uint8_t>(bytes[i]);
    if (lead < 0x80) {
      out += static_cast<char16_t>(lead);
      ++i;
      continue;
    }
    LeadByte kind = ClassifyLead(lead);
    if (kind.length == 0) {
      out += static_cast<char16_t>(kReplacement);
      ++i;
      continue;
    }
    // Keeps the payload bits of the lead byte; for a three-byte lead, 0x7F >> 3 = 0x0F keeps its
    // low four bits.
    char32_t code = lead & (0x7F >> kind.length);
    int taken = 1;
    // Stops at the end of input or at the first byte that is not a continuation; that byte is not
    // consumed, so it starts the next sequence.
    for (; taken < kind.length && i + taken < bytes.size(); ++taken) {
      auto next = static_cast<std::uint8_t>(bytes[i + taken]);
      if ((next & 0xC0) != 0x80)
        break;
      code = (code << 6) | (next & 0x3F);
    }
    bool complete = taken == kind.length;
    // The bytes E0 80 80 decode to 0, which is below the minimum 0x800, so this overlong form is
    // replaced.
    bool valid =
        complete && code >= kind.minimum && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
    AppendUtf16(out, valid ? code : kReplacement);
    // Skips the lead byte and every continuation byte that was taken, so a truncated sequence
    // gives a single U+FFFD.
    i += taken;
  }
  return out;
}

}  // namespace quelta
