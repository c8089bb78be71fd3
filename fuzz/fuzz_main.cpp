// A libFuzzer program around one entry point of entry_points.h, chosen when it is built
// (TREVANTO_FUZZ_ENTRY names it). It runs like any libFuzzer program:
//   fuzz_conversion -max_total_time=60 CORPUS SEEDS   or   fuzz_conversion CRASH_FILE
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/entry_points.h"

namespace {

// The converter writes its working files into the current folder, so every fuzzing process
// works in a private folder, removed when it ends normally (a crash leaves it to look at).
std::filesystem::path scratchFolder;

void RemoveScratchFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(scratchFolder, ignored);
}

void EnterScratchFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "trevanto-fuzz-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr || chdir(pattern.c_str()) != 0) {
    std::perror("trevanto-fuzz: scratch folder");
    std::abort();
  }
  scratchFolder = pattern;
  std::atexit(RemoveScratchFolder);
}

// libFuzzer reads its arguments after this process has moved into its scratch folder, so every
// path given relative to the starting folder is made absolute first: the inputs and corpus
// folders, and the flags that name files. Crash files go to the starting folder, as libFuzzer
// would put them. The program's own name must stay as it is (libFuzzer checks); -fork and -jobs
// run the program again by that name, so for them it is started by an absolute path.
std::vector<std::string> arguments;
std::vector<char*> argumentPointers;

std::string WithAbsolutePath(std::string_view argument) {
  constexpr std::string_view kPathFlags[] = {
      "-artifact_prefix=", "-exact_artifact_path=", "-dict="};
  if (!argument.starts_with('-'))
    return std::filesystem::absolute(argument).string();
  for (std::string_view flag : kPathFlags) {
    if (argument.starts_with(flag))
      return std::string(flag) + std::filesystem::absolute(argument.substr(flag.size())).string();
  }
  return std::string(argument);
}

void MakePathsAbsolute(int& argc, char**& argv) {
  bool artifactPrefix = false;
  for (int i = 1; i < argc; ++i) {
    std::string_view argument = argv[i];
    arguments.push_back(WithAbsolutePath(argument));
    artifactPrefix = artifactPrefix || argument.starts_with("-artifact_prefix=");
  }
  if (!artifactPrefix)
    arguments.push_back("-artifact_prefix=" + std::filesystem::current_path().string() + "/");
  argumentPointers.push_back(argv[0]);
  for (std::string& argument : arguments)
    argumentPointers.push_back(argument.data());
  argumentPointers.push_back(nullptr);
  argc = static_cast<int>(argumentPointers.size() - 1);
  argv = argumentPointers.data();
}

// Progress lines and encoding warnings, millions of times over, would drown the fuzzer's own
// report; neither libFuzzer nor the sanitizers write through the C++ streams.
class DiscardingBuffer : public std::streambuf {
 protected:
  int_type overflow(int_type c) override { return traits_type::not_eof(c); }
};

DiscardingBuffer discarded;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  MakePathsAbsolute(*argc, *argv);
  EnterScratchFolder();
  std::cout.rdbuf(&discarded);
  std::cerr.rdbuf(&discarded);
  return 0;
}

// A broken promise or an unexpected exception escapes and ends the process through
// std::terminate, which names the exception: libFuzzer keeps the input as a crash.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  trevanto::fuzz::TREVANTO_FUZZ_ENTRY(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
