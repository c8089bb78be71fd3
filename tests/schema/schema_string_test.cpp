/*
 * Checks CSchemaString as a value that serves as both a number and a calendar. The tests cover
 * when it counts as empty or null, and how its truth, numeric kind and calendar kind follow from
 * the exact text. Numeric and calendar reads parse the text through the requested class and pass
 * that class's errors on. Assign takes the printed text of any value, so a number's exponent form
 * or a date's zone suffix is kept as written.
 */
#include <cstdint>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "schema/schema.h"
#include "schema/utf.h"
#include "tests/schema/schema_test_support.h"

namespace quelta {
namespace {

using schema_tests::ErrorOf;

// An empty text makes the value empty but not null. Parse returns false for an empty text and true
// for any other, which it stores untrimmed.
TEST(SchemaStringTest, HasAValueExactlyWhenTheTextIsNotEmpty) {
  CSchemaString empty(u"");
  EXPECT_TRUE(empty.IsEmpty());
  EXPECT_FALSE(empty.IsNull());
  CSchemaString text(std::u16string(u"abc"));
  EXPECT_TRUE(text.HasValue());
  EXPECT_EQ(text.GetValue(), u"abc");
  EXPECT_EQ(text.ToString(), u"abc");
  EXPECT_EQ(text.ToFrameworkString(), u"abc");

  EXPECT_FALSE(text.Parse(u""));
  EXPECT_TRUE(text.IsEmpty());
  EXPECT_TRUE(text.Parse(u" x "));
  EXPECT_EQ(text.GetValue(), u" x ");
}

// SetNull marks the value both null and empty and drops the stored text, so GetValue gives an
// empty string.
TEST(SchemaStringTest, SetNullDropsTheText) {
  CSchemaString text(u"abc");
  text.SetNull();
  EXPECT_TRUE(text.IsNull());
  EXPECT_TRUE(text.IsEmpty());
  EXPECT_FALSE(text.HasValue());
  EXPECT_EQ(text.GetValue(), u"");
  EXPECT_FALSE(text.ToBool());
}

// Only the exact texts 0 and false, and the empty text, are false; a change of case, a leading
// zero or white space makes a text true.
TEST(SchemaStringTest, ToBoolIsFalseOnlyForZeroFalseAndNothing) {
  struct Case {
    const char16_t* text;
    bool truth;
  } cases[] = {
      {u"", false},  {u"0", false}, {u"false", false}, {u"FALSE", true},
      {u"no", true}, {u"00", true}, {u" 0", true},     {u"1", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.text));
    EXPECT_EQ(CSchemaString(c.text).ToBool(), c.truth);
  }
}

// The narrowest class is picked by sign and range. Byte covers 0 to 255 and negative byte -128 to
// -1. Short covers 256 to 65535 and negative short -32768 to -129. Positive long runs 65536 to
// INT32_MAX, long runs INT32_MIN to -32769, then comes 64-bit, then double for anything else that
// parses, such as twenty nines or 1.5. Only lowercase true or false counts as boolean. Leading
// white space is accepted; trailing white space or any leftover character makes the text not a
// number.
TEST(SchemaStringTest, NumericKindClassifiesTheText) {
  struct Case {
    const char16_t* text;
    NumberKind kind;
  } cases[] = {
      {u"", NumberKind::kNotANumber},
      {u"true", NumberKind::kBoolean},
      {u"false", NumberKind::kBoolean},
      {u"TRUE", NumberKind::kNotANumber},
      {u"-128", NumberKind::kNegativeByte},
      {u"-1", NumberKind::kNegativeByte},
      {u"0", NumberKind::kByte},
      {u"255", NumberKind::kByte},
      {u"-129", NumberKind::kNegativeShort},
      {u"-32768", NumberKind::kNegativeShort},
      {u"256", NumberKind::kShort},
      {u"65535", NumberKind::kShort},
      {u"-32769", NumberKind::kLong},
      {u"-2147483648", NumberKind::kLong},
      {u"65536", NumberKind::kPositiveLong},
      {u"2147483647", NumberKind::kPositiveLong},
      {u"2147483648", NumberKind::kInt64},
      {u"-2147483649", NumberKind::kInt64},
      {u"9223372036854775807", NumberKind::kInt64},
      {u"99999999999999999999", NumberKind::kDouble},  // beyond 64 bits: only a double holds it
      {u"1.5", NumberKind::kDouble},
      {u"1e3", NumberKind::kDouble},
      {u" 42", NumberKind::kByte},
      {u"42 ", NumberKind::kNotANumber},  // white space after the number
      {u"abc", NumberKind::kNotANumber},
      {u"99999999999x", NumberKind::kNotANumber},
      {u"1.5x", NumberKind::kNotANumber},
      {u"   ", NumberKind::kNotANumber},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.text));
    EXPECT_EQ(CSchemaString(c.text).NumericKind(), c.kind);
  }
}

// Each read converts the text the way the requested class would. true and false read as 1 and 0,
// an empty text as 0, and white space is trimmed. A text the class cannot read, such as 1e3 or an
// out-of-range 99999999999 for the 32-bit read, throws not-convertable.
TEST(SchemaStringTest, NumericReadsParseTheTextAsTheRequestedClass) {
  const std::u16string bad(kNotConvertable);
  EXPECT_EQ(CSchemaString(u"false").ToLong(), 0);
  EXPECT_EQ(CSchemaString(u"true").ToDouble(), 1.0);
  EXPECT_EQ(CSchemaString(u"").ToInt64(), 0);
  EXPECT_EQ(CSchemaString(u" 7 ").ToLong(), 7);
  EXPECT_EQ(CSchemaString(u"99999999999").ToInt64(), INT64_C(99999999999));
  EXPECT_EQ(CSchemaString(u"1e3").ToDouble(), 1000.0);
  EXPECT_EQ(CSchemaString(u"0.5").ToFloat(), 0.5f);
  // No range check on a text: the class's own conversion is the whole rule.
  EXPECT_EQ(CSchemaString(u"1e-320").ToDouble(), 1e-320);
  EXPECT_EQ(ErrorOf([] { CSchemaString(u"abc").ToLong(); }), bad);
  EXPECT_EQ(ErrorOf([] { CSchemaString(u"1e3").ToLong(); }), bad);
  EXPECT_EQ(ErrorOf([] { CSchemaString(u"99999999999").ToLong(); }), bad);
  EXPECT_EQ(ErrorOf([] { CSchemaString(u"1,5").ToDouble(); }), bad);
}

// Assign stores the source's ToString. The double keeps its exponent form and the date its zone.
// Self-assignment keeps the text, and an empty number leaves an empty string.
TEST(SchemaStringTest, AssignTakesTheTextOfAnyValue) {
  CSchemaString text;
  text.Assign(CSchemaDouble(1500000));
  EXPECT_EQ(text.GetValue(), u"1.5E+006");
  text.Assign(CSchemaBoolean(false));
  EXPECT_EQ(text.GetValue(), u"false");
  text.Assign(CSchemaDate(u"2007-03-05Z"));
  EXPECT_EQ(text.GetValue(), u"2007-03-05Z");
  text.Assign(CSchemaString(u"abc"));
  EXPECT_EQ(text.GetValue(), u"abc");
  text.Assign(text);
  EXPECT_EQ(text.GetValue(), u"abc");
  text.Assign(CSchemaLong());
  EXPECT_TRUE(text.IsEmpty());
  EXPECT_EQ(text.GetValue(), u"");
}

// CalendarKind returns the kind of the first calendar form the text parses as, or -1 when none
// does, which includes an out-of-range month such as 2007-13 and the empty text. --05 and --05--Z
// give the same kind.
TEST(SchemaStringTest, CalendarKindIsTheFirstKindTheTextParsesAs) {
  struct Case {
    const char16_t* text;
    int kind;
  } cases[] = {
      {u"2007-03-05T10:00:00", 20},
      {u"P1D", 12},
      {u"-PT1H", 12},
      {u"2007-03-05", 19},
      {u"2007-03-05Z", 19},
      {u"10:00:00", 13},
      {u"2007-03", 18},
      {u"--03-05", 16},
      {u"---05", 14},
      {u"--05", 15},
      {u"--05--Z", 15},
      {u"2007", 17},
      {u"2007-13", -1},
      {u"abc", -1},
      {u"", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.text));
    EXPECT_EQ(CSchemaString(c.text).CalendarKind(), c.kind);
  }
}

// A +01:30 zone is stored as an offset of 90 minutes with the offset flag set. Read as a year, a
// date text fails with a format error; read as a time, it fails as out of range. A month of 13 in
// a date is also out of range.
TEST(SchemaStringTest, CalendarReadsParseTheTextAsTheRequestedKind) {
  CSchemaTypeCalendar::CDate date = CSchemaString(u"2007-03-05+01:30").ToDate();
  EXPECT_EQ(date.year, 2007);
  EXPECT_EQ(date.month, 3);
  EXPECT_EQ(date.day, 5);
  EXPECT_EQ(date.timezone, CSchemaTypeCalendar::kTimezoneOffset);
  EXPECT_EQ(date.offset, 90);
  EXPECT_EQ(CSchemaString(u"2007-03-05").ToDate(), CSchemaDate(u"2007-03-05").ToDate());
  EXPECT_EQ(ErrorOf([] { CSchemaString(u"2007-03-05").ToYear(); }), u"Format error");
  EXPECT_EQ(ErrorOf([] { CSchemaString(u"2007-03-05").ToTime(); }), u"Out of range!");
  EXPECT_EQ(ErrorOf([] { CSchemaString(u"2007-13-05").ToDate(); }), u"Out of range!");
}

// Both interface getters return the object itself through its number and calendar bases, so reads
// through them act on the same text.
TEST(SchemaStringTest, BothInterfacesAnswer) {
  CSchemaString text(u"1");
  CSchemaTypeNumber* number = text.GetNumberInterface();
  EXPECT_EQ(number, static_cast<const CSchemaTypeNumber*>(&text));
  EXPECT_EQ(number->ToLong(), 1);
  EXPECT_EQ(text.GetCalendarInterface(), static_cast<const CSchemaTypeCalendar*>(&text));
  EXPECT_TRUE(text.IsString());
}

}  // namespace
}  // namespace quelta
