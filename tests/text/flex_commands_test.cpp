/*
 * Tests the flex commands that make up a text template: each test builds a small template of
 * CFlexCommand objects, parses text through a CTextDocument over its root, and compares the
 * resulting node tree as a compact outline, or saves the parsed document back to text. Store
 * commands hold values, FLF commands cut lines into fixed-width fields, split commands divide a
 * range with a CTextSplitter into two parts or many pieces, and project commands expand tabs.
 * Commands refer to one another by pointer, so each must outlive the documents that use it.
 */
#include "text/flex_commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/text/show_text.h"
#include "text/text_document.h"
#include "text/text_node.h"

namespace quelta::text::flex {
namespace {

using text_testing::ShowLineEnds;

// Shows a tree as text: "name" for a group, "name=text" for a value, children in braces.
std::string Outline(const CTextNode& node) {
  // Line ends in names and values are shown as \r and \n so expected outlines stay on one line.
  std::string out = ShowLineEnds(node.GetName());
  if (node.GetKind() == CTextNode::kValueKind)
    return out + "=" + ShowLineEnds(node.GetText());
  // A group with no children prints only its name, which is how an empty parse shows as "R".
  const CTextNodeContainer& children = node.GetChildren();
  if (children.Count() == 0)
    return out;
  out += "{";
  for (std::size_t i = 0; i < children.Count(); ++i) {
    if (i > 0)
      out += ",";
    out += Outline(children.At(i));
  }
  return out + "}";
}

// A document over a template built in the test.
class Document : public CTextDocument {
 public:
  explicit Document(const CFlexCommand& root) : CTextDocument(&root) {}
  // Several tests parse the same document more than once; each outline holds only the latest text,
  // with nothing left from the parse before.
  std::string Parsed(std::u16string_view text) { return Outline(Parse(text)); }
};

// A store with no trim flags and no trim characters, the leaf value shared by most tests.
const CFlexCommandStore kValue(u"v", 0, u"");

// Only characters from the set " ." are trimmed, and only at the flagged ends; a text of nothing
// but spaces is kept whole rather than trimmed to empty.
TEST(StoreTest, TrimsAsItsFlagsSay) {
  struct Case {
    std::int32_t flags;
    std::u16string text;
    std::string stored;
  };
  const Case cases[] = {
      {CFlexCommandStore::kTrimTrailing, u"ab  ", "ab"},
      {CFlexCommandStore::kTrimTrailing, u"  ab  ", "  ab"},
      {CFlexCommandStore::kTrimTrailing, u"   ", "   "},
      {CFlexCommandStore::kTrimTrailing, u"", ""},
      {CFlexCommandStore::kTrimLeading, u"  ab  ", "ab  "},
      {CFlexCommandStore::kTrimLeading | CFlexCommandStore::kTrimTrailing, u" .ab. ", "ab"},
      {0, u"  ab  ", "  ab  "},
  };
  for (const Case& c : cases) {
    CFlexCommandStore store(u"v", c.flags, u" .");
    CFlexCommandBlock root(u"R", &store);
    Document document(root);
    EXPECT_EQ(document.Parsed(c.text), "R{v=" + c.stored + "}") << c.flags;
  }
}

// Widths 2, 1 and 3: the middle field has no command, so its character is cut but not stored; the
// last strings are the column names written as a header.
const CFlexField kThreeFields[] = {
    {&kValue, 2, u' ', CFlexField::kAlignLeft, u"a"},
    {nullptr, 1, u' ', CFlexField::kAlignLeft, u"skipped"},
    {&kValue, 3, u' ', CFlexField::kAlignLeft, u"b"},
};
// One line per record, with its line end stripped.
const CSplitLines kRecordLine(1, true);

// "12x345surplus" gives 12, skips x, takes 345 and drops the surplus; "1" leaves the later fields
// empty; a lone LF also ends a line and the last line needs no end. Empty input gives no record,
// but one empty line gives a record of empty fields.
TEST(FixedLengthTest, CutsEachLineByWidthsAndFillsShortLinesWithEmptyFields) {
  CFlexCommandFLF records(u"rec", kRecordLine, kThreeFields, false);
  CFlexCommandBlock root(u"R", &records);
  Document document(root);
  EXPECT_EQ(document.Parsed(u"12x345surplus\r\n1\nabc"),
            "R{rec{v=12,v=345},rec{v=1,v=},rec{v=ab,v=}}");
  EXPECT_EQ(document.Parsed(u""), "R");
  EXPECT_EQ(document.Parsed(u"\r\n"), "R{rec{v=,v=}}");
}

// Width -3 takes the last three characters of what remains: on "abcdefg" after "ab" that is "efg",
// leaving nothing for the next field; on "abc" only "c" remains.
TEST(FixedLengthTest, NegativeWidthTakesTheEndOfTheLine) {
  const CFlexField fields[] = {
      {&kValue, 2, u' ', CFlexField::kAlignLeft, u"head"},
      {&kValue, -3, u' ', CFlexField::kAlignLeft, u"tail"},
      {&kValue, 1, u' ', CFlexField::kAlignLeft, u"after"},
  };
  CFlexCommandFLF records(u"rec", kRecordLine, fields, false);
  CFlexCommandBlock root(u"R", &records);
  Document document(root);
  EXPECT_EQ(document.Parsed(u"abcdefg"), "R{rec{v=ab,v=efg,v=}}");
  EXPECT_EQ(document.Parsed(u"abc"), "R{rec{v=ab,v=c,v=}}");
}

// The first line is taken as the header row, so a text that is only a header yields no record.
TEST(FixedLengthTest, HeaderRowIsSkipped) {
  CFlexCommandFLF records(u"rec", kRecordLine, kThreeFields, true);
  CFlexCommandBlock root(u"R", &records);
  Document document(root);
  EXPECT_EQ(document.Parsed(u"aa bbb\r\n11 222\r\n"), "R{rec{v=11,v=222}}");
  EXPECT_EQ(document.Parsed(u"aa bbb"), "R");
}

// false searches from the front, unlike kAtLastAt in the splitter tests, which searches from the
// end.
const CSplitAtDelimiter kSemicolon(u";", false);

// The first part goes to the records and the rest to kValue; on empty input S still appears with
// an empty value while the empty first part adds no record.
TEST(SplitTest, EmptyRangeStillOpensTheGroup) {
  CFlexCommandFLF records(u"rec", kRecordLine, kThreeFields, false);
  CFlexCommandSplitSingle split(u"S", kSemicolon, &records, &kValue, 0);
  CFlexCommandBlock root(u"R", &split);
  Document document(root);
  EXPECT_EQ(document.Parsed(u""), "R{S{v=}}");
  EXPECT_EQ(document.Parsed(u"12 345;rest"), "R{S{rec{v=12,v=345},v=rest}}");
}

// Each piece gets its own P group, the empty first piece of ";a;b" included, while a trailing
// delimiter adds no empty piece. Without a child command no groups are made at all.
TEST(SplitTest, RepeatedSplitGivesEveryPieceItsGroup) {
  CFlexCommandSplitMultiple pieces(u"P", kSemicolon, &kValue, 0);
  CFlexCommandBlock root(u"R", &pieces);
  Document document(root);
  EXPECT_EQ(document.Parsed(u";a;b"), "R{P{v=},P{v=a},P{v=b}}");
  EXPECT_EQ(document.Parsed(u"a;"), "R{P{v=a}}");
  EXPECT_EQ(document.Parsed(u""), "R");
  CFlexCommandSplitMultiple childless(u"P", kSemicolon, nullptr, 0);
  CFlexCommandBlock bare(u"R", &childless);
  EXPECT_EQ(Document(bare).Parsed(u"a;b"), "R");
}

// The repetition stops after a piece that took nothing: zero lines gives one empty piece, and
// cutting from the back yields "a\nb\n", then an empty piece, leaving "c" unstored.
TEST(SplitTest, RepeatedSplitStopsWhenItsSplitterTakesNothing) {
  const CSplitLines noLine(0, false);
  const CSplitLines lastLine(-1, false);
  CFlexCommandSplitMultiple stuck(u"P", noLine, &kValue, 0);
  CFlexCommandSplitMultiple fromBack(u"P", lastLine, &kValue, 0);
  CFlexCommandBlock root(u"R", &stuck);
  CFlexCommandBlock backRoot(u"R", &fromBack);
  EXPECT_EQ(Document(root).Parsed(u"a\nb"), "R{P{v=}}");
  EXPECT_EQ(Document(backRoot).Parsed(u"a\nb\nc"), "R{P{v=a\\nb\\n},P{v=}}");
}

// Cuts a fixed number of characters off the front.
class CutAfter : public CTextSplitter {
 public:
  // Takes up to count characters from the front, fewer when the range is shorter, and writes no
  // separator.
  explicit CutAfter(std::size_t count) : count_(count) {}
  void Split(CTextRange& remaining, CTextRange& piece) const override {
    piece = remaining;
    piece.end = remaining.begin + std::min(count_, remaining.Size());
    remaining.begin = piece.end;
  }
  void WriteSeparator(CTextAppender&) const override {}

 private:
  std::size_t count_;
};

// Per line, each part keeps the line end it was cut with or gets CR LF when it has none: "b;2\n"
// leaves its LF in the rest and gives the first part CR LF, and "c" without a ";" has an empty
// rest that becomes a bare CR LF.
TEST(PerLineTest, GathersFirstPartsAndRestsLineByLine) {
  const CFlexCommandStore firsts(u"first", 0, u"");
  const CFlexCommandStore rests(u"rest", 0, u"");
  CFlexCommandSplitSingle split(u"S", kSemicolon, &firsts, &rests,
                                CFlexCommandSplitSingle::kPerLine);
  CFlexCommandBlock root(u"R", &split);
  Document document(root);
  EXPECT_EQ(document.Parsed(u"a;1\r\nb;2\nc\r\nd;"),
            "R{S{first=a\\r\\nb\\r\\nc\\r\\nd\\r\\n,rest=1\\r\\n2\\n\\r\\n\\r\\n}}");
  // A single line is cut the ordinary way.
  EXPECT_EQ(document.Parsed(u"a;1\r\n"), "R{S{first=a,rest=1\\r\\n}}");
}

// Cutting "ab\r\n" after 3 would part CR from LF, so the CR goes with the LF to the rest: first
// gets "ab" and rest gets "\r\n", while "cdef" is cut normally into "cde" and "f".
TEST(PerLineTest, CutBetweenCrAndLfMovesTheCrToTheRest) {
  const CFlexCommandStore firsts(u"first", 0, u"");
  const CFlexCommandStore rests(u"rest", 0, u"");
  const CutAfter cut(3);
  CFlexCommandSplitSingle split(u"S", cut, &firsts, &rests, CFlexCommandSplitSingle::kPerLine);
  CFlexCommandBlock root(u"R", &split);
  Document document(root);
  EXPECT_EQ(document.Parsed(u"ab\r\ncdef\r\n"), "R{S{first=ab\\r\\ncde\\r\\n,rest=\\r\\nf\\r\\n}}");
}

// Each group peels one column off every line: "a;b;c" and "d;e" give a/d, b/e, then c and an empty
// line. A backward line splitter takes nothing from each line, so only one group of empty lines is
// made.
TEST(PerLineTest, RepeatedSplitPeelsOneColumnPerGroup) {
  CFlexCommandSplitMultiple columns(u"P", kSemicolon, &kValue, CFlexCommandSplitSingle::kPerLine);
  CFlexCommandBlock root(u"R", &columns);
  Document document(root);
  EXPECT_EQ(document.Parsed(u"a;b;c\r\nd;e\r\n"),
            "R{P{v=a\\r\\nd\\r\\n},P{v=b\\r\\ne\\r\\n},P{v=c\\r\\n\\r\\n}}");
  const CSplitLines lastLine(-1, false);
  CFlexCommandSplitMultiple stuck(u"P", lastLine, &kValue, CFlexCommandSplitSingle::kPerLine);
  CFlexCommandBlock stuckRoot(u"R", &stuck);
  EXPECT_EQ(Document(stuckRoot).Parsed(u"a\r\nb\r\n"), "R{P{v=\\r\\n\\r\\n}}");
}

// Stops every 4 columns: "a\tb" gives a and three spaces; columns restart after CR or LF, so "\tc"
// gets four spaces and "ab\t" after a lone CR two. Width 0 leaves tabs alone.
TEST(ProjectTest, ExpandsTabsToTheNextStop) {
  CFlexCommandProject expanding(u"R", &kValue, 4);
  CFlexCommandProject keeping(u"R", &kValue, 0);
  EXPECT_EQ(Document(expanding).Parsed(u"a\tb\r\n\tc\rab\t"), "R{v=a   b\\r\\n    c\\rab  }");
  EXPECT_EQ(Document(keeping).Parsed(u"a\tb"), "R{v=a\tb}");
}

// The header line holds each name fitted to its width: "izq" padded with dots, "derecha"
// right-aligned and cut to "cha". "ab  7" stores "ab" and "7", written back as "ab.." and "007";
// "abcdef" parses as "abcd" and "ef", written "abcd0ef".
TEST(GenerateTest, FixedLengthWritesPaddedAlignedLines) {
  const CFlexCommandStore left(u"l", CFlexCommandStore::kTrimTrailing, u" ");
  const CFlexCommandStore right(u"r", CFlexCommandStore::kTrimTrailing, u" ");
  const CFlexField fields[] = {
      {&left, 4, u'.', CFlexField::kAlignLeft, u"izq"},
      {&right, 3, u'0', CFlexField::kAlignRight, u"derecha"},
  };
  CFlexCommandFLF records(u"rec", kRecordLine, fields, true);
  CFlexCommandBlock root(u"R", &records);
  Document document(root);
  document.Parse(u"names\r\nab  7\r\nabcdef\r\n");
  std::u16string out;
  document.Save(out);
  EXPECT_EQ(out, u"izq.cha\r\nab..007\r\nabcd0ef\r\n");
}

// Parse then save gives back the input exactly: the split writes ";" between its parts, the
// repeated split "#" between blocks, the record lines their skipped field as its fill character
// and CR LF ends, and the projection with width 0 leaves text unchanged.
TEST(GenerateTest, SplitsWriteTheirPartsWithSeparators) {
  const CFlexCommandStore a(u"a", 0, u"");
  const CFlexCommandStore b(u"b", 0, u"");
  const CFlexField fields[] = {
      {&a, 2, u' ', CFlexField::kAlignLeft, u"a"},
      {nullptr, 1, u' ', CFlexField::kAlignLeft, u"skipped"},
      {&b, 3, u' ', CFlexField::kAlignLeft, u"b"},
  };
  CFlexCommandFLF records(u"rec", kRecordLine, fields, false);
  const CSplitAtDelimiter hash(u"#", false);
  CFlexCommandSplitMultiple blocks(u"B", hash, &records, 0);
  CFlexCommandSplitSingle split(u"S", kSemicolon, &blocks, &kValue, 0);
  CFlexCommandProject root(u"R", &split, 0);
  Document document(root);
  document.Parse(u"11 222\r\n#33 444\r\n;tail");
  std::u16string out;
  document.Save(out);
  EXPECT_EQ(out, u"11 222\r\n#33 444\r\n;tail");
}

// An empty node holds no value for the store, so Generate reports false and writes nothing.
TEST(GenerateTest, StoreWithoutItsNodeGivesNothing) {
  CTextNode holder;
  std::u16string out;
  CTextDocumentWriter writer(holder, holder, out);
  EXPECT_FALSE(kValue.Generate(writer));
  EXPECT_EQ(out, u"");
}

}  // namespace
}  // namespace quelta::text::flex
