#include <sys/stat.h>

#include "platform/failing_files.h"

namespace quelta::platform {

// Reading a process's memory at address 0 fails: nothing is mapped there.
std::optional<std::string> FileThatFailsToRead() {
  return "/proc/self/mem";
}

bool MakeFifo(const std::string& path) {
  return mkfifo(path.c_str(), 0600) == 0;
}

std::string SourceReadOnlyOnce(const std::string& folder, const std::string& name) {
  MakeFifo(folder + "/" + name);
  return name;
}

}  // namespace quelta::platform
