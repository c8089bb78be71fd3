// Local time, the standard-output check and opening files on Linux.
#include <fcntl.h>
#include <malloc.h>
#include <time.h>
#include <unistd.h>

#include "platform/system.h"

namespace quelta::platform {

bool ToLocalTime(std::time_t time, std::tm& local) {
  return localtime_r(&time, &local) != nullptr;
}

void KeepFreedMemoryForReuse() {
  // Blocks up to this size come from the heap and go back to it; the heap is given back to the
  // system only when this much lies free at its top. Larger blocks (a very large group) are
  // mapped and unmapped on their own, as usual.
  constexpr int kReused = 32 << 20;
  mallopt(M_MMAP_THRESHOLD, kReused);
  mallopt(M_TRIM_THRESHOLD, 2 * kReused);
  mallopt(M_TOP_PAD, kReused / 2);
}

bool IsStandardOutputOpen() {
  return fcntl(STDOUT_FILENO, F_GETFD) != -1;
}

int OpenForReading(const std::string& path) {
  return open(path.c_str(), O_RDONLY | O_CLOEXEC);
}

}  // namespace quelta::platform
