#pragma once

#include <optional>
#include <string>

namespace quelta::platform {

// A file that opens for reading but whose read fails at its start, as on a failing disk, for
// tests of read errors: Linux's /proc/self/mem. Windows has no such file.
std::optional<std::string> FileThatFailsToRead();

}  // namespace quelta::platform
