#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace quelta::text {

// Code pages are Windows code-page numbers. These have decoders of their own, so they decode
// alike everywhere; every other supported number goes through the system (iconv on Linux,
// the Windows API on Windows). The converter itself uses only 1252 and, when a file carries its
// mark, UTF-8; the table of the others serves the library's other users.
inline constexpr std::int32_t kCodePageUtf16Le = 1200;
inline constexpr std::int32_t kCodePageUtf16Be = 1201;
inline constexpr std::int32_t kCodePageWindows1252 = 1252;
inline constexpr std::int32_t kCodePageUtf32 = 12000;
inline constexpr std::int32_t kCodePageUtf8 = 65001;

// Byte order of code page 12000: this value means big-endian units, any other little-endian.
inline constexpr std::int32_t kByteOrderBigEndian = 2;

// Turns file bytes into text. A byte-order mark wins over the code page; when it
// contradicts the code page a warning goes to standard error (WarnOfEncoding), unless `warn`
// is false. The text ends at its first NUL character. Throws CTextException for a code page
// that is not available (with the code-page report) and when the conversion itself fails.
std::u16string DecodeText(std::string_view bytes, std::int32_t codePage, std::int32_t byteOrder,
                          bool warn = true);

// Writes the warning that DecodeText gives for `bytes` in `codePage`, if any: for a caller that
// decodes on one thread and reports on another, in its own order.
void WarnOfEncoding(std::string_view bytes, std::int32_t codePage);

// True when text in this code page can be decoded here.
bool IsCodePageAvailable(std::int32_t codePage);

struct CCodePageEntry {
  std::int32_t number;
  std::u16string name;  // empty unless installed
  bool installed;
};

// Every supported code page, by number, marked installed when it can be decoded here.
// Built on first use.
const std::map<std::int32_t, CCodePageEntry>& GetCodePageRegistry();

// The message for a code page that is not available: a first line, then one line per
// supported code page in ascending order.
std::u16string DescribeAvailableCodePages();

}  // namespace quelta::text
