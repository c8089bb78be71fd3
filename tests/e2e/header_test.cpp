// The header element "cab" as the converter writes it for header and tail records.
#include <gtest/gtest.h>

#include "tests/e2e/fixtures.h"

namespace e2e {
namespace {

// Converts a file holding only a header and a tail and returns the parsed output. The tail
// defaults to Tail(), so most tests vary only the header.
pugi::xml_document ConvertHeader(const Record& header, const Record& tail = Tail()) {
  Conversion conversion = Convert(InputFile({header, tail}));
  EXPECT_EQ(conversion.exitCode, 0) << conversion.err;
  pugi::xml_document document;
  ParseOutput(conversion.output, document);
  return document;
}

// teg chooses what ceg holds: R, N and G give different children, and A or a blank gives an empty
// ceg. teg itself is echoed each time, blank included, which the whitespace flag in ParseOutput
// keeps.
TEST(HeaderTest, EntityIdentityFollowsItsKind) {
  struct Case {
    const char* teg;
    const char* ceg;
  } cases[] = {
      {"R", "ceg(rp(cp=28,crp=079))"},
      {"N", "ceg(not(cp=28,cpb=0794,cnt=112))"},
      {"G", "ceg(cd=28)"},
      {"A", "ceg"},
      {" ", "ceg"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.teg);
    pugi::xml_document document = ConvertHeader(Header({{u"teg", c.teg}}));
    EXPECT_EQ(Shapes(document, "/tavrel/cab/ieg/ceg"), c.ceg);
    EXPECT_EQ(Shapes(document, "/tavrel/cab/ieg/teg"), std::string("teg=") + c.teg);
  }
}

// Fields 1 and 2 are concatenated: "123" and "7" give "1237".
TEST(HeaderTest, NotaryCodeJoinsBothFieldsWithoutSeparator) {
  pugi::xml_document document = ConvertHeader(Header({{u"1", "123"}, {u"2", "7"}}));
  EXPECT_EQ(Shapes(document, "//not/cpb"), "cpb=1237");
}

// cubi comes from the tail's n41 with its leading zeros dropped: "0000012" gives 12.
TEST(HeaderTest, CompleteHeader) {
  pugi::xml_document document = ConvertHeader(Header(), Tail({{u"n41", "0000012"}}));
  EXPECT_EQ(Shapes(document, "/tavrel/cab"),
            "cab(ieg(teg=N,ceg(not(cp=28,cpb=0794,cnt=112)),neg=NOTARIA DE LA PLAZA MAYOR),"
            "ifi(ffi=2007-03-05,hfi=09:30:00,tfi=NRGE,"
            "dfi={QOR_TV_05/03/2007}ENVIO MENSUAL DE MOV,nfi=N28079112200702.TXT),"
            "iper(fip=2007-02-01,ffp=2007-02-28),cubi=12)");
}

// After the fixed tag, a 30-character value keeps its first 20 characters, and an empty one comes
// out as 20 blanks.
TEST(HeaderTest, DescriptionKeepsTheVersionTagAndTwentyCharacters) {
  struct Case {
    const char* dcf;
    const char* dfi;
  } cases[] = {
      {"RESUMEN", "dfi={QOR_TV_05/03/2007}RESUMEN"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123", "dfi={QOR_TV_05/03/2007}ABCDEFGHIJKLMNOPQRST"},
      {"", "dfi={QOR_TV_05/03/2007}                    "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dcf);
    EXPECT_EQ(Shapes(ConvertHeader(Header({{u"dcf", c.dcf}})), "//ifi/dfi"), c.dfi);
  }
}

// An empty nfi removes only its own element; its sibling tfi is still written.
TEST(HeaderTest, BlankFileNameLeavesItsElementOut) {
  pugi::xml_document document = ConvertHeader(Header({{u"nfi", ""}}));
  EXPECT_EQ(Shapes(document, "//ifi/nfi"), "");
  EXPECT_EQ(Shapes(document, "//ifi/tfi"), "tfi=NRGE");
}

TEST(HeaderTest, InvalidHeaderValuesEndTheRunWithTheLibraryMessage) {
  struct Case {
    Record header;
    Record tail;
    const char* err;
  } cases[] = {
      {Header({{u"fgfm", "13"}}), Tail(),
       "Error: Out of range!\n"
       "Registro en la linea 1 del fichero de origen (tipo 01), campos fgfa, fgfm, fgfd: "
       "\"2007-13-05\"\n"},
      {Header({{u"hgfh", "9:"}}), Tail(),
       "Error: Format error\n"
       "Registro en la linea 1 del fichero de origen (tipo 01), campos hgfh, hgfm, hgfs: "
       "\"9::30:00\"\n"},
      {Header(), Tail({{u"n41", "00001X"}}),
       "Error: Values are not convertable\n"
       "Registro en la linea 2 del fichero de origen (tipo 90), campo n41: \"00001X\"\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.err);
    Conversion conversion = Convert(InputFile({c.header, c.tail}));
    EXPECT_EQ(conversion.exitCode, 1);
    EXPECT_EQ(conversion.err, c.err);
    EXPECT_EQ(conversion.out.find("OK"), std::string::npos);
  }
}

}  // namespace
}  // namespace e2e
