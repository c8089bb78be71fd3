#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The number scanning and formatting under every lexical form of the value library. The scans
// behave like the C library's base-10 string-to-long and string-to-double conversions in the
// "C" locale: leading white space and a sign are accepted, and when no digit is found nothing
// counts as read (the end stays at the start). They accept only ASCII, so no other character
// can pass for a digit or for white space, and only decimal forms (no hexadecimal, "INF" or
// "NAN").
namespace quelta::lexical {

// The C library's white space: space, tab, line feed, vertical tab, form feed, carriage return.
bool IsWhiteSpace(char16_t c);
// True when text holds only white space from position on.
bool OnlyWhiteSpaceFrom(std::u16string_view text, std::size_t position);

struct IntegerScan {
  bool found = false;     // at least one digit
  bool negative = false;  // a minus sign stood before the digits
  bool fitsInt64 = true;  // false: value is saturated at the 64-bit bound of its sign
  std::int64_t value = 0;
  std::size_t end = 0;  // position after the last digit, or the start when none was found
};
IntegerScan ScanInteger(std::u16string_view text, std::size_t start = 0);

struct DoubleScan {
  bool found = false;     // at least one digit in the mantissa
  bool overflow = false;  // the magnitude is beyond the double range; value is +-HUGE_VAL
  double value = 0;
  std::size_t end = 0;
};
DoubleScan ScanDouble(std::u16string_view text, std::size_t start = 0);

// ASCII text to UTF-16, appended.
void AppendAscii(std::u16string& out, std::string_view ascii);
std::u16string Widen(std::string_view ascii);

// Plain decimal: minus sign for negatives, no leading zeros.
std::u16string FormatInteger(std::int64_t value);
// The C library's "%G" with the exponent written with at least three digits (1.5E+006).
std::u16string FormatGeneral(double value);
// Fixed notation with as many fraction digits as a double carries at this magnitude, trailing
// fraction zeros removed.
std::u16string FormatDecimal(double value);
// Removes trailing zeros after a point, and the point when nothing follows it.
void TrimDecimalZeros(std::string& text);

// snprintf into a string of whatever length the result needs.
std::string FormatC(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace quelta::lexical
