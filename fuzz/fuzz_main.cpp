// A libFuzzer program around one entry point of entry_points.h, chosen when it is built
// (TREVANTO_FUZZ_ENTRY names it). Corpus and artifact paths given to it must be absolute: it
// moves into a folder of its own before it reads them.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <streambuf>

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

// Progress lines and encoding warnings, millions of times over, would drown the fuzzer's own
// report; neither libFuzzer nor the sanitizers write through the C++ streams.
class DiscardingBuffer : public std::streambuf {
 protected:
  int_type overflow(int_type c) override { return traits_type::not_eof(c); }
};

DiscardingBuffer discarded;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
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
