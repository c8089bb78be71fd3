/*
 * Tests RunConversion by handing it a RecordingSteps in place of the real conversion steps and
 * writing each input as entrada.txt inside the fixture's ScratchFolder. Each test runs the
 * conversion with standard output captured. It then checks what the recorded steps saw: the
 * header-and-tail text, the marked file, the text of every group and how often the output was
 * closed, along with the progress lines printed. Failing inputs are checked by the CopiaEx code
 * that RunConversion throws.
 */
#include "app/driver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/copia_ex.h"
#include "tests/support/test_files.h"

namespace trevanto {
namespace {

using testing_support::CrLfLines;
using testing_support::ReadFile;
using testing_support::ScratchFolder;
using testing_support::WriteFile;

// The bytes of a built group.
class TextOf : public quelta::CDocumentSink {
 public:
  // The group writes itself into this sink, so text holds exactly the bytes WriteTo produces;
  // WriteGroup compares them with the group file.
  explicit TextOf(const BuiltGroup& built) { built.WriteTo(*this); }
  void Write(std::string_view bytes) override { text.append(bytes); }
  std::string text;
};

// Records the files the driver hands to each conversion step at the moment of the call, and
// empties them afterwards as the real steps do. A group is "built" into its own text, so that
// its writing shows which text reached the build.
class RecordingSteps : public ConversionSteps {
 public:
  // header and marked are copies of kHeaderTextFile and kMarkedFile taken when ConvertHeader runs;
  // groups gets the group file's contents at each WriteGroup call.
  std::string header;
  std::string marked;
  std::vector<std::string> groups;
  int closings = 0;

  // Both files are read before the header file is emptied, so header keeps the text the driver
  // wrote for this step.
  void ConvertHeader(const std::string&) override {
    header = ReadFile(kHeaderTextFile);
    marked = ReadFile(kMarkedFile);
    WriteFile(kHeaderTextFile, "");
  }
  // The group text is written into the BuiltGroup unchanged, so a later WriteTo gives back exactly
  // the text the driver passed in.
  BuiltGroup BuildGroup(std::string groupText) override {
    BuiltGroup built;
    built.Write(groupText);
    return built;
  }
  void WriteGroup(const std::string&, const BuiltGroup& built) override {
    groups.push_back(ReadFile(kGroupTextFile));
    // A mismatch means the group file held different text when the group was written than when it
    // was built.
    EXPECT_EQ(TextOf(built).text, groups.back());
  }
  // Counted so tests can check that the output is closed once per run.
  void CloseOutput(const std::string&) override { ++closings; }
};

struct DriverRun {
  RecordingSteps steps;
  std::string out;
};

class DriverTest : public testing::Test {
 protected:
  // The catch ends the stdout capture before rethrowing, so a failing run does not leave output
  // captured for the next case or test.
  DriverRun Convert(std::string_view input) {
    WriteFile("entrada.txt", input);
    DriverRun run;
    testing::internal::CaptureStdout();
    try {
      RunConversion(run.steps, "entrada.txt", "salida.xml");
    } catch (...) {
      testing::internal::GetCapturedStdout();
      throw;
    }
    run.out = testing::internal::GetCapturedStdout();
    return run;
  }

  // Answers the CopiaEx code, or 0 when the run ends without one; exceptions of other types still
  // propagate.
  int FailureCode(std::string_view input) {
    try {
      Convert(input);
    } catch (const CopiaEx& error) {
      return error.GetCode();
    }
    return 0;
  }

  ScratchFolder folder_;
};

// Builds count blocks, each a movement "41M<i>" followed by one 46F record, as CRLF lines.
std::string MovementBlocks(int count) {
  std::string blocks;
  for (int i = 0; i < count; ++i)
    blocks += CrLfLines({"41M" + std::to_string(i), "46F"});
  return blocks;
}

// Searching again one character after each hit counts overlapping occurrences too: "aaa" holds
// "aa" twice.
int CountOf(const std::string& text, std::string_view what) {
  int count = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
    ++count;
  return count;
}

// The expected marked text shows the rule: each 41 record is marked, a 47 or 49 record only when
// it starts a run of its type, and 46 records never; the header file keeps only the 01 and 90
// records. Three movements fill one group, and progress still prints 100.
TEST_F(DriverTest, MarksEveryKindOfRecordAndKeepsHeaderAndTail) {
  DriverRun run = Convert(CrLfLines({"01H", "41M1", "46F1", "46F2", "47C1", "47C2", "49I1", "49I2",
                                     "41M2", "47C3", "41M3", "90T"}));
  EXPECT_EQ(run.steps.header, CrLfLines({"01H", "90T"}));
  EXPECT_EQ(run.steps.marked,
            CrLfLines({"01H", "@41#41M1", "46F1", "46F2", "@47#47C1", "47C2", "@49#49I1", "49I2",
                       "@41#41M2", "@47#47C3", "@41#41M3", "90T"}));
  ASSERT_EQ(run.steps.groups.size(), 1u);
  EXPECT_EQ(run.steps.groups[0],
            CrLfLines({"01H", "@41#41M1", "46F1", "46F2", "@47#47C1", "47C2", "@49#49I1", "49I2",
                       "@41#41M2", "@47#47C3", "@41#41M3", "90T"}));
  EXPECT_EQ(run.steps.closings, 1);
  EXPECT_EQ(run.out,
            "\n\nIniciando transformacion\nTransformados a xml:  100 movimientos\n"
            "Transformado el ultimo grupo de movimientos\n");
}

// Initial holders must follow an (empty) joint-ownership part, or the template reads them as
// final holders: after a final-situation record and straight after a movement alike.
TEST_F(DriverTest, OpensAnEmptyJointOwnershipPartBeforeInitialHolders) {
  // 49I1 follows a 46 record and 49I2 follows a movement directly; in both cases an empty "@47#"
  // line is inserted before the "@49#" line.
  DriverRun run = Convert(CrLfLines({"01H", "41M1", "46F1", "49I1", "41M2", "49I2", "90T"}));
  EXPECT_EQ(run.steps.marked, CrLfLines({"01H", "@41#41M1", "46F1", "@47#", "@49#49I1", "@41#41M2",
                                         "@47#", "@49#49I2", "90T"}));
  ASSERT_EQ(run.steps.groups.size(), 1u);
  EXPECT_EQ(run.steps.groups[0], run.steps.marked);
}

// A 47 record straight after a movement gets its own mark, and no empty part is inserted as it is
// before 49 records.
TEST_F(DriverTest, MovementFollowedDirectlyByAMarkedLineKeepsBoth) {
  DriverRun run = Convert(CrLfLines({"01H", "41M1", "47C1", "41M2", "90T"}));
  ASSERT_EQ(run.steps.groups.size(), 1u);
  EXPECT_EQ(run.steps.groups[0], CrLfLines({"01H", "@41#41M1", "@47#47C1", "@41#41M2", "90T"}));
}

// A last line without line feed and empty lines anywhere must not lose or invent records.
TEST_F(DriverTest, LineEndsDoNotChangeTheRecords) {
  // Every case must give the same group; the last also shows that lines of only spaces or a tab,
  // and the end-of-file mark, are dropped.
  const std::string expected = CrLfLines({"01H", "@41#41M1", "46F1", "90T"});
  struct Case {
    const char* name;
    std::string input;
  } cases[] = {
      {"CR LF", "01H\r\n41M1\r\n46F1\r\n90T\r\n"},
      {"LF only", "01H\n41M1\n46F1\n90T\n"},
      {"no final line feed", "01H\r\n41M1\r\n46F1\r\n90T"},
      {"trailing empty lines", "01H\r\n41M1\r\n46F1\r\n90T\r\n\r\n\n"},
      {"empty lines inside", "01H\r\n\r\n41M1\r\n\n46F1\r\n90T\r\n"},
      {"blank lines and an end-of-file mark", "01H\r\n   \r\n41M1\r\n\t\r\n46F1\r\n90T\r\n\x1A"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DriverRun run = Convert(c.input);
    EXPECT_EQ(run.steps.header, CrLfLines({"01H", "90T"}));
    ASSERT_EQ(run.steps.groups.size(), 1u);
    EXPECT_EQ(run.steps.groups[0], expected);
  }
}

// A 3002-character movement reaches the group whole, with its mark in front.
TEST_F(DriverTest, RecordsLongerThanTheHistoricBufferAreKeptWhole) {
  std::string movement = "41" + std::string(3000, 'x');
  DriverRun run = Convert(CrLfLines({"01H", movement, "90T"}));
  ASSERT_EQ(run.steps.groups.size(), 1u);
  EXPECT_EQ(run.steps.groups[0], CrLfLines({"01H", "@41#" + movement, "90T"}));
}

// 101 blocks give groups of 100 and 1, and 250 give 100, 100 and 50; progress prints 100 for each
// group started, so 250 blocks print 100 200 300.
TEST_F(DriverTest, CutsGroupsOfAHundredBlocks) {
  struct Case {
    int blocks;
    std::vector<int> blocksPerGroup;
    std::string progress;
  } cases[] = {
      {7, {7}, "100"},
      {100, {100}, "100"},
      {101, {100, 1}, "100 200"},
      {250, {100, 100, 50}, "100 200 300"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.blocks);
    DriverRun run = Convert("01H\r\n" + MovementBlocks(c.blocks) + "90T\r\n");
    ASSERT_EQ(run.steps.groups.size(), c.blocksPerGroup.size());
    for (std::size_t i = 0; i < c.blocksPerGroup.size(); ++i) {
      const std::string& group = run.steps.groups[i];
      EXPECT_EQ(CountOf(group, "@41#"), c.blocksPerGroup[i]);
      EXPECT_EQ(CountOf(group, "46F"), c.blocksPerGroup[i]);
      // Each group starts with the header and a marked movement and ends with a 46F and the tail,
      // so no block is split across groups.
      EXPECT_TRUE(group.starts_with("01H\r\n@41#"));
      EXPECT_TRUE(group.ends_with("46F\r\n90T\r\n"));
    }
    std::string counts;
    // Collects the number after each "xml:  " (6 characters, hence at + 6) up to the next space,
    // joined with spaces.
    for (std::size_t at = run.out.find("xml:  "); at != std::string::npos;
         at = run.out.find("xml:  ", at + 1)) {
      if (!counts.empty())
        counts += ' ';
      counts += run.out.substr(at + 6, run.out.find(' ', at + 6) - at - 6);
    }
    EXPECT_EQ(counts, c.progress);
  }
}

// Even without any movement, one group of header and tail is built and written.
TEST_F(DriverTest, HeaderAndTailAloneGiveOneGroupWithoutMovements) {
  DriverRun run = Convert(CrLfLines({"01H", "90T"}));
  ASSERT_EQ(run.steps.groups.size(), 1u);
  EXPECT_EQ(run.steps.groups[0], CrLfLines({"01H", "90T"}));
}

// A 1000-character record: type as its first two characters, padded with fill.
std::string Piece(std::string_view type, char fill) {
  std::string piece(type);
  piece.resize(1000, fill);
  return piece;
}

// Input without line ends is cut into 1000-character records, and the marked and header files
// still get CRLF lines.
TEST_F(DriverTest, SingleLineFormCutsThousandCharacterRecords) {
  // 3500 characters: three records; the last 500 characters are not a record.
  DriverRun run =
      Convert(Piece("01", 'h') + Piece("41", 'm') + Piece("90", 't') + std::string(500, 'r'));
  EXPECT_EQ(run.steps.marked,
            CrLfLines({Piece("01", 'h'), "@41#" + Piece("41", 'm'), Piece("90", 't')}));
  EXPECT_EQ(run.steps.header, CrLfLines({Piece("01", 'h'), Piece("90", 't')}));
  ASSERT_EQ(run.steps.groups.size(), 1u);
  EXPECT_EQ(run.steps.groups[0], run.steps.marked);
}

// 101 movements must give groups of 100 and 1, so the movement at the group boundary is not lost.
TEST_F(DriverTest, SingleLineFormKeepsTheLastMovementOfAFullGroup) {
  std::string input = Piece("01", 'h');
  for (int i = 0; i < 101; ++i)
    input += Piece("41", 'm');
  input += Piece("90", 't');
  DriverRun run = Convert(input);
  ASSERT_EQ(run.steps.groups.size(), 2u);
  EXPECT_EQ(CountOf(run.steps.groups[0], "@41#"), 100);
  EXPECT_EQ(CountOf(run.steps.groups[1], "@41#"), 1);
}

// The UTF-8 byte-order mark stays in front of the header record in the header file and in each
// group, but not in the marked file.
TEST_F(DriverTest, Utf8MarkStaysOnTheHeaderRecordOnly) {
  DriverRun run = Convert("\xEF\xBB\xBF" + CrLfLines({"01H", "41M1", "90T"}));
  EXPECT_EQ(run.steps.header, CrLfLines({"\xEF\xBB\xBF"
                                         "01H",
                                         "90T"}));
  EXPECT_EQ(run.steps.marked, CrLfLines({"01H", "@41#41M1", "90T"}));
  ASSERT_EQ(run.steps.groups.size(), 1u);
  EXPECT_EQ(run.steps.groups[0], CrLfLines({"\xEF\xBB\xBF"
                                            "01H",
                                            "@41#41M1", "90T"}));
}

// A 90 record other than the last, a 01 record other than the first and a 46 record before any 41
// are out of place. A one-character record is an unknown type, and a single line shorter than 1000
// characters counts as missing header. A carriage return without a line feed is refused.
TEST_F(DriverTest, RefusesInputItCannotCutIntoRecords) {
  struct Case {
    const char* name;
    std::string input;
    int code;
  } cases[] = {
      {"UTF-16 LE",
       std::string("\xFF\xFE"
                   "0\0"
                   "1\0",
                   6),
       CopiaEx::kWideEncoding},
      {"UTF-16 BE",
       std::string("\xFE\xFF\0"
                   "0\0"
                   "1",
                   6),
       CopiaEx::kWideEncoding},
      {"UTF-32 BE", std::string("\0\0\xFE\xFF", 4), CopiaEx::kWideEncoding},
      {"NUL byte", std::string("01H\r\n41M\0X\r\n90T\r\n", 16), CopiaEx::kNulCharacters},
      {"tail in the middle", CrLfLines({"01H", "41M1", "90T", "41M2", "90T"}),
       CopiaEx::kRecordOutOfPlace},
      {"tail inside a block", CrLfLines({"01H", "41M1", "90T", "46F1", "90T"}),
       CopiaEx::kRecordOutOfPlace},
      {"header between blocks", CrLfLines({"01H", "41M1", "01H", "41M2", "90T"}),
       CopiaEx::kRecordOutOfPlace},
      {"header inside a block", CrLfLines({"01H", "41M1", "46F1", "01H", "46F2", "90T"}),
       CopiaEx::kRecordOutOfPlace},
      {"holder before any movement", CrLfLines({"01H", "46F1", "41M1", "90T"}),
       CopiaEx::kRecordOutOfPlace},
      {"unknown type inside a block", CrLfLines({"01H", "41M1", "42X", "90T"}),
       CopiaEx::kUnknownRecordType},
      {"unknown type between blocks", CrLfLines({"01H", "41M1", "55X", "41M2", "90T"}),
       CopiaEx::kUnknownRecordType},
      {"record too short for a type", CrLfLines({"01H", "41M1", "4", "90T"}),
       CopiaEx::kUnknownRecordType},
      {"empty file", "", CopiaEx::kMissingHeaderOrTail},
      {"header alone", CrLfLines({"01H"}), CopiaEx::kMissingHeaderOrTail},
      {"no tail", CrLfLines({"01H", "41M1", "46F1"}), CopiaEx::kMissingHeaderOrTail},
      {"no header", CrLfLines({"41M1", "90T"}), CopiaEx::kMissingHeaderOrTail},
      {"single line shorter than a record", std::string(999, 'x'), CopiaEx::kMissingHeaderOrTail},
      {"CR line ends", "01H\r41M1\r90T\r", CopiaEx::kLoneCarriageReturn},
      {"CR inside a record", CrLfLines({"01H", "41M\rX", "90T"}), CopiaEx::kLoneCarriageReturn},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FailureCode(c.input), c.code);
  }
}

// The wide encoding is refused before the header and marked files are written, so both must read
// empty.
TEST_F(DriverTest, WideMarkIsRefusedBeforeAnyTemporaryFileIsWritten) {
  EXPECT_EQ(FailureCode(std::string("\xFF\xFE"
                                    "0\0"
                                    "1\0\n\0",
                                    8)),
            CopiaEx::kWideEncoding);
  EXPECT_EQ(ReadFile(kHeaderTextFile), "");
  EXPECT_EQ(ReadFile(kMarkedFile), "");
}

// After a good run all three working files must exist and be empty.
TEST_F(DriverTest, SuccessLeavesEveryTemporaryFileEmpty) {
  Convert(CrLfLines({"01H", "41M1", "90T"}));
  for (const char* file : {kHeaderTextFile, kMarkedFile, kGroupTextFile}) {
    SCOPED_TRACE(file);
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(ReadFile(file), "");
  }
}

// A missing source is reported before the group file or the destination is created.
TEST_F(DriverTest, MissingSourceCreatesOnlyThePassFiles) {
  RecordingSteps steps;
  try {
    RunConversion(steps, "no-existe.txt", "salida.xml");
    FAIL() << "no exception";
  } catch (const CopiaEx& error) {
    EXPECT_EQ(error.GetCode(), CopiaEx::kSourceMissing);
    EXPECT_STREQ(error.what(), "Fichero de origen no existe");
  }
  EXPECT_EQ(ReadFile(kHeaderTextFile), "");
  EXPECT_EQ(ReadFile(kMarkedFile), "");
  EXPECT_FALSE(std::filesystem::exists(kGroupTextFile));
  EXPECT_FALSE(std::filesystem::exists("salida.xml"));
}

// The run empties its working files and the destination: none of them may be the source, nor
// the destination the source.
TEST_F(DriverTest, RefusesPathsThatNameTheSameFile) {
  const std::string input = CrLfLines({"01H", "41M1", "90T"});
  struct Case {
    std::string source;
    std::string destination;
  };
  // The source spelled two ways, a working file as the destination and a working file as the
  // source must all fail with kSharedFile and leave the source unchanged.
  std::vector<Case> cases = {
      {"entrada.txt", "entrada.txt"},          {"entrada.txt", "./entrada.txt"},
      {"entrada.txt", "inmuebles_tavrel.xml"}, {"entrada.txt", "cabecera_tavrelp"},
      {"temp_tavrel", "salida.xml"},           {"cabecera_tavrelp", "salida.xml"},
  };
  // A working file that does not exist yet, named another way.
  std::filesystem::create_directory("sub");
  // Three spellings for each working file: "./", an absolute path and "sub/../", which reaches the
  // same file through a subfolder.
  for (const char* name : kWorkingFiles) {
    for (std::string other : {std::string("./"), (std::filesystem::current_path() / "").string(),
                              std::string("sub/../")})
      cases.push_back({"entrada.txt", other + name});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source + " -> " + c.destination);
    WriteFile(c.source, input);
    RecordingSteps steps;
    try {
      RunConversion(steps, c.source, c.destination);
      ADD_FAILURE() << "no exception";
    } catch (const CopiaEx& error) {
      EXPECT_EQ(error.GetCode(), CopiaEx::kSharedFile);
    }
    // The refusal must come before anything is written, since the run empties its working files
    // and destination.
    EXPECT_EQ(ReadFile(c.source), input);
    std::filesystem::remove(c.source);
  }
}

// A folder under the marked file's name cannot be opened as a file, which must end the run with
// kTemporaryNotWritten.
TEST_F(DriverTest, TemporaryFileThatCannotBeCreatedStopsTheRun) {
  std::filesystem::create_directory(kMarkedFile);
  EXPECT_EQ(FailureCode(CrLfLines({"01H", "90T"})), CopiaEx::kTemporaryNotWritten);
}

}  // namespace
}  // namespace trevanto
