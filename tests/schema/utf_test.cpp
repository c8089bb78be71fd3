#include "schema/utf.h"

#include <gtest/gtest.h>

namespace quelta {
namespace {

TEST(UtfTest, RoundTripsEveryPlane) {
  const std::u16string text = u"a\u00F1\u20AC\U0001F600z";
  EXPECT_EQ(ToUtf8(text), "a\xC3\xB1\xE2\x82\xAC\xF0\x9F\x98\x80z");
  EXPECT_EQ(FromUtf8(ToUtf8(text)), text);
}

TEST(UtfTest, UnpairedSurrogatesBecomeReplacementCharacters) {
  EXPECT_EQ(ToUtf8(std::u16string{u'a', char16_t(0xD800), u'b', char16_t(0xDC00)}),
            "a\xEF\xBF\xBD"
            "b\xEF\xBF\xBD");
}

TEST(UtfTest, InvalidUtf8BecomesReplacementCharacters) {
  struct Case {
    const char* bytes;
    std::u16string text;
  } cases[] = {
      {"\xFF", u"\uFFFD"},            // never a lead byte
      {"\xC0\xAF", u"\uFFFD\uFFFD"},  // overlong form of '/'
      {"\xE2\x82", u"\uFFFD"},        // cut short at the end
      {"\xE2\x82"
       "a",
       u"\uFFFDa"},                     // cut short by an ASCII byte
      {"\xED\xA0\x80", u"\uFFFD"},      // an encoded surrogate
      {"\xF4\x90\x80\x80", u"\uFFFD"},  // beyond U+10FFFF
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(FromUtf8(c.bytes), c.text);
  }
}

}  // namespace
}  // namespace quelta
