#include "platform/failing_files.h"

namespace quelta::platform {

// Reading a process's memory at address 0 fails: nothing is mapped there.
std::optional<std::string> FileThatFailsToRead() {
  return "/proc/self/mem";
}

}  // namespace quelta::platform
