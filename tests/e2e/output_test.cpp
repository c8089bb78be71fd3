// The output file as a whole: its lines, one per group of movements, the kind of each
// movement, and the files the run leaves behind.
#include <gtest/gtest.h>

#include "tests/e2e/fixtures.h"

namespace e2e {
namespace {

// Header, `movements` plain movements, then the tail.
std::vector<Record> MovementsFile(int movements) {
  std::vector<Record> records = WithPlainMovements({Header()}, movements);
  records.push_back(Tail());
  return records;
}

TEST(OutputTest, HeaderTagsOnePerLineThenOneLinePerGroup) {
  // 101 movements lead to 32 lines: the declaration, the root, 25 header lines, luden open and
  // close, two group lines and the root's close. The movements are therefore split across two
  // lines.
  Conversion conversion = Convert(InputFile(MovementsFile(101)));
  ASSERT_EQ(conversion.exitCode, 0) << conversion.err;
  std::vector<std::string> lines = Lines(conversion.output);
  ASSERT_EQ(lines.size(), 32u);
  EXPECT_EQ(lines[0], "<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
  EXPECT_EQ(lines[1],
            "<tavrel xmlns=\"http://www.example.org/\" "
            "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
            "xsi:schemaLocation=\"http://www.example.org/ "
            "http://www.example.org/ws/esquemas/tavrel.xsd\">");
  std::vector<std::string> header(lines.begin() + 2, lines.begin() + 30);
  EXPECT_EQ(header, (std::vector<std::string>{
                        "<cab>",
                        "<ieg>",
                        "<teg>N</teg>",
                        "<ceg>",
                        "<not>",
                        "<cp>28</cp>",
                        "<cpb>0794</cpb>",
                        "<cnt>112</cnt>",
                        "</not>",
                        "</ceg>",
                        "<neg>NOTARIA DE LA PLAZA MAYOR</neg>",
                        "</ieg>",
                        "<ifi>",
                        "<ffi>2007-03-05</ffi>",
                        "<hfi>09:30:00</hfi>",
                        "<tfi>NRGE</tfi>",
                        "<dfi>{QOR_TV_05/03/2007}ENVIO MENSUAL DE MOV</dfi>",
                        "<nfi>N28079112200702.TXT</nfi>",
                        "</ifi>",
                        "<iper>",
                        "<fip>2007-02-01</fip>",
                        "<ffp>2007-02-28</ffp>",
                        "</iper>",
                        "<cubi>1</cubi>",
                        "</cab>",
                        "<luden>",
                        lines[28],
                        lines[29],
                    }));
  EXPECT_TRUE(lines[28].starts_with("<udennr>"));
  EXPECT_TRUE(lines[28].ends_with("</udennr>"));
  EXPECT_EQ(lines[30], "</luden>");
  EXPECT_EQ(lines[31], "</tavrel>");
  pugi::xml_document document;
  ParseOutput(conversion.output, document);
  // Both group lines together hold all 101 movements.
  EXPECT_EQ(document.select_nodes("/tavrel/luden/udennr").size(), 101u);
  // Standard output is compared from "Iniciando" onward; anything printed before it is ignored.
  EXPECT_EQ(conversion.out.substr(conversion.out.find("Iniciando")),
            "Iniciando transformacion\n"
            "Transformados a xml:  100 movimientos\n"
            "Transformados a xml:  200 movimientos\n"
            "Transformado el ultimo grupo de movimientos\n"
            "OK\n");
}

// With only a header and a tail, luden is still written, opened and closed on consecutive lines.
TEST(OutputTest, RunWithoutMovementsGivesAnEmptyMovementList) {
  Conversion conversion = Convert(InputFile({Header(), Tail()}));
  ASSERT_EQ(conversion.exitCode, 0) << conversion.err;
  std::vector<std::string> lines = Lines(conversion.output);
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(lines.end() - 4, lines.end()),
            (std::vector<std::string>{"</cab>", "<luden>", "</luden>", "</tavrel>"}));
}

// After success, exactly these five work files remain, each empty. An extra file, a missing file
// or leftover content fails the compare, which relies on Convert's sorting.
TEST(OutputTest, SuccessLeavesEveryTemporaryFileEmpty) {
  Conversion conversion = Convert(InputFile(MovementsFile(3)));
  ASSERT_EQ(conversion.exitCode, 0) << conversion.err;
  EXPECT_EQ(conversion.leftovers, (std::vector<std::pair<std::string, std::string>>{
                                      {"cabecera_tavrel.xml", ""},
                                      {"cabecera_tavrelp", ""},
                                      {"inmuebles_tavrel.xml", ""},
                                      {"inmuebles_tavrelp", ""},
                                      {"temp_tavrel", ""},
                                  }));
}

// ca chooses the only child of udennr: 1 and 6 give bij, while 2 and a blank give bicec.
TEST(OutputTest, MovementKindChoosesBetweenTheTwoShapes) {
  struct Case {
    Record movement;
    const char* element;
  } cases[] = {
      {Movement({{u"ca", "1"}}), "bij"},
      {Movement({{u"ca", "6"}}), "bij"},
      {Movement({{u"ca", "2"}}), "bicec"},
      {Movement({{u"ca", " "}}), "bicec"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.element);
    Conversion conversion = Convert(InputFile({Header(), c.movement, Tail()}));
    ASSERT_EQ(conversion.exitCode, 0) << conversion.err;
    pugi::xml_document document;
    ParseOutput(conversion.output, document);
    pugi::xpath_node_set movements = document.select_nodes("/tavrel/luden/udennr");
    ASSERT_EQ(movements.size(), 1u);
    pugi::xml_node udennr = movements.first().node();
    EXPECT_STREQ(udennr.first_child().name(), c.element);
    // udennr must hold exactly one element.
    EXPECT_FALSE(udennr.first_child().next_sibling());
  }
}

// Kinds 2, 1 and 3 come out as bicec, bij, bicec, so the output keeps input order rather than
// grouping by kind.
TEST(OutputTest, MovementsKeepTheirInputOrder) {
  Conversion conversion =
      Convert(InputFile({Header(), Movement({{u"ca", "2"}}), Movement({{u"ca", "1"}}),
                         Movement({{u"ca", "3"}}), Tail()}));
  ASSERT_EQ(conversion.exitCode, 0) << conversion.err;
  pugi::xml_document document;
  ParseOutput(conversion.output, document);
  std::string kinds;
  for (const pugi::xpath_node& found : document.select_nodes("/tavrel/luden/udennr/*"))
    kinds += std::string(found.node().name()) + " ";
  EXPECT_EQ(kinds, "bicec bij bicec ");
}

}  // namespace
}  // namespace e2e
