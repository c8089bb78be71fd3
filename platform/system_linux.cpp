// Local time, the standard-output check and opening files on Linux.
#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include "platform/system.h"

namespace quelta::platform {

bool ToLocalTime(std::time_t time, std::tm& local) {
  return localtime_r(&time, &local) != nullptr;
}

bool IsStandardOutputOpen() {
  return fcntl(STDOUT_FILENO, F_GETFD) != -1;
}

int OpenForReading(const std::string& path) {
  return open(path.c_str(), O_RDONLY | O_CLOEXEC);
}

}  // namespace quelta::platform
