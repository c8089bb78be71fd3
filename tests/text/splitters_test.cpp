/*
 * Tests the text splitters one cut at a time: SplitOnce gives a splitter the whole text as the
 * remaining range and returns the piece it cut and what is left, so each table row states both.
 * CSplitLines counts lines from the front for positive counts and from the back for negative ones,
 * optionally stripping the line end; CSplitAtDelimiter cuts at a delimiter found from the front
 * or, with true, from the end. PrintTo lets gtest show a failing Cut with visible line ends.
 */
#include "text/flex_splitters.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/text/show_text.h"

namespace quelta::text::flex {
namespace {

struct Cut {
  std::u16string piece;
  std::u16string rest;
  bool operator==(const Cut&) const = default;
};

// gtest finds PrintTo through argument-dependent lookup and uses it in failure messages.
void PrintTo(const Cut& cut, std::ostream* out) {
  *out << "{\"" << text_testing::ShowLineEnds(cut.piece) << "\", \""
       << text_testing::ShowLineEnds(cut.rest) << "\"}";
}

Cut SplitOnce(const CTextSplitter& splitter, const std::u16string& text) {
  // Split narrows remaining and fills piece, both pointing into text, so the views are copied into
  // strings before text goes away.
  CTextRange remaining{text.data(), text.data() + text.size(), nullptr};
  CTextRange piece;
  splitter.Split(remaining, piece);
  return {std::u16string(piece.View()), std::u16string(remaining.View())};
}

struct SplitCase {
  const char* what;
  const CTextSplitter& splitter;
  std::u16string text;
  Cut expected;
};

// Negative counts cut from the back: the piece is everything before the last lines and the rest is
// those lines, so a single line stays in the rest with an empty piece.
const CSplitLines kFrontLine(1, false);
const CSplitLines kFrontLineStripped(1, true);
const CSplitLines kFrontTwoLines(2, false);
const CSplitLines kNoLine(0, false);
const CSplitLines kBackLine(-1, false);
const CSplitLines kBackLineStripped(-1, true);
const CSplitLines kBackTwoLines(-2, false);
const CSplitAtDelimiter kAt47(u"@47#", false);
const CSplitAtDelimiter kAt49(u"\r\n@49#", false);
const CSplitAtDelimiter kEmptyDelimiter(u"", false);
const CSplitAtDelimiter kAtLastAt(u"@", true);

// Stripping removes only the first line end, so in "a\n\rb" the CR starts the rest. A delimiter
// must match exactly, CR included. When it is missing, the front search takes all as the piece and
// the end search leaves all in the rest.
TEST(SplitterTest, CutsAsTheTableSays) {
  const SplitCase cases[] = {
      {"CR LF ends a line", kFrontLine, u"ab\r\ncd", {u"ab\r\n", u"cd"}},
      {"stripping drops CR LF", kFrontLineStripped, u"ab\r\ncd", {u"ab", u"cd"}},
      {"lone CR ends a line", kFrontLine, u"ab\rcd", {u"ab\r", u"cd"}},
      {"lone LF ends a line", kFrontLine, u"ab\ncd", {u"ab\n", u"cd"}},
      {"LF CR is two line ends", kFrontLineStripped, u"a\n\rb", {u"a", u"\rb"}},
      {"CR at the end of the range", kFrontLine, u"a\r", {u"a\r", u""}},
      {"no line end takes it all", kFrontLine, u"abc", {u"abc", u""}},
      {"empty range", kFrontLine, u"", {u"", u""}},
      {"empty line stripped", kFrontLineStripped, u"\r\nx", {u"", u"x"}},
      {"two lines", kFrontTwoLines, u"a\r\nb\nc", {u"a\r\nb\n", u"c"}},
      {"zero lines", kNoLine, u"a\nb", {u"", u"a\nb"}},
      {"back: last of three lines", kBackLine, u"A\r\nB\r\nC\r\n", {u"A\r\nB\r\n", u"C\r\n"}},
      {"back: a single line stays", kBackLine, u"A\r\n", {u"", u"A\r\n"}},
      {"back: line without end", kBackLine, u"A\r\nB", {u"A\r\n", u"B"}},
      {"back: one line without end", kBackLine, u"A", {u"", u"A"}},
      {"back: lone CRs", kBackLine, u"A\rB\r", {u"A\r", u"B\r"}},
      {"back: trailing empty line", kBackLine, u"A\r\nB\r\n\r\n", {u"A\r\nB\r\n", u"\r\n"}},
      {"back: two lines", kBackTwoLines, u"A\nB\nC\n", {u"A\n", u"B\nC\n"}},
      {"back: stripped piece", kBackLineStripped, u"A\r\nB\r\nC", {u"A\r\nB", u"C"}},
      {"back: empty range", kBackLine, u"", {u"", u""}},
      {"delimiter found", kAt47, u"ab@47#cd@47#e", {u"ab", u"cd@47#e"}},
      {"delimiter missing", kAt47, u"abc", {u"abc", u""}},
      {"delimiter at the start", kAt47, u"@47#abc", {u"", u"abc"}},
      {"delimiter with line end", kAt49, u"x\r\n@49#y", {u"x", u"y"}},
      {"delimiter needs its CR", kAt49, u"x\n@49#y", {u"x\n@49#y", u""}},
      {"empty delimiter", kEmptyDelimiter, u"abc", {u"abc", u""}},
      {"from the end", kAtLastAt, u"a@b@c", {u"a@b", u"c"}},
      {"from the end, missing", kAtLastAt, u"abc", {u"", u"abc"}},
      {"from the end, at the start", kAtLastAt, u"@abc", {u"", u"abc"}},
  };
  for (const SplitCase& c : cases)
    EXPECT_EQ(SplitOnce(c.splitter, c.text), c.expected) << c.what;
}

class Collect : public CTextAppender {
 public:
  void Append(std::u16string_view text) override { text_.append(text); }
  std::u16string text_;
};

// Each separator is what the split removed: CR LF for the stripping line splitter, nothing for one
// that keeps line ends in the piece, and the whole delimiter for kAt49.
TEST(SplitterTest, SeparatorsAreWhatTheSplitRemoves) {
  Collect out;
  kFrontLineStripped.WriteSeparator(out);
  kFrontLine.WriteSeparator(out);
  kAt49.WriteSeparator(out);
  EXPECT_EQ(out.text_, u"\r\n\r\n@49#");
}

}  // namespace
}  // namespace quelta::text::flex
