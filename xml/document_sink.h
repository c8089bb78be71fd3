#pragma once

#include <string_view>

namespace quelta {

// Where a saved document goes: its bytes, in order, in pieces.
class CDocumentSink {
 public:
  virtual ~CDocumentSink() = default;
  virtual void Write(std::string_view bytes) = 0;
};

}  // namespace quelta
