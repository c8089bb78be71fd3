// The value functions of the mapping rules: equality across classes, logical and/or,
// concatenation, string length, white-space normalisation and substring. What a reader must
// know: equality tries, in turn, strings by text, numbers, calendars and binaries, and falls
// back to comparing the written texts; a standard exception in one step moves on to the next.

#include "schema/value_functions.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "schema/schema_binary.h"
#include "schema/schema_calendar.h"
#include "schema/schema_errors.h"

namespace quelta {
namespace {

std::u16string_view TextOf(const CSchemaType& value) {
  return static_cast<const CSchemaString&>(value).GetValue();
}

void AppendText(std::u16string& out, const CSchemaType& value) {
  if (value.IsString())
    out += TextOf(value);
  else
    out += value.ToString();
}

bool IsFloatingKind(NumberKind kind) {
  return kind == NumberKind::kFloat || kind == NumberKind::kDouble || kind == NumberKind::kDecimal;
}

std::optional<bool> CompareNumbers(const CSchemaType& a, const CSchemaType& b) {
  const CSchemaTypeNumber* x = a.GetNumberInterface();
  const CSchemaTypeNumber* y = b.GetNumberInterface();
  if (x == nullptr || y == nullptr)
    return std::nullopt;
  NumberKind xKind = x->NumericKind();
  NumberKind yKind = y->NumericKind();
  if (xKind == NumberKind::kNotANumber || yKind == NumberKind::kNotANumber)
    return std::nullopt;
  if (IsFloatingKind(xKind) || IsFloatingKind(yKind))
    return x->ToDouble() == y->ToDouble();
  return x->ToInt64() == y->ToInt64();
}

std::optional<bool> CompareCalendars(const CSchemaType& a, const CSchemaType& b) {
  const CSchemaTypeCalendar* x = a.GetCalendarInterface();
  const CSchemaTypeCalendar* y = b.GetCalendarInterface();
  if (x == nullptr || y == nullptr || x->CalendarKind() == -1 || y->CalendarKind() == -1)
    return std::nullopt;
  return SameCalendarValue(*x, *y);
}

std::optional<bool> CompareBinaries(const CSchemaType& a, const CSchemaType& b) {
  const auto* x = dynamic_cast<const CSchemaBinaryBase*>(&a);
  const auto* y = dynamic_cast<const CSchemaBinaryBase*>(&b);
  if (x == nullptr || y == nullptr)
    return std::nullopt;
  return x->GetValue() == y->GetValue();
}

// A standard-library failure inside a comparison only means that this comparison does not
// apply; the library's own errors are real and go to the caller.
using Comparison = std::optional<bool> (*)(const CSchemaType&, const CSchemaType&);
std::optional<bool> Attempt(Comparison compare, const CSchemaType& a, const CSchemaType& b) {
  try {
    return compare(a, b);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

bool AreEqual(const CSchemaType& a, const CSchemaType& b) {
  if (a.HasValue() != b.HasValue())
    return false;
  // Every rule below finds two values without value equal (empty texts, zeros, the same
  // defaults); answering at once also keeps two calendar defaults read a second apart equal.
  if (!a.HasValue())
    return true;
  if (a.IsString() && b.IsString())
    return TextOf(a) == TextOf(b);
  if (a.IsString() || b.IsString())
    return a.ToString() == b.ToString();
  for (Comparison compare : {&CompareNumbers, &CompareCalendars, &CompareBinaries}) {
    if (std::optional<bool> result = Attempt(compare, a, b))
      return *result;
  }
  return a.ToString() == b.ToString();
}

bool IsXmlWhiteSpace(char16_t c) {
  return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

// A position or length argument: 0 without a value, else the 32-bit read of its number.
std::int64_t ReadPosition(const CSchemaType& value) {
  if (!value.HasValue())
    return 0;
  const CSchemaTypeNumber* number = value.GetNumberInterface();
  if (number == nullptr)
    ThrowSchemaError(kTypesIncompatible);
  return number->ToLong();
}

}  // namespace

CSchemaBoolean Equal(const CSchemaType& a, const CSchemaType& b) {
  return CSchemaBoolean(AreEqual(a, b));
}

CSchemaBoolean NotEqual(const CSchemaType& a, const CSchemaType& b) {
  return CSchemaBoolean(!AreEqual(a, b));
}

CSchemaBoolean LogicalAnd(const CSchemaType& a, const CSchemaType& b) {
  return CSchemaBoolean(a.ToBool() && b.ToBool());
}

CSchemaBoolean LogicalOr(const CSchemaType& a, const CSchemaType& b) {
  return CSchemaBoolean(a.ToBool() || b.ToBool());
}

CSchemaString Concat(const CSchemaType& a, const CSchemaType& b) {
  std::u16string text;
  if (a.IsString() && b.IsString())
    text.reserve(TextOf(a).size() + TextOf(b).size());
  AppendText(text, a);
  AppendText(text, b);
  return CSchemaString(std::move(text));
}

CSchemaLong StringLength(const CSchemaType& a) {
  std::size_t length = a.IsString() ? TextOf(a).size() : a.ToString().size();
  if (!std::in_range<std::int32_t>(length))
    ThrowSchemaError(kOutOfRange);
  return CSchemaLong(static_cast<std::int32_t>(length));
}

CSchemaString NormalizeSpace(const CSchemaType& a) {
  std::u16string text;
  AppendText(text, a);
  std::size_t written = 0;
  bool pendingSpace = false;
  for (char16_t c : text) {
    if (IsXmlWhiteSpace(c)) {
      pendingSpace = written > 0;
      continue;
    }
    if (pendingSpace)
      text[written++] = u' ';
    pendingSpace = false;
    text[written++] = c;
  }
  text.resize(written);
  return CSchemaString(std::move(text));
}

CSchemaString Substring(const CSchemaType& a, const CSchemaType& start, const CSchemaType& length) {
  std::u16string converted;
  std::u16string_view text =
      a.IsString() ? std::u16string_view(TextOf(a)) : std::u16string_view(converted = a.ToString());
  std::int64_t first = ReadPosition(start) - 1;
  std::int64_t count = ReadPosition(length);
  std::int64_t size = static_cast<std::int64_t>(text.size());
  if (first >= size || first + count < 0)
    return CSchemaString();
  if (count < 1)
    return CSchemaString(std::u16string(text.substr(static_cast<std::size_t>(first))));
  // Positions before the text take nothing.
  std::int64_t end = std::min(first + count, size);
  first = std::max<std::int64_t>(first, 0);
  return CSchemaString(std::u16string(
      text.substr(static_cast<std::size_t>(first), static_cast<std::size_t>(end - first))));
}

}  // namespace quelta
