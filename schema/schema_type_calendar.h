#pragma once

#include <cstdint>
#include <string>

// Every calendar kind once: record name and kind number (also the schema type identifier).
// The records, the conversion operations, the classes and their aliases all come from here.
#define QUELTA_CALENDAR_KINDS(X) \
  X(Duration, 12)                \
  X(Time, 13)                    \
  X(Day, 14)                     \
  X(Month, 15)                   \
  X(MonthDay, 16)                \
  X(Year, 17)                    \
  X(YearMonth, 18)               \
  X(Date, 19)                    \
  X(DateTime, 20)

namespace quelta {

// Calendar reads offered by calendar values and strings. Each To operation answers the value
// converted to that kind (see CSchemaCalendar for the conversions that exist).
class CSchemaTypeCalendar {
 public:
  enum TimezoneKind : std::int32_t { kTimezoneUtc = 0, kTimezoneOffset = 1, kTimezoneNone = 2 };

  // The time zone every record but the duration starts with; offset in minutes east of UTC.
  struct CTimezone {
    std::int32_t timezone = kTimezoneNone;
    std::int32_t offset = 0;
    bool operator==(const CTimezone&) const = default;
  };

  // The components of a negative duration are stored negative.
  struct CDuration {
    bool positive = true;
    std::int32_t years = 0;
    std::int32_t months = 0;
    std::int32_t days = 0;
    std::int32_t hours = 0;
    std::int32_t minutes = 0;
    double seconds = 0;
    bool operator==(const CDuration&) const = default;
  };
  struct CTime : CTimezone {
    std::int32_t hour = 0;
    std::int32_t minute = 0;
    double second = 0;
    bool operator==(const CTime&) const = default;
  };
  struct CDay : CTimezone {
    std::int32_t day = 0;
    bool operator==(const CDay&) const = default;
  };
  struct CMonth : CTimezone {
    std::int32_t month = 0;
    bool operator==(const CMonth&) const = default;
  };
  struct CMonthDay : CTimezone {
    std::int32_t month = 0;
    std::int32_t day = 0;
    bool operator==(const CMonthDay&) const = default;
  };
  struct CYear : CTimezone {
    std::int32_t year = 0;
    bool operator==(const CYear&) const = default;
  };
  struct CYearMonth : CTimezone {
    std::int32_t year = 0;
    std::int32_t month = 0;
    bool operator==(const CYearMonth&) const = default;
  };
  struct CDate : CTimezone {
    std::int32_t year = 0;
    std::int32_t month = 0;
    std::int32_t day = 0;
    bool operator==(const CDate&) const = default;
  };
  struct CDateTime : CTimezone {
    std::int32_t year = 0;
    std::int32_t month = 0;
    std::int32_t day = 0;
    std::int32_t hour = 0;
    std::int32_t minute = 0;
    double second = 0;
    bool operator==(const CDateTime&) const = default;
  };

  virtual ~CSchemaTypeCalendar() = default;

  virtual std::u16string ToString() const = 0;
#define QUELTA_DECLARE_CALENDAR_READ(Name, Kind) virtual C##Name To##Name() const = 0;
  QUELTA_CALENDAR_KINDS(QUELTA_DECLARE_CALENDAR_READ)
#undef QUELTA_DECLARE_CALENDAR_READ
  // The kind number of the value, -1 when it is none (a string that is no calendar text).
  virtual int CalendarKind() const = 0;

 protected:
  CSchemaTypeCalendar() = default;
  CSchemaTypeCalendar(const CSchemaTypeCalendar&) = default;
  CSchemaTypeCalendar& operator=(const CSchemaTypeCalendar&) = default;
};

// Kind number and read operation of each record type.
template <class Record>
struct CalendarRecordTraits;

#define QUELTA_DEFINE_CALENDAR_TRAITS(Name, Kind)                                         \
  template <>                                                                             \
  struct CalendarRecordTraits<CSchemaTypeCalendar::C##Name> {                             \
    static constexpr int kKind = Kind;                                                    \
    static constexpr CSchemaTypeCalendar::C##Name (CSchemaTypeCalendar::*kRead)() const = \
        &CSchemaTypeCalendar::To##Name;                                                   \
  };
QUELTA_CALENDAR_KINDS(QUELTA_DEFINE_CALENDAR_TRAITS)
#undef QUELTA_DEFINE_CALENDAR_TRAITS

}  // namespace quelta
