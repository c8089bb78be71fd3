// The sections of a movement: property, movement data, holders and places. Each row converts
// one small file and reads one part of its output.
#include <gtest/gtest.h>

#include "tests/e2e/fixtures.h"

namespace e2e {
namespace {

// One table case. The block goes between the default header and tail, and the Shapes of xpath must
// equal shape; an empty shape asserts that no element matched.
struct Row {
  const char* name;
  std::vector<Record> block;  // the movement record and the records after it
  const char* xpath;
  const char* shape;  // the shapes of every element selected; empty when there is none
};

// Property identity, registry and physical data. a40 2 with ca 2 gives a cadastral reference, and
// another kind gives irc. cp (1) 00 drops idad, and a blank sfinca drops sfr. sup 0000012345 loses
// its zeros. A zero surface with blank ciu, tcons and tnfr drops inrbi; one known tcons keeps
// inrbi with only that child.
std::vector<Row> PropertyRows() {
  return {
      {"cadastre kind 2",
       {Movement({{u"a40", "2"}, {u"ca", "2"}})},
       "//bi/idbis",
       "idbis(idbic(cn=UR,lrc=9872023VH5797S0001WX,erc=2))"},
      {"other register kind",
       {Movement({{u"a40", "4"}})},
       "//bi/idbis",
       "idbis(idbip(cn=UR,irc=4))"},
      {"registry entry",
       {Movement({{u"sfinca", "  12A"}})},
       "//bi/idad",
       "idad(nfr(rp(cp=28,crp=027),sc=01,fr=004512,sfr=  12A))"},
      {"no registry province", {Movement({{u"cp (1)", "00"}})}, "//bi/idad", ""},
      {"blank subdivision", {Movement({{u"sfinca", ""}})}, "//nfr/sfr", ""},
      {"surface", {Movement({{u"sup", "0000012345"}})}, "//inrbi/sup", "sup=12345"},
      {"physical data unknown",
       {Movement({{u"sup", "0000000000"}, {u"ciu", ""}, {u"tcons", ""}, {u"tnfr", ""}})},
       "//bi/inrbi",
       ""},
      {"physical data partly known",
       {Movement({{u"sup", "0000000000"}, {u"ciu", ""}, {u"tcons", "3"}, {u"tnfr", ""}})},
       "//bi/inrbi",
       "inrbi(tcons=3)"},
  };
}

// Places. cpol and npar add lorus to an urban property. A rustic one without a street gets lorus
// alone, with its codes zero-filled; with a street it gets lorus then lourb. km 12345 reads 123,45
// and 00000 drops km, but a blank km keeps blanks around the comma. Unknown positions drop loint,
// except for a transfer's declarant, which keeps an empty loint.
std::vector<Row> PlaceRows() {
  return {
      {"urban property without polygon",
       {Movement()},
       "//dt/locs",
       "locs(lous(lourb(dir(cv=NOAPL,tv=CL,nv=MAYOR,pnp=0012),loint(pt=02,pu=B),dp=28013)))"},
      {"urban property with polygon",
       {Movement({{u"cpol", "017"}, {u"cpar", "00023"}, {u"npar", "LAS ERAS"}})},
       "//dt/locs/lous/lorus",
       "lorus(cpp(cpo=017,cpa=00023),npa=LAS ERAS)"},
      {"rustic property without street",
       {Movement({{u"cn", "RU"}, {u"nv", ""}, {u"cpol", "017"}, {u"npar", "LAS ERAS"}})},
       "//dt/locs",
       "locs(lors(lorus(cpp(cpo=017,cpa=00000),npa=LAS ERAS)))"},
      {"rustic property with street",
       {Movement({{u"cn", "RU"}, {u"npar", "LAS ERAS"}})},
       "//dt/locs/lors/*",
       "lorus(cpp(cpo=000,cpa=00000),npa=LAS ERAS) | "
       "lourb(dir(cv=NOAPL,tv=CL,nv=MAYOR,pnp=0012),loint(pt=02,pu=B),dp=28013)"},
      {"unknown position in the building of the property",
       {Movement({{u"pl (1)", ""}, {u"pu", ""}})},
       "//lourb/loint",
       ""},
      {"unknown position of a declarant of a transfer",
       {Movement({{u"ca", "1"}, {u"pl (3)", ""}, {u"pta", ""}})},
       "//bij/mov/dec/dfn/loint",
       "loint"},
      {"unknown position of another declarant",
       {Movement({{u"ca", "2"}, {u"pl (3)", ""}, {u"pta", ""}})},
       "//bicec/mov/dec/dfn/loint",
       ""},
      {"kilometre point", {Movement({{u"km", "12345"}})}, "//lourb/dir/km", "km=123,45"},
      {"no kilometre point", {Movement({{u"km", "00000"}})}, "//lourb/dir/km", ""},
      {"blank kilometre point", {Movement({{u"km", ""}})}, "//lourb/dir/km", "km=   ,  "},
      {"entity name of blanks", {Movement({{u"nem", ""}})}, "//dt/nem", ""},
      {"declarant domicile",
       {Movement({{u"ac", "00123"}, {u"es", "2"}})},
       "//dec/dfn",
       "dfn(loine(cp=28,cm=079),np=MADRID,nm=MADRID,nem=MADRID,"
       "dir(cv=NOAPL,tv=AV,nv=DE LA ILUSTRACI\xC3\x93N,pnp=0044),loint(pt=05,pu=A),"
       "pos(dp=28029,ac=00123))"},
  };
}

// Movement data. A zero signing date drops fhm outside transfers, and a midnight time there drops
// only hm; a transfer keeps hm=00:00:00. pvd 000001234567 splits into ten integer digits and two
// decimals. A blank declarant removes dec from a transfer, while other movements keep idp with a
// blank nif.
std::vector<Row> MovementDataRows() {
  return {
      {"movement data of a transfer",
       {Movement()},
       "//bij/mov/*[not(self::dec)]",
       "eoe=NT | tal=1 | fac=2007-02-14 | fhm(fm=2007-02-14,hm=11:15:00) | "
       "inr(npn(not(cp=28,cpb=0794,cnt=112),pn(aprt=2007,prt=000357)),pvd=0000185000,00,imp=1)"},
      {"no signing date outside transfers",
       {Movement({{u"ca", "2"}, {u"ffma", "0000"}, {u"ffmm", "00"}, {u"ffmd", "00"}})},
       "//bicec/mov/fhm",
       ""},
      {"signing at midnight outside transfers",
       {Movement({{u"ca", "2"}, {u"hfmh", "00"}, {u"hfmm", "00"}, {u"hfms", "00"}})},
       "//bicec/mov/fhm",
       "fhm(fm=2007-02-14)"},
      {"signing at midnight of a transfer",
       {Movement({{u"hfmh", "00"}, {u"hfmm", "00"}, {u"hfms", "00"}})},
       "//bij/mov/fhm",
       "fhm(fm=2007-02-14,hm=00:00:00)"},
      {"no notarial document",
       {Movement({{u"cnot", "000"}, {u"pvd", "000000000000"}, {u"imp", ""}, {u"con", ""}})},
       "//mov/inr",
       ""},
      {"only the value of the deed",
       {Movement({{u"cnot", "000"}, {u"pvd", "000001234567"}, {u"imp", ""}, {u"con", ""}})},
       "//mov/inr",
       "inr(pvd=0000012345,67)"},
      {"contract code", {Movement({{u"con", "C0000012"}})}, "//inr/cgn", "cgn=C0000012"},
      {"blank declarant of a transfer", {Movement({{u"nifd", ""}})}, "//bij/mov/dec", ""},
      {"blank declarant of another movement",
       {Movement({{u"ca", "3"}, {u"nifd", ""}})},
       "//bicec/mov/dec/idp",
       "idp(nif=         ,nom=MARTIN PE\xC3\x91"
       "A, ELENA)"},
  };
}

// Holders. A transfer with no holder records still gets lsf(ltit) and an empty lsi. pct 05050
// reads 050,50, and od 001 reads 1. A community without a tax number leaves lcbi empty, while one
// following holders without tax numbers gets a full cbi. Holder records after a non-transfer
// movement produce no lsf or lsi.
std::vector<Row> HolderRows() {
  return {
      {"transfer without holders", {Movement()}, "//bij/lsf | //bij/lsi", "lsf(ltit) | lsi"},
      {"final holder",
       {Movement(), FinalHolder({{u"pct", "05050"}, {u"od", "001"}, {u"nifcb", "E87654321"}})},
       "//ltit/tit",
       "tit(der(cdr=PR,pct=050,50),ord=1,idpa(nif=12345678Z,anif=1,nom=MARTIN PE\xC3\x91"
       "A, ELENA),"
       "df(loine(cp=28,cm=079),np=MADRID,nm=MADRID,nem=MADRID,"
       "dir(cv=NOAPL,tv=AV,nv=DE LA ILUSTRACI\xC3\x93N,pnp=0044),loint(pt=05,pu=A),"
       "pos(dp=28029)),iatit(nifcb=E87654321))"},
      {"whole share", {Movement(), FinalHolder()}, "//ltit/tit/der/pct", "pct=100,00"},
      {"holder without spouse or community", {Movement(), FinalHolder()}, "//tit/iatit", ""},
      {"holder without tax number kind",
       {Movement(), FinalHolder({{u"anif", "0"}, {u"nif", ""}})},
       "//ltit/tit/idpa",
       "idpa(nom=MARTIN PE\xC3\x91"
       "A, ELENA)"},
      {"holder without postal code",
       {Movement(), FinalHolder({{u"dpos", "00000"}})},
       "//df/pos",
       ""},
      {"community without tax number",
       {Movement(), FinalHolder(), Community({{u"nif", ""}})},
       "//lsf/lcbi",
       "lcbi"},
      {"community after two holders without tax number",
       {Movement(), FinalHolder({{u"nif", ""}}), FinalHolder({{u"nif", ""}}), Community()},
       "//lcbi/cbi",
       "cbi(idcbf(nifcb=E87654321,nomcb=COMUNIDAD DE BIENES HERMANOS ALCARAZ),"
       "df(loine(cp=28,cm=079),np=MADRID,nm=MADRID,nem=MADRID,"
       "dir(cv=NOAPL,cv=NOAPL,tv=CL,nv=SEGOVIA,pnp=0003),loint(pt=01),pos(dp=28005)))"},
      {"initial holders",
       {Movement(), InitialHolder({{u"pct", "05000"}}),
        InitialHolder({{u"nif", "51234567L"}, {u"anif", "2"}, {u"pct", "05000"}})},
       "//lsi/tit",
       "tit(der(cdr=PR,pct=050,00),idpa(nif=50123456K,anif=1,nom=GIL SOTO, RAMON)) | "
       "tit(der(cdr=PR,pct=050,00),idpa(nif=51234567L,anif=2,nom=GIL SOTO, RAMON))"},
      {"initial holder straight after the movement",
       {Movement(), InitialHolder()},
       "//bij/lsf | //bij/lsi/tit/idpa/nif",
       "lsf(ltit) | nif=50123456K"},
      {"holders stay out of other movements",
       {Movement({{u"ca", "2"}}), FinalHolder(), InitialHolder()},
       "//lsf | //lsi",
       ""},
  };
}

// Each row is converted on its own, and SCOPED_TRACE names the row in any failure. A nonzero exit
// makes ASSERT_EQ return from CheckRows, so the table's later rows are skipped.
void CheckRows(const std::vector<Row>& rows) {
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::vector<Record> records = {Header()};
    records.insert(records.end(), row.block.begin(), row.block.end());
    records.push_back(Tail());
    Conversion conversion = Convert(InputFile(records));
    ASSERT_EQ(conversion.exitCode, 0) << conversion.err;
    pugi::xml_document document;
    ParseOutput(conversion.output, document);
    EXPECT_EQ(Shapes(document, row.xpath), row.shape);
  }
}

// One test per table, so each table passes or fails on its own.
TEST(SectionsTest, Property) {
  CheckRows(PropertyRows());
}
TEST(SectionsTest, Places) {
  CheckRows(PlaceRows());
}
TEST(SectionsTest, MovementData) {
  CheckRows(MovementDataRows());
}
TEST(SectionsTest, Holders) {
  CheckRows(HolderRows());
}

// Values the schema types cannot hold end the run with the library's message, after the
// groups before them were written, and a line that names the record and the fields.
TEST(SectionsTest, ValuesThatCannotBeConvertedStopTheRun) {
  // Each case converts 100 plain movements and then the bad one, in a run of its own.
  struct Case {
    Record movement;
    const char* err;
  } cases[] = {
      {Movement({{u"a40", "X"}}),
       "Error: Values are not convertable\n"
       "Registro en la linea 102 del fichero de origen (tipo 41), campo a40: \"X\"\n"},
      {Movement({{u"ffma", "0000"}, {u"ffmm", "00"}, {u"ffmd", "00"}}),
       "Error: Out of range!\n"
       "Registro en la linea 102 del fichero de origen (tipo 41), campos ffma, ffmm, ffmd: "
       "\"0000-00-00\"\n"},
      // The field's name as the layout has it, in UTF-8 like the message.
      {Movement({{u"a\u00F1o", "07A"}}),
       "Error: Format error\n"
       "Registro en la linea 102 del fichero de origen (tipo 41), campo a\xC3\xB1o: \"07A\"\n"},
      // Too short to reach its kind, and so its dates too.
      {Movement().Cut(200),
       "Error: Format error\n"
       "Registro en la linea 102 del fichero de origen (tipo 41), campos faa, fam, fad: \"--\"\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.err);
    std::vector<Record> records = WithPlainMovements({Header()}, 100);
    records.push_back(c.movement);
    records.push_back(Tail());
    Conversion conversion = Convert(InputFile(records));
    EXPECT_EQ(conversion.exitCode, 1);
    EXPECT_EQ(conversion.err, c.err);
    // Lines also checks that the partial output ends with CR LF.
    std::vector<std::string> lines = Lines(conversion.output);
    ASSERT_FALSE(lines.empty());
    // The last line written is the first group's line, not a closing tag: output stops right after
    // the groups that converted.
    EXPECT_TRUE(lines.back().starts_with("<udennr><bicec>")) << "the first group is kept";
    EXPECT_EQ(conversion.out.find("OK"), std::string::npos);
  }
}

}  // namespace
}  // namespace e2e
