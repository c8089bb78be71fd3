/*
 * Tests the file helpers of the converter. LineReader splits a file into lines, and OutputTextFile
 * writes CRLF lines in truncate or append mode. Open and write failures must surface as a CopiaEx
 * carrying the code given to the constructor, whose what() gives that code's message.
 */
#include "app/text_files.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/copia_ex.h"
#include "tests/support/test_files.h"

namespace trevanto {
namespace {

using testing_support::ReadFile;
using testing_support::ScratchFolder;
using testing_support::WriteFile;

// Writes bytes to a file and reads it back through LineReader until Next answers false.
std::vector<std::string> ReadLines(std::string_view bytes) {
  WriteFile("lines.txt", bytes);
  FileHandle file(std::fopen("lines.txt", "rb"));
  LineReader reader(file.get(), CopiaEx::kSourceNotRead);
  std::vector<std::string> lines;
  std::string line;
  while (reader.Next(line))
    lines.push_back(line);
  return lines;
}

// Only a carriage return just before a line feed or at the very end is dropped; one inside a line
// stays, and a final line feed adds no empty line.
TEST(LineReaderTest, SplitsAtLineFeedsAndDropsTheCarriageReturnBeforeThem) {
  ScratchFolder folder;
  using Lines = std::vector<std::string>;
  EXPECT_EQ(ReadLines(""), Lines{});
  EXPECT_EQ(ReadLines("a\r\nb\nc"), (Lines{"a", "b", "c"}));
  EXPECT_EQ(ReadLines("a\r\n\r\n"), (Lines{"a", ""}));
  EXPECT_EQ(ReadLines("a\rb\r\n"), (Lines{"a\rb"}));
  EXPECT_EQ(ReadLines("last\r"), (Lines{"last"}));
}

// 200000-character lines must come back whole.
TEST(LineReaderTest, ReadsLinesLongerThanItsBuffer) {
  ScratchFolder folder;
  std::string longLine(200000, 'x');
  EXPECT_EQ(ReadLines(longLine + "\r\n" + longLine),
            (std::vector<std::string>{longLine, longLine}));
}

TEST(OutputTextFileTest, WritesLinesWithCrLf) {
  ScratchFolder folder;
  OutputTextFile out("out.txt", OutputTextFile::Mode::kTruncate, CopiaEx::kOutputNotWritten);
  out.WriteLine("uno");
  out.WriteLine("");
  out.Close();
  OutputTextFile more("out.txt", OutputTextFile::Mode::kAppend, CopiaEx::kOutputNotWritten);
  more.WriteLine("dos");
  more.Close();
  EXPECT_EQ(ReadFile("out.txt"), "uno\r\n\r\ndos\r\n");
}

// /dev/full accepts the open but fails writes; the failure must surface as a CopiaEx by Close at
// the latest.
TEST(OutputTextFileTest, FullDiskIsReportedWithTheGivenCode) {
  try {
    OutputTextFile out("/dev/full", OutputTextFile::Mode::kAppend, CopiaEx::kOutputNotWritten);
    out.WriteLine("no cabe");
    out.Close();
    FAIL() << "the write to a full disk went unnoticed";
  } catch (const CopiaEx& error) {
    EXPECT_EQ(error.GetCode(), CopiaEx::kOutputNotWritten);
    EXPECT_STREQ(error.what(), "No es posible escribir el fichero de salida");
  }
}

TEST(OutputTextFileTest, FileThatCannotBeOpenedIsReported) {
  ScratchFolder folder;
  std::filesystem::create_directory("carpeta");
  try {
    OutputTextFile out("carpeta", OutputTextFile::Mode::kTruncate, CopiaEx::kTemporaryNotWritten);
    FAIL() << "a folder was opened as a file";
  } catch (const CopiaEx& error) {
    EXPECT_STREQ(error.what(), "No es posible escribir los ficheros temporales");
  }
}

// Code 0 has no message of its own and reads as unexpected.
TEST(CopiaExTest, UnknownCodesReadAsUnexpected) {
  EXPECT_STREQ(CopiaEx(0).what(), "Error inesperado");
  EXPECT_STREQ(CopiaEx(CopiaEx::kOutputNotOpened).what(),
               "No es posible abrir el fichero de salida");
}

}  // namespace
}  // namespace trevanto
