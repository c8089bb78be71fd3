#include "platform/failing_files.h"

namespace quelta::platform {

std::optional<std::string> FileThatFailsToRead() {
  return std::nullopt;
}

}  // namespace quelta::platform
