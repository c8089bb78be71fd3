#pragma once

#include <optional>
#include <string>

namespace quelta::platform {

// Files that are not what they seem, for tests of read errors and of what the converter refuses.

// A file that opens for reading but whose read fails at its start, as on a failing disk: Linux's
// /proc/self/mem. Windows has no such file.
std::optional<std::string> FileThatFailsToRead();

// Makes a FIFO at `path`; false on a system whose file system holds none (Windows).
bool MakeFifo(const std::string& path);

// A source that gives its bytes only once, for a program run in `folder`: on Linux a FIFO made
// there under `name`, on Windows the console. Answers the name to give the program.
std::string SourceReadOnlyOnce(const std::string& folder, const std::string& name);

}  // namespace quelta::platform
