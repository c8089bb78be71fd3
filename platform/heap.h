#pragma once

#include <cstddef>
#include <optional>

namespace quelta::platform {

// The bytes that the C heap holds for the program now, for tests that check memory is given
// back; none when the system cannot tell. An allocator replaced by a memory checker may keep
// no statistics: the count then stays the same whatever is allocated.
std::optional<std::size_t> AllocatedHeapBytes();

}  // namespace quelta::platform
