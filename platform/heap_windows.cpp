// The C heap's statistics on Windows: a walk over the C run time's heap.
#include <malloc.h>

#include "platform/heap.h"

namespace quelta::platform {

std::optional<std::size_t> AllocatedHeapBytes() {
  _HEAPINFO entry{};
  std::size_t used = 0;
  int status;
  while ((status = _heapwalk(&entry)) == _HEAPOK) {
    if (entry._useflag == _USEDENTRY)
      used += entry._size;
  }
  if (status != _HEAPEND)
    return std::nullopt;
  return used;
}

}  // namespace quelta::platform
