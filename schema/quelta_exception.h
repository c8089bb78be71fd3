#pragma once

#include <string>
#include <utility>

namespace quelta {

// The library's own failure: an integer code and a wide message. It is deliberately not a
// standard exception, so the front end can tell library failures from everything else.
class CQueltaException {
 public:
  CQueltaException(int code, std::u16string message) : code_(code), message_(std::move(message)) {}
  virtual ~CQueltaException() = default;

  int GetCode() const { return code_; }
  const std::u16string& GetMessage() const { return message_; }

 private:
  int code_;
  std::u16string message_;
};

}  // namespace quelta
