// The lexical forms of the calendar values: reading and writing dates, times, their parts,
// time zones and durations. What a reader must know: integer fields are read with the scanning
// rules of every number of the library (white space and a sign before the digits, any number of
// digits) and then checked against their bounds, so "Format error" means no digits and
// "Out of range!" a value past its bound.

#include "schema/calendar_text.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

#include "schema/lexical.h"
#include "schema/schema_errors.h"

namespace quelta::calendar {
namespace {

using Calendar = CSchemaTypeCalendar;

// A cursor over a calendar text. Integer fields are read like the C library's base-10
// string-to-long conversion (white space and a sign before the digits are accepted, the number
// of digits is free); seconds like its string-to-double conversion.
class Reader {
 public:
  explicit Reader(std::u16string_view text) : text_(text) {}

  bool AtEnd() const { return position_ == text_.size(); }

  std::int32_t Integer(std::int32_t minimum, std::int32_t maximum) {
    return SignedInteger(minimum, maximum).value;
  }

  struct Signed {
    std::int32_t value;
    bool negative;  // written with a minus sign, even when the value is zero
  };
  Signed SignedInteger(std::int32_t minimum, std::int32_t maximum) {
    lexical::IntegerScan scan = lexical::ScanInteger(text_, position_);
    if (!scan.found)
      ThrowSchemaError(kFormatError);
    if (!scan.fitsInt64 || scan.value < minimum || scan.value > maximum)
      ThrowSchemaError(kOutOfRange);
    position_ = scan.end;
    return {static_cast<std::int32_t>(scan.value), scan.negative};
  }

  double Number() {
    lexical::DoubleScan scan = lexical::ScanDouble(text_, position_);
    if (!scan.found)
      ThrowSchemaError(kFormatError);
    if (scan.overflow)
      ThrowSchemaError(kOutOfRange);
    position_ = scan.end;
    return scan.value;
  }

  void Expect(char16_t c) {
    if (!Accept(c))
      ThrowSchemaError(kFormatError);
  }

  bool Accept(char16_t c) {
    if (AtEnd() || text_[position_] != c)
      return false;
    ++position_;
    return true;
  }

  bool Peek(char16_t c) const { return !AtEnd() && text_[position_] == c; }

 private:
  std::u16string_view text_;
  std::size_t position_ = 0;
};

// Nothing: no time zone. "Z": UTC. Otherwise a signed hour offset of at most 24, ":" and
// minutes; the sign character decides the sign of the whole offset, so -00:30 is west of UTC.
void ReadTimezone(Reader& in, Calendar::CTimezone& zone) {
  if (in.AtEnd()) {
    zone = {};
    return;
  }
  if (in.Accept(u'Z')) {
    if (!in.AtEnd())
      ThrowSchemaError(kFormatError);
    zone = {Calendar::kTimezoneUtc, 0};
    return;
  }
  Reader::Signed hours = in.SignedInteger(-24, 24);
  in.Expect(u':');
  std::int32_t minutes = in.Integer(0, 59);
  if (!in.AtEnd())
    ThrowSchemaError(kFormatError);
  zone = {Calendar::kTimezoneOffset, hours.value * 60 + (hours.negative ? -minutes : minutes)};
}

template <class Record>
void ReadDateFields(Reader& in, Record& record) {
  record.year = in.Integer(0, 9999);
  in.Expect(u'-');
  record.month = in.Integer(1, 12);
  in.Expect(u'-');
  // A day is checked against 1..31 only, never against its month: 2007-02-31 is read and
  // written back as given. Dates pass through the converter as the input gives them, and a
  // stricter check would stop conversions of files that have always been accepted.
  record.day = in.Integer(1, 31);
}

// Seconds have no bound.
template <class Record>
void ReadTimeFields(Reader& in, Record& record) {
  record.hour = in.Integer(0, 23);
  in.Expect(u':');
  record.minute = in.Integer(0, 59);
  in.Expect(u':');
  record.second = in.Number();
}

// One duration item: digits and a designator; seconds may carry a fraction. A minus sign inside
// an item is refused: the sign of a duration stands before its "P" only.
void ReadDurationItem(Reader& in, Calendar::CDuration& record, bool timePart, int sign) {
  Reader::Signed number = in.SignedInteger(std::numeric_limits<std::int32_t>::min(),
                                           std::numeric_limits<std::int32_t>::max());
  if (number.negative)
    ThrowSchemaError(kFormatError);
  std::int32_t value = number.value * sign;
  if (!timePart) {
    if (in.Accept(u'Y'))
      record.years = value;
    else if (in.Accept(u'M'))
      record.months = value;
    else if (in.Accept(u'D'))
      record.days = value;
    else
      ThrowSchemaError(kFormatError);
    return;
  }
  if (in.Accept(u'H')) {
    record.hours = value;
  } else if (in.Accept(u'M')) {
    record.minutes = value;
  } else if (in.Accept(u'S')) {
    record.seconds = value;
  } else if (in.Peek(u'.')) {
    double fraction = in.Number();
    in.Expect(u'S');
    record.seconds = (number.value + fraction) * sign;
  } else {
    ThrowSchemaError(kFormatError);
  }
}

// An integer as "%0<width>lld" writes it: a minus sign for a negative one, zeros after the sign
// up to the width. Dates and times are written field by field many times over a run; this keeps
// them off the C library's formatter.
void AppendPadded(std::u16string& out, std::int64_t value, int width) {
  char digits[24];
  int count = 0;
  std::uint64_t magnitude = value < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(value)
                                      : static_cast<std::uint64_t>(value);
  do {
    digits[count++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (value < 0) {
    out += u'-';
    --width;
  }
  for (int zeros = width - count; zeros > 0; --zeros)
    out += u'0';
  while (count > 0)
    out += static_cast<char16_t>(digits[--count]);
}

// Seconds of a time of day: two integer digits, and a fraction of up to nine digits only when
// there is one.
void AppendSeconds(std::u16string& out, double seconds) {
  if (seconds == std::trunc(seconds)) {
    // Whole seconds in the usual range are written as an integer; the rest as the C library
    // rounds them ("%02.f").
    if (!std::signbit(seconds) && seconds < 1e15)
      AppendPadded(out, static_cast<std::int64_t>(seconds), 2);
    else
      lexical::AppendAscii(out, lexical::FormatC("%02.f", seconds));
    return;
  }
  std::string text = lexical::FormatC("%012.9f", seconds);
  lexical::TrimDecimalZeros(text);
  lexical::AppendAscii(out, text);
}

void AppendTimezone(std::u16string& out, const Calendar::CTimezone& zone) {
  if (zone.timezone == Calendar::kTimezoneUtc) {
    out += u'Z';
    return;
  }
  if (zone.timezone != Calendar::kTimezoneOffset)
    return;
  std::int64_t magnitude = std::llabs(static_cast<std::int64_t>(zone.offset));
  lexical::AppendAscii(out, lexical::FormatC("%c%02lld:%02lld", zone.offset >= 0 ? '+' : '-',
                                             static_cast<long long>(magnitude / 60),
                                             static_cast<long long>(magnitude % 60)));
}

template <class Record>
void AppendDate(std::u16string& out, const Record& record) {
  AppendPadded(out, record.year, 4);
  out += u'-';
  AppendPadded(out, record.month, 2);
  out += u'-';
  AppendPadded(out, record.day, 2);
}

template <class Record>
void AppendTime(std::u16string& out, const Record& record) {
  AppendPadded(out, record.hour, 2);
  out += u':';
  AppendPadded(out, record.minute, 2);
  out += u':';
  AppendSeconds(out, record.second);
}

// One duration component by its absolute value and designator, when it is not zero.
void AppendComponent(std::u16string& out, std::int32_t value, char designator) {
  if (value == 0)
    return;
  lexical::AppendAscii(
      out, lexical::FormatC("%lld%c", std::llabs(static_cast<long long>(value)), designator));
}

void AppendDurationSeconds(std::u16string& out, double seconds) {
  double magnitude = std::fabs(seconds);
  std::string text;
  if (magnitude == std::trunc(magnitude)) {
    text = lexical::FormatC("%01.f", magnitude);
  } else {
    text = lexical::FormatC("%.9f", magnitude);
    lexical::TrimDecimalZeros(text);
  }
  lexical::AppendAscii(out, text + "S");
}

void AppendFields(std::u16string& out, const Calendar::CTime& record) {
  AppendTime(out, record);
}

void AppendFields(std::u16string& out, const Calendar::CDay& record) {
  lexical::AppendAscii(out, lexical::FormatC("---%02i", record.day));
}

void AppendFields(std::u16string& out, const Calendar::CMonth& record) {
  lexical::AppendAscii(out, lexical::FormatC("--%02i", record.month));
}

void AppendFields(std::u16string& out, const Calendar::CMonthDay& record) {
  lexical::AppendAscii(out, lexical::FormatC("--%02i-%02i", record.month, record.day));
}

void AppendFields(std::u16string& out, const Calendar::CYear& record) {
  AppendPadded(out, record.year, 4);
}

void AppendFields(std::u16string& out, const Calendar::CYearMonth& record) {
  lexical::AppendAscii(out, lexical::FormatC("%04i-%02i", record.year, record.month));
}

void AppendFields(std::u16string& out, const Calendar::CDate& record) {
  AppendDate(out, record);
}

void AppendFields(std::u16string& out, const Calendar::CDateTime& record) {
  AppendDate(out, record);
  out += u'T';
  AppendTime(out, record);
}

// Every kind but the duration: its fields, then its time zone.
template <class Record>
std::u16string Write(const Record& record) {
  std::u16string out;
  AppendFields(out, record);
  AppendTimezone(out, record);
  return out;
}

// "-" for a negative duration, "P", the non-zero date components, and "T" with the non-zero
// time components when there is any; a zero duration is "P" alone.
std::u16string Write(const Calendar::CDuration& record) {
  std::u16string out = record.positive ? u"P" : u"-P";
  AppendComponent(out, record.years, 'Y');
  AppendComponent(out, record.months, 'M');
  AppendComponent(out, record.days, 'D');
  if (record.hours == 0 && record.minutes == 0 && record.seconds == 0)
    return out;
  out += u'T';
  AppendComponent(out, record.hours, 'H');
  AppendComponent(out, record.minutes, 'M');
  if (record.seconds != 0)
    AppendDurationSeconds(out, record.seconds);
  return out;
}

}  // namespace

void ReadRecord(std::u16string_view text, Calendar::CDuration& record) {
  Reader in(text);
  bool negative = in.Accept(u'-');
  in.Expect(u'P');
  record.positive = !negative;
  int sign = negative ? -1 : 1;
  bool timePart = false;
  while (!in.AtEnd()) {
    if (in.Accept(u'T')) {
      if (timePart)
        ThrowSchemaError(kFormatError);
      timePart = true;
      continue;
    }
    ReadDurationItem(in, record, timePart, sign);
  }
}

void ReadRecord(std::u16string_view text, Calendar::CTime& record) {
  Reader in(text);
  ReadTimeFields(in, record);
  ReadTimezone(in, record);
}

void ReadRecord(std::u16string_view text, Calendar::CDay& record) {
  Reader in(text);
  in.Expect(u'-');
  in.Expect(u'-');
  in.Expect(u'-');
  record.day = in.Integer(1, 31);
  ReadTimezone(in, record);
}

// "--MM" alone, or followed by "--" and a time zone.
void ReadRecord(std::u16string_view text, Calendar::CMonth& record) {
  Reader in(text);
  in.Expect(u'-');
  in.Expect(u'-');
  record.month = in.Integer(1, 12);
  if (in.AtEnd())
    return;
  in.Expect(u'-');
  in.Expect(u'-');
  ReadTimezone(in, record);
}

void ReadRecord(std::u16string_view text, Calendar::CMonthDay& record) {
  Reader in(text);
  in.Expect(u'-');
  in.Expect(u'-');
  record.month = in.Integer(1, 12);
  in.Expect(u'-');
  record.day = in.Integer(1, 31);
  ReadTimezone(in, record);
}

void ReadRecord(std::u16string_view text, Calendar::CYear& record) {
  Reader in(text);
  record.year = in.Integer(0, 9999);
  ReadTimezone(in, record);
}

void ReadRecord(std::u16string_view text, Calendar::CYearMonth& record) {
  Reader in(text);
  record.year = in.Integer(0, 9999);
  in.Expect(u'-');
  record.month = in.Integer(1, 12);
  ReadTimezone(in, record);
}

void ReadRecord(std::u16string_view text, Calendar::CDate& record) {
  Reader in(text);
  ReadDateFields(in, record);
  ReadTimezone(in, record);
}

void ReadRecord(std::u16string_view text, Calendar::CDateTime& record) {
  Reader in(text);
  ReadDateFields(in, record);
  in.Expect(u'T');
  ReadTimeFields(in, record);
  ReadTimezone(in, record);
}

#define QUELTA_DEFINE_CALENDAR_FORMAT(Name, Kind)                \
  std::u16string FormatRecord(const Calendar::C##Name& record) { \
    return Write(record);                                        \
  }
QUELTA_CALENDAR_KINDS(QUELTA_DEFINE_CALENDAR_FORMAT)
#undef QUELTA_DEFINE_CALENDAR_FORMAT

}  // namespace quelta::calendar
