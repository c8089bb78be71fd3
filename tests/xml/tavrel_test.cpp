// The tavrel bindings: the document the output assembly receives, child orders, null and
// empty values, restrictions, and values that break them.
#include "xml/tavrel.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/xml/saved_document.h"
#include "xml/xml_exception.h"

namespace tavrel {
namespace {

using testing_support::ScratchFolder;

// Each UTF-16 unit becomes one byte. The tests pass only ASCII constants through it.
std::string Utf8(std::u16string_view text) {
  return std::string(text.begin(), text.end());
}

class TavrelTest : public testing::Test {
 protected:
  // Binding the schema's namespace to the empty prefix writes the tavrel elements unprefixed. The
  // binding is shared static state, so TearDown resets it.
  void SetUp() override { quelta::CNode::SetNamespaceBinding(kNamespaceUri, u""); }
  void TearDown() override { quelta::CNode::SetNamespaceBinding(u"", u""); }

  // The tree line of `root` saved as the conversion saves its documents.
  static std::string TreeOf(quelta::CNode& root) {
    CtavrelDoc doc;
    doc.SetRootElementName(std::u16string(kNamespaceUri), u"tavrel");
    doc.SetSchemaLocation(std::u16string(kSchemaLocation));
    doc.SetEncoding(u"UTF-8");
    std::string saved = xml_testing::SaveAndRead(doc, root);
    // Every document a test writes must also pass xmllint.
    EXPECT_EQ(xml_testing::XmllintComplaints("documento.xml"), "");
    // Skips the declaration line and its CR LF, then drops the trailing CR LF, which leaves only
    // the tree line.
    std::size_t tree = saved.find("\r\n") + 2;
    return saved.substr(tree, saved.size() - tree - 2);
  }

  // The content of `node` saved as the document element, without its start and end tags.
  static std::string ContentOf(quelta::CNode& node) {
    std::string tree = TreeOf(node);
    // Keeps what lies between the end of the start tag and the closing </tavrel>. Callers pass
    // nodes with children, so the root is written with an end tag.
    std::size_t start = tree.find('>') + 1;
    return tree.substr(start, tree.size() - start - std::string("</tavrel>").size());
  }

  ScratchFolder folder_;
};

TEST_F(TavrelTest, AGroupDocumentHasTheFormTheAssemblyCuts) {
  CtavrelType root;
  Clunr luden;
  Clbicenvnr udennr;
  // Nesting follows the Add calls, and the childless udennr saves as <udennr/>.
  luden.Addudennr(udennr);
  root.Addluden(luden);
  std::string ns = Utf8(kNamespaceUri);
  EXPECT_EQ(TreeOf(root), "<tavrel xmlns=\"" + ns + "\" " + xml_testing::kSchemaInstance +
                              " xsi:schemaLocation=\"" + ns + " " + Utf8(kSchemaLocation) +
                              "\"><luden><udennr/></luden></tavrel>");
}

TEST_F(TavrelTest, TheSchemaLocationEndsWithTheSchemaPath) {
  EXPECT_TRUE(kSchemaLocation.ends_with(u"/ws/esquemas/tavrel.xsd"));
}

// Fills a "mov" of either kind: the classes differ, the elements do not.
template <class Mov, class Tal, class Dec, class Dfn, class Dir>
void FillMovement(Mov& mov, const Tal& tal) {
  // Elements are written in the order of these calls, which is the order the test compares.
  mov.Addeoe(Ceoe(u"NT"));
  mov.Addtal(tal);
  mov.Addfac(quelta::CSchemaDate(u"2007-03-05"));
  Cfhm fhm;
  mov.Addfhm(fhm);
  Cinr inr;
  inr.Addimp(Cimp(u"1"));
  mov.Addinr(inr);
  Dec dec;
  Cidp idp;
  idp.Addnif(Cnif(u"12345678Z"));
  dec.Addidp(idp);
  Dfn dfn;
  Dir dir;
  dir.Addpnp(Cpnp(u"0001"));
  dir.Addtd(Cdne(u"CALLE"));
  dfn.Adddir(dir);
  dec.Adddfn(dfn);
  mov.Adddec(dec);
}

TEST_F(TavrelTest, MovementsOfBothKindsWriteTheSameNamesInTheSameOrder) {
  // The two expected contents differ only in the tal value, 2 or 6.
  auto written = [](const std::string& tal) {
    return "<eoe>NT</eoe><tal>" + tal +
           "</tal><fac>2007-03-05</fac><fhm/><inr><imp>1</imp></inr>"
           "<dec><idp><nif>12345678Z</nif></idp><dfn><dir><pnp>0001</pnp><td>CALLE</td></dir>"
           "</dfn></dec>";
  };
  Cmovnr forProperty;
  // The template arguments pair each movement with its own tal, declarant, name and address
  // classes.
  FillMovement<Cmovnr, Ctale, CdecType, CdfnType, CdirType5>(forProperty, Ctale(u"2"));
  Cmovnrt forHolders;
  FillMovement<Cmovnrt, Ctalt, CdecType2, CdfnType2, CdirType6>(forHolders, Ctalt(u"6"));
  EXPECT_EQ(ContentOf(forProperty), written("2"));
  EXPECT_EQ(ContentOf(forHolders), written("6"));
}

TEST_F(TavrelTest, UrbanAndRuralLocationsListTheirBlocksInOppositeOrders) {
  ClousType lous;
  Clourbr urban;
  Clorusr rural;
  // lous receives urban then rural, and lors the reverse. Each writes its blocks in the order they
  // were added.
  lous.Addlourb(urban);
  lous.Addlorus(rural);
  ClorsType lors;
  Clorusr rural2;
  Clourbr urban2;
  lors.Addlorus(rural2);
  lors.Addlourb(urban2);
  Clocsr locs;
  locs.Addlous(lous);
  locs.Addlors(lors);
  EXPECT_EQ(ContentOf(locs), "<lous><lourb/><lorus/></lous><lors><lorus/><lourb/></lors>");
}

TEST_F(TavrelTest, HoldersOfTheFinalSituationCarryMoreThanThoseOfTheInitialOne) {
  CtitType final;
  Cder der;
  der.Addcdr(Ccdr(u"PR"));
  der.Addpct(Cpct(u"100,00"));
  final.Addder(der);
  Cord ord;
  // An integer value is written in decimal form, here 2.
  ord.SetValue(2);
  final.Addord(ord);
  CidpaType idpa;
  idpa.Addnif(Cnif(u"12345678Z"));
  idpa.Addanif(Canifsf(u"4"));
  idpa.Addnom(Cnom(u"GARCIA"));
  final.Addidpa(idpa);
  CdfType df;
  CdirType7 dir;
  df.Adddir(dir);
  Cpos pos;
  pos.Adddp(Cdp(u"28013"));
  df.Addpos(pos);
  final.Adddf(df);
  Ciatit iatit;
  iatit.Addnifcy(Cnif(u"87654321X"));
  iatit.Addct(Cct(u"GANANCIALES"));
  final.Addiatit(iatit);
  EXPECT_EQ(ContentOf(final),
            "<der><cdr>PR</cdr><pct>100,00</pct></der><ord>2</ord>"
            "<idpa><nif>12345678Z</nif><anif>4</anif><nom>GARCIA</nom></idpa>"
            "<df><dir/><pos><dp>28013</dp></pos></df>"
            "<iatit><nifcy>87654321X</nifcy><ct>GANANCIALES</ct></iatit>");

  // The initial-situation holder here takes only der and idpa, and its anif uses a different
  // class.
  Ctitnrsi initial;
  Cder der2;
  initial.Addder(der2);
  CidpaType2 idpa2;
  idpa2.Addanif(Canifsi(u"3"));
  initial.Addidpa(idpa2);
  EXPECT_EQ(ContentOf(initial), "<der/><idpa><anif>3</anif></idpa>");
}

TEST_F(TavrelTest, DatesTimesYearsAndIntegersWriteTheirLexicalForms) {
  CifiType ifi;
  ifi.Addffi(quelta::CSchemaDate(u"2007-03-05"));
  ifi.Addhfi(quelta::CSchemaTime(u"10:30:00"));
  ifi.Addtfi(Ctfir(u"NRGE"));
  Cpn pn;
  pn.Addaprt(quelta::CSchemaYear(u"2007"));
  Ccabnr cab;
  cab.Addifi(ifi);
  Ccubi cubi;
  // A negative value keeps its sign, and a default-constructed Ccubi writes an empty element.
  cubi.SetValue(-42);
  cab.Addcubi(cubi);
  cab.Addcubi(Ccubi());
  EXPECT_EQ(ContentOf(cab),
            "<ifi><ffi>2007-03-05</ffi><hfi>10:30:00</hfi><tfi>NRGE</tfi></ifi>"
            "<cubi>-42</cubi><cubi/>");
  EXPECT_EQ(ContentOf(pn), "<aprt>2007</aprt>");
}

TEST_F(TavrelTest, ANullValueWritesNothingAndAnEmptyOneAnEmptyElement) {
  Cnif null;
  // The nif marked null writes no element at all. The default nif and the empty one each write
  // <nif/>, and the blanks in nom are kept.
  null.SetNull();
  Cidp idp;
  idp.Addnif(null);
  idp.Addnif(Cnif());
  idp.Addnif(Cnif(u""));
  idp.Addnom(Cnom(u"   "));
  EXPECT_EQ(ContentOf(idp), "<nif/><nif/><nom>   </nom>");
}

// The conversion never rejects a value: whatever the mapping assigns is written as it stands.
TEST_F(TavrelTest, ValuesBreakingTheirRestrictionsAreWrittenUnchanged) {
  Cnif nif;
  // Twelve characters are written as given; nothing checks the value on Assign or on save. The
  // same holds for erc 7, cn "xx", the empty lrc and tfi "CFIE".
  nif.Assign(quelta::CSchemaString(u"123456789012"));
  Cerc erc;
  erc.SetValue(7);
  Cidbic idbic;
  idbic.Addcn(Ccn(u"xx"));
  idbic.Addlrc(Clrc(u""));
  idbic.Adderc(erc);
  Cidp idp;
  idp.Addnif(nif);
  CifiType ifi;
  ifi.Addtfi(Ctfir(u"CFIE"));
  EXPECT_EQ(ContentOf(idbic), "<cn>xx</cn><lrc/><erc>7</erc>");
  EXPECT_EQ(ContentOf(idp), "<nif>123456789012</nif>");
  EXPECT_EQ(ContentOf(ifi), "<tfi>CFIE</tfi>");
}

}  // namespace
}  // namespace tavrel
