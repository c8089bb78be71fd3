#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "schema/schema_type.h"
#include "schema/schema_type_calendar.h"

namespace quelta {

// A text value. It has a value exactly when its text is not empty, and its lexical form is the
// text itself. Its numeric and calendar reads parse the text as the requested kind.
//
// A value usually holds a copy of its text. One made with Borrowing, and the field values of a
// parsed document, borrow their text instead: the text must outlive them, as a parsed document's
// text outlives the values its accessors give. A copy of a value always holds its own text; a
// value moved from keeps what it had, borrowed or not.
class CSchemaString : public CSchemaType, public CSchemaTypeNumber, public CSchemaTypeCalendar {
 public:
  CSchemaString() : CSchemaType(StringTag{}) {}
  // Storing a text and parsing it are the same thing here: empty state exactly when empty.
  CSchemaString(std::u16string text) : CSchemaType(StringTag{}), owned_(std::move(text)) {
    text_ = owned_;
    MarkValue(!text_.empty());
  }
  CSchemaString(const char16_t* text) : CSchemaString(std::u16string(text)) {}
  CSchemaString(const CSchemaString& other);
  CSchemaString(CSchemaString&& other) noexcept;
  CSchemaString& operator=(const CSchemaString& other);
  CSchemaString& operator=(CSchemaString&& other) noexcept;

  // A value of `text` that does not copy it; `text` must outlive the value.
  static CSchemaString Borrowing(std::u16string_view text);
  // Takes over the flags and the text of `other` as Assign does, borrowing the text instead of
  // copying it; `other`'s text must outlive this value.
  void AssignBorrowing(const CSchemaString& other);

  // The text (empty without a value). The same as ToString, without a copy.
  std::u16string_view GetValue() const { return text_; }

  // True unless there is no value or the text is "0" or "false".
  bool ToBool() const override;
  // The text; final so that GetValue and ToString can never disagree.
  std::u16string ToString() const final { return std::u16string(text_); }
  void SetEmpty() override;

  // "false" reads as 0 and "true" as 1; any other text is read by the number class of the
  // requested type, with its errors.
  std::int32_t ToLong() const override;
  std::int64_t ToInt64() const override;
  float ToFloat() const override;
  double ToDouble() const override;
  // What the text holds (white space after a number makes it no number).
  NumberKind NumericKind() const override;

#define QUELTA_DECLARE_CALENDAR_READ(Name, Kind) C##Name To##Name() const override;
  QUELTA_CALENDAR_KINDS(QUELTA_DECLARE_CALENDAR_READ)
#undef QUELTA_DECLARE_CALENDAR_READ
  // The first kind the text parses as, tried in the order date-time, duration, date, time,
  // year-month, month-day, day, month, year; -1 when it is none or the text is empty.
  int CalendarKind() const override;

 protected:
  const CSchemaTypeNumber* NumberPart() const override {
    return this;
  }
  const CSchemaTypeCalendar* CalendarPart() const override {
    return this;
  }
  void ReadLexical(const std::u16string& text) override {
    Own(text);
  }
  bool TakeValueOf(const CSchemaType& other) override;
  // The value borrows `text`, for the field values of a parsed document.
  struct BorrowTag {};
  CSchemaString(BorrowTag, std::u16string_view text) : CSchemaType(StringTag{}), text_(text) {
    MarkValue(!text_.empty());
  }

 private:
  void Own(std::u16string_view text) {
    owned_.assign(text);
    text_ = owned_;
  }
  // Takes over `other`'s text as it holds it: owned, or borrowed.
  void TakeText(CSchemaString& other);

  std::u16string owned_;
  std::u16string_view text_;  // owned_, or borrowed text
};

}  // namespace quelta
