/*
 * Tests DecodeText, which turns bytes into UTF-16 text under a code page and byte order, and the
 * report it throws as a CTextException when a code page cannot be used. A byte order mark at the
 * start overrides the requested code page; when the mark picks an encoding other than the one
 * asked for, a warning line goes to std::cerr, which CapturedErrors redirects into a string so
 * each case can compare it. Results are compared as UTF-8 so that gtest failures print readably.
 * The report tests check the listing line by line against GetCodePageRegistry.
 */
#include "text/code_pages.h"

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>

#include "schema/utf.h"
#include "text/text_exception.h"

namespace quelta::text {
namespace {

// Captures what is written to std::cerr while it lives.
class CapturedErrors {
 public:
  // captured_ is declared before previous_, so it is built first and its buffer exists when
  // previous_'s initializer swaps it into cerr and keeps the old buffer.
  CapturedErrors() : previous_(std::cerr.rdbuf(captured_.rdbuf())) {}
  // The destructor body runs before captured_ is destroyed, so cerr is given its old buffer back
  // before the captured one disappears.
  ~CapturedErrors() { std::cerr.rdbuf(previous_); }
  std::string Text() const { return captured_.str(); }

 private:
  std::ostringstream captured_;
  std::streambuf* previous_;
};

std::string Utf8(const std::u16string& text) {
  return ToUtf8(text);
}

// Starts at byte 1 because a NUL ends the text, so the 255 bytes give 255 characters and text[b -
// 1] is the character for byte b.
TEST(Windows1252Test, EveryByteIsOneCharacter) {
  std::string bytes;
  for (int byte = 1; byte < 256; ++byte)
    bytes += static_cast<char>(byte);
  std::u16string text = DecodeText(bytes, kCodePageWindows1252, 1);
  ASSERT_EQ(text.size(), 255u);
  EXPECT_EQ(text[0x41 - 1], u'A');
  EXPECT_EQ(text[0x80 - 1], u'\u20AC');
  EXPECT_EQ(text[0x8A - 1], u'\u0160');
  EXPECT_EQ(text[0x9F - 1], u'\u0178');
  EXPECT_EQ(text[0xD1 - 1], u'\u00D1');
  EXPECT_EQ(text[0xF1 - 1], u'\u00F1');
  // The five bytes that 1252 leaves undefined come out as the code unit of the same value, not as
  // U+FFFD.
  for (int undefined : {0x81, 0x8D, 0x8F, 0x90, 0x9D})
    EXPECT_EQ(text[undefined - 1], static_cast<char16_t>(undefined)) << undefined;
}

// The bytes, code page and byte order handed to DecodeText, the text expected back, and the exact
// stderr output expected, empty when no warning is due.
struct DecodeCase {
  const char* what;
  std::string bytes;
  std::int32_t codePage;
  std::int32_t byteOrder;
  std::u16string text;
  std::string warning;
};

// A mark that agrees with the requested code page warns nothing; under 1252 the same mark warns
// and names the encoding it chose. The s literals keep embedded NULs that a plain char pointer
// would cut off.
TEST(DecodeTest, MarksAndCodePagesDecideTheText) {
  const std::string utf8 = "Warning: input encoding set to UTF-8\n";
  const std::string utf16le = "Warning: input encoding set to UTF-16LE\n";
  const std::string utf16be = "Warning: input encoding set to UTF-16BE\n";
  using namespace std::string_literals;
  // Each bad UTF-8 byte becomes one U+FFFD, so \xFF and the cut-short \xC3 give two; an odd
  // trailing byte in UTF-16 or UTF-32 is dropped as an incomplete unit; a UTF-32 value above the
  // Unicode range becomes U+FFFD and the next unit still decodes.
  const DecodeCase cases[] = {
      {"UTF-8 mark under 1252",
       "\xEF\xBB\xBF"
       "a\xC3\xB1",
       1252, 1, u"a\u00F1", utf8},
      {"UTF-8 mark under 65001",
       "\xEF\xBB\xBF"
       "a\xC3\xB1",
       65001, 1, u"a\u00F1", ""},
      {"only a UTF-8 mark", "\xEF\xBB\xBF", 65001, 1, u"", ""},
      {"invalid UTF-8 after the mark",
       "\xEF\xBB\xBF"
       "a\xFF\xC3",
       1252, 1, u"a\uFFFD\uFFFD", utf8},
      {"UTF-8 without mark", "a\xC3\xB1", 65001, 1, u"a\u00F1", ""},
      {"UTF-16LE mark under 1200",
       "\xFF\xFE"
       "a\0\xF1\0"s,
       1200, 1, u"a\u00F1", ""},
      {"UTF-16LE mark under 1252",
       "\xFF\xFE"
       "a\0\xF1\0"s,
       1252, 1, u"a\u00F1", utf16le},
      {"UTF-16BE mark under 1201", "\xFE\xFF\0a"s, 1201, 1, u"a", ""},
      {"UTF-16BE mark under 1252", "\xFE\xFF\0a"s, 1252, 1, u"a", utf16be},
      {"UTF-16LE without mark", "a\0b\0"s, 1200, 1, u"ab", ""},
      {"UTF-16BE without mark", "\0a\0b"s, 1201, 1, u"ab", ""},
      {"odd byte count",
       "\xFF\xFE"
       "a\0b"s,
       1200, 1, u"a", ""},
      {"UTF-32LE with mark",
       "\xFF\xFE\0\0"
       "a\0\0\0"s,
       12000, 1, u"a", ""},
      {"UTF-32BE with mark",
       "\0\0\xFE\xFF"
       "\0\0\0a"s,
       12000, 2, u"a", ""},
      {"UTF-32 beyond the BMP", "\x00\xF6\x01\x00"s, 12000, 1, u"\U0001F600", ""},
      {"UTF-32 out of range",
       "\x00\x00\x11\x00"
       "b\0\0\0"
       "c"s,
       12000, 1, u"\uFFFDb", ""},
      {"NUL ends the text", "ab\0cd"s, 1252, 1, u"ab", ""},
      {"NUL in UTF-16",
       "\xFF\xFE"
       "a\0\0\0b\0"s,
       1200, 1, u"a", ""},
      {"system: ISO 8859-15", "\xA4", 28605, 1, u"\u20AC", ""},
      {"system: OEM Russian", "\x80\xE0", 866, 1, u"\u0410\u0440", ""},
  };
  // A fresh capture per case, so each case sees only its own warning.
  for (const DecodeCase& c : cases) {
    CapturedErrors errors;
    EXPECT_EQ(Utf8(DecodeText(c.bytes, c.codePage, c.byteOrder)), Utf8(c.text)) << c.what;
    EXPECT_EQ(errors.Text(), c.warning) << c.what;
  }
}

// A byte that forms no character in a code page the system decodes becomes one replacement
// character of that system (U+FFFD from iconv; the code page's default character, the
// katakana middle dot, from Windows), and the text around it stays.
TEST(DecodeTest, BytesThatFormNoCharacterAreReplacedByTheSystem) {
  std::u16string text = DecodeText("a\x81", 932, 1);
  ASSERT_EQ(text.size(), 2u);
  EXPECT_EQ(text[0], u'a');
  EXPECT_TRUE(text[1] == u'\uFFFD' || text[1] == u'\u30FB') << static_cast<int>(text[1]);
}

// Returns the message DecodeText throws for codePage, or "(no report)" when it decodes without
// throwing, so a missing throw shows as a mismatched string.
std::u16string ReportFor(std::int32_t codePage) {
  try {
    DecodeText("abc", codePage, 1);
  } catch (const CTextException& error) {
    return error.GetMessage();
  }
  return u"(no report)";
}

// After the fixed first line comes one line per registry entry; stoi reads each line's leading
// number. Installed entries print their registry name, which itself starts with the number, as the
// 1252 and 65001 lines show; others print the bare number.
TEST(CodePageReportTest, UnknownCodePageListsEverySupportedOne) {
  std::string report = Utf8(ReportFor(99999));
  const std::string first =
      "The specified codepage is not available on this system. Information about the "
      "available codepages:\n";
  ASSERT_EQ(report.substr(0, first.size()), first);
  std::istringstream lines(report.substr(first.size()));
  std::string line;
  std::size_t listed = 0;
  int previous = 0;
  while (std::getline(lines, line)) {
    ++listed;
    int number = std::stoi(line);
    EXPECT_LT(previous, number) << "ascending order";
    previous = number;
    // at throws for a listed number absent from the registry, failing the test.
    const auto& entry = GetCodePageRegistry().at(number);
    std::string expected = entry.installed
                               ? Utf8(entry.name) + " is available and installed"
                               : std::to_string(number) + " is available, but not installed";
    EXPECT_EQ(line, expected);
  }
  // Equal counts plus strictly ascending, hence distinct, numbers mean each registry entry is
  // listed exactly once.
  EXPECT_EQ(listed, GetCodePageRegistry().size());
  EXPECT_EQ(report.back(), '\n');
  EXPECT_NE(report.find("\n1252 (Western European, Windows) is available and installed\n"),
            std::string::npos);
  EXPECT_NE(report.find("\n65001 (Unicode, UTF-8) is available and installed\n"),
            std::string::npos);
}

// Any entry not installed on this machine must be unavailable, have an empty name, and draw the
// same full report as an unknown number.
TEST(CodePageReportTest, SupportedButNotInstalledIsReportedToo) {
  const auto& registry = GetCodePageRegistry();
  auto missing = std::find_if(registry.begin(), registry.end(),
                              [](const auto& item) { return !item.second.installed; });
  if (missing == registry.end())
    GTEST_SKIP() << "every supported code page is installed here";
  EXPECT_FALSE(IsCodePageAvailable(missing->first));
  EXPECT_EQ(missing->second.name, u"");
  EXPECT_EQ(ReportFor(missing->first), ReportFor(99999));
}

// The UTF-8 mark wins over a code page that would otherwise throw the report: the text decodes and
// only the warning appears.
TEST(CodePageReportTest, MarksWinOverAnUnavailableCodePage) {
  CapturedErrors errors;
  EXPECT_EQ(DecodeText("\xEF\xBB\xBFok", 99999, 1), u"ok");
  EXPECT_EQ(errors.Text(), "Warning: input encoding set to UTF-8\n");
}

}  // namespace
}  // namespace quelta::text
