#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace quelta::platform {

// A code page that the operating system decodes: its Windows code-page number, which Windows
// goes by, and the name the C library's iconv knows it by, which Linux goes by.
struct SystemCodePage {
  std::int32_t number;
  const char* iconvName;
};

// Whether the system decodes a code page. kUnknown: the system could not tell (no memory, no
// file handles), which says nothing about the code page.
enum class CodePageSupport { kSupported, kUnsupported, kUnknown };

CodePageSupport CheckCodePage(const SystemCodePage& codePage);

// The system failed to decode; what() is the system's description of the failure, in UTF-8.
class DecodeFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Decodes bytes of a supported code page through the system. Bytes that form no character
// become U+FFFD and decoding goes on; only a failure of the system itself throws DecodeFailure.
std::u16string DecodeCodePage(std::string_view bytes, const SystemCodePage& codePage);

}  // namespace quelta::platform
