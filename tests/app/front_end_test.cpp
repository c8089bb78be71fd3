// The front end as the operator meets it: the executable run as a process.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/front_end.h"
#include "schema/quelta_exception.h"
#include "tests/support/process.h"
#include "tests/support/test_files.h"
#include "xml/platform_error.h"

namespace {

using testing_support::CrLfLines;
using testing_support::ProcessOptions;
using testing_support::ProcessResult;
using testing_support::ReadFile;
using testing_support::RunProcess;
using testing_support::ScratchFolder;
using testing_support::WriteFile;

// Printed first by every run below, byte for byte, before usage, prompts or progress.
const std::string kBanner =
    "*******************************************************************************\n"
    "Aplicacion de tranformacion a xml del formato de notarios en texto plano\n"
    "Oficina Central de Registros y Notarias\n"
    "Departamento de Sistemas de Informacion\n"
    "Versi\xF3n: 05-03-2007\n"
    "*******************************************************************************\n";

// Follows the banner when the argument count is wrong.
const std::string kUsage =
    "ERROR: numero de argumentos incorrecto\nUso:\nTrevanto <fichero_origen> <fichero_destino>\n";

// kStart and kEnd frame the progress of a run on the example input, whose movements fit in one
// group; kEnd ends with OK on success.
const std::string kStart = "\n\nIniciando transformacion\n";
const std::string kEnd =
    "Transformados a xml:  100 movimientos\nTransformado el ultimo grupo de movimientos\nOK\n";

// options can feed standard input or close standard output of the child process.
ProcessResult RunTrevanto(const std::vector<std::string>& arguments,
                          const ProcessOptions& options = {}) {
  return RunProcess(TREVANTO_EXECUTABLE, arguments, options);
}

// One argument and three arguments alike give exit code 255, usage on stdout, nothing on stderr
// and an untouched folder.
TEST(FrontEndTest, WrongArgumentCountPrintsUsageAndTouchesNoFile) {
  ScratchFolder folder;
  for (const auto& arguments : std::vector<std::vector<std::string>>{
           {"entrada.txt"}, {"entrada.txt", "salida.xml", "sobra"}}) {
    ProcessResult result = RunTrevanto(arguments);
    EXPECT_EQ(result.exitCode, 255);
    EXPECT_EQ(result.out, kBanner + kUsage);
    EXPECT_EQ(result.err, "");
  }
  EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

// The missing source goes through the standard-exception handler: exit code 1 and "Exception: "
// before the message on stderr.
TEST(FrontEndTest, MissingInputIsReportedAsAStandardException) {
  ScratchFolder folder;
  ProcessResult result = RunTrevanto({"no-existe.txt", "salida.xml"});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.out, kBanner);
  EXPECT_EQ(result.err, "Exception: Fichero de origen no existe\n");
  EXPECT_EQ(ReadFile("cabecera_tavrelp"), "");
  EXPECT_EQ(ReadFile("temp_tavrel"), "");
  EXPECT_FALSE(std::filesystem::exists("salida.xml"));
}

// Without arguments the executable prompts for the source and the destination, one line of
// standard input each.
TEST(FrontEndTest, AsksForBothPathsWithoutArguments) {
  ScratchFolder folder;
  WriteFile("entrada.txt", ReadFile(TREVANTO_EXAMPLE_INPUT));
  // The CR of the answers must not become part of the paths.
  ProcessResult result = RunTrevanto({}, {.input = "entrada.txt\r\nsalida.xml\r\n"});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out, kBanner +
                            "Introduzca la localizacion del fichero en texto plano origen\n"
                            "Introduzca la localizacion del fichero xml de destino\n" +
                            kStart + kEnd);
  EXPECT_TRUE(ReadFile("salida.xml").ends_with("</luden>\r\n</tavrel>\r\n"));
}

// With no standard input both paths read as empty, so the run fails as for a missing source.
TEST(FrontEndTest, EndOfInputAtThePromptsGivesEmptyPaths) {
  ScratchFolder folder;
  ProcessResult result = RunTrevanto({});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.err, "Exception: Fichero de origen no existe\n");
}

// 204-character names must reach the file system whole.
TEST(FrontEndTest, PathsOfAnyLengthAreUsedWhole) {
  ScratchFolder folder;
  std::string input = std::string(200, 'e') + ".txt";
  std::string output = std::string(200, 's') + ".xml";
  WriteFile(input, ReadFile(TREVANTO_EXAMPLE_INPUT));
  ProcessResult result = RunTrevanto({input, output});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_TRUE(ReadFile(output).ends_with("</tavrel>\r\n"));
}

TEST(FrontEndTest, SuccessEndsWithOk) {
  ScratchFolder folder;
  WriteFile("entrada.txt", ReadFile(TREVANTO_EXAMPLE_INPUT));
  ProcessResult result = RunTrevanto({"entrada.txt", "salida.xml"});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.out, kBanner + kStart + kEnd);
  EXPECT_EQ(result.err, "");
}

// A header record without dates: the date text "--" is not a date.
TEST(FrontEndTest, LibraryFailureEndsTheRunWithItsMessage) {
  ScratchFolder folder;
  // The message names the source line, the record type and the date fields after the library's own
  // text.
  WriteFile("entrada.txt", CrLfLines({"01N", "90T"}));
  ProcessResult result = RunTrevanto({"entrada.txt", "salida.xml"});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.out, kBanner + kStart);
  EXPECT_EQ(result.err,
            "Error: Format error\n"
            "Registro en la linea 1 del fichero de origen (tipo 01), campos fgfa, fgfm, fgfd: "
            "\"--\"\n");
}

// A folder under temp_tavrel's name stops the run with the temporary-files message.
TEST(FrontEndTest, FolderWithoutRoomForTemporaryFilesIsReported) {
  ScratchFolder folder;
  WriteFile("entrada.txt", CrLfLines({"01H", "90T"}));
  std::filesystem::create_directory("temp_tavrel");
  ProcessResult result = RunTrevanto({"entrada.txt", "salida.xml"});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.err, "Exception: No es posible escribir los ficheros temporales\n");
}

// With stdout closed the run fails with exit code 1 before any file is created.
TEST(FrontEndTest, ConsoleWithoutStandardOutputFailsToInitialise) {
  ScratchFolder folder;
  ProcessResult result =
      RunTrevanto({"entrada.txt", "salida.xml"}, {.input = "", .closeStdout = true});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.err, "Fatal Error: MFC initialization failed\n");
  EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

// What the handlers write to standard error for a failure thrown by `failing`, and the code.
std::pair<int, std::string> Reported(const std::function<int()>& failing) {
  // cerr's buffer is swapped for a string stream around the call; the original must be restored
  // before captured goes out of scope, or later writes to cerr would reach a destroyed buffer.
  std::ostringstream captured;
  std::streambuf* original = std::cerr.rdbuf(captured.rdbuf());
  int code = trevanto::RunReportingFailures(failing);
  std::cerr.rdbuf(original);
  return {code, captured.str()};
}

// Library exceptions get "Error: ", platform errors "COM-Error from <source>:" with the message on
// the next line and UTF-16 written as UTF-8, standard exceptions "Exception: ", anything else
// "Unknown error"; all answer 1, while a normal return passes its value through silently.
TEST(FrontEndTest, EachKindOfFailureHasItsMessage) {
  struct Case {
    std::function<int()> failing;
    std::string message;
  } cases[] = {
      {[]() -> int { throw quelta::CQueltaException(0, u"Validation error"); },
       "Error: Validation error\n"},
      {[]() -> int {
         throw quelta::CPlatformError(u"CDoc", u"No es posible escribir el fichero a\u00F1o.xml");
       },
       "COM-Error from CDoc:\nNo es posible escribir el fichero a\xC3\xB1o.xml\n"},
      {[]() -> int { throw quelta::CPlatformError(u"", u""); }, "COM-Error from :\n\n"},
      {[]() -> int { throw std::runtime_error("Fichero de origen no existe"); },
       "Exception: Fichero de origen no existe\n"},
      {[]() -> int { throw 7; }, "Unknown error\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    EXPECT_EQ(Reported(c.failing), std::make_pair(1, c.message));
  }
  EXPECT_EQ(Reported([] { return 0; }), std::make_pair(0, std::string()));
}

}  // namespace
