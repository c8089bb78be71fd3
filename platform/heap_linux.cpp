// The C heap's statistics on Linux: the C library's mallinfo2.
#include <malloc.h>

#include "platform/heap.h"

namespace quelta::platform {

std::optional<std::size_t> AllocatedHeapBytes() {
  // Blocks in use, the large ones that are mapped on their own included.
  struct mallinfo2 heap = mallinfo2();
  return heap.uordblks + heap.hblkhd;
}

}  // namespace quelta::platform
