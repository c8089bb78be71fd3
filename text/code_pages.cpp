// Decoding file bytes into UTF-16: byte-order marks, the decoders of code page 1252 and the
// Unicode forms, the system's decoder for every other supported code page, and the report of the
// code pages available here. What a reader must know: 1252 is decoded by a table of its own, so
// that its five undefined bytes become the C1 controls of the same value whatever the system would
// do.

#include "text/code_pages.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <array>
#include <iostream>
#include <new>
#include <string>

#include "platform/code_pages.h"
#include "schema/utf.h"
#include "text/scan.h"
#include "text/text_exception.h"

namespace quelta::text {
namespace {

// ---------------------------------------------------------------------------------------
// Supported code pages. Those without an iconv name are decoded here; the rest are
// installed when the system decodes them on this machine (see platform/code_pages.h).

struct CodePageInfo {
  // Windows code-page number; FindCodePage searches the table by it and the registry is keyed by
  // it.
  std::int32_t number;
  const char* iconvName;  // nullptr: decoded by this library
  // Shown in the registry and in the availability report, but only for an installed entry.
  std::u16string_view displayName;
};

// Kept in ascending number order, which the static_assert below enforces at compile time because
// FindCodePage uses a binary search; a new entry must go in its place.
constexpr CodePageInfo kCodePages[] = {
    {37, "IBM037", u"37 (IBM EBCDIC, US and Canada)"},
    {437, "IBM437", u"437 (OEM, United States)"},
    {500, "IBM500", u"500 (IBM EBCDIC, international)"},
    {708, "ASMO-708", u"708 (Arabic, ASMO 708)"},
    {720, "CP720", u"720 (Arabic, DOS)"},
    {737, "CP737", u"737 (OEM, Greek)"},
    {775, "IBM775", u"775 (OEM, Baltic)"},
    {850, "IBM850", u"850 (OEM, Western European)"},
    {852, "IBM852", u"852 (OEM, Central European)"},
    {855, "IBM855", u"855 (OEM, Cyrillic)"},
    {857, "IBM857", u"857 (OEM, Turkish)"},
    {858, "IBM858", u"858 (OEM, Western European with euro)"},
    {860, "IBM860", u"860 (OEM, Portuguese)"},
    {861, "IBM861", u"861 (OEM, Icelandic)"},
    {862, "IBM862", u"862 (OEM, Hebrew)"},
    {863, "IBM863", u"863 (OEM, Canadian French)"},
    {864, "IBM864", u"864 (OEM, Arabic)"},
    {865, "IBM865", u"865 (OEM, Nordic)"},
    {866, "IBM866", u"866 (OEM, Russian)"},
    {869, "IBM869", u"869 (OEM, Modern Greek)"},
    {870, "IBM870", u"870 (IBM EBCDIC, multilingual Latin 2)"},
    {874, "CP874", u"874 (Thai)"},
    {875, "CP875", u"875 (IBM EBCDIC, Greek)"},
    {932, "CP932", u"932 (Japanese, Shift-JIS)"},
    {936, "CP936", u"936 (Simplified Chinese, GBK)"},
    {949, "CP949", u"949 (Korean, Unified Hangul)"},
    {950, "CP950", u"950 (Traditional Chinese, Big5)"},
    {1026, "IBM1026", u"1026 (IBM EBCDIC, Turkish Latin 5)"},
    {1047, "IBM1047", u"1047 (IBM EBCDIC, Latin 1 open system)"},
    {1140, "IBM1140", u"1140 (IBM EBCDIC, US and Canada with euro)"},
    {kCodePageUtf16Le, nullptr, u"1200 (Unicode, UTF-16 little-endian)"},
    {kCodePageUtf16Be, nullptr, u"1201 (Unicode, UTF-16 big-endian)"},
    {1250, "CP1250", u"1250 (Central European, Windows)"},
    {1251, "CP1251", u"1251 (Cyrillic, Windows)"},
    {kCodePageWindows1252, nullptr, u"1252 (Western European, Windows)"},
    {1253, "CP1253", u"1253 (Greek, Windows)"},
    {1254, "CP1254", u"1254 (Turkish, Windows)"},
    {1255, "CP1255", u"1255 (Hebrew, Windows)"},
    {1256, "CP1256", u"1256 (Arabic, Windows)"},
    {1257, "CP1257", u"1257 (Baltic, Windows)"},
    {1258, "CP1258", u"1258 (Vietnamese, Windows)"},
    {1361, "CP1361", u"1361 (Korean, Johab)"},
    {10000, "MACINTOSH", u"10000 (Western European, Mac)"},
    {10001, "MAC-JAPANESE", u"10001 (Japanese, Mac)"},
    {10007, "MAC-CYRILLIC", u"10007 (Cyrillic, Mac)"},
    {10029, "MAC-CENTRALEUROPE", u"10029 (Central European, Mac)"},
    {10079, "MAC-IS", u"10079 (Icelandic, Mac)"},
    {kCodePageUtf32, nullptr, u"12000 (Unicode, UTF-32)"},
    {12001, "UTF-32BE", u"12001 (Unicode, UTF-32 big-endian)"},
    {20127, "US-ASCII", u"20127 (US-ASCII)"},
    {20866, "KOI8-R", u"20866 (Russian, KOI8-R)"},
    {21866, "KOI8-U", u"21866 (Ukrainian, KOI8-U)"},
    {28591, "ISO-8859-1", u"28591 (ISO 8859-1, Latin 1)"},
    {28592, "ISO-8859-2", u"28592 (ISO 8859-2, Central European)"},
    {28593, "ISO-8859-3", u"28593 (ISO 8859-3, Latin 3)"},
    {28594, "ISO-8859-4", u"28594 (ISO 8859-4, Baltic)"},
    {28595, "ISO-8859-5", u"28595 (ISO 8859-5, Cyrillic)"},
    {28596, "ISO-8859-6", u"28596 (ISO 8859-6, Arabic)"},
    {28597, "ISO-8859-7", u"28597 (ISO 8859-7, Greek)"},
    {28598, "ISO-8859-8", u"28598 (ISO 8859-8, Hebrew)"},
    {28599, "ISO-8859-9", u"28599 (ISO 8859-9, Turkish)"},
    {28603, "ISO-8859-13", u"28603 (ISO 8859-13, Estonian)"},
    {28605, "ISO-8859-15", u"28605 (ISO 8859-15, Latin 9)"},
    {50220, "ISO-2022-JP", u"50220 (Japanese, ISO-2022-JP)"},
    {50225, "ISO-2022-KR", u"50225 (Korean, ISO-2022-KR)"},
    {51932, "EUC-JP", u"51932 (Japanese, EUC)"},
    {51936, "EUC-CN", u"51936 (Simplified Chinese, EUC)"},
    {51949, "EUC-KR", u"51949 (Korean, EUC)"},
    {52936, "HZ-GB-2312", u"52936 (Simplified Chinese, HZ)"},
    {54936, "GB18030", u"54936 (Simplified Chinese, GB18030)"},
    {65000, "UTF-7", u"65000 (Unicode, UTF-7)"},
    {kCodePageUtf8, nullptr, u"65001 (Unicode, UTF-8)"},
};

static_assert(std::is_sorted(std::begin(kCodePages), std::end(kCodePages),
                             [](const CodePageInfo& a, const CodePageInfo& b) {
                               return a.number < b.number;
                             }),
              "the code-page table is searched by number");

// lower_bound stops at the first entry not below the wanted number, so an unlisted number lands on
// its successor or on the end and yields nullptr: 1249 lands on 1250 and gives nullptr.
const CodePageInfo* FindCodePage(std::int32_t number) {
  auto found = std::lower_bound(
      std::begin(kCodePages), std::end(kCodePages), number,
      [](const CodePageInfo& info, std::int32_t wanted) { return info.number < wanted; });
  return found != std::end(kCodePages) && found->number == number ? &*found : nullptr;
}

// The number and iconv name that the platform layer needs to check or decode this code page.
platform::SystemCodePage SystemCodePageOf(const CodePageInfo& info) {
  return {info.number, info.iconvName};
}

// Installed: decoded by this library, or by the system.
platform::CodePageSupport CheckAvailability(const CodePageInfo& info) {
  // Code pages decoded here count as supported without asking the system; the rest are asked on
  // every call, since nothing here caches the answer.
  if (info.iconvName == nullptr)
    return platform::CodePageSupport::kSupported;
  return platform::CheckCodePage(SystemCodePageOf(info));
}

// ---------------------------------------------------------------------------------------
// Decoders

// Code page 1252, byte for byte. The five bytes that the code page leaves undefined stand
// for the C1 controls of the same value, so decoding never fails.
constexpr std::array<char16_t, 32> kWindows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Every byte of code page 1252 and its character.
constexpr std::array<char16_t, 256> kWindows1252 = [] {
  std::array<char16_t, 256> table{};
  // Bytes below 0x80, and bytes from 0xA0 up, map to the character of the same value. Bytes 0x80
  // to 0x9F are looked up in kWindows1252High at the byte minus 0x80, so 0x85 takes entry 5.
  for (std::size_t byte = 0; byte < table.size(); ++byte)
    table[byte] =
        byte >= 0x80 && byte < 0xA0 ? kWindows1252High[byte - 0x80] : static_cast<char16_t>(byte);
  return table;
}();

// Each byte yields exactly one unit, so the result is sized to the input at once and written
// through a raw pointer.
std::u16string DecodeWindows1252(std::string_view bytes) {
  std::u16string text(bytes.size(), u'\0');
  char16_t* out = text.data();
  std::size_t i = 0;
#if defined(__SSE2__)
  // Records are nearly all ASCII: sixteen bytes at a time widen to their characters as they are.
  const __m128i zero = _mm_setzero_si128();
  // Runs while at least 16 bytes remain; i never passes bytes.size(), so the subtraction cannot
  // wrap.
  for (; bytes.size() - i >= 16; i += 16, out += 16) {
    __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes.data() + i));
    // The mask has one bit for each byte whose top bit is set, so any byte of 0x80 or more sends
    // the whole block through the table.
    if (_mm_movemask_epi8(block) != 0) {
      for (std::size_t j = 0; j < 16; ++j)
        out[j] = kWindows1252[static_cast<unsigned char>(bytes[i + j])];
      continue;
    }
    // Interleaving with zeros widens each byte to a 16-bit unit: the low eight bytes fill
    // out[0..7] and the high eight fill out[8..15].
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi8(block, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 8), _mm_unpackhi_epi8(block, zero));
  }
#endif
  // Finishes the fewer than 16 bytes the vector loop leaves, or the whole input when SSE2 is not
  // compiled in.
  for (; i < bytes.size(); ++i)
    *out++ = kWindows1252[static_cast<unsigned char>(bytes[i])];
  return text;
}

// Pairs bytes into units in the given order. The division drops an odd last byte, so 5 bytes give
// 2 units. Units are copied as they are, surrogates included.
std::u16string DecodeUtf16(std::string_view bytes, bool bigEndian) {
  std::u16string text(bytes.size() / 2, u'\0');
  for (std::size_t i = 0; i < text.size(); ++i) {
    auto first = static_cast<unsigned char>(bytes[2 * i]);
    auto second = static_cast<unsigned char>(bytes[2 * i + 1]);
    text[i] = bigEndian ? char16_t((first << 8) | second) : char16_t((second << 8) | first);
  }
  return text;
}

std::uint32_t SwapBytes(std::uint32_t unit) {
  // Reverses the four bytes: 0x11223344 becomes 0x44332211.
  return (unit >> 24) | ((unit >> 8) & 0xFF00u) | ((unit << 8) & 0xFF0000u) | (unit << 24);
}

// Reads each whole group of four bytes; the loop condition ignores one to three trailing bytes.
std::u16string DecodeUtf32(std::string_view bytes, bool bigEndian) {
  std::u16string text;
  text.reserve(bytes.size() / 4);
  for (std::size_t i = 0; i + 4 <= bytes.size(); i += 4) {
    std::uint32_t unit = 0;
    // Assembles the unit little-endian, with the byte at i + 3 as the most significant; big-endian
    // input is swapped only after the mark test.
    for (std::size_t b = 4; b-- > 0;)
      unit = (unit << 8) | static_cast<unsigned char>(bytes[i + b]);
    // Either byte-order mark, as read before any swapping, is not text.
    if (i == 0 && (unit == 0x0000FEFFu || unit == 0xFFFE0000u))
      continue;
    if (bigEndian)
      unit = SwapBytes(unit);
    // Values above 0x10FFFF are not Unicode code points and become one U+FFFD each.
    if (unit > 0x10FFFF) {
      text.push_back(u'\uFFFD');
    } else if (unit <= 0xFFFF) {
      text.push_back(static_cast<char16_t>(unit));
    } else {
      // Splits into a surrogate pair: 0x1F600 less 0x10000 is 0xF600, whose top ten bits 0x3D give
      // 0xD83D and whose low ten bits 0x200 give 0xDE00.
      unit -= 0x10000;
      text.push_back(static_cast<char16_t>(0xD800 + (unit >> 10)));
      text.push_back(static_cast<char16_t>(0xDC00 + (unit & 0x3FF)));
    }
  }
  return text;
}

// A platform DecodeFailure becomes a CTextException carrying the system's message converted from
// UTF-8. Other exceptions, bad_alloc among them, pass up to DecodeText.
std::u16string DecodeWithSystem(std::string_view bytes, const CodePageInfo& info) {
  try {
    return platform::DecodeCodePage(bytes, SystemCodePageOf(info));
  } catch (const platform::DecodeFailure& failure) {
    throw CTextException(u"Could not convert text to unicode:" + FromUtf8(failure.what()));
  }
}

// Availability is checked before emptiness, so an unavailable code page throws the report even
// when there are no bytes.
std::u16string DecodeMultiByte(std::string_view bytes, std::int32_t codePage) {
  if (!IsCodePageAvailable(codePage))
    throw CTextException(DescribeAvailableCodePages());
  // Nothing to convert (a file that holds only a byte-order mark) is empty text.
  if (bytes.empty())
    return {};
  if (codePage == kCodePageWindows1252)
    return DecodeWindows1252(bytes);
  if (codePage == kCodePageUtf8)
    return FromUtf8(bytes);
  // FindCodePage cannot return nullptr here, because IsCodePageAvailable is true only for a listed
  // number. When called from DecodeWholeText, the other entries without an iconv name are handled
  // earlier, so the system only gets code pages it has a name for.
  return DecodeWithSystem(bytes, *FindCodePage(codePage));
}

bool StartsWith(std::string_view bytes, std::string_view mark) {
  // substr clamps to the input, so bytes shorter than the mark compare unequal instead of being
  // read past their end.
  return bytes.substr(0, mark.size()) == mark;
}

// The byte-order marks that win over the code page, and the code page each stands for.
struct ByteOrderMark {
  std::string_view bytes;
  std::int32_t codePage;
  const char* name;
};
constexpr ByteOrderMark kByteOrderMarks[] = {
    {"\xFE\xFF", kCodePageUtf16Be, "UTF-16BE"},
    {"\xFF\xFE", kCodePageUtf16Le, "UTF-16LE"},
    {"\xEF\xBB\xBF", kCodePageUtf8, "UTF-8"},
};

// The mark `bytes` start with, unless the code page reads no marks (UTF-32).
const ByteOrderMark* MarkOf(std::string_view bytes, std::int32_t codePage) {
  // UTF-32 input is never tested against these marks; DecodeUtf32 drops its own mark.
  if (codePage == kCodePageUtf32)
    return nullptr;
  for (const ByteOrderMark& mark : kByteOrderMarks) {
    if (StartsWith(bytes, mark.bytes))
      return &mark;
  }
  return nullptr;
}

// The order decides the result: UTF-32 first, then a mark whatever the code page, then UTF-16
// without a mark, then every other code page. Bytes read as 1252 that start with the UTF-8 mark
// are decoded as UTF-8 with the mark removed. byteOrder matters only for UTF-32.
std::u16string DecodeWholeText(std::string_view bytes, std::int32_t codePage,
                               std::int32_t byteOrder) {
  if (codePage == kCodePageUtf32)
    return DecodeUtf32(bytes, byteOrder == kByteOrderBigEndian);
  if (const ByteOrderMark* mark = MarkOf(bytes, codePage)) {
    std::string_view text = bytes.substr(mark->bytes.size());
    // UTF-8 goes through DecodeMultiByte to get its availability check and its empty case, so a
    // file holding only the mark gives empty text.
    if (mark->codePage == kCodePageUtf8)
      return DecodeMultiByte(text, kCodePageUtf8);
    return DecodeUtf16(text, mark->codePage == kCodePageUtf16Be);
  }
  if (codePage == kCodePageUtf16Le || codePage == kCodePageUtf16Be)
    return DecodeUtf16(bytes, codePage == kCodePageUtf16Be);
  return DecodeMultiByte(bytes, codePage);
}

// Asks about every table entry, and a single kUnknown answer throws so that no registry is built.
// A listed code page that is not installed keeps an empty name.
std::map<std::int32_t, CCodePageEntry> BuildRegistry() {
  std::map<std::int32_t, CCodePageEntry> registry;
  for (const CodePageInfo& info : kCodePages) {
    platform::CodePageSupport support = CheckAvailability(info);
    if (support == platform::CodePageSupport::kUnknown)
      throw CTextException(u"Could not enumerate code pages.");
    bool installed = support == platform::CodePageSupport::kSupported;
    std::u16string name = installed ? std::u16string(info.displayName) : std::u16string();
    registry.emplace(info.number, CCodePageEntry{info.number, std::move(name), installed});
  }
  return registry;
}

}  // namespace

// False both for numbers not in the table and for listed code pages the system cannot decode.
bool IsCodePageAvailable(std::int32_t codePage) {
  const CodePageInfo* info = FindCodePage(codePage);
  return info != nullptr && CheckAvailability(*info) == platform::CodePageSupport::kSupported;
}

void WarnOfEncoding(std::string_view bytes, std::int32_t codePage) {
  const ByteOrderMark* mark = MarkOf(bytes, codePage);
  // Warns only when the mark names a different code page from the one requested: UTF-8 input with
  // its mark is silent under 65001 and prints UTF-8 under 1252.
  if (mark != nullptr && mark->codePage != codePage)
    std::cerr << "Warning: input encoding set to " << mark->name << std::endl;
}

std::u16string DecodeText(std::string_view bytes, std::int32_t codePage, std::int32_t byteOrder,
                          bool warn) {
  // The warning is written before decoding, so it appears even when decoding then throws.
  if (warn)
    WarnOfEncoding(bytes, codePage);
  // Only memory exhaustion is translated here, into a CTextException; CTextExceptions from the
  // decoders pass through unchanged.
  try {
    std::u16string text = DecodeWholeText(bytes, codePage, byteOrder);
    const char16_t* end = text.data() + text.size();
    text.resize(static_cast<std::size_t>(scan::FindUnit(text.data(), end, u'\0') - text.data()));
    return text;
  } catch (const std::bad_alloc&) {
    throw CTextException(u"Not enough memory.");
  }
}

// The function-local static is initialised once, with the language guaranteeing this under
// concurrent first calls, and every later call returns the same map.
const std::map<std::int32_t, CCodePageEntry>& GetCodePageRegistry() {
  // A failed build throws out of the initialisation, so the next call tries again.
  static const std::map<std::int32_t, CCodePageEntry> registry = BuildRegistry();
  return registry;
}

std::u16string DescribeAvailableCodePages() {
  std::u16string report =
      u"The specified codepage is not available on this system. Information about the "
      u"available codepages:\n";
  // The map iterates in ascending number, which gives the report its order.
  for (const auto& [number, entry] : GetCodePageRegistry()) {
    if (entry.installed) {
      report += entry.name + u" is available and installed\n";
    } else {
      // The digits are ASCII, so widening them one char at a time is exact: 37, if not installed,
      // gives the line "37 is available, but not installed".
      std::string digits = std::to_string(number);
      report +=
          std::u16string(digits.begin(), digits.end()) + u" is available, but not installed\n";
    }
  }
  return report;
}

}  // namespace quelta::text
