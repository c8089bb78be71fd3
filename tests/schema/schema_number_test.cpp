/*
 * Checks the numeric value classes and the boolean class: how each reads a text and writes it
 * back, how its numeric reads convert or report range errors, and how Assign, Parse, SetValue and
 * SetEmpty change the stored value and its flags. Lexical cases go through Reprint, which parses
 * into a fresh value and prints it, so one table covers both reading and writing. ErrorOf catches
 * failures, and the test compares them with the library's message texts. Numeric reads go through
 * the shared number interface, and each class is tried against all four target widths.
 */
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "schema/schema.h"
#include "schema/utf.h"
#include "tests/schema/schema_test_support.h"

namespace quelta {
namespace {

using schema_tests::CheckLexicalCases;
using schema_tests::ErrorOf;
using schema_tests::Reprint;

// Owned u16string copies of the library's message constants, so they compare directly with what
// ErrorOf returns.
const std::u16string kNotConvertableText(kNotConvertable);
const std::u16string kOutOfRangeText(kOutOfRange);

TEST(SchemaNumberTest, LexicalFormsRoundTripOrFail) {
  // Each alias is a plain function pointer matching LexicalCase's reprint field. A case with a
  // written text expects no error, and a case with bad expects the not-convertable message, with
  // its written text ignored.
  const auto Long = &Reprint<CSchemaLong>;
  const auto Int64 = &Reprint<CSchemaInt64>;
  const auto Float = &Reprint<CSchemaFloat>;
  const auto Double = &Reprint<CSchemaDouble>;
  const auto Decimal = &Reprint<CSchemaDecimal>;
  const auto Boolean = &Reprint<CSchemaBoolean>;
  const std::optional<std::u16string> bad = kNotConvertableText;
  // Long bounds sit at 2147483647 and -2147483648, and one more in either direction fails. Leading
  // and trailing ASCII white space is skipped, and an empty text stays empty. Float and Double
  // keep six significant digits, so 3.14159265 prints 3.14159. They switch to exponent form with
  // three exponent digits: 1500000 prints 1.5E+006, while 123456 stays fixed. Boolean reads true
  // only from true or 1; any other text, True included, reads as false without an error.
  CheckLexicalCases({
      {Long, u"42", u"42", {}},
      {Long, u"  42  ", u"42", {}},
      {Long, u"\t+42\r\n", u"42", {}},
      {Long, u"-0017", u"-17", {}},
      {Long, u"2147483647", u"2147483647", {}},
      {Long, u"-2147483648", u"-2147483648", {}},
      {Long, u"   ", u"0", {}},  // no digits and nothing but white space: the C library's 0
      {Long, u"", u"", {}},
      {Long, u"2147483648", {}, bad},
      {Long, u"12345678901", {}, bad},
      {Long, u"42a", {}, bad},
      {Long, u"4 2", {}, bad},
      {Long, u"1.5", {}, bad},
      {Long, u"+", {}, bad},
      {Long, u"42\u00A0", {}, bad},      // no-break space is not white space
      {Long, u"\u0664\u0662", {}, bad},  // nor are other scripts' digits digits
      {Long,
       std::u16string(u"4\0"
                      u"2",
                      3),
       {},
       bad},  // an embedded NUL is a character
      {Int64, u"12345678901", u"12345678901", {}},
      {Int64, u"-9223372036854775808", u"-9223372036854775808", {}},
      {Int64, u" 7 ", u"7", {}},
      {Int64, u"9223372036854775808", {}, bad},
      {Int64, u"7x", {}, bad},
      {Float, u"1.5", u"1.5", {}},
      {Float, u"1500000", u"1.5E+006", {}},
      {Float, u"0.0001", u"0.0001", {}},
      {Float, u"0.00001", u"1E-005", {}},
      {Float, u"3.14159265", u"3.14159", {}},
      {Float, u"-.5e1", u"-5", {}},
      {Float, u"1e", {}, bad},
      {Float, u"inf", {}, bad},
      {Float, u"nan", {}, bad},
      {Float, u"0x10", {}, bad},
      {Double, u"123456", u"123456", {}},
      {Double, u"1234567", u"1.23457E+006", {}},
      {Double, u"1e100", u"1E+100", {}},
      {Double, u"1e-300", u"1E-300", {}},
      {Double, u" -0.5\t", u"-0.5", {}},
      {Double, u"1e-400", u"0", {}},  // underflow reads as zero
      {Double, u"1e400", {}, bad},
      {Double, u"1.5.", {}, bad},
      {Decimal, u"2.5", u"2.5", {}},
      {Decimal, u"3", u"3", {}},
      {Decimal, u"0", u"0", {}},
      {Decimal, u"12.500", u"12.5", {}},
      {Decimal, u"-1.25", u"-1.25", {}},
      {Decimal, u"1e16", u"10000000000000000", {}},
      {Decimal, u"12,5", {}, bad},
      {Boolean, u"true", u"true", {}},
      {Boolean, u"1", u"true", {}},
      {Boolean, u"True", u"false", {}},
      {Boolean, u"0", u"false", {}},
      {Boolean, u"yes", u"false", {}},
      {Boolean, u"", u"", {}},
  });
}

// Parse reports success and sets the value flag for a text other than true or 1; the stored value
// is then false rather than an error.
TEST(SchemaNumberTest, BooleanParsedFromOtherTextsHasTheValueFalse) {
  CSchemaBoolean value;
  EXPECT_TRUE(value.Parse(u"True"));
  EXPECT_TRUE(value.HasValue());
  EXPECT_FALSE(value.GetValue());
}

// A decimal built from a double rounds fractions to 15 significant digits, giving 1.0/3 as
// 0.333333333333333 and 2.0/3 as 0.666666666666667. It drops trailing zeros and never uses
// exponent form, so 1e-5 prints 0.00001, not 1E-005 as a Double would. Large whole values print
// every digit of the double's exact binary value, as the 1e50 row shows.
TEST(SchemaNumberTest, DecimalKeepsTheDigitsADoubleCarries) {
  struct Case {
    double value;
    std::u16string written;
  } cases[] = {
      {0.0, u"0"},
      {1.5, u"1.5"},
      {1.0 / 3, u"0.333333333333333"},
      {2.0 / 3, u"0.666666666666667"},
      {0.1, u"0.1"},
      {123456.789, u"123456.789"},
      {1234567.1234567, u"1234567.1234567"},
      {1e-5, u"0.00001"},
      {-0.1, u"-0.1"},
      {1e17, u"100000000000000000"},
      // Large values are written whole, never cut at a buffer's end.
      {1e50, u"100000000000000007629769841091887003294964970946560"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(CSchemaDecimal(c.value).ToString(), c.written);
  }
}

// The numeric reads of every class: the value, or the error.
struct ReadCase {
  // Points at the number interface of one of the values built in the test, which outlive the
  // table.
  const CSchemaTypeNumber* number;
  // Each optional holds the expected result of that read, or is empty when the read must throw the
  // out-of-range error.
  std::optional<std::int32_t> asLong;
  std::optional<std::int64_t> asInt64;
  std::optional<float> asFloat;
  std::optional<double> asDouble;
};

TEST(SchemaNumberTest, NumericReadsConvertOrReportOutOfRange) {
  const CSchemaLong minusSeven(-7);
  const CSchemaInt64 big(INT64_C(3000000000));
  const CSchemaDouble truncated(-3.9);
  const CSchemaDouble tooBigForLong(3e9);
  const CSchemaDouble tooBigForInt64(1e19);
  const CSchemaDouble tinyForFloat(1e-40);
  const CSchemaDouble vanishesAsFloat(1e-320);  // zero as a float, which passes
  const CSchemaDouble hugeForFloat(1e39);
  const CSchemaDouble aboveDoubleBound(1.75e308);
  const CSchemaDouble notANumber(std::nan(""));
  const CSchemaFloat quarter(2.25f);
  const CSchemaBoolean yes(true);
  const CSchemaDecimal decimal(12.5);
  const ReadCase cases[] = {
      {&minusSeven, -7, -7, -7.0f, -7.0},     {&big, {}, INT64_C(3000000000), 3e9f, 3e9},
      {&truncated, -3, -3, -3.9f, -3.9},      {&tooBigForLong, {}, INT64_C(3000000000), 3e9f, 3e9},
      {&tooBigForInt64, {}, {}, 1e19f, 1e19}, {&tinyForFloat, 0, 0, {}, 1e-40},
      {&vanishesAsFloat, 0, 0, 0.0f, {}},     {&hugeForFloat, {}, {}, {}, 1e39},
      {&aboveDoubleBound, {}, {}, {}, {}},    {&notANumber, {}, {}, {}, {}},
      {&quarter, 2, 2, 2.25f, 2.25},          {&yes, 1, 1, 1.0f, 1.0},
      {&decimal, 12, 12, 12.5f, 12.5},
  };
  for (const ReadCase& c : cases) {
    // dynamic_cast crosses from the number interface to the CSchemaType base to reach the value's
    // text for the failure trace.
    SCOPED_TRACE(ToUtf8(dynamic_cast<const CSchemaType*>(c.number)->ToString()));
    // The read runs once inside ErrorOf. Only when it did not throw and a value is expected does
    // it run a second time to compare the result. Any error must carry the out-of-range text,
    // never a conversion message.
    auto expect = [](auto read, const auto& expected) {
      std::optional<std::u16string> error = ErrorOf(read);
      EXPECT_EQ(error.has_value(), !expected.has_value());
      if (error) {
        EXPECT_EQ(*error, u"Out of range!");
      } else if (expected) {
        EXPECT_EQ(read(), *expected);
      }
    };
    expect([&] { return c.number->ToLong(); }, c.asLong);
    expect([&] { return c.number->ToInt64(); }, c.asInt64);
    expect([&] { return c.number->ToFloat(); }, c.asFloat);
    expect([&] { return c.number->ToDouble(); }, c.asDouble);
  }
}

// NumericKind depends only on the class, so default-built values with no value answer the same as
// valued ones.
TEST(SchemaNumberTest, NumericKindIsTheClassKindWithOrWithoutValue) {
  EXPECT_EQ(CSchemaBoolean().NumericKind(), NumberKind::kBoolean);
  EXPECT_EQ(CSchemaLong().NumericKind(), NumberKind::kLong);
  EXPECT_EQ(CSchemaInt64(INT64_C(1)).NumericKind(), NumberKind::kInt64);
  EXPECT_EQ(CSchemaFloat().NumericKind(), NumberKind::kFloat);
  EXPECT_EQ(CSchemaDouble().NumericKind(), NumberKind::kDouble);
  EXPECT_EQ(CSchemaDecimal(1.0).NumericKind(), NumberKind::kDecimal);
}

// Assign converts the source by its kind. A string is parsed with the target's lexical rules,
// which trim white space. A double is truncated, 7.9 giving 7, and a true boolean gives 1.
TEST(SchemaNumberTest, AssignConvertsFromEveryNumberPart) {
  CSchemaLong number;
  number.Assign(CSchemaString(u" 42 "));
  EXPECT_EQ(number.GetValue(), 42);
  number.Assign(CSchemaDouble(7.9));
  EXPECT_EQ(number.GetValue(), 7);
  number.Assign(CSchemaBoolean(true));
  EXPECT_EQ(number.GetValue(), 1);

  // Assigning a null source replaces the earlier 3: the target becomes null and empty, and it
  // reads back as 0.
  CSchemaDouble fromNull;
  CSchemaString missing;
  missing.SetNull();
  fromNull.SetValue(3);
  fromNull.Assign(missing);
  EXPECT_TRUE(fromNull.IsNull());
  EXPECT_TRUE(fromNull.IsEmpty());
  EXPECT_EQ(fromNull.GetValue(), 0);

  // For a boolean target the text 0 gives a held value of false, not an empty value.
  CSchemaBoolean flag;
  flag.Assign(CSchemaString(u"0"));
  EXPECT_TRUE(flag.HasValue());
  EXPECT_FALSE(flag.GetValue());
}

// A date assigned into a number throws a library error with an empty message. A non-numeric text
// gives not-convertable, and 1e10 gives out of range. After all three attempts the earlier 5 and
// its value flag remain.
TEST(SchemaNumberTest, AssignFailuresLeaveTheValueAsItWas) {
  CSchemaLong number(5);
  EXPECT_EQ(ErrorOf([&] { number.Assign(CSchemaDate(u"2007-03-05")); }), u"");
  EXPECT_EQ(ErrorOf([&] { number.AssignFrom(CSchemaString(u"x")); }), kNotConvertableText);
  EXPECT_EQ(ErrorOf([&] { number.Assign(CSchemaDouble(1e10)); }), kOutOfRangeText);
  EXPECT_EQ(number.GetValue(), 5);
  EXPECT_TRUE(number.HasValue());
}

// Self-assignment must leave both the value and its flag untouched.
TEST(SchemaNumberTest, AssignFromItselfKeepsTheValue) {
  CSchemaInt64 number(INT64_C(9));
  number.Assign(number);
  EXPECT_EQ(number.GetValue(), 9);
  EXPECT_TRUE(number.HasValue());
}

// A failed parse keeps what the conversion produced, flagged as a value, as callers of the C
// library conversions expect; the 64-bit class stores nothing.
TEST(SchemaNumberTest, FailedParseKeepsTheConvertedPrefix) {
  CSchemaLong number;
  EXPECT_EQ(ErrorOf([&] { number.Parse(u"42a"); }), kNotConvertableText);
  EXPECT_TRUE(number.HasValue());
  EXPECT_EQ(number.GetValue(), 42);
  // 99999999999 overflows, so the stored value is clamped to INT32_MAX while the not-convertable
  // error is still thrown.
  EXPECT_EQ(ErrorOf([&] { number.Parse(u"99999999999"); }), kNotConvertableText);
  EXPECT_EQ(number.GetValue(), 2147483647);

  // The 64-bit class also sets the value flag after a failed parse, but keeps 0 rather than the 42
  // prefix.
  CSchemaInt64 wide;
  EXPECT_EQ(ErrorOf([&] { wide.Parse(u"42a"); }), kNotConvertableText);
  EXPECT_TRUE(wide.HasValue());
  EXPECT_EQ(wide.GetValue(), 0);
}

// A number's truth is whether it is nonzero. A stored 0.0 is false yet still a value; only
// SetEmpty clears the flag and makes ToString empty.
TEST(SchemaNumberTest, SetValueAndSetEmpty) {
  CSchemaFloat number;
  number.SetValue(0.5f);
  EXPECT_TRUE(number.ToBool());
  EXPECT_EQ(number.ToString(), u"0.5");
  number.SetValue(0.0f);
  EXPECT_FALSE(number.ToBool());
  EXPECT_TRUE(number.HasValue());
  number.SetEmpty();
  EXPECT_TRUE(number.IsEmpty());
  EXPECT_EQ(number.ToString(), u"");
}

}  // namespace
}  // namespace quelta
