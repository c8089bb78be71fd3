#pragma once

#include <string>
#include <string_view>

#include "schema/schema_type_calendar.h"

// Lexical forms of the calendar records.
namespace quelta::calendar {

// ReadRecord reads a whole text of the kind into the record, field by field, so a failure
// ("Format error", "Out of range!") leaves the fields read before it. FormatRecord writes the
// canonical form with its time zone.
#define QUELTA_DECLARE_CALENDAR_TEXT(Name, Kind)                                   \
  void ReadRecord(std::u16string_view text, CSchemaTypeCalendar::C##Name& record); \
  std::u16string FormatRecord(const CSchemaTypeCalendar::C##Name& record);
QUELTA_CALENDAR_KINDS(QUELTA_DECLARE_CALENDAR_TEXT)
#undef QUELTA_DECLARE_CALENDAR_TEXT

}  // namespace quelta::calendar
