// The converter in a folder it shares: what it does with whatever stands under the names of its
// working files, with a folder another run holds, and with a source that changes or cannot be
// read twice. The executable runs in a folder "trabajo"; "fuera" stands for the rest of the
// file system, which a run must never change.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "app/copia_ex.h"
#include "app/driver.h"
#include "app/working_files.h"
#include "platform/failing_files.h"
#include "platform/files.h"
#include "tests/support/process.h"
#include "tests/support/test_files.h"

namespace trevanto {
namespace {

namespace fs = std::filesystem;
using testing_support::ProcessResult;
using testing_support::ReadFile;
using testing_support::RunProcess;
using testing_support::ScratchFolder;
using testing_support::WriteFile;

const std::string kOutsideText = "no se toca\r\n";

// Every entry of a folder with its contents, to show that nothing in it changed. A file that
// another process holds for itself (the lock of a run, on Windows) shows by name only.
std::vector<std::string> Listing(const fs::path& folder) {
  std::vector<std::string> entries;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    std::string line = entry.path().filename().string();
    if (fs::is_regular_file(fs::symlink_status(entry.path()))) {
      try {
        line.append("=").append(ReadFile(entry.path()));
      } catch (const std::exception&) {
        line.append(" (held)");
      }
    }
    entries.push_back(line);
  }
  std::sort(entries.begin(), entries.end());
  return entries;
}

// A working folder and a folder outside it, with the shipped example as the source.
class WorkingFolderTest : public testing::Test {
 protected:
  WorkingFolderTest() {
    fs::create_directory("trabajo");
    fs::create_directory("fuera");
    WriteFile("fuera/fichero.txt", kOutsideText);
    fs::copy_file(TREVANTO_EXAMPLE_INPUT, "trabajo/entrada.txt");
  }

  // Runs the converter in the working folder.
  ProcessResult Convert(const std::string& source = "entrada.txt") {
    fs::current_path("trabajo");
    ProcessResult result = RunProcess(TREVANTO_EXECUTABLE, {source, "salida.xml"});
    fs::current_path("..");
    return result;
  }

  ScratchFolder folder_;
};

std::string RefusalOf(std::string_view name) {
  std::string message = "Exception: El fichero temporal \"";
  message.append(name).append(
      "\" no es un fichero normal: es un enlace, una tuberia, un dispositivo o tiene otros "
      "nombres\n");
  return message;
}

enum class Planted { kLinkToOutside, kHardLink, kDanglingLink, kFifo, kLinkToDevice };

// False when this system cannot make it: Windows has no FIFOs and no /dev/null, and lets only
// some users make symbolic links.
bool Plant(Planted planted, const fs::path& at) {
  std::error_code error;
  switch (planted) {
    case Planted::kLinkToOutside:
      fs::create_symlink("../fuera/fichero.txt", at, error);
      break;
    case Planted::kHardLink:
      fs::create_hard_link("fuera/fichero.txt", at, error);
      break;
    case Planted::kDanglingLink:
      fs::create_symlink("../fuera/nuevo.txt", at, error);
      break;
    case Planted::kFifo:
      return quelta::platform::MakeFifo(at.string());
    case Planted::kLinkToDevice:
      if (!fs::exists("/dev/null"))
        return false;
      fs::create_symlink("/dev/null", at, error);
      break;
  }
  return !error;
}

// Whatever stands under a working file's name that is not a plain file of its own stops the run
// before it writes anything, naming the file; nothing outside the folder changes and no run
// hangs on a FIFO.
TEST_F(WorkingFolderTest, RefusesLinksFifosAndDevicesUnderEveryWorkingName) {
  const Planted kinds[] = {Planted::kLinkToOutside, Planted::kHardLink, Planted::kDanglingLink,
                           Planted::kFifo, Planted::kLinkToDevice};
  int planted = 0;
  for (const char* name : kWorkingFiles) {
    for (Planted kind : kinds) {
      SCOPED_TRACE(testing::Message() << name << " " << static_cast<int>(kind));
      fs::path at = fs::path("trabajo") / name;
      if (!Plant(kind, at))
        continue;
      ++planted;
      std::vector<std::string> before = Listing("trabajo");
      ProcessResult result = Convert();
      EXPECT_EQ(result.exitCode, 1);
      EXPECT_EQ(result.err, RefusalOf(name));
      EXPECT_EQ(Listing("trabajo"), before);
      EXPECT_EQ(ReadFile("fuera/fichero.txt"), kOutsideText);
      EXPECT_FALSE(fs::exists("fuera/nuevo.txt"));
      fs::remove(at);
    }
  }
  EXPECT_GT(planted, 0) << "this system could plant nothing";
}

TEST_F(WorkingFolderTest, SecondRunInAHeldFolderStopsBeforeTouchingAnyFile) {
  std::vector<std::string> before;
  {
    // This process holds the folder as a run would.
    fs::current_path("trabajo");
    quelta::platform::FolderLock held;
    quelta::platform::FolderLock::Result taken = held.Take();
    fs::current_path("..");
    ASSERT_EQ(taken, quelta::platform::FolderLock::Result::kHeld);
    before = Listing("trabajo");
    ProcessResult result = Convert();
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "Exception: Hay otra conversion en curso en esta carpeta\n");
    EXPECT_EQ(Listing("trabajo"), before);
  }

  ProcessResult result = Convert();
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_TRUE(result.out.ends_with("OK\n"));
}

// A source that cannot be read twice is refused at once, without waiting for a writer.
TEST_F(WorkingFolderTest, SourceThatCannotBeReadTwiceIsRefused) {
  fs::remove("trabajo/entrada.txt");
  ProcessResult result = Convert(quelta::platform::SourceReadOnlyOnce("trabajo", "entrada.txt"));
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.err, "Exception: No es posible leer el fichero de origen\n");
  EXPECT_FALSE(fs::exists("trabajo/salida.xml"));
}

// Only the header file's steps are needed to see the passes end.
class NoSteps : public ConversionSteps {
 public:
  void ConvertHeader(const std::string&) override {}
  BuiltGroup BuildGroup(std::string) override { return {}; }
  void WriteGroup(const std::string&, const BuiltGroup&) override {}
  void CloseOutput(const std::string&) override {}
};

// Runs the passes on `records` while another thread changes the source as soon as the marking
// pass has written its first lines: bytes added at its end, or a NUL written near it. Answers
// the run's failure code, 0 when it ended well.
int RunWhileChanging(const std::string& records, bool appends) {
  WriteFile("entrada.txt", records);
  std::atomic<bool> done = false;
  std::thread changer([&] {
    while (!done && (!fs::exists(kMarkedFile) || fs::file_size(kMarkedFile) == 0))
      std::this_thread::yield();
    std::fstream source("entrada.txt", std::ios::in | std::ios::out | std::ios::binary);
    if (appends)
      source.seekp(0, std::ios::end) << "  \r\n";
    else
      source.seekp(static_cast<std::streamoff>(records.size() - 100)).put('\0');
    EXPECT_TRUE(source.flush());
  });
  NoSteps steps;
  int code = 0;
  testing::internal::CaptureStdout();
  try {
    RunConversion(steps, "entrada.txt", "salida.xml");
  } catch (const CopiaEx& error) {
    code = error.GetCode();
  }
  testing::internal::GetCapturedStdout();
  done = true;
  changer.join();
  return code;
}

// A source changed while the marking pass reads it stops the run before the destination is
// touched: bytes added, or a NUL written into it.
TEST(SourceChangeTest, ChangeBetweenThePassesStopsTheRun) {
  std::string records = "01H\r\n";
  for (int i = 0; i < 200000; ++i)
    records += "41" + std::string(200, 'm') + "\r\n";
  records += "90T\r\n";
  struct Case {
    const char* name;
    bool appends;
  } cases[] = {{"bytes added", true}, {"a NUL written", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    // The change must land while the marking pass reads the source. On a busy machine it may
    // come only after the pass, and the run then rightly ends well: such a round runs again.
    int code = 0;
    for (int round = 0; round < 5 && code == 0; ++round)
      code = RunWhileChanging(records, c.appends);
    EXPECT_TRUE(code == CopiaEx::kSourceChanged || code == CopiaEx::kNulCharacters) << code;
  }
}

}  // namespace
}  // namespace trevanto
