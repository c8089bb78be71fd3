// The number scanning and formatting under every lexical form of the value library: base-10
// scans of ASCII digits with the white space and sign rules of the "C" locale, and the written
// forms of integers, general floating text and decimals.

#include "schema/lexical.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "schema/schema_errors.h"

namespace quelta::lexical {
namespace {

bool IsDigit(char16_t c) {
  return c >= u'0' && c <= u'9';
}

std::size_t SkipWhiteSpace(std::u16string_view text, std::size_t position) {
  while (position < text.size() && IsWhiteSpace(text[position]))
    ++position;
  return position;
}

std::size_t SkipDigits(std::u16string_view text, std::size_t position) {
  while (position < text.size() && IsDigit(text[position]))
    ++position;
  return position;
}

std::size_t SkipSign(std::u16string_view text, std::size_t position) {
  if (position < text.size() && (text[position] == u'+' || text[position] == u'-'))
    ++position;
  return position;
}

// Writes the exponent of a "%G" text with at least three digits, the form every number of the
// library is written in: 1.5E+06 becomes 1.5E+006.
void WidenExponent(std::string& text) {
  std::size_t mark = text.find('E');
  if (mark == std::string::npos)
    return;
  std::size_t digits = mark + 2;  // after "E" and its sign
  std::size_t count = text.size() - digits;
  if (count < 3)
    text.insert(digits, 3 - count, '0');
}

// Fraction digits a double still carries at this magnitude: 15 for 0, and the integer part of
// log10(2^51 - 1) - log10(|value|) otherwise, never negative.
int DecimalPrecision(double value) {
  if (value == 0)
    return 15;
  if (!std::isfinite(value))
    return 0;
  double precision = std::log10(2251799813685247.0) - std::log10(std::fabs(value));
  return precision < 0 ? 0 : static_cast<int>(precision);
}

}  // namespace

bool IsWhiteSpace(char16_t c) {
  return c == u' ' || (c >= u'\t' && c <= u'\r');
}

bool OnlyWhiteSpaceFrom(std::u16string_view text, std::size_t position) {
  return SkipWhiteSpace(text, position) == text.size();
}

IntegerScan ScanInteger(std::u16string_view text, std::size_t start) {
  IntegerScan scan;
  scan.end = start;
  std::size_t position = SkipWhiteSpace(text, start);
  scan.negative = position < text.size() && text[position] == u'-';
  position = SkipSign(text, position);
  if (position >= text.size() || !IsDigit(text[position]))
    return scan;
  scan.found = true;
  // Accumulate the magnitude; 2^63 itself is allowed for the negative bound.
  const std::uint64_t limit = scan.negative ? std::uint64_t{1} << 63 : (std::uint64_t{1} << 63) - 1;
  std::uint64_t magnitude = 0;
  for (; position < text.size() && IsDigit(text[position]); ++position) {
    std::uint64_t digit = text[position] - u'0';
    if (!scan.fitsInt64 || magnitude > (limit - digit) / 10) {
      scan.fitsInt64 = false;
      continue;
    }
    magnitude = magnitude * 10 + digit;
  }
  scan.end = position;
  if (!scan.fitsInt64)
    magnitude = limit;
  scan.value = scan.negative ? static_cast<std::int64_t>(0 - magnitude)
                             : static_cast<std::int64_t>(magnitude);
  return scan;
}

DoubleScan ScanDouble(std::u16string_view text, std::size_t start) {
  DoubleScan scan;
  scan.end = start;
  std::size_t first = SkipWhiteSpace(text, start);
  std::size_t position = SkipSign(text, first);
  std::size_t integerEnd = SkipDigits(text, position);
  bool digits = integerEnd > position;
  position = integerEnd;
  if (position < text.size() && text[position] == u'.') {
    std::size_t fractionEnd = SkipDigits(text, position + 1);
    digits = digits || fractionEnd > position + 1;
    position = fractionEnd;
  }
  if (!digits)
    return scan;
  // An exponent counts only when it has digits; "1e" reads as 1 followed by "e".
  if (position < text.size() && (text[position] == u'e' || text[position] == u'E')) {
    std::size_t exponentDigits = SkipSign(text, position + 1);
    std::size_t exponentEnd = SkipDigits(text, exponentDigits);
    if (exponentEnd > exponentDigits)
      position = exponentEnd;
  }
  // The scanned characters are ASCII of decimal syntax only, so the narrow conversion reads
  // exactly them and rounds exactly as the C library does.
  std::string ascii;
  ascii.reserve(position - first);
  for (std::size_t i = first; i < position; ++i)
    ascii += static_cast<char>(text[i]);
  errno = 0;
  scan.value = std::strtod(ascii.c_str(), nullptr);
  // ERANGE also reports underflow; only a result beyond the range is an overflow.
  scan.overflow = errno == ERANGE && std::fabs(scan.value) == HUGE_VAL;
  scan.found = true;
  scan.end = position;
  return scan;
}

void AppendAscii(std::u16string& out, std::string_view ascii) {
  for (char c : ascii)
    out += static_cast<char16_t>(static_cast<unsigned char>(c));
}

std::u16string Widen(std::string_view ascii) {
  std::u16string out;
  out.reserve(ascii.size());
  AppendAscii(out, ascii);
  return out;
}

std::u16string FormatInteger(std::int64_t value) {
  char buffer[24];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return Widen(std::string_view(buffer, result.ptr - buffer));
}

std::u16string FormatGeneral(double value) {
  std::string text = FormatC("%G", value);
  WidenExponent(text);
  return Widen(text);
}

std::u16string FormatDecimal(double value) {
  std::string text = FormatC("%.*f", DecimalPrecision(value), value);
  TrimDecimalZeros(text);
  return Widen(text);
}

void TrimDecimalZeros(std::string& text) {
  std::size_t point = text.find('.');
  if (point == std::string::npos)
    return;
  std::size_t last = text.find_last_not_of('0');
  text.erase(last == point ? point : last + 1);
}

std::string FormatC(const char* format, ...) {
  char buffer[64];
  va_list arguments;
  va_start(arguments, format);
  va_list again;
  va_copy(again, arguments);
  int length = std::vsnprintf(buffer, sizeof buffer, format, arguments);
  va_end(arguments);
  if (length < 0) {
    va_end(again);
    ThrowSchemaError(kFormatError);
  }
  if (static_cast<std::size_t>(length) < sizeof buffer) {
    va_end(again);
    return std::string(buffer, length);
  }
  std::string text(length, '\0');
  std::vsnprintf(text.data(), text.size() + 1, format, again);
  va_end(again);
  return text;
}

}  // namespace quelta::lexical
