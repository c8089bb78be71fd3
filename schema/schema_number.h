#pragma once

#include <cstdint>
#include <string>

#include "schema/schema_type.h"

// Every number class once: alias name, native type, schema type identifier, numeric kind.
#define QUELTA_NUMBER_CLASSES(X)    \
  X(Long, std::int32_t, 4, kLong)   \
  X(Int64, std::int64_t, 6, kInt64) \
  X(Float, float, 8, kFloat)        \
  X(Double, double, 9, kDouble)     \
  X(Decimal, double, 11, kDecimal)

namespace quelta {

// A boolean: "true" and "1" read as true, every other text as false; written "true"/"false".
// Its numeric reads are 0 or 1.
class CSchemaBoolean : public CSchemaTypeNumber, public CSchemaType {
 public:
  CSchemaBoolean() = default;
  explicit CSchemaBoolean(bool value) { SetValue(value); }
  // A text would silently become the pointer's truth; booleans read texts through Parse.
  CSchemaBoolean(const char16_t*) = delete;

  bool ToBool() const override { return HasValue() && value_; }
  std::u16string ToString() const override;
  void SetEmpty() override;

  std::int32_t ToLong() const override { return ToBool() ? 1 : 0; }
  std::int64_t ToInt64() const override { return ToBool() ? 1 : 0; }
  float ToFloat() const override { return ToBool() ? 1.0f : 0.0f; }
  double ToDouble() const override { return ToBool() ? 1.0 : 0.0; }
  NumberKind NumericKind() const override { return NumberKind::kBoolean; }

  bool GetValue() const { return ToBool(); }
  void SetValue(bool value) {
    value_ = value;
    MarkValue(true);
  }
  CSchemaBoolean& AssignFrom(const CSchemaType& other) {
    Assign(other);
    return *this;
  }

 protected:
  const CSchemaTypeNumber* NumberPart() const override { return this; }
  void ReadLexical(const std::u16string& text) override;
  bool TakeValueOf(const CSchemaType& other) override;

 private:
  bool value_ = false;
};

// A number of one native type. The converter itself writes only 64-bit integers and reads the
// 32-bit and double ones in its rules; float and decimal serve the library's other users.
// Integers are written in plain decimal, float and double with
// "%G", decimal in fixed notation. Reading a number in another native form checks that it fits:
// float and double reads throw "Out of range!" outside the normal range of the target type
// (zero passes), integer reads throw it when the value, truncated toward zero, does not fit.
template <typename TValue, typename TNative, int TypeId>
class CSchemaNumber : public CSchemaTypeNumber, public CSchemaType {
 public:
  using ValueType = TValue;
  static constexpr int kTypeId = TypeId;

  CSchemaNumber() = default;
  explicit CSchemaNumber(const std::u16string& text) { Parse(text); }
  explicit CSchemaNumber(TValue value) { SetValue(value); }

  bool ToBool() const override { return HasValue() && value_ != 0; }
  std::u16string ToString() const override;
  void SetEmpty() override;

  std::int32_t ToLong() const override;
  std::int64_t ToInt64() const override;
  float ToFloat() const override;
  double ToDouble() const override;
  NumberKind NumericKind() const override;

  TValue GetValue() const { return HasValue() ? value_ : TValue{}; }
  void SetValue(TValue value) {
    value_ = value;
    MarkValue(true);
  }
  CSchemaNumber& AssignFrom(const CSchemaType& other) {
    Assign(other);
    return *this;
  }

 protected:
  const CSchemaTypeNumber* NumberPart() const override { return this; }
  void ReadLexical(const std::u16string& text) override;
  bool TakeValueOf(const CSchemaType& other) override;

 private:
  TValue value_ = 0;
};

#define QUELTA_DECLARE_NUMBER_CLASS(Name, Type, Id, Kind) \
  extern template class CSchemaNumber<Type, Type, Id>;    \
  using CSchema##Name = CSchemaNumber<Type, Type, Id>;
QUELTA_NUMBER_CLASSES(QUELTA_DECLARE_NUMBER_CLASS)
#undef QUELTA_DECLARE_NUMBER_CLASS

}  // namespace quelta
