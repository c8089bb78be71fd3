#pragma once

#include <functional>

namespace trevanto {

// Process exit codes of the converter.
inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = -1;  // seen by the shell as 255

// The program: banner, the two paths from the command line or the console, one conversion,
// and the single place where every failure becomes a message and an exit code.
int RunFrontEnd(int argc, char** argv);

// Runs `run` and returns its exit code; a failure that escapes it is reported on standard
// error in the form of its kind (library, platform, standard, anything else) and gives
// kExitFailure.
int RunReportingFailures(const std::function<int()>& run);

}  // namespace trevanto
