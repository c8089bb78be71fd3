#pragma once

#include <ctime>
#include <string>

namespace quelta::platform {

// Breaks `time` down into the local calendar of this machine; false when the system cannot.
bool ToLocalTime(std::time_t time, std::tm& local);

// True when the process was started with a standard output it can write to.
bool IsStandardOutputOpen();

// Opens a file for reading its bytes as they are (no line-end translation), without letting
// programs that this one starts inherit it. A file descriptor, or -1 with errno set.
int OpenForReading(const std::string& path);

}  // namespace quelta::platform
