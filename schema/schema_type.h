#pragma once

#include <cstdint>
#include <string>

namespace quelta {

class CSchemaTypeCalendar;

// Root of the library's polymorphic objects.
class CBaseObject {
 public:
  virtual ~CBaseObject() = default;

 protected:
  CBaseObject() = default;
  CBaseObject(const CBaseObject&) = default;
  CBaseObject& operator=(const CBaseObject&) = default;
};

// What kind of number a value is, as NumericKind answers. A number class answers its own
// kind; a text answers by what it holds, an integer text by the range its value lies in.
// Integer text beyond even the 64-bit range is kDouble: only a double holds it.
enum class NumberKind : int {
  kNotANumber = -1,    // a text that is not numeric, or a text without a value
  kBoolean = 0,        // CSchemaBoolean, or the text "true" or "false"
  kNegativeByte = 1,   // integer text in -128 .. -1
  kByte = 2,           // integer text in 0 .. 255
  kNegativeShort = 3,  // integer text in -32768 .. -129
  kShort = 4,          // integer text in 256 .. 65535
  kLong = 5,           // the 32-bit class, or integer text in -2147483648 .. -32769
  kPositiveLong = 6,   // integer text in 65536 .. 2147483647
  kInt64 = 7,          // the 64-bit class, or integer text outside the 32-bit range
  kFloat = 9,          // the float class
  kDouble = 10,        // the double class, non-integer numeric text, integer text beyond 64 bits
  kDecimal = 11,       // the decimal class
};

// Numeric reads offered by numbers, booleans and strings.
class CSchemaTypeNumber {
 public:
  virtual ~CSchemaTypeNumber() = default;

  virtual std::int32_t ToLong() const = 0;
  virtual std::int64_t ToInt64() const = 0;
  virtual float ToFloat() const = 0;
  virtual double ToDouble() const = 0;
  virtual NumberKind NumericKind() const = 0;

 protected:
  CSchemaTypeNumber() = default;
  CSchemaTypeNumber(const CSchemaTypeNumber&) = default;
  CSchemaTypeNumber& operator=(const CSchemaTypeNumber&) = default;
};

// One value of an XML Schema simple type with two state flags. "Empty" means no value was
// given; "null" means the value stands for a missing one. An object has a value when neither
// flag is set; reading one without a value gives the neutral result of its type (0, false,
// the empty text), never an error.
class CSchemaType : public CBaseObject {
 public:
  bool IsEmpty() const { return isEmpty_; }
  bool IsNull() const { return isNull_; }
  bool HasValue() const { return !isEmpty_ && !isNull_; }
  // The mapping's "missing value": no value and both flags set.
  void SetNull() {
    SetEmpty();
    isNull_ = true;
  }
  // True for CSchemaString and every class derived from it; lets the value functions take the
  // stored text without a virtual call.
  bool IsString() const { return isString_; }

  virtual bool ToBool() const { return HasValue(); }
  // The lexical form; the empty text when there is no value.
  virtual std::u16string ToString() const = 0;
  // The text as the framework's string type, which here is the standard one: the same text as
  // ToString.
  std::u16string ToFrameworkString() const { return ToString(); }
  // Drops the value: empty, not null, native value reset.
  virtual void SetEmpty();
  // Reads a lexical form. The empty text leaves the value empty and answers false; any other
  // text is converted by the class's rule (errors are thrown) and answers whether the object
  // now has a value.
  virtual bool Parse(const std::u16string& text);
  // Takes over the flags of other and, when other has a value, its value converted to this
  // class. On an error the object is left as it was.
  virtual CSchemaType& Assign(const CSchemaType& other);

  // The object's number part (numbers, booleans, strings) or none.
  const CSchemaTypeNumber* GetNumberInterface() const { return NumberPart(); }
  CSchemaTypeNumber* GetNumberInterface() { return const_cast<CSchemaTypeNumber*>(NumberPart()); }
  // The object's calendar part (calendar values, strings) or none.
  const CSchemaTypeCalendar* GetCalendarInterface() const { return CalendarPart(); }
  CSchemaTypeCalendar* GetCalendarInterface() {
    return const_cast<CSchemaTypeCalendar*>(CalendarPart());
  }

 protected:
  struct StringTag {};

  CSchemaType() = default;
  explicit CSchemaType(StringTag) : isString_(true) {}
  CSchemaType(const CSchemaType&) = default;
  CSchemaType& operator=(const CSchemaType&) = default;

  // Marks the object as holding a value (or, for false, as empty), never null.
  void MarkValue(bool present) {
    isEmpty_ = !present;
    isNull_ = false;
  }

  virtual const CSchemaTypeNumber* NumberPart() const { return nullptr; }
  virtual const CSchemaTypeCalendar* CalendarPart() const { return nullptr; }

  // Converts a non-empty text into the native value. Called with the empty flag already
  // cleared, so a failing conversion leaves the object counting as having a value.
  virtual void ReadLexical(const std::u16string& text) = 0;
  // Stores the value of other (which has one) converted to this class. Must store nothing
  // when it throws. Answers whether the object now has a value.
  virtual bool TakeValueOf(const CSchemaType& other) = 0;

 private:
  bool isEmpty_ = true;
  bool isNull_ = false;
  bool isString_ = false;
};

}  // namespace quelta
