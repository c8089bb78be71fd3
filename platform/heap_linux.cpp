// The C heap's statistics on Linux: the C library's mallinfo2, or AddressSanitizer's own count
// when the sanitizer has replaced the C library's allocator, whose statistics then stand still.
#include <malloc.h>

#include "platform/heap.h"

#if defined(__SANITIZE_ADDRESS__)
#define TREVANTO_ADDRESS_SANITIZER
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TREVANTO_ADDRESS_SANITIZER
#endif
#endif

#ifdef TREVANTO_ADDRESS_SANITIZER
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace quelta::platform {

std::optional<std::size_t> AllocatedHeapBytes() {
#ifdef TREVANTO_ADDRESS_SANITIZER
  return __sanitizer_get_current_allocated_bytes();
#else
  // Blocks in use, the large ones that are mapped on their own included.
  struct mallinfo2 heap = mallinfo2();
  return heap.uordblks + heap.hblkhd;
#endif
}

}  // namespace quelta::platform
