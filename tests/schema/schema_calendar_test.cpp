/*
 * Exercises the schema calendar types: parsing and reprinting each lexical form, reading time
 * zones, converting between kinds and from strings, the defaults of values that have none, and the
 * shared state and interface methods. Each table row gives a reprint or conversion function, its
 * input, the expected text and the expected error message, and CheckLexicalCases or a loop runs
 * the rows in turn. Tests that depend on the clock read it before and after the call and retry
 * until both reads fall within the same second.
 */
#include <ctime>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/system.h"
#include "schema/schema.h"
#include "schema/utf.h"
#include "tests/schema/schema_test_support.h"

namespace quelta {
namespace {

using schema_tests::CheckLexicalCases;
using schema_tests::ErrorOf;
using schema_tests::Reprint;
using Calendar = CSchemaTypeCalendar;

// Wrapped in optionals so rows can compare them directly with what ErrorOf returns; an empty
// optional means no error is expected.
const std::optional<std::u16string> kFormat = std::u16string(kFormatError);
const std::optional<std::u16string> kRange = std::u16string(kOutOfRange);
const std::optional<std::u16string> kIncompatible = std::u16string(kTypesIncompatible);
const std::optional<std::u16string> kNotConvertible = std::u16string(kNotConvertable);

TEST(SchemaCalendarTest, DateAndTimeFormsRoundTripOrFail) {
  const auto Date = &Reprint<CSchemaDate>;
  const auto Time = &Reprint<CSchemaTime>;
  const auto DateTime = &Reprint<CSchemaDateTime>;
  // Dates are checked field by field only, so 2007-02-31 passes while month 13 or day 32 fail.
  // Short fields are zero-padded on output (2007-3-5 becomes 2007-03-05), and an empty text stays
  // empty. Offsets go up to +24:00, and +0130 is a range error because it reads as 130 hours.
  // Times allow second 60, drop an all-zero fraction and keep at most nine fraction digits, so
  // .123456789123 prints as .123456789.
  CheckLexicalCases({
      {Date, u"2007-03-05", u"2007-03-05", {}},
      {Date, u"2007-03-05Z", u"2007-03-05Z", {}},
      {Date, u"2007-03-05+01:30", u"2007-03-05+01:30", {}},
      {Date, u"2007-03-05-05:00", u"2007-03-05-05:00", {}},
      {Date, u"2007-03-05-00:30", u"2007-03-05-00:30", {}},  // west of UTC by half an hour
      {Date, u"2007-03-05+24:00", u"2007-03-05+24:00", {}},
      {Date, u"2007-02-31", u"2007-02-31", {}},
      {Date, u"2007-3-5", u"2007-03-05", {}},
      {Date, u"0000-01-01", u"0000-01-01", {}},
      {Date, u"", u"", {}},
      {Date, u"2007-13-01", {}, kRange},
      {Date, u"2007-00-10", {}, kRange},
      {Date, u"2007-03-32", {}, kRange},
      {Date, u"10000-01-01", {}, kRange},
      {Date, u"2007-03-05+25:00", {}, kRange},
      {Date, u"2007-03-05+01:60", {}, kRange},
      {Date, u"2007/03/05", {}, kFormat},
      {Date, u"2007-03", {}, kFormat},
      {Date, u"2007-03-05Z1", {}, kFormat},
      {Date, u"2007-03-05+0130", {}, kRange},  // 130 hours
      {Date, u"2007-03-05+01:30x", {}, kFormat},
      {Date, u"2007-03-05 ", {}, kFormat},
      {Date, u"--03-05", {}, kFormat},
      {Time, u"12:30:00", u"12:30:00", {}},
      {Time, u"12:30:05.5", u"12:30:05.5", {}},
      {Time, u"12:30:30", u"12:30:30", {}},
      {Time, u"12:30:00.000", u"12:30:00", {}},
      {Time, u"12:30:00.123456789123", u"12:30:00.123456789", {}},
      {Time, u"1:2:3", u"01:02:03", {}},
      {Time, u"23:59:60", u"23:59:60", {}},
      {Time, u"12:30:00Z", u"12:30:00Z", {}},
      {Time, u"12:30:00-03:00", u"12:30:00-03:00", {}},
      {Time, u"24:00:00", {}, kRange},
      {Time, u"12:60:00", {}, kRange},
      {Time, u"12:30:1e400", {}, kRange},
      {Time, u"12:30", {}, kFormat},
      {Time, u"12:30:", {}, kFormat},
      {Time, u"12:30:x", {}, kFormat},
      {DateTime, u"2007-03-05T10:20:30", u"2007-03-05T10:20:30", {}},
      {DateTime, u"2007-03-05T10:20:30.25+02:00", u"2007-03-05T10:20:30.25+02:00", {}},
      {DateTime, u"2007-03-05T10:20:30Z", u"2007-03-05T10:20:30Z", {}},
      {DateTime, u"2007-03-05 10:20:30", {}, kFormat},
      {DateTime, u"2007-03-05", {}, kFormat},
      {DateTime, u"2007-03-05T24:20:30", {}, kRange},
  });
}

TEST(SchemaCalendarTest, PartialFormsRoundTripOrFail) {
  const auto Year = &Reprint<CSchemaYear>;
  const auto YearMonth = &Reprint<CSchemaYearMonth>;
  const auto Month = &Reprint<CSchemaMonth>;
  const auto MonthDay = &Reprint<CSchemaMonthDay>;
  const auto Day = &Reprint<CSchemaDay>;
  // Years are padded to four digits (07 becomes 0007). A month may carry a trailing -- that is
  // dropped on output, with the zone written after the month (--05--Z becomes --05Z), while --05Z
  // without the -- is a format error.
  CheckLexicalCases({
      {Year, u"2007", u"2007", {}},
      {Year, u"07", u"0007", {}},
      {Year, u"2007Z", u"2007Z", {}},
      {Year, u"-1", {}, kRange},
      {Year, u"abc", {}, kFormat},
      {YearMonth, u"2007-03", u"2007-03", {}},
      {YearMonth, u"2007-03+01:00", u"2007-03+01:00", {}},
      {YearMonth, u"2007-13", {}, kRange},
      {YearMonth, u"2007", {}, kFormat},
      {Month, u"--05", u"--05", {}},
      {Month, u"--05--", u"--05", {}},
      {Month, u"--05--Z", u"--05Z", {}},
      {Month, u"--05Z", {}, kFormat},
      {Month, u"--05-", {}, kFormat},
      {Month, u"--13", {}, kRange},
      {Month, u"---05", {}, kRange},  // the third hyphen is read as the month's sign
      {MonthDay, u"--03-05", u"--03-05", {}},
      {MonthDay, u"--02-30", u"--02-30", {}},
      {MonthDay, u"--03-05+01:00", u"--03-05+01:00", {}},
      {MonthDay, u"--13-01", {}, kRange},
      {MonthDay, u"--03", {}, kFormat},
      {Day, u"---05", u"---05", {}},
      {Day, u"---05Z", u"---05Z", {}},
      {Day, u"---32", {}, kRange},
      {Day, u"--05", {}, kFormat},
  });
}

TEST(SchemaCalendarTest, DurationFormsRoundTripOrFail) {
  const auto Duration = &Reprint<CSchemaDuration>;
  // Zero components are left out, so P0D and PT both print as P, while the sign stays on -P. A
  // repeated unit is written once, and units out of order are reordered (P2D1Y prints P1Y2D). The
  // day count reaches 2147483647, the largest 32-bit signed value, and one more is a range error.
  CheckLexicalCases({
      {Duration, u"-P1DT2H", u"-P1DT2H", {}},
      {Duration, u"P1Y2M3DT4H5M6S", u"P1Y2M3DT4H5M6S", {}},
      {Duration, u"PT5.5S", u"PT5.5S", {}},
      {Duration, u"PT0.000000001S", u"PT0.000000001S", {}},
      {Duration, u"-PT1.25S", u"-PT1.25S", {}},
      {Duration, u"P", u"P", {}},
      {Duration, u"P0D", u"P", {}},
      {Duration, u"PT", u"P", {}},
      {Duration, u"-P", u"-P", {}},
      {Duration, u"P1Y1Y", u"P1Y", {}},
      {Duration, u"P2D1Y", u"P1Y2D", {}},
      {Duration, u"PT1M", u"PT1M", {}},
      {Duration, u"P2147483647D", u"P2147483647D", {}},
      {Duration, u"1D", {}, kFormat},
      {Duration, u"P1", {}, kFormat},
      {Duration, u"P1X", {}, kFormat},
      {Duration, u"PT1D", {}, kFormat},
      {Duration, u"P1H", {}, kFormat},
      {Duration, u"PT1HT1M", {}, kFormat},
      {Duration, u"P1.5D", {}, kFormat},
      {Duration, u"PT5.S", {}, kFormat},
      {Duration, u"PT5.5", {}, kFormat},
      {Duration, u"P-1D", {}, kFormat},  // a sign belongs before the P
      {Duration, u"PD", {}, kFormat},
      {Duration, u"P2147483648D", {}, kRange},
  });
}

TEST(SchemaCalendarTest, NegativeDurationsStoreNegativeComponents) {
  // A leading minus clears positive and also negates each stored component: -P1DT2H30.5S gives
  // days -1, hours -2 and seconds -30.5.
  Calendar::CDuration duration = CSchemaDuration(u"-P1DT2H30.5S").ToDuration();
  EXPECT_FALSE(duration.positive);
  EXPECT_EQ(duration.days, -1);
  EXPECT_EQ(duration.hours, -2);
  EXPECT_EQ(duration.seconds, -30.5);
}

TEST(SchemaCalendarTest, TimeZonesAreReadIntoKindAndOffset) {
  struct Case {
    const char16_t* text;
    std::int32_t kind;
    std::int32_t offset;
  } cases[] = {
      {u"2007-03-05", Calendar::kTimezoneNone, 0},
      {u"2007-03-05Z", Calendar::kTimezoneUtc, 0},
      {u"2007-03-05+01:30", Calendar::kTimezoneOffset, 90},
      {u"2007-03-05-01:30", Calendar::kTimezoneOffset, -90},
      {u"2007-03-05-00:30", Calendar::kTimezoneOffset, -30},
      {u"2007-03-05+00:00", Calendar::kTimezoneOffset, 0},
  };
  // The offset is stored as signed minutes: +01:30 is 60 + 30 = 90, and -00:30 is -30. +00:00
  // still counts as an offset, unlike Z.
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.text));
    Calendar::CDate date = CSchemaDate(c.text).ToDate();
    EXPECT_EQ(date.timezone, c.kind);
    EXPECT_EQ(date.offset, c.offset);
  }
}

// Converts by assigning the source to a fresh Target and writing it out again, so an error thrown
// by Assign reaches the caller.
template <class Target>
std::u16string ConvertedText(const CSchemaType& source) {
  Target target;
  target.Assign(source);
  return target.ToString();
}

struct ConversionCase {
  const CSchemaType* source;
  std::u16string (*convert)(const CSchemaType&);
  std::u16string written;
  std::optional<std::u16string> error;
};

TEST(SchemaCalendarTest, ConversionsBetweenKinds) {
  const auto ToDuration = &ConvertedText<CSchemaDuration>;
  const auto ToTime = &ConvertedText<CSchemaTime>;
  const auto ToDay = &ConvertedText<CSchemaDay>;
  const auto ToMonth = &ConvertedText<CSchemaMonth>;
  const auto ToMonthDay = &ConvertedText<CSchemaMonthDay>;
  const auto ToYear = &ConvertedText<CSchemaYear>;
  const auto ToYearMonth = &ConvertedText<CSchemaYearMonth>;
  const auto ToDate = &ConvertedText<CSchemaDate>;
  const auto ToDateTime = &ConvertedText<CSchemaDateTime>;
  const CSchemaDate date(u"2007-03-05Z");
  const CSchemaDateTime dateTime(u"2007-03-05T10:20:30+01:00");
  const CSchemaYearMonth yearMonth(u"2007-03");
  const CSchemaMonthDay monthDay(u"--03-05");
  const CSchemaYear year(u"2007");
  const CSchemaMonth month(u"--03");
  const CSchemaDay day(u"---05");
  const CSchemaTime time(u"10:20:30.5Z");
  const CSchemaDuration clock(u"PT10H20M30S");
  const CSchemaDuration withDays(u"P1DT1H");
  const CSchemaDuration negative(u"-PT1H");
  const CSchemaString dateText(u"2007-03-05");
  const CSchemaString notADate(u"5 de marzo");
  const CSchemaLong number(5);
  // Date parts keep the zone they came from (--03Z). Dates and times never convert into each
  // other, and a duration becomes a time only when it has no days and is not negative. A string is
  // parsed as the kind asked for, so 2007-03-05 is a format error as a year and a range error as a
  // time. A time becomes a duration without its zone: 10:20:30.5Z gives PT10H20M30.5S.
  const ConversionCase cases[] = {
      {&date, ToDate, u"2007-03-05Z", {}},
      {&date, ToDay, u"---05Z", {}},
      {&date, ToMonth, u"--03Z", {}},
      {&date, ToMonthDay, u"--03-05Z", {}},
      {&date, ToYear, u"2007Z", {}},
      {&date, ToYearMonth, u"2007-03Z", {}},
      {&date, ToTime, {}, kIncompatible},
      {&date, ToDuration, {}, kIncompatible},
      {&dateTime, ToDateTime, u"2007-03-05T10:20:30+01:00", {}},
      {&dateTime, ToTime, u"10:20:30+01:00", {}},
      {&dateTime, ToDate, u"2007-03-05+01:00", {}},
      {&dateTime, ToYearMonth, u"2007-03+01:00", {}},
      {&dateTime, ToMonthDay, u"--03-05+01:00", {}},
      {&dateTime, ToDay, u"---05+01:00", {}},
      {&dateTime, ToDuration, {}, kIncompatible},
      {&yearMonth, ToYear, u"2007", {}},
      {&yearMonth, ToMonth, u"--03", {}},
      {&yearMonth, ToMonthDay, {}, kIncompatible},
      {&yearMonth, ToDate, {}, kIncompatible},
      {&monthDay, ToDay, u"---05", {}},
      {&monthDay, ToMonth, u"--03", {}},
      {&monthDay, ToYearMonth, {}, kIncompatible},
      {&year, ToYear, u"2007", {}},
      {&year, ToYearMonth, {}, kIncompatible},
      {&year, ToDate, {}, kIncompatible},
      {&month, ToDay, {}, kIncompatible},
      {&day, ToMonth, {}, kIncompatible},
      {&time, ToTime, u"10:20:30.5Z", {}},
      {&time, ToDuration, u"PT10H20M30.5S", {}},
      {&time, ToDateTime, {}, kIncompatible},
      {&time, ToDate, {}, kIncompatible},
      {&clock, ToTime, u"10:20:30", {}},
      {&clock, ToDuration, u"PT10H20M30S", {}},
      {&clock, ToDate, {}, kIncompatible},
      {&withDays, ToTime, {}, kNotConvertible},
      {&negative, ToTime, {}, kNotConvertible},
      {&dateText, ToDate, u"2007-03-05", {}},
      {&dateText, ToYear, {}, kFormat},  // a text is parsed as the kind asked for
      {&dateText, ToTime, {}, kRange},
      {&notADate, ToDate, {}, kFormat},
      {&number, ToDate, {}, kIncompatible},
  };
  for (const ConversionCase& c : cases) {
    SCOPED_TRACE(ToUtf8(c.source->ToString()));
    std::u16string written;
    // ErrorOf yields the thrown message or nothing. written stays empty when convert throws, so it
    // is compared only on rows that expect no error.
    EXPECT_EQ(ErrorOf([&] { written = c.convert(*c.source); }), c.error);
    if (!c.error) {
      EXPECT_EQ(written, c.written);
    }
  }
}

struct LocalDateTime {
  int year, month, day, hour, minute, second;
  bool operator==(const LocalDateTime&) const = default;
};

// tm_year counts from 1900 and tm_mon from 0, hence the additions.
LocalDateTime Now() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  platform::ToLocalTime(now, local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
          local.tm_hour,        local.tm_min,     local.tm_sec};
}

// Runs read while the clock stays within one second, so the expected local date and time is
// known whatever day the test runs.
template <class Read>
auto ReadAtSteadyClock(Read read, LocalDateTime& now) {
  // If the second changed between the two clock reads, the call may have seen either moment, so it
  // is run again; now then holds the second that surrounds the result.
  for (;;) {
    now = Now();
    auto result = read();
    if (Now() == now)
      return result;
  }
}

TEST(SchemaCalendarTest, ValuesWithoutValueConvertToTheirDefaults) {
  // Values without a value convert to zeroed structures: a positive zero duration, and midnight
  // with no error.
  EXPECT_EQ(CSchemaDuration().ToDuration(), Calendar::CDuration{});
  EXPECT_TRUE(CSchemaDuration().ToDuration().positive);
  EXPECT_EQ(CSchemaDate().ToTime(), Calendar::CTime{});  // midnight, no error
  EXPECT_EQ(CSchemaYear().ToDuration(), Calendar::CDuration{});

  LocalDateTime now;
  // A year with no value still gives today's local date, with no zone.
  Calendar::CDate today = ReadAtSteadyClock([] { return CSchemaYear().ToDate(); }, now);
  EXPECT_EQ(today.year, now.year);
  EXPECT_EQ(today.month, now.month);
  EXPECT_EQ(today.day, now.day);
  EXPECT_EQ(today.timezone, Calendar::kTimezoneNone);

  Calendar::CDateTime current =
      ReadAtSteadyClock([] { return CSchemaDateTime().ToDateTime(); }, now);
  EXPECT_EQ(current.year, now.year);
  EXPECT_EQ(current.day, now.day);
  EXPECT_EQ(current.hour, now.hour);
  EXPECT_EQ(current.minute, now.minute);
  EXPECT_EQ(current.second, now.second);

  Calendar::CMonthDay monthDay = ReadAtSteadyClock([] { return CSchemaDay().ToMonthDay(); }, now);
  EXPECT_EQ(monthDay.month, now.month);
  EXPECT_EQ(monthDay.day, now.day);
}

TEST(SchemaCalendarTest, DateToDateTimeTakesTheLocalTimeOfDay) {
  LocalDateTime now;
  // The date comes from the value and keeps its Z zone, but the time of day is taken from the
  // local clock.
  Calendar::CDateTime value =
      ReadAtSteadyClock([] { return CSchemaDate(u"2007-03-05Z").ToDateTime(); }, now);
  EXPECT_EQ(value.year, 2007);
  EXPECT_EQ(value.month, 3);
  EXPECT_EQ(value.day, 5);
  EXPECT_EQ(value.hour, now.hour);
  EXPECT_EQ(value.minute, now.minute);
  EXPECT_EQ(value.second, now.second);
  EXPECT_EQ(value.timezone, Calendar::kTimezoneUtc);
}

TEST(SchemaCalendarTest, StateAndInterfaces) {
  CSchemaDate date(u"2007-03-05");
  EXPECT_TRUE(date.ToBool());
  EXPECT_EQ(date.CalendarKind(), 19);
  EXPECT_EQ(date.GetNumberInterface(), nullptr);
  EXPECT_EQ(date.GetCalendarInterface(), static_cast<const CSchemaTypeCalendar*>(&date));
  // The copy is taken before SetEmpty and must keep its text; AssignFrom then brings the value
  // back.
  CSchemaDate copy = date;
  date.SetEmpty();
  EXPECT_EQ(date.ToString(), u"");
  EXPECT_FALSE(date.ToBool());
  EXPECT_EQ(copy.ToString(), u"2007-03-05");
  date.AssignFrom(copy);
  EXPECT_EQ(date.ToString(), u"2007-03-05");
  EXPECT_EQ(CSchemaDuration(u"PT1S").CalendarKind(), 12);
  EXPECT_EQ(CSchemaDateTime().CalendarKind(), 20);
}

TEST(SchemaCalendarTest, AssignFromAValueWithoutCalendarPartIsIncompatible) {
  CSchemaDate date(u"2007-03-05");
  // A boolean has no calendar part, so Assign throws and leaves the date unchanged.
  EXPECT_EQ(ErrorOf([&] { date.Assign(CSchemaBoolean(true)); }), kIncompatible);
  EXPECT_EQ(date.ToString(), u"2007-03-05");
  date.Assign(CSchemaLong());  // no value to convert: only the flags are taken
  EXPECT_TRUE(date.IsEmpty());
}

}  // namespace
}  // namespace quelta
