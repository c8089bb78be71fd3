#include "platform/failing_files.h"

namespace quelta::platform {

std::optional<std::string> FileThatFailsToRead() {
  return std::nullopt;
}

bool MakeFifo(const std::string&) {
  return false;
}

// A program's console: a device, read as it is typed.
std::string SourceReadOnlyOnce(const std::string&, const std::string&) {
  return "CON";
}

}  // namespace quelta::platform
