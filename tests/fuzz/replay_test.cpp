// Every seed and every saved finding of the fuzz targets, replayed through the entry point
// that found it: each finding stays fixed, and the seeds show that the entry points work.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "fuzz/entry_points.h"
#include "tests/support/test_files.h"

namespace trevanto::fuzz {
namespace {

namespace fs = std::filesystem;

struct Target {
  const char* name;  // the folder of its files under fuzz/corpus and fuzz/regressions
  void (*entry)(std::string_view);
};

constexpr Target kTargets[] = {
    {"group_file", ParseGroupFile},
    {"driver_passes", MarkAndGroup},
    {"conversion", ConvertSource},
};

std::vector<fs::path> FilesIn(const fs::path& folder) {
  std::vector<fs::path> files;
  if (fs::is_directory(folder)) {
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
      files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

class ReplayTest : public testing::TestWithParam<Target> {};

TEST_P(ReplayTest, SeedsAndFindingsKeepEveryPromise) {
  const Target& target = GetParam();
  const fs::path root = TREVANTO_FUZZ_DIR;
  std::vector<fs::path> files = FilesIn(root / "corpus" / target.name);
  ASSERT_FALSE(files.empty()) << "no seeds for " << target.name;
  for (const fs::path& finding : FilesIn(root / "regressions" / target.name))
    files.push_back(finding);

  testing_support::ScratchFolder folder;
  for (const fs::path& file : files) {
    SCOPED_TRACE(file.string());
    std::string bytes = testing_support::ReadFile(file);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_NO_THROW(target.entry(bytes));
    testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, ReplayTest, testing::ValuesIn(kTargets),
                         [](const testing::TestParamInfo<Target>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace trevanto::fuzz
