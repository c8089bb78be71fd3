/*
 * Tests the UTF-16 to UTF-8 conversion used for XML output, which keeps every character XML allows
 * and replaces the rest, and the check for qualified names.
 */
#include "xml/xml_text.h"

#include <gtest/gtest.h>

namespace quelta::xml_text {
namespace {

std::string Converted(std::u16string_view text) {
  // Seeded with text so that the empty case shows ToXmlUtf8 replaces the contents of out rather
  // than appending to them.
  std::string out = "left over";
  ToXmlUtf8(text, out);
  return out;
}

TEST(XmlTextTest, KeepsEveryCharacterXmlCanCarry) {
  EXPECT_EQ(Converted(u""), "");
  EXPECT_EQ(Converted(u"a\t\n\r \u0081\u00F1\u20AC\uFFFD\U0001F600"),
            "a\t\n\r \xC2\x81\xC3\xB1\xE2\x82\xAC\xEF\xBF\xBD\xF0\x9F\x98\x80");
}

// Each unit XML cannot carry, a surrogate without its partner included, becomes one replacement
// while its neighbours stay as they are.
TEST(XmlTextTest, ReplacesWhatXmlCannotCarry) {
  const std::string replacement = "\xEF\xBF\xBD";
  struct Case {
    std::u16string text;
    std::string utf8;
  } cases[] = {
      {std::u16string(1, u'\0'), replacement},
      {u"a\x01"
       u"b",
       "a" + replacement + "b"},
      {u"\x1F", replacement},
      {u"\uFFFE\uFFFF", replacement + replacement},
      {std::u16string{char16_t(0xD800), u'x'}, replacement + "x"},
      {std::u16string{u'x', char16_t(0xDC00)}, "x" + replacement},
      {std::u16string{char16_t(0xDBFF)}, replacement},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.utf8));
    EXPECT_EQ(Converted(c.text), c.utf8);
  }
}

TEST(XmlTextTest, TellsQualifiedNames) {
  for (const char* name : {"nif", "t:nif", "_a-1.b", "xmlns:xsi", "\xC3\xB1o"})
    EXPECT_TRUE(IsQualifiedName(name)) << name;
  // Refused: an empty name, a leading digit or hyphen, a blank, a colon at either end or used
  // twice, a '<', and a byte that is not valid UTF-8.
  for (const char* name : {"", "1a", "-a", "a b", "a:", ":a", "a:b:c", "a<b", "\xFF"})
    EXPECT_FALSE(IsQualifiedName(name)) << name;
}

}  // namespace
}  // namespace quelta::xml_text
