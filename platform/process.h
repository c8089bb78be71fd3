#pragma once

#include <string>
#include <vector>

namespace quelta::platform {

// What a program wrote and how it ended. Windows console programs end their lines with CR LF
// where Linux ones write LF; the Windows implementation gives them back as LF, so that a test
// states one expected text for both systems.
struct ProcessResult {
  int exitCode = -1;  // the process status as a shell sees it (0..255)
  std::string out;    // bytes written to standard output
  std::string err;    // bytes written to standard error
};

struct ProcessOptions {
  std::string input;         // bytes fed to standard input, which is then closed
  bool closeStdout = false;  // start the program without a standard output
};

// Runs `program` with `arguments` in the current folder and waits for it.
ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& arguments,
                         const ProcessOptions& options = {});

}  // namespace quelta::platform
