#pragma once

#include <string>

#include "schema/schema_type.h"
#include "schema/schema_type_calendar.h"

namespace quelta {

// A calendar or duration value holding one record of CSchemaTypeCalendar. The converter itself
// uses only dates, times and years; the other kinds, durations among them, serve the library's
// other users.
//
// Conversions (To operations) exist from a kind to every kind whose fields it has (a date-time
// gives time, date, year-month, month-day, year, month and day; a date gives all its parts; a
// year-month gives year and month; a month-day gives month and day), plus: date to date-time
// with the current local time of day, time to a positive duration, and a positive duration
// without years, months and days to a time ("Values are not convertable" otherwise). Every other
// conversion throws "Types incompatible!". A value without value converts to the default of the
// target kind: a positive zero duration, midnight, or the current local date (and time), all
// without time zone.
template <class Record, int Kind>
class CSchemaCalendar : public CSchemaTypeCalendar, public CSchemaType {
 public:
  using RecordType = Record;
  static_assert(CalendarRecordTraits<Record>::kKind == Kind);

  CSchemaCalendar() = default;
  explicit CSchemaCalendar(const std::u16string& text) { Parse(text); }

  std::u16string ToString() const override;
  void SetEmpty() override;

#define QUELTA_DECLARE_CALENDAR_READ(Name, Id) C##Name To##Name() const override;
  QUELTA_CALENDAR_KINDS(QUELTA_DECLARE_CALENDAR_READ)
#undef QUELTA_DECLARE_CALENDAR_READ
  int CalendarKind() const override {
    return Kind;
  }

  CSchemaCalendar& AssignFrom(const CSchemaType& other) {
    Assign(other);
    return *this;
  }

 protected:
  const CSchemaTypeCalendar* CalendarPart() const override {
    return this;
  }
  void ReadLexical(const std::u16string& text) override;
  bool TakeValueOf(const CSchemaType& other) override;

 private:
  Record record_{};
};

#define QUELTA_DECLARE_CALENDAR_CLASS(Name, Kind)                            \
  extern template class CSchemaCalendar<CSchemaTypeCalendar::C##Name, Kind>; \
  using CSchema##Name = CSchemaCalendar<CSchemaTypeCalendar::C##Name, Kind>;
QUELTA_CALENDAR_KINDS(QUELTA_DECLARE_CALENDAR_CLASS)
#undef QUELTA_DECLARE_CALENDAR_CLASS

// Calendar equality, the rule the value function Equal uses: b is converted to the kind of a
// (errors propagate). Values with a time zone never equal values without one. Durations compare
// their total seconds (a year counts 372 days, a month 31); times compare their seconds after
// UTC; the other kinds compare their fields as they stand, offsets not applied.
bool SameCalendarValue(const CSchemaTypeCalendar& a, const CSchemaTypeCalendar& b);

}  // namespace quelta
