/*
 * Tests the free value functions over the schema classes. Equal and NotEqual are checked across
 * pairings of classes and null or empty flags, LogicalAnd and LogicalOr for their short-circuit,
 * and Concat, StringLength, NormalizeSpace and Substring on texts. Three local classes fill gaps:
 * HexBinary is a small binary value, FailingNumber has numeric reads that throw a standard
 * exception, and CountingString counts its ToBool calls. Each function returns a schema value, so
 * the tests check both the result and its value flag, and ErrorOf catches the library errors the
 * functions let through.
 */
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "schema/schema.h"
#include "schema/utf.h"
#include "tests/schema/schema_test_support.h"

namespace quelta {
namespace {

using schema_tests::ErrorOf;

// A binary value written in hexadecimal, the smallest concrete binary class.
class HexBinary : public CSchemaBinaryBase {
 public:
  // Stores the bytes through the base's SetValue; there is no text to parse, since ReadLexical
  // does nothing.
  explicit HexBinary(Bytes bytes) { SetValue(std::move(bytes)); }
  // Each byte becomes two uppercase digits, high nibble first, so 0xAB writes AB; no bytes gives
  // an empty text.
  std::u16string ToString() const override {
    static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
    std::u16string text;
    for (std::uint8_t byte : GetValue()) {
      text += kDigits[byte >> 4];
      text += kDigits[byte & 15];
    }
    return text;
  }

 protected:
  // Does nothing; these tests never parse text into a HexBinary.
  void ReadLexical(const std::u16string&) override {}
};

// A number whose reads fail with a standard exception.
class FailingNumber : public CSchemaTypeNumber, public CSchemaType {
 public:
  // MarkValue(true) sets the value flag, so the comparisons treat the object as holding a value
  // rather than as empty.
  explicit FailingNumber(std::u16string text) : text_(std::move(text)) { MarkValue(true); }
  std::u16string ToString() const override { return text_; }
  // Every numeric read throws std::runtime_error rather than the library exception, which drives
  // Equal to fall back to comparing texts.
  std::int32_t ToLong() const override { throw std::runtime_error("read"); }
  std::int64_t ToInt64() const override { throw std::runtime_error("read"); }
  float ToFloat() const override { throw std::runtime_error("read"); }
  double ToDouble() const override { throw std::runtime_error("read"); }
  NumberKind NumericKind() const override { return NumberKind::kDouble; }

 protected:
  // Exposes the object's own number interface, so the comparison reaches the throwing reads.
  const CSchemaTypeNumber* NumberPart() const override { return this; }
  void ReadLexical(const std::u16string&) override {}
  // Reports success without changing anything; no test assigns into this class.
  bool TakeValueOf(const CSchemaType&) override { return true; }

 private:
  std::u16string text_;
};

// A string that counts how often its truth is asked.
class CountingString : public CSchemaString {
 public:
  using CSchemaString::CSchemaString;
  // asked is mutable so the const ToBool can count its calls; the answer itself is
  // CSchemaString's.
  bool ToBool() const override {
    ++asked;
    return CSchemaString::ToBool();
  }
  mutable int asked = 0;
};

// SetNull drops the text x, so the returned value is null and empty.
std::unique_ptr<CSchemaType> Null() {
  auto value = std::make_unique<CSchemaString>(u"x");
  value->SetNull();
  return value;
}

// Returns the new value as a CSchemaType owner so the tables can mix classes; the arguments are
// passed to the constructor.
template <class Value, class... Arguments>
std::unique_ptr<CSchemaType> Make(Arguments... arguments) {
  return std::make_unique<Value>(arguments...);
}

// One comparison with both operands owned and the result Equal must give; NotEqual must give the
// opposite.
struct EqualCase {
  const char* label;
  std::unique_ptr<CSchemaType> a;
  std::unique_ptr<CSchemaType> b;
  bool equal;
};

// Traced rules: two strings compare exactly, and any two empty or null values are equal, but null
// differs from zero. Numbers of different classes compare by value, booleans as 1 and 0, except
// that float 0.1 differs from double 0.1. A string against another class matches that value's
// printed text. So text 1 equals long 1, but 1.0 differs from double 1, 1 differs from true, and
// 2007-3-5 differs from a date printed as 2007-03-05.
TEST(ValueFunctionsTest, EqualAcrossClassesAndFlags) {
  // Dates compare across zones when both carry one, but a zoned date differs from an unzoned one.
  // A date equals a date-time on that day only when the time has no fraction. Year 2007 equals
  // 2007-12-31. Durations compare by total length and sign: P1D equals PT24H, P1Y equals P372D,
  // and P1M differs from P30D. The time 01:00:00 equals PT1H.
  EqualCase cases[] = {
      {"same text", Make<CSchemaString>(u"abc"), Make<CSchemaString>(u"abc"), true},
      {"texts differ in case", Make<CSchemaString>(u"abc"), Make<CSchemaString>(u"ABC"), false},
      {"texts 01 and 1", Make<CSchemaString>(u"01"), Make<CSchemaString>(u"1"), false},
      {"blank filler", Make<CSchemaString>(u"   "), Make<CSchemaString>(u"   "), true},
      {"two empty values", Make<CSchemaLong>(), Make<CSchemaDate>(), true},
      {"empty and null", Make<CSchemaString>(), Null(), true},
      {"empty text and empty number", Make<CSchemaString>(u""), Make<CSchemaDouble>(), true},
      {"empty and a value", Make<CSchemaString>(), Make<CSchemaString>(u"a"), false},
      {"null and zero", Null(), Make<CSchemaLong>(0), false},
      {"long 1 and double 1.0", Make<CSchemaLong>(1), Make<CSchemaDouble>(1.0), true},
      {"int64 and long", Make<CSchemaInt64>(INT64_C(5)), Make<CSchemaLong>(5), true},
      {"decimal and double", Make<CSchemaDecimal>(2.5), Make<CSchemaDouble>(2.5), true},
      {"float 0.1 and double 0.1", Make<CSchemaFloat>(0.1f), Make<CSchemaDouble>(0.1), false},
      {"true and long 1", Make<CSchemaBoolean>(true), Make<CSchemaLong>(1), true},
      {"false and long 0", Make<CSchemaBoolean>(false), Make<CSchemaLong>(0), true},
      {"text 1 and long 1", Make<CSchemaString>(u"1"), Make<CSchemaLong>(1), true},
      {"text 1.0 and double 1", Make<CSchemaString>(u"1.0"), Make<CSchemaDouble>(1.0), false},
      {"text true and boolean", Make<CSchemaString>(u"true"), Make<CSchemaBoolean>(true), true},
      {"text 1 and boolean", Make<CSchemaString>(u"1"), Make<CSchemaBoolean>(true), false},
      {"date text and date", Make<CSchemaString>(u"2007-03-05"), Make<CSchemaDate>(u"2007-03-05"),
       true},
      {"short date text and date", Make<CSchemaDate>(u"2007-3-5"), Make<CSchemaString>(u"2007-3-5"),
       false},
      {"same dates", Make<CSchemaDate>(u"2007-3-5"), Make<CSchemaDate>(u"2007-03-05"), true},
      {"date with and without zone", Make<CSchemaDate>(u"2007-03-05"),
       Make<CSchemaDate>(u"2007-03-05Z"), false},
      {"dates in different zones", Make<CSchemaDate>(u"2007-03-05Z"),
       Make<CSchemaDate>(u"2007-03-05+01:00"), true},
      {"date and its date-time", Make<CSchemaDate>(u"2007-03-05"),
       Make<CSchemaDateTime>(u"2007-03-05T10:00:00"), true},
      {"date-time and a date", Make<CSchemaDateTime>(u"2007-03-05T10:00:00.5"),
       Make<CSchemaDate>(u"2007-03-05"), false},
      {"year and date", Make<CSchemaYear>(u"2007"), Make<CSchemaDate>(u"2007-12-31"), true},
      {"times in two zones", Make<CSchemaTime>(u"10:00:00Z"), Make<CSchemaTime>(u"11:00:00+01:00"),
       true},
      {"time with and without zone", Make<CSchemaTime>(u"10:00:00"),
       Make<CSchemaTime>(u"10:00:00Z"), false},
      {"day and 24 hours", Make<CSchemaDuration>(u"P1D"), Make<CSchemaDuration>(u"PT24H"), true},
      {"year of 372 days", Make<CSchemaDuration>(u"P1Y"), Make<CSchemaDuration>(u"P372D"), true},
      {"month of 31 days", Make<CSchemaDuration>(u"P1M"), Make<CSchemaDuration>(u"P30D"), false},
      {"negative and positive", Make<CSchemaDuration>(u"-P1D"), Make<CSchemaDuration>(u"P1D"),
       false},
      {"two negatives", Make<CSchemaDuration>(u"-P1D"), Make<CSchemaDuration>(u"-PT24H"), true},
      {"time and its duration", Make<CSchemaTime>(u"01:00:00"), Make<CSchemaDuration>(u"PT1H"),
       true},
      {"date and number", Make<CSchemaDate>(u"2007-03-05"), Make<CSchemaLong>(5), false},
      {"same bytes", Make<HexBinary>(HexBinary::Bytes{1, 2}),
       Make<HexBinary>(HexBinary::Bytes{1, 2}), true},
      {"other bytes", Make<HexBinary>(HexBinary::Bytes{1, 2}),
       Make<HexBinary>(HexBinary::Bytes{1, 3}), false},
      {"bytes and their text", Make<HexBinary>(HexBinary::Bytes{0xAB}), Make<CSchemaString>(u"AB"),
       true},
      // A standard failure inside the number comparison falls through to the texts.
      {"failing read, same text", Make<FailingNumber>(u"7"), Make<CSchemaLong>(7), true},
      {"failing read, other text", Make<FailingNumber>(u"7.0"), Make<CSchemaLong>(7), false},
  };
  // Equal must give a held boolean even for empty or null operands, and NotEqual its negation.
  for (const EqualCase& c : cases) {
    SCOPED_TRACE(c.label);
    CSchemaBoolean equal = Equal(*c.a, *c.b);
    EXPECT_TRUE(equal.HasValue());
    EXPECT_EQ(equal.GetValue(), c.equal);
    EXPECT_EQ(NotEqual(*c.a, *c.b).GetValue(), !c.equal);
  }
}

// Library exceptions are not swallowed. The 1e-320 double fails its range check during the
// comparison, and a year against a time is incompatible. A time against P1D is not convertable,
// although 01:00:00 against PT1H compared equal above.
TEST(ValueFunctionsTest, EqualLetsTheLibraryErrorsThrough) {
  EXPECT_EQ(ErrorOf([] { Equal(CSchemaDouble(1e-320), CSchemaLong(0)); }), u"Out of range!");
  EXPECT_EQ(ErrorOf([] { Equal(CSchemaYear(u"2007"), CSchemaTime(u"10:00:00")); }),
            u"Types incompatible!");
  EXPECT_EQ(ErrorOf([] { Equal(CSchemaTime(u"10:00:00"), CSchemaDuration(u"P1D")); }),
            u"Values are not convertable");
}

// Default-built values of all sixteen classes are empty but not null. Each prints nothing, is
// false, reads as zero through any number interface, and equals every other default value, itself
// included.
TEST(ValueFunctionsTest, DefaultValuesOfEveryClassAreNeutral) {
  std::unique_ptr<CSchemaType> values[] = {
      Make<CSchemaString>(),   Make<CSchemaBoolean>(),   Make<CSchemaLong>(),
      Make<CSchemaInt64>(),    Make<CSchemaFloat>(),     Make<CSchemaDouble>(),
      Make<CSchemaDecimal>(),  Make<CSchemaDuration>(),  Make<CSchemaTime>(),
      Make<CSchemaDay>(),      Make<CSchemaMonth>(),     Make<CSchemaMonthDay>(),
      Make<CSchemaYear>(),     Make<CSchemaYearMonth>(), Make<CSchemaDate>(),
      Make<CSchemaDateTime>(),
  };
  for (const auto& value : values) {
    SCOPED_TRACE(typeid(*value).name());
    EXPECT_TRUE(value->IsEmpty());
    EXPECT_FALSE(value->IsNull());
    EXPECT_EQ(value->ToString(), u"");
    EXPECT_FALSE(value->ToBool());
    // The zero reads run only for classes whose GetNumberInterface returns a non-null pointer.
    if (const CSchemaTypeNumber* number = value->GetNumberInterface()) {
      EXPECT_EQ(number->ToLong(), 0);
      EXPECT_EQ(number->ToInt64(), 0);
      EXPECT_EQ(number->ToFloat(), 0.0f);
      EXPECT_EQ(number->ToDouble(), 0.0);
    }
    for (const auto& other : values)
      EXPECT_TRUE(Equal(*value, *other).GetValue());
  }
}

// Each case lists the And and Or results and how often b's ToBool ran; a's own calls are not
// counted. And asks b only when a is true, and Or only when a is false. The last case shows the
// text false is false, and an empty b then makes Or false.
TEST(ValueFunctionsTest, LogicalOperatorsAskTheSecondOperandOnlyWhenNeeded) {
  struct Case {
    const char16_t* a;
    const char16_t* b;
    bool andResult;
    int andAsked;
    bool orResult;
    int orAsked;
  } cases[] = {
      {u"1", u"1", true, 1, true, 0},
      {u"1", u"0", false, 1, true, 0},
      {u"0", u"1", false, 0, true, 1},
      {u"false", u"", false, 0, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.a) + "," + ToUtf8(c.b));
    CountingString a(c.a);
    CountingString b(c.b);
    CSchemaBoolean both = LogicalAnd(a, b);
    EXPECT_TRUE(both.HasValue());
    EXPECT_EQ(both.GetValue(), c.andResult);
    EXPECT_EQ(b.asked, c.andAsked);
    // Reset so the Or count excludes the And call.
    b.asked = 0;
    EXPECT_EQ(LogicalOr(a, b).GetValue(), c.orResult);
    EXPECT_EQ(b.asked, c.orAsked);
  }
}

// Concat joins the operands' printed texts, so numbers and booleans take their ToString form and a
// null operand adds nothing. Joining two empty values gives an empty value.
TEST(ValueFunctionsTest, ConcatJoinsTheTexts) {
  EXPECT_EQ(Concat(CSchemaString(u"ab"), CSchemaString(u"cd")).GetValue(), u"abcd");
  EXPECT_EQ(Concat(CSchemaLong(5), CSchemaString(u"x")).GetValue(), u"5x");
  EXPECT_EQ(Concat(CSchemaDouble(1.5), CSchemaBoolean(true)).GetValue(), u"1.5true");
  EXPECT_EQ(Concat(*Null(), CSchemaString(u"a")).GetValue(), u"a");
  CSchemaString nothing = Concat(CSchemaString(), CSchemaLong());
  EXPECT_TRUE(nothing.IsEmpty());
  // The date rule of the mapping: year, "-", month, "-", day, then parsed as a date.
  CSchemaString text = Concat(
      Concat(Concat(Concat(CSchemaString(u"2007"), CSchemaString(u"-")), CSchemaString(u"03")),
             CSchemaString(u"-")),
      CSchemaString(u"05"));
  // Parsing the joined text as a date and printing it back returns the same text, so the joins
  // produced a valid date form.
  EXPECT_EQ(CSchemaDate(std::u16string(text.GetValue())).ToString(), u"2007-03-05");
}

// Length is counted in UTF-16 code units, so the one emoji counts as 2. A number is measured by
// its printed text, -12 giving 3, and an empty value gives a held 0.
TEST(ValueFunctionsTest, StringLengthCountsCodeUnits) {
  struct Case {
    std::unique_ptr<CSchemaType> value;
    std::int32_t length;
  } cases[] = {
      {Make<CSchemaString>(u"abc"), 3},
      {Make<CSchemaString>(u"\U0001F600"), 2},
      {Make<CSchemaString>(), 0},
      {Make<CSchemaLong>(-12), 3},
      {Make<CSchemaString>(u"{QOR_TV_05/03/2007}"), 19},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.value->ToString()));
    CSchemaLong length = StringLength(*c.value);
    EXPECT_TRUE(length.HasValue());
    EXPECT_EQ(length.GetValue(), c.length);
  }
}

// Leading and trailing white space is dropped, and each inner run of space, tab, CR or LF becomes
// one space. The no-break space and vertical tab are not XML white space and stay. The result is
// empty exactly when its text is.
TEST(ValueFunctionsTest, NormalizeSpaceCollapsesWhiteSpace) {
  struct Case {
    const char16_t* text;
    const char16_t* normalized;
  } cases[] = {
      {u"  a \tb  ", u"a b"}, {u" \t\r\n ", u""},         {u"", u""},
      {u"a", u"a"},           {u"a  b", u"a b"},          {u"\na\n", u"a"},
      {u"a b c ", u"a b c"},  {u"a\u00A0b", u"a\u00A0b"},  // no-break space is no XML white space
      {u"a\vb", u"a\vb"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToUtf8(c.text));
    CSchemaString normalized = NormalizeSpace(CSchemaString(c.text));
    EXPECT_EQ(normalized.GetValue(), c.normalized);
    EXPECT_EQ(normalized.IsEmpty(), normalized.GetValue().empty());
  }
}

// Positions are 1-based on abcdef. A start s with a positive length n covers positions s to s+n-1,
// clipped to the text, so 0,3 gives ab, -1,3 gives a and -2,3 nothing. From start 2, a length of 0
// or -1 returns the rest and -2 returns nothing, while 0,0 returns nothing. Both INT32 extreme
// pairs give empty results.
TEST(ValueFunctionsTest, SubstringTakesOneBasedRanges) {
  struct Case {
    std::int32_t start;
    std::int32_t length;
    const char16_t* result;
  } cases[] = {
      {2, 3, u"bcd"},
      {2, 0, u"bcdef"},
      {2, -1, u"bcdef"},
      {2, -2, u""},
      {7, 1, u""},
      {6, 1, u"f"},
      {6, 5, u"f"},
      {1, 20, u"abcdef"},
      {1, 6, u"abcdef"},
      {0, 3, u"ab"},
      {-1, 3, u"a"},
      {-2, 3, u""},
      {0, 0, u""},
      {-5, 100, u"abcdef"},
      {INT32_MIN, INT32_MAX, u""},
      {INT32_MAX, INT32_MAX, u""},
  };
  const CSchemaString text(u"abcdef");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.start) + "," + std::to_string(c.length));
    CSchemaString part = Substring(text, CSchemaLong(c.start), CSchemaLong(c.length));
    EXPECT_EQ(part.GetValue(), c.result);
    EXPECT_EQ(part.IsEmpty(), part.GetValue().empty());
  }
}

// Start and length are read through any number interface, a text included. An empty length takes
// the rest, so start 4 gives 1234. The source is read as its text, so 12345 from 2 for 2 gives 23.
// A date position is incompatible, and a non-numeric text is not convertable.
TEST(ValueFunctionsTest, SubstringReadsItsPositionsFromAnyNumber) {
  const CSchemaString text(u"0001234");
  EXPECT_EQ(Substring(text, CSchemaDouble(1.0), CSchemaString(u"3")).GetValue(), u"000");
  EXPECT_EQ(Substring(text, CSchemaString(u"4"), CSchemaLong()).GetValue(), u"1234");
  EXPECT_EQ(Substring(CSchemaLong(12345), CSchemaLong(2), CSchemaLong(2)).GetValue(), u"23");
  EXPECT_EQ(Substring(CSchemaString(), CSchemaLong(1), CSchemaLong(1)).GetValue(), u"");
  EXPECT_EQ(ErrorOf([&] { Substring(text, CSchemaDate(u"2007-03-05"), CSchemaLong(1)); }),
            u"Types incompatible!");
  EXPECT_EQ(ErrorOf([&] { Substring(text, CSchemaString(u"x"), CSchemaLong(1)); }),
            u"Values are not convertable");
}

}  // namespace
}  // namespace quelta
