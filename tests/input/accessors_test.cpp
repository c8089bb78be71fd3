/*
 * Checks the generated accessor classes against a parsed group file. The fixture parses one fixed
 * file for each test, and each test walks from the root record down through split, block and
 * record wrappers to single fields. A lookup by an index that is not there returns a wrapper over
 * the null node, so counts, empty values and IsNull can be read from it without guarding. Other
 * tests cover a wrapper built without a node, a wrapper over the null node, and a document that
 * was never parsed or was loaded from an empty file.
 */
#include "input/tavrel_texto.h"

#include <gtest/gtest.h>

#include <type_traits>

#include "tests/input/input_text.h"
#include "tests/support/test_files.h"

namespace TAVRELTEXTO {
namespace {

using input_testing::Record;
using quelta::text::CTextNode;

// The trickiest class names of the naming rule, used as the mapping will use them.
static_assert(std::is_base_of_v<quelta::CSchemaString, Cpl__1_2Type>);
static_assert(std::is_base_of_v<quelta::text::CBaseType, Cpl__1_2Type>);
static_assert(std::is_base_of_v<quelta::text::CBaseType, CSITUACI_N_FINALType>);
// Template names keep their spaces, parentheses and accented letters, while class and identifier
// names put an underscore in place of each such character. A trailing number such as the 2 in
// Cpl__1_2Type or Ccnot2Type tells apart classes whose template names are the same, and a name
// starting with a digit gets Name in front (CName1Type).
static_assert(Cpl__1_2Type::kTemplateName == u"pl (1)");
static_assert(Ca_oType::kTemplateName == u"a\u00F1o");
static_assert(Ca_oType::kIdentifier == u"a_o");
static_assert(CName1Type::kTemplateName == u"1");
static_assert(Ccnot2Type::kTemplateName == u"cnot");
static_assert(CSITUACI_N_FINALType::kTemplateName == u"SITUACI\u00D3N FINAL");
static_assert(CSplit_once5Type::kTemplateName == u"Split once");

// Builds one header and one tail, with a movement, a final situation and the @47# and @49# parts
// between them, each line ended by CR LF. The movement line begins with @41#, so it opens the
// second block, and the block before that marker stays empty.
std::u16string GroupFile() {
  std::u16string text;
  for (const std::u16string& line : {
           Record(RecordKind::kCabecera, {{u"tr", u"01"}, {u"1", u"123"}, {u"cnot", u"112"}}),
           u"@41#" + Record(RecordKind::kMovimiento, {{u"tr", u"41"},
                                                      {u"np", u"MADRID"},
                                                      {u"pl (1)", u"B"},
                                                      {u"cnot", u"007"},
                                                      {u"a\u00F1o", u"2007"},
                                                      {u"ca", u"6"}}),
           Record(RecordKind::kSituacionFinal, {{u"tr", u"46"}, {u"pl (1)", u"3A"}}),
           u"@47#" + Record(RecordKind::kComunidadesDeBienes, {{u"tr", u"47"}, {u"nif", u"B1"}}),
           u"@49#" + Record(RecordKind::kSituacionesIniciales, {{u"tr", u"49"}, {u"nif", u"X2"}}),
           Record(RecordKind::kCola, {{u"tr", u"90"}, {u"n41", u"0000001"}}),
       })
    text += line + u"\r\n";
  return text;
}

class AccessorTest : public testing::Test {
 protected:
  // Parsing in the constructor gives every test a fresh tree of the same file.
  AccessorTest() { document_.Parse(GroupFile()); }

  // SplitB is the second split under the root's first split; it holds the repeated blocks and the
  // tail. Block(0) is the empty block before the first @41#, and Block(1) is the one holding the
  // movement.
  CSplit_once2Type SplitB() { return document_.GetRootRecord().GetSplit_once(0).GetSplit_once2(0); }
  CSplit_once3Type Block(int i) { return SplitB().GetRepeated_split(i).GetSplit_once3(0); }

  TAVRELTEXTODocument document_;
};

TEST_F(AccessorTest, ReadsEveryLevelOfAGroupFile) {
  CRootType root = document_.GetRootRecord();
  ASSERT_EQ(root.GetSplit_onceCount(), 1);
  CCABECERAType header = root.GetSplit_once(0).GetCABECERA(0);
  EXPECT_EQ(header.GetName1(0).GetValue(), u"123");
  EXPECT_EQ(header.Getcnot(0).GetValue(), u"112");
  // Two repeated splits: the empty one before @41# and the one that marker opens.
  ASSERT_EQ(SplitB().GetRepeated_splitCount(), 2);
  CMOVIMIENTOType movement = Block(1).GetMOVIMIENTO(0);
  EXPECT_EQ(movement.Getnp(0).GetValue(), u"MADRID");
  EXPECT_EQ(movement.Getpl__1_(0).GetValue(), u"B");
  EXPECT_EQ(movement.Getcnot2(0).GetValue(), u"007");
  EXPECT_EQ(movement.Geta_o(0).GetValue(), u"2007");
  EXPECT_EQ(movement.Getca(0).ToString(), u"6");
  // The records after the movement sit one level down in Split_once4, and the @47# and @49# parts
  // sit a further level down in Split_once5.
  CSplit_once4Type rest = Block(1).GetSplit_once4(0);
  CSITUACI_N_FINALType final = rest.GetSITUACI_N_FINAL(0);
  Cpl__1_2Type plFinal = final.Getpl__1_2(0);
  EXPECT_EQ(plFinal.GetValue(), u"3A");
  EXPECT_EQ(rest.GetSplit_once5(0).GetCOMUNIDADES_DE_BIENES(0).Getnif2(0).GetValue(), u"B1");
  EXPECT_EQ(rest.GetSplit_once5(0).GetSITUACIONES_INICIALES(0).Getnif3(0).GetValue(), u"X2");
  // The tail is a sibling of the repeated splits under SplitB, not a part of the last block.
  EXPECT_EQ(SplitB().GetCOLA(0).Getn41(0).GetValue(), u"0000001");
}

TEST_F(AccessorTest, BlockBeforeTheFirstMarkerHasNoMovement) {
  // The block before the first marker is a real node even though it holds no records.
  CSplit_once3Type empty = Block(0);
  EXPECT_FALSE(empty.GetNode().IsNull());
  EXPECT_EQ(empty.GetMOVIMIENTOCount(), 0);
  // An index past the count gives a null wrapper, and every lookup on that wrapper gives null
  // wrappers too, whose value is empty.
  CMOVIMIENTOType none = empty.GetMOVIMIENTO(0);
  EXPECT_TRUE(none.GetNode().IsNull());
  EXPECT_EQ(none.GetnpCount(), 0);
  EXPECT_EQ(none.Getnp(0).GetValue(), u"");
  EXPECT_TRUE(none.Getnp(0).IsEmpty());
}

TEST_F(AccessorTest, CountsAndIndexesFields) {
  CMOVIMIENTOType movement = Block(1).GetMOVIMIENTO(0);
  EXPECT_EQ(movement.GetnpCount(), 1);
  // Index 1 is past the single np, and -1 is also out of range; both give the null node, whose
  // value reads as empty.
  EXPECT_EQ(movement.Getnp(1).GetValue(), u"");
  EXPECT_TRUE(movement.Getnp(1).IsEmpty());
  EXPECT_TRUE(movement.Getnp(-1).GetNode().IsNull());
  EXPECT_FALSE(movement.Getnp(0).IsEmpty());
}

TEST_F(AccessorTest, FieldOfBlanksKeepsItsBlanks) {
  CMOVIMIENTOType movement = Block(1).GetMOVIMIENTO(0);
  // Fields that Record does not set stay blank: one blank for pl and 25 for nv. A field made only
  // of blanks keeps every blank and does not count as empty.
  EXPECT_EQ(movement.Getpl(0).GetValue(), u" ");
  EXPECT_EQ(movement.Getnv(0).GetValue(), std::u16string(25, u' '));
  EXPECT_FALSE(movement.Getpl(0).IsEmpty());
}

TEST_F(AccessorTest, WrappingRenamesNodesButLookupsStillUseTheTemplateNames) {
  CMOVIMIENTOType movement = Block(1).GetMOVIMIENTO(0);
  Cpl__1_Type pl = movement.Getpl__1_(0);
  // The node name uses the identifier form, while the key keeps the template name, and GetChild
  // searches by key.
  EXPECT_EQ(pl.GetNode().GetName(), u"pl__1_");
  EXPECT_EQ(pl.GetNode().GetKey(), u"pl (1)");
  EXPECT_EQ(pl.GetNode().GetKind(), CTextNode::kValueKind);
  EXPECT_EQ(movement.Getpl__1_Count(), 1);
  EXPECT_EQ(&quelta::text::GetChild(movement.GetNode(), u"pl (1)", 0), &pl.GetNode());
  EXPECT_EQ(movement.GetNode().GetName(), u"MOVIMIENTO");
  EXPECT_EQ(Block(1).GetNode().GetName(), u"Split_once3");
  EXPECT_EQ(Block(1).GetNode().GetKey(), u"Split once");
  CSITUACI_N_FINALType final = Block(1).GetSplit_once4(0).GetSITUACI_N_FINAL(0);
  EXPECT_EQ(final.GetNode().GetName(), u"SITUACI_N_FINAL");
  EXPECT_EQ(final.GetNode().GetKind(), CTextNode::kGroupKind);
}

// A group wrapper built with no node registers a new detached node named after its class, which
// the test then releases by hand.
TEST(AccessorNodesTest, GroupWithoutANodeMakesADetachedOne) {
  CMOVIMIENTOType movement;
  CTextNode& node = movement.GetNode();
  EXPECT_TRUE(quelta::text::IsRegistered(node));
  EXPECT_TRUE(node.GetParent().IsNull());
  EXPECT_EQ(node.GetName(), u"MOVIMIENTO");
  EXPECT_EQ(node.GetKey(), u"MOVIMIENTO");
  EXPECT_EQ(node.GetKind(), CTextNode::kGroupKind);
  EXPECT_EQ(movement.GetnpCount(), 0);
  CTextNode* release = &node;
  quelta::text::ReleaseNode(release);
}

// Wrapping the null node must not rename it or give it a kind: its name stays empty and its kind
// stays 0.
TEST(AccessorNodesTest, WrappingTheNullNodeChangesNothing) {
  CMOVIMIENTOType movement(quelta::text::GetNullNode());
  CnpType np(quelta::text::GetNullNode());
  EXPECT_EQ(quelta::text::GetNullNode().GetName(), u"");
  EXPECT_EQ(quelta::text::GetNullNode().GetKind(), 0);
  EXPECT_TRUE(np.IsEmpty());
  EXPECT_EQ(np.GetValue(), u"");
}

// The root stays null both before any parse and after loading an empty file, even with a code page
// and byte order set first.
TEST(AccessorNodesTest, RootRecordOfAnEmptyOrUnparsedDocumentIsNull) {
  testing_support::ScratchFolder folder;
  testing_support::WriteFile("vacio", "");
  TAVRELTEXTODocument document;
  EXPECT_TRUE(document.GetRootRecord().GetNode().IsNull());
  document.SetCodePage(1252);
  document.SetByteOrder(1);
  document.Load("vacio");
  EXPECT_TRUE(document.GetRootRecord().GetNode().IsNull());
  EXPECT_EQ(document.GetRootRecord().GetSplit_onceCount(), 0);
}

}  // namespace
}  // namespace TAVRELTEXTO
