// The C heap's statistics on Linux: the C library's mallinfo2.
#include <malloc.h>

#include "platform/heap.h"

namespace quelta::platform {

std::optional<std::size_t> AllocatedHeapBytes() {
  return mallinfo2().uordblks;
}

}  // namespace quelta::platform
