/*
 * Checks the record layouts in the template and the group tree the parser builds from sequences of
 * lines. Record builds full-width lines, Lines joins them with a chosen line end, and the
 * ParsedShape fixture renders a parsed tree through Groups, so each test compares one string of
 * nested group names. The tests follow the markers @41#, @47# and @49#, line-end styles, short
 * lines and the trimming of blanks.
 */
#include "input/tavrel_texto_template.h"

#include <gtest/gtest.h>

#include <numeric>

#include "input/tavrel_texto.h"
#include "tests/input/input_text.h"

namespace TAVRELTEXTO {
namespace {

using input_testing::FieldOf;
using input_testing::Groups;
using input_testing::Record;
using quelta::text::CTextNode;
using quelta::text::GetChild;

// Each line sets its record code and at most one more field; everything else is blank.
const std::u16string kHeader =
    Record(RecordKind::kCabecera, {{u"tr", u"01"}, {u"ngc", u"NOTARIA"}});
const std::u16string kMovement = Record(RecordKind::kMovimiento, {{u"tr", u"41"}, {u"ca", u"1"}});
const std::u16string kFinal = Record(RecordKind::kSituacionFinal, {{u"tr", u"46"}});
const std::u16string kJoint = Record(RecordKind::kComunidadesDeBienes, {{u"tr", u"47"}});
const std::u16string kInitial = Record(RecordKind::kSituacionesIniciales, {{u"tr", u"49"}});
const std::u16string kTail = Record(RecordKind::kCola, {{u"tr", u"90"}, {u"n41", u"0000001"}});

// The block before the first "@41#": empty, but with its three nested splits.
const std::string kEmptyBlock = "Repeated split{Split once{Split once{Split once}}}";

// Every line, including the last, is followed by the end, so an empty last line adds a blank line
// at the end of the text.
std::u16string Lines(std::initializer_list<std::u16string> lines,
                     std::u16string_view end = u"\r\n") {
  std::u16string text;
  for (const std::u16string& line : lines)
    text += line + std::u16string(end);
  return text;
}

struct ParsedShape : testing::Test {
  TAVRELTEXTODocument document;
  // The text is parsed into the fixture's document, so later GetChild and FieldOf calls read the
  // same tree.
  std::string Shape(const std::u16string& text) { return Groups(document.Parse(text)); }
};

// For each record kind, the field count and the sum of the widths must match the table. Every
// field must be blank-filled with alignment 2 and have a command whose name is the field name.
TEST(TemplateTest, RecordsHaveTheirFieldCountsAndWidths) {
  struct Expected {
    RecordKind kind;
    std::size_t fields;
    int width;
  };
  const Expected records[] = {
      {RecordKind::kCabecera, 23, 136},
      {RecordKind::kMovimiento, 83, 671},
      {RecordKind::kSituacionFinal, 35, 368},
      {RecordKind::kComunidadesDeBienes, 28, 319},
      {RecordKind::kSituacionesIniciales, 10, 127},
      {RecordKind::kCola, 5, 30},
  };
  for (const Expected& record : records) {
    auto fields = GetRecordCommand(record.kind).GetFields();
    EXPECT_EQ(fields.size(), record.fields);
    int width = 0;
    for (const auto& field : fields) {
      width += field.width;
      EXPECT_EQ(field.fill, u' ');
      EXPECT_EQ(field.alignment, 2);
      ASSERT_NE(field.command, nullptr);
      EXPECT_EQ(field.command->GetName(), field.name);
    }
    EXPECT_EQ(width, record.width);
  }
}

TEST_F(ParsedShape, SingleLineIsTheHeaderOnly) {
  EXPECT_EQ(Shape(Lines({kHeader})), "Root{Split once{CABECERA,Split once}}");
  // A single line with no line end parses to the same shape.
  EXPECT_EQ(Shape(kHeader), "Root{Split once{CABECERA,Split once}}");
}

TEST_F(ParsedShape, TwoLinesAreHeaderAndTail) {
  EXPECT_EQ(Shape(Lines({kHeader, kTail})), "Root{Split once{CABECERA,Split once{COLA}}}");
  // The tail sits two Split once levels below the root.
  EXPECT_EQ(FieldOf(GetChild(GetChild(document.GetRoot(), u"Split once", 0), u"Split once", 0),
                    u"COLA", 0, u"n41"),
            u"0000001");
}

TEST_F(ParsedShape, MarkerAtTheStartGivesAnEmptyFirstBlock) {
  EXPECT_EQ(Shape(Lines({kHeader, u"@41#" + kMovement, kTail})),
            "Root{Split once{CABECERA,Split once{" + kEmptyBlock +
                ",Repeated split{Split once{MOVIMIENTO,Split once{Split once}}},"
                "COLA}}}");
}

TEST_F(ParsedShape, BlockWithoutJointOwnershipMarkerHoldsFinalSituationsOnly) {
  // Final situations without an @47# marker stay in the block's second split, next to an empty
  // innermost split.
  EXPECT_EQ(Shape(Lines({kHeader, u"@41#" + kMovement, kFinal, kFinal, kTail})),
            "Root{Split once{CABECERA,Split once{" + kEmptyBlock +
                ",Repeated split{Split once{MOVIMIENTO,Split once{"
                "SITUACIÓN FINAL,SITUACIÓN FINAL,Split once}}},COLA}}}");
}

TEST_F(ParsedShape, PartsAfterTheMarkersGoToTheirRecords) {
  // Two joint-ownership records after @47# and two initial situations after @49# all go into the
  // innermost split.
  std::string shape = Shape(Lines({kHeader, u"@41#" + kMovement, kFinal, u"@47#" + kJoint, kJoint,
                                   u"@49#" + kInitial, kInitial, kTail}));
  EXPECT_EQ(shape,
            "Root{Split once{CABECERA,Split once{" + kEmptyBlock +
                ",Repeated split{Split once{MOVIMIENTO,Split once{SITUACIÓN FINAL,Split once{"
                "COMUNIDADES DE BIENES,COMUNIDADES DE BIENES,"
                "SITUACIONES INICIALES,SITUACIONES INICIALES}}}},COLA}}}");
}

TEST_F(ParsedShape, JointOwnershipWithoutInitialSituations) {
  std::string shape = Shape(Lines({kHeader, u"@41#" + kMovement, u"@47#" + kJoint, kJoint, kTail}));
  EXPECT_NE(shape.find("Split once{Split once{COMUNIDADES DE BIENES,COMUNIDADES DE BIENES}}"),
            std::string::npos)
      << shape;
  EXPECT_EQ(shape.find("SITUACIONES INICIALES"), std::string::npos);
}

TEST_F(ParsedShape, BareJointOwnershipMarkerLeavesNoJointOwnershipRecord) {
  // A bare @47# line followed directly by @49# gives no joint-ownership record.
  std::string shape =
      Shape(Lines({kHeader, u"@41#" + kMovement, kFinal, u"@47#", u"@49#" + kInitial, kTail}));
  EXPECT_NE(shape.find("SITUACIÓN FINAL,Split once{SITUACIONES INICIALES}"), std::string::npos)
      << shape;
}

TEST_F(ParsedShape, LineFeedsAloneNeverFindTheInitialSituationMarker) {
  // With LF-only line ends the @49# marker is not found, so its line is read as a second
  // joint-ownership record.
  std::string shape = Shape(Lines(
      {kHeader, u"@41#" + kMovement, kFinal, u"@47#" + kJoint, u"@49#" + kInitial, kTail}, u"\n"));
  EXPECT_NE(shape.find("Split once{COMUNIDADES DE BIENES,COMUNIDADES DE BIENES}"),
            std::string::npos)
      << shape;
  EXPECT_EQ(shape.find("SITUACIONES INICIALES"), std::string::npos);
}

TEST_F(ParsedShape, TrailingEmptyLineBecomesTheTail) {
  // The parser takes the last line as the tail, so a trailing empty line becomes a COLA with empty
  // fields.
  std::string shape = Shape(Lines({kHeader, u"@41#" + kMovement, kTail, u""}));
  // The real tail is read as a final situation of the last block.
  EXPECT_NE(shape.find("MOVIMIENTO,Split once{SITUACIÓN FINAL,Split once}}},COLA"),
            std::string::npos)
      << shape;
  const CTextNode& splitB =
      GetChild(GetChild(document.GetRoot(), u"Split once", 0), u"Split once", 0);
  EXPECT_EQ(FieldOf(splitB, u"COLA", 0, u"tr"), u"");
  // The empty tail still has its field nodes, for example one n49.
  EXPECT_EQ(CountChildren(GetChild(splitB, u"COLA", 0), u"n49"), 1u);
}

TEST_F(ParsedShape, ShortMovementLineGivesEmptyFieldsPastItsEnd) {
  // Cuts the movement line at column 600 of 671, right after the 16 characters written at column
  // 584. The record keeps all 83 field nodes, and every field after nv (1) reads empty.
  std::u16string line = kMovement.substr(0, 600);
  line.replace(584, 16, u"ABCDEFGHIJKLMNOP");
  line.replace(579, 5, u"CALLE");
  document.Parse(Lines({kHeader, u"@41#" + line, kTail}));
  const CTextNode& block =
      GetChild(GetChild(GetChild(GetChild(document.GetRoot(), u"Split once", 0), u"Split once", 0),
                        u"Repeated split", 1),
               u"Split once", 0);
  const CTextNode& movement = GetChild(block, u"MOVIMIENTO", 0);
  ASSERT_EQ(movement.GetChildren().Count(), 83u);
  EXPECT_EQ(FieldOf(block, u"MOVIMIENTO", 0, u"tvia"), u"CALLE");  // field 70, complete
  EXPECT_EQ(FieldOf(block, u"MOVIMIENTO", 0, u"nv (1)"), u"ABCDEFGHIJKLMNOP");
  for (std::size_t i = 71; i < 83; ++i)
    EXPECT_EQ(movement.GetChildren().At(i).GetText(), u"") << i;
}

TEST_F(ParsedShape, FieldsLoseTrailingBlanksOnly) {
  // Leading and inner blanks stay as they are. Fields left all blank keep every blank: 39 for dcf,
  // and 2 for tr, which is not set here.
  std::u16string header = Record(RecordKind::kCabecera, {{u"ngc", u"  NOTARIA DE  LA PLAZA"}});
  document.Parse(Lines({header, kTail}));
  const CTextNode& splitA = GetChild(document.GetRoot(), u"Split once", 0);
  EXPECT_EQ(FieldOf(splitA, u"CABECERA", 0, u"ngc"), u"  NOTARIA DE  LA PLAZA");
  EXPECT_EQ(FieldOf(splitA, u"CABECERA", 0, u"dcf"), std::u16string(39, u' '));
  EXPECT_EQ(FieldOf(splitA, u"CABECERA", 0, u"tr"), u"  ");
}

}  // namespace
}  // namespace TAVRELTEXTO
