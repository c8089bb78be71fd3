// The number values: reading their lexical forms with overflow and trailing-character checks,
// writing them, and reading one native type as another with range checks. What a reader must
// know: a failed read leaves the value counting as present, holding what was read before the
// failure, because the library's callers may look at it after the exception.

#include "schema/schema_number.h"

#include <cmath>
#include <limits>
#include <type_traits>
#include <utility>

#include "schema/lexical.h"
#include "schema/schema_errors.h"

namespace quelta {
namespace {

constexpr int kDecimalTypeId = 11;

constexpr NumberKind NumericKindOf(int typeId) {
#define QUELTA_KIND_OF(Name, Type, Id, Kind) \
  if (typeId == Id)                          \
    return NumberKind::Kind;
  QUELTA_NUMBER_CLASSES(QUELTA_KIND_OF)
#undef QUELTA_KIND_OF
  return NumberKind::kNotANumber;
}

// An integer read of any native value: the value truncated toward zero must fit the target.
template <typename Target, typename Source>
Target CheckedInteger(Source value) {
  if constexpr (std::is_integral_v<Source>) {
    if (!std::in_range<Target>(value))
      ThrowSchemaError(kOutOfRange);
    return static_cast<Target>(value);
  } else {
    // Both bounds are powers of two, exact in every floating type; NaN fails the test.
    constexpr double lower = static_cast<double>(std::numeric_limits<Target>::min());
    double whole = std::trunc(static_cast<double>(value));
    if (!(whole >= lower && whole < -lower))
      ThrowSchemaError(kOutOfRange);
    return static_cast<Target>(whole);
  }
}

// Zero, or a magnitude within the given bounds; anything else (NaN and infinities included)
// is out of range.
template <typename T>
T CheckedMagnitude(T value, double smallest, double largest) {
  double magnitude = std::fabs(static_cast<double>(value));
  if (value == 0 || (magnitude >= smallest && magnitude <= largest))
    return value;
  ThrowSchemaError(kOutOfRange);
}

// A value converted to float. A magnitude beyond the float range becomes an infinity of its
// sign (what the hardware gives, but the language does not promise), so range checks catch it.
template <typename T>
float ToFloatValue(T value) {
  if constexpr (std::is_floating_point_v<T>) {
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    if (std::fabs(value) > std::numeric_limits<float>::max())
      return value > 0 ? kInfinity : -kInfinity;
  }
  return static_cast<float>(value);
}

float CheckedFloat(float value) {
  return CheckedMagnitude(value, 3.4e-38, 3.4e38);
}

double CheckedDouble(double value) {
  return CheckedMagnitude(value, 1.7e-308, 1.7e308);
}

// The read of other that matches a native type.
template <typename T>
T ReadNumber(const CSchemaTypeNumber& number) {
  if constexpr (std::is_same_v<T, std::int32_t>)
    return number.ToLong();
  else if constexpr (std::is_same_v<T, std::int64_t>)
    return number.ToInt64();
  else if constexpr (std::is_same_v<T, float>)
    return number.ToFloat();
  else
    return number.ToDouble();
}

// 32-bit text: overflow and trailing characters are errors; the value the conversion produced
// (saturated at the bound on overflow) is kept, as the C library leaves it.
void ReadInt32(const std::u16string& text, std::int32_t& value) {
  lexical::IntegerScan scan = lexical::ScanInteger(text);
  bool fits = scan.fitsInt64 && std::in_range<std::int32_t>(scan.value);
  if (fits)
    value = static_cast<std::int32_t>(scan.value);
  else
    value = scan.negative ? std::numeric_limits<std::int32_t>::min()
                          : std::numeric_limits<std::int32_t>::max();
  if (!fits || !lexical::OnlyWhiteSpaceFrom(text, scan.end))
    ThrowSchemaError(kNotConvertable);
}

// 64-bit text: trailing characters and numbers beyond the 64-bit range are errors, and the
// value is stored only when the text is good.
void ReadInt64(const std::u16string& text, std::int64_t& value) {
  lexical::IntegerScan scan = lexical::ScanInteger(text);
  if (!scan.fitsInt64 || !lexical::OnlyWhiteSpaceFrom(text, scan.end))
    ThrowSchemaError(kNotConvertable);
  value = scan.value;
}

template <typename T>
void ReadFloating(const std::u16string& text, T& value) {
  lexical::DoubleScan scan = lexical::ScanDouble(text);
  if constexpr (std::is_same_v<T, float>)
    value = ToFloatValue(scan.value);
  else
    value = scan.value;
  if (scan.overflow || !lexical::OnlyWhiteSpaceFrom(text, scan.end))
    ThrowSchemaError(kNotConvertable);
}

}  // namespace

std::u16string CSchemaBoolean::ToString() const {
  if (!HasValue())
    return {};
  return value_ ? u"true" : u"false";
}

void CSchemaBoolean::SetEmpty() {
  CSchemaType::SetEmpty();
  value_ = false;
}

void CSchemaBoolean::ReadLexical(const std::u16string& text) {
  value_ = text == u"true" || text == u"1";
}

bool CSchemaBoolean::TakeValueOf(const CSchemaType& other) {
  value_ = other.ToBool();
  return true;
}

template <typename TValue, typename TNative, int TypeId>
std::u16string CSchemaNumber<TValue, TNative, TypeId>::ToString() const {
  if (!HasValue())
    return {};
  if constexpr (std::is_integral_v<TValue>)
    return lexical::FormatInteger(value_);
  else if constexpr (TypeId == kDecimalTypeId)
    return lexical::FormatDecimal(value_);
  else
    return lexical::FormatGeneral(value_);
}

template <typename TValue, typename TNative, int TypeId>
void CSchemaNumber<TValue, TNative, TypeId>::SetEmpty() {
  CSchemaType::SetEmpty();
  value_ = 0;
}

template <typename TValue, typename TNative, int TypeId>
std::int32_t CSchemaNumber<TValue, TNative, TypeId>::ToLong() const {
  return HasValue() ? CheckedInteger<std::int32_t>(value_) : 0;
}

template <typename TValue, typename TNative, int TypeId>
std::int64_t CSchemaNumber<TValue, TNative, TypeId>::ToInt64() const {
  return HasValue() ? CheckedInteger<std::int64_t>(value_) : 0;
}

template <typename TValue, typename TNative, int TypeId>
float CSchemaNumber<TValue, TNative, TypeId>::ToFloat() const {
  return HasValue() ? CheckedFloat(ToFloatValue(value_)) : 0.0f;
}

template <typename TValue, typename TNative, int TypeId>
double CSchemaNumber<TValue, TNative, TypeId>::ToDouble() const {
  return HasValue() ? CheckedDouble(static_cast<double>(value_)) : 0.0;
}

template <typename TValue, typename TNative, int TypeId>
NumberKind CSchemaNumber<TValue, TNative, TypeId>::NumericKind() const {
  return NumericKindOf(TypeId);
}

template <typename TValue, typename TNative, int TypeId>
void CSchemaNumber<TValue, TNative, TypeId>::ReadLexical(const std::u16string& text) {
  if constexpr (std::is_same_v<TValue, std::int32_t>)
    ReadInt32(text, value_);
  else if constexpr (std::is_same_v<TValue, std::int64_t>)
    ReadInt64(text, value_);
  else
    ReadFloating(text, value_);
}

template <typename TValue, typename TNative, int TypeId>
bool CSchemaNumber<TValue, TNative, TypeId>::TakeValueOf(const CSchemaType& other) {
  const CSchemaTypeNumber* number = other.GetNumberInterface();
  if (number == nullptr)
    ThrowSchemaError(u"");
  value_ = ReadNumber<TValue>(*number);
  return true;
}

#define QUELTA_DEFINE_NUMBER_CLASS(Name, Type, Id, Kind) \
  template class CSchemaNumber<Type, Type, Id>;
QUELTA_NUMBER_CLASSES(QUELTA_DEFINE_NUMBER_CLASS)
#undef QUELTA_DEFINE_NUMBER_CLASS

}  // namespace quelta
