// The restrictions of the tavrel value classes.
#include "xml/tavrel_values.h"

#include <gtest/gtest.h>

#include <string>

#include "xml/xml_exception.h"

namespace tavrel {
namespace {

// Gives a value of class Value the text, as the mapping does, and validates it.
template <class Value>
void ValidateText(const std::u16string& text) {
  Value value;
  value.Assign(quelta::CSchemaString(text));
  value.Validate();
}

// Sets the number straight through SetValue, so integer bounds are tested with no text parsing in
// between.
template <class Value>
void ValidateInteger(std::int64_t number) {
  Value value;
  value.SetValue(number);
  value.Validate();
}

// True when validate returns. A CXmlException means the value was refused, and it must also carry
// code 0 and the message "Validation error" or the expectations fail. Any other exception is not
// caught and fails the whole test.
bool Passes(const std::function<void()>& validate) {
  try {
    validate();
    return true;
  } catch (const quelta::CXmlException& error) {
    EXPECT_EQ(error.GetCode(), 0);
    EXPECT_EQ(error.GetMessage(), u"Validation error");
    return false;
  }
}

// count copies of unit, for texts at a length limit and just past it.
std::u16string Repeat(std::size_t count, char16_t unit = u'a') {
  return std::u16string(count, unit);
}

TEST(TavrelValuesTest, TextsAreCheckedAgainstLengthsAndCodes) {
  // Each case keeps a pointer to ValidateText instantiated for its class, so one table and one
  // loop cover classes of different types.
  struct Case {
    const char* name;
    void (*validate)(const std::u16string&);
    std::u16string text;
    bool passes;
  };
#define TEXT_CASE(Class, text, passes) \
  { #Class, &ValidateText < Class>, text, passes }
  // Cases sit in pairs around a limit: Cnom passes at 60 units and fails at 61, and Cnif passes
  // only at exactly 9. The Cac pair shows that length counts UTF-16 units, not characters: five
  // one-unit characters pass, while three characters of two units each fail.
  const Case cases[] = {
      TEXT_CASE(Cnom, Repeat(60), true),
      TEXT_CASE(Cnom, Repeat(61), false),
      TEXT_CASE(Ccd, u"AB", true),
      TEXT_CASE(Ccd, u"ABC", false),
      TEXT_CASE(Cac, u"\u00F1\u00F1\u00F1\u00F1\u00F1", true),
      TEXT_CASE(Cac, u"\U0001F600\U0001F600\U0001F600", false),  // six UTF-16 units
      TEXT_CASE(Cnif, Repeat(9), true),
      TEXT_CASE(Cnif, Repeat(8), false),
      TEXT_CASE(Cnif, Repeat(10), false),
      TEXT_CASE(Ctcons, u"1", true),
      TEXT_CASE(Ctcons, u"12", false),
      TEXT_CASE(Csnp, u"1", true),
      TEXT_CASE(Csnp, u"1234", true),
      TEXT_CASE(Csnp, u"12345", false),
      TEXT_CASE(Clrc, Repeat(20), true),
      TEXT_CASE(Clrc, Repeat(21), false),
      TEXT_CASE(Cplp, Repeat(500), true),
      TEXT_CASE(Canif, u"4", true),
      TEXT_CASE(Canif, u"7", false),
      TEXT_CASE(Canifsi, u"3", true),
      TEXT_CASE(Canifsi, u"4", false),  // a code of the base only
      TEXT_CASE(Canifsi, u"7", false),  // a code of neither
      TEXT_CASE(Canifsf, u"5", true),
      TEXT_CASE(Canifsf, u"3", false),
      TEXT_CASE(Ccdr, u"PR", true),
      TEXT_CASE(Ccdr, u"pr", false),
      TEXT_CASE(Ctale, u"2", true),
      TEXT_CASE(Ctale, u"1", false),
      TEXT_CASE(Ctalt, u"6", true),
      TEXT_CASE(Ctalt, u"2", false),
      TEXT_CASE(Cciur, u"12", true),
      TEXT_CASE(Cciur, u"99", true),
      TEXT_CASE(Cciur, u"13", false),
      TEXT_CASE(Cciur, u"01", false),
      TEXT_CASE(Cteg, u"A", true),
      TEXT_CASE(Cteg, u"X", false),
      TEXT_CASE(Ctegr, u"R", true),
      TEXT_CASE(Ctegr, u"A", false),
      TEXT_CASE(Ctegr, u"RR", false),
      TEXT_CASE(Ctfi, u"WTXS", true),
      TEXT_CASE(Ctfi, u"wtxs", false),
      TEXT_CASE(Ctfir, u"NRGC", true),
      TEXT_CASE(Ctfir, u"CFIE", false),
      TEXT_CASE(Ccn, u"BI", true),
      TEXT_CASE(Ccn, u" BI", false),
      TEXT_CASE(Ceoe, u"RG", true),
      TEXT_CASE(Cimp, u"4", false),
  };
#undef TEXT_CASE
  for (const Case& c : cases) {
    // Each UTF-16 unit is narrowed to a char for the trace, which reads right for the ASCII texts
    // most cases use.
    SCOPED_TRACE(std::string(c.name) + " \"" + std::string(c.text.begin(), c.text.end()) + "\"");
    EXPECT_EQ(Passes([&] { c.validate(c.text); }), c.passes);
  }
}

TEST(TavrelValuesTest, IntegersAreCheckedAgainstTheirBounds) {
  struct Case {
    const char* name;
    void (*validate)(std::int64_t);
    std::int64_t number;
    bool passes;
  };
#define INTEGER_CASE(Class, number, passes) \
  { #Class, &ValidateInteger < Class>, number, passes }
  // Cerc takes 1 to 3 and Circ takes 4 to 5; each pair tries both bounds and the numbers just
  // outside them.
  const Case cases[] = {
      INTEGER_CASE(Cerc, 1, true),      INTEGER_CASE(Cerc, 3, true),
      INTEGER_CASE(Cerc, 0, false),     INTEGER_CASE(Cerc, 4, false),
      INTEGER_CASE(Circ, 4, true),      INTEGER_CASE(Circ, 5, true),
      INTEGER_CASE(Circ, 3, false),     INTEGER_CASE(Circ, 6, false),
      INTEGER_CASE(Csup, kLeast, true), INTEGER_CASE(Ccubi, kGreatest, true),
  };
#undef INTEGER_CASE
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.number));
    EXPECT_EQ(Passes([&] { c.validate(c.number); }), c.passes);
  }
}

TEST(TavrelValuesTest, ValuesWithoutAValuePassEveryCheck) {
// Expands to one Validate call on a default-constructed value for each class the two list macros
// name. A throw there is uncaught and fails the test, so a value never given a value must pass
// every restriction.
#define VALIDATE_DEFAULT(Class, ...) Class().Validate();
  TAVREL_STRING_VALUES(VALIDATE_DEFAULT)
  TAVREL_INTEGER_VALUES(VALIDATE_DEFAULT)
#undef VALIDATE_DEFAULT
  EXPECT_TRUE(Passes([] { ValidateText<Cnif>(u""); }));
  // Twelve units is more than the nine Cnif accepts, so passing after SetNull shows that a null
  // value skips the checks, like the empty text before it.
  Cnif null(u"123456789012");
  null.SetNull();
  EXPECT_TRUE(Passes([&] { null.Validate(); }));
}

}  // namespace
}  // namespace tavrel
