#pragma once

#include <ctime>
#include <string>

namespace quelta::platform {

// Breaks `time` down into the local calendar of this machine; false when the system cannot.
bool ToLocalTime(std::time_t time, std::tm& local);

// A conversion allocates and frees buffers of the same sizes for every group of movements: the
// memory they free is kept for the next group instead of going back to the system and being
// asked for again, which costs a page fault per page every time.
void KeepFreedMemoryForReuse();

// True when the process was started with a standard output it can write to.
bool IsStandardOutputOpen();

// Opens a file for reading its bytes as they are (no line-end translation), without letting
// programs that this one starts inherit it. A file descriptor, or -1 with errno set.
int OpenForReading(const std::string& path);

}  // namespace quelta::platform
