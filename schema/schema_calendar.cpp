// The calendar and duration values: their defaults, the conversions between kinds and equality.
// What a reader must know: every kind but the duration is handled through the date-time record,
// which holds every field any kind has; conversions copy the fields both kinds share.

#include "schema/schema_calendar.h"

#include <cstdint>
#include <ctime>
#include <type_traits>

#include "platform/system.h"
#include "schema/calendar_text.h"
#include "schema/schema_errors.h"

namespace quelta {
namespace {

using Calendar = CSchemaTypeCalendar;

// Every field a calendar record (not a duration) may have: a date-time holds them all. Absent
// fields stay zero, which lets conversions and equality work on any kind alike.
using Fields = Calendar::CDateTime;

enum FieldBit : unsigned { kYearBit = 1, kMonthBit = 2, kDayBit = 4, kClockBit = 8 };

template <class Record>
constexpr unsigned FieldsOf() {
  unsigned bits = 0;
  if constexpr (requires(Record r) { r.year; })
    bits |= kYearBit;
  if constexpr (requires(Record r) { r.month; })
    bits |= kMonthBit;
  if constexpr (requires(Record r) { r.day; })
    bits |= kDayBit;
  if constexpr (requires(Record r) { r.hour; })
    bits |= kClockBit;
  return bits;
}

// Copies the time zone and every date and clock field that both records have.
template <class To, class From>
void CopyCommonFields(const From& from, To& to) {
  static_cast<Calendar::CTimezone&>(to) = from;
  constexpr unsigned kCommon = FieldsOf<From>() & FieldsOf<To>();
  if constexpr ((kCommon & kYearBit) != 0)
    to.year = from.year;
  if constexpr ((kCommon & kMonthBit) != 0)
    to.month = from.month;
  if constexpr ((kCommon & kDayBit) != 0)
    to.day = from.day;
  if constexpr ((kCommon & kClockBit) != 0) {
    to.hour = from.hour;
    to.minute = from.minute;
    to.second = from.second;
  }
}

template <class Record>
Fields Flatten(const Record& record) {
  Fields fields;
  CopyCommonFields(record, fields);
  return fields;
}

template <class Record>
Record Unflatten(const Fields& fields) {
  Record record;
  CopyCommonFields(fields, record);
  return record;
}

// The current local date and time, without time zone.
Fields LocalNow() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  if (!platform::ToLocalTime(now, local))
    ThrowSchemaError(u"No se puede obtener la fecha y hora local");
  Fields fields;
  fields.year = local.tm_year + 1900;
  fields.month = local.tm_mon + 1;
  fields.day = local.tm_mday;
  fields.hour = local.tm_hour;
  fields.minute = local.tm_min;
  fields.second = local.tm_sec;
  return fields;
}

// What a value without value converts to.
template <class Record>
Record DefaultRecord() {
  if constexpr (std::is_same_v<Record, Calendar::CDuration> ||
                std::is_same_v<Record, Calendar::CTime>)
    return Record{};  // a positive zero duration; midnight without time zone
  else
    return Unflatten<Record>(LocalNow());
}

Calendar::CTime DurationToTime(const Calendar::CDuration& duration) {
  if (!duration.positive || duration.years != 0 || duration.months != 0 || duration.days != 0)
    ThrowSchemaError(kNotConvertable);
  Calendar::CTime time;
  time.hour = duration.hours;
  time.minute = duration.minutes;
  time.second = duration.seconds;
  return time;
}

Calendar::CDuration TimeToDuration(const Calendar::CTime& time) {
  Calendar::CDuration duration;
  duration.hours = time.hour;
  duration.minutes = time.minute;
  duration.seconds = time.second;
  return duration;
}

Calendar::CDateTime DateAtLocalTimeOfDay(const Calendar::CDate& date) {
  Fields fields = Flatten(date);
  Fields now = LocalNow();
  fields.hour = now.hour;
  fields.minute = now.minute;
  fields.second = now.second;
  return fields;
}

template <class Target, class Source>
Target ConvertRecord(const Source& source) {
  using Duration = Calendar::CDuration;
  using Time = Calendar::CTime;
  if constexpr (std::is_same_v<Target, Source>)
    return source;
  else if constexpr (std::is_same_v<Source, Duration> && std::is_same_v<Target, Time>)
    return DurationToTime(source);
  else if constexpr (std::is_same_v<Source, Time> && std::is_same_v<Target, Duration>)
    return TimeToDuration(source);
  else if constexpr (std::is_same_v<Source, Calendar::CDate> &&
                     std::is_same_v<Target, Calendar::CDateTime>)
    return DateAtLocalTimeOfDay(source);
  else if constexpr (std::is_same_v<Source, Duration> || std::is_same_v<Target, Duration>)
    ThrowSchemaError(kTypesIncompatible);
  else if constexpr ((FieldsOf<Target>() & ~FieldsOf<Source>()) == 0)
    return Unflatten<Target>(Flatten(source));  // the target's fields are all in the source
  else
    ThrowSchemaError(kTypesIncompatible);
}

// Seconds since a year zero of 372-day years and 31-day months: the scale on which values of one
// kind compare. The integer part is kept apart so that large durations stay exact.
struct Total {
  std::int64_t whole;
  double seconds;
};

Total TotalOf(std::int64_t years, std::int64_t months, std::int64_t days, std::int64_t hours,
              std::int64_t minutes, double seconds) {
  return {years * 32140800 + months * 2678400 + days * 86400 + hours * 3600 + minutes * 60,
          seconds};
}

bool SameTotal(const Total& a, const Total& b) {
  return static_cast<double>(a.whole - b.whole) == b.seconds - a.seconds;
}

// A negative duration's components are stored negative, so its total is negative: -P1D equals
// only -P1D (or -PT24H), never P1D.
bool SameValue(const Calendar::CDuration& a, const Calendar::CDuration& b) {
  return SameTotal(TotalOf(a.years, a.months, a.days, a.hours, a.minutes, a.seconds),
                   TotalOf(b.years, b.months, b.days, b.hours, b.minutes, b.seconds));
}

// Only a time applies its offset.
template <class Record>
Total TotalOf(const Record& record) {
  Fields f = Flatten(record);
  Total total = TotalOf(f.year, f.month, f.day, f.hour, f.minute, f.second);
  if constexpr (std::is_same_v<Record, Calendar::CTime>)
    total.whole -= std::int64_t{f.offset} * 60;
  return total;
}

template <class Record>
bool SameValue(const Record& a, const Record& b) {
  bool aZoned = a.timezone != Calendar::kTimezoneNone;
  bool bZoned = b.timezone != Calendar::kTimezoneNone;
  if (aZoned != bZoned)
    return false;
  return SameTotal(TotalOf(a), TotalOf(b));
}

}  // namespace

template <class Record, int Kind>
std::u16string CSchemaCalendar<Record, Kind>::ToString() const {
  if (!HasValue())
    return {};
  return calendar::FormatRecord(record_);
}

template <class Record, int Kind>
void CSchemaCalendar<Record, Kind>::SetEmpty() {
  CSchemaType::SetEmpty();
  record_ = Record{};
}

template <class Record, int Kind>
void CSchemaCalendar<Record, Kind>::ReadLexical(const std::u16string& text) {
  calendar::ReadRecord(text, record_);
}

template <class Record, int Kind>
bool CSchemaCalendar<Record, Kind>::TakeValueOf(const CSchemaType& other) {
  const CSchemaTypeCalendar* calendar = other.GetCalendarInterface();
  if (calendar == nullptr)
    ThrowSchemaError(kTypesIncompatible);
  record_ = (calendar->*CalendarRecordTraits<Record>::kRead)();
  return true;
}

#define QUELTA_DEFINE_CALENDAR_READ(Name, Id)                                       \
  template <class Record, int Kind>                                                 \
  Calendar::C##Name CSchemaCalendar<Record, Kind>::To##Name() const {               \
    return HasValue() ? ConvertRecord<C##Name>(record_) : DefaultRecord<C##Name>(); \
  }
QUELTA_CALENDAR_KINDS(QUELTA_DEFINE_CALENDAR_READ)
#undef QUELTA_DEFINE_CALENDAR_READ

#define QUELTA_DEFINE_CALENDAR_CLASS(Name, Kind) \
  template class CSchemaCalendar<CSchemaTypeCalendar::C##Name, Kind>;
QUELTA_CALENDAR_KINDS(QUELTA_DEFINE_CALENDAR_CLASS)
#undef QUELTA_DEFINE_CALENDAR_CLASS

bool SameCalendarValue(const CSchemaTypeCalendar& a, const CSchemaTypeCalendar& b) {
  switch (a.CalendarKind()) {
#define QUELTA_COMPARE_AS(Name, Kind) \
  case Kind:                          \
    return SameValue(a.To##Name(), b.To##Name());
    QUELTA_CALENDAR_KINDS(QUELTA_COMPARE_AS)
#undef QUELTA_COMPARE_AS
  }
  return false;
}

}  // namespace quelta
