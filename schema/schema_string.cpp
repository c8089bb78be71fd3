// The text value class: copies, borrowed texts, and the reading of a text as the other value
// kinds. What a reader must know: a borrowed string only points at its text, which its lender
// keeps; copying one makes an owned string, so a copy never outlives what it points at.
#include "schema/schema_string.h"

#include <utility>

#include "schema/lexical.h"
#include "schema/quelta_exception.h"
#include "schema/schema_calendar.h"
#include "schema/schema_number.h"

namespace quelta {
namespace {

// "false" and "true" read as 0 and 1; any other text through the number class itself.
template <class Number>
typename Number::ValueType ReadAs(std::u16string_view text) {
  if (text.empty() || text == u"false")
    return 0;
  if (text == u"true")
    return 1;
  return Number(std::u16string(text)).GetValue();
}

// The kind of an integer text that reached its end.
NumberKind IntegerKind(const lexical::IntegerScan& scan) {
  if (!scan.fitsInt64)
    return NumberKind::kDouble;
  std::int64_t v = scan.value;
  if (v >= -128 && v <= -1)
    return NumberKind::kNegativeByte;
  if (v >= 0 && v <= 255)
    return NumberKind::kByte;
  if (v >= -32768 && v <= -129)
    return NumberKind::kNegativeShort;
  if (v >= 256 && v <= 65535)
    return NumberKind::kShort;
  if (v >= -2147483648LL && v <= -32769)
    return NumberKind::kLong;
  if (v >= 65536 && v <= 2147483647LL)
    return NumberKind::kPositiveLong;
  return NumberKind::kInt64;
}

template <class Value>
bool ParsesAs(const std::u16string& text) {
  try {
    Value value(text);
    return true;
  } catch (const CQueltaException&) {
    return false;
  }
}

using KindTest = bool (*)(const std::u16string&);
struct KindProbe {
  int kind;
  KindTest parses;
};

template <class Value>
constexpr KindProbe ProbeOf() {
  return {CalendarRecordTraits<typename Value::RecordType>::kKind, &ParsesAs<Value>};
}

// The order in which a text is tried as a calendar kind: the longer forms first.
constexpr KindProbe kCalendarProbes[] = {
    ProbeOf<CSchemaDateTime>(), ProbeOf<CSchemaDuration>(),  ProbeOf<CSchemaDate>(),
    ProbeOf<CSchemaTime>(),     ProbeOf<CSchemaYearMonth>(), ProbeOf<CSchemaMonthDay>(),
    ProbeOf<CSchemaDay>(),      ProbeOf<CSchemaMonth>(),     ProbeOf<CSchemaYear>(),
};

}  // namespace

CSchemaString::CSchemaString(const CSchemaString& other) : CSchemaType(other) {
  Own(other.text_);
}

CSchemaString::CSchemaString(CSchemaString&& other) noexcept : CSchemaType(other) {
  TakeText(other);
}

CSchemaString& CSchemaString::operator=(const CSchemaString& other) {
  if (&other != this) {
    CSchemaType::operator=(other);
    Own(other.text_);
  }
  return *this;
}

CSchemaString& CSchemaString::operator=(CSchemaString&& other) noexcept {
  if (&other != this) {
    CSchemaType::operator=(other);
    TakeText(other);
  }
  return *this;
}

void CSchemaString::TakeText(CSchemaString& other) {
  bool borrowed = other.text_.data() != other.owned_.data();
  if (borrowed) {
    owned_.clear();
    text_ = other.text_;
    return;
  }
  owned_ = std::move(other.owned_);
  text_ = owned_;
  other.text_ = other.owned_;
}

CSchemaString CSchemaString::Borrowing(std::u16string_view text) {
  return CSchemaString(BorrowTag{}, text);
}

void CSchemaString::AssignBorrowing(const CSchemaString& other) {
  if (&other == this)
    return;
  CSchemaType::operator=(other);
  owned_.clear();
  text_ = other.HasValue() ? other.text_ : std::u16string_view();
}

bool CSchemaString::ToBool() const {
  return HasValue() && !text_.empty() && text_ != u"0" && text_ != u"false";
}

void CSchemaString::SetEmpty() {
  CSchemaType::SetEmpty();
  owned_.clear();
  text_ = owned_;
}

bool CSchemaString::TakeValueOf(const CSchemaType& other) {
  if (other.IsString())
    Own(static_cast<const CSchemaString&>(other).text_);
  else
    Own(other.ToString());
  return !text_.empty();
}

std::int32_t CSchemaString::ToLong() const {
  return ReadAs<CSchemaLong>(text_);
}

std::int64_t CSchemaString::ToInt64() const {
  return ReadAs<CSchemaInt64>(text_);
}

float CSchemaString::ToFloat() const {
  return ReadAs<CSchemaFloat>(text_);
}

double CSchemaString::ToDouble() const {
  return ReadAs<CSchemaDouble>(text_);
}

NumberKind CSchemaString::NumericKind() const {
  if (text_.empty())
    return NumberKind::kNotANumber;
  if (text_ == u"true" || text_ == u"false")
    return NumberKind::kBoolean;
  lexical::IntegerScan integer = lexical::ScanInteger(text_);
  if (integer.found && integer.end == text_.size())
    return IntegerKind(integer);
  lexical::DoubleScan number = lexical::ScanDouble(text_);
  return number.found && number.end == text_.size() ? NumberKind::kDouble : NumberKind::kNotANumber;
}

#define QUELTA_DEFINE_CALENDAR_READ(Name, Kind)                  \
  CSchemaTypeCalendar::C##Name CSchemaString::To##Name() const { \
    return CSchema##Name(std::u16string(text_)).To##Name();      \
  }
QUELTA_CALENDAR_KINDS(QUELTA_DEFINE_CALENDAR_READ)
#undef QUELTA_DEFINE_CALENDAR_READ

int CSchemaString::CalendarKind() const {
  if (text_.empty())
    return -1;
  const std::u16string text(text_);
  for (const KindProbe& probe : kCalendarProbes) {
    if (probe.parses(text))
      return probe.kind;
  }
  return -1;
}

}  // namespace quelta
