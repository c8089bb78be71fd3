#pragma once

namespace trevanto {

// Process exit codes of the converter.
inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = -1;  // seen by the shell as 255

// The program: banner, the two paths from the command line or the console, one conversion,
// and the single place where every failure becomes a message and an exit code.
int RunFrontEnd(int argc, char** argv);

}  // namespace trevanto
