// Code pages on Linux: the C library's iconv.
#include <iconv.h>

#include <bit>
#include <cerrno>
#include <cstring>

#include "platform/code_pages.h"

namespace quelta::platform {
namespace {

// What iconv writes: UTF-16 units in this machine's byte order.
constexpr const char* kIconvTarget =
    std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";

class IconvHandle {
 public:
  explicit IconvHandle(const char* source) : handle_(iconv_open(kIconvTarget, source)) {}
  ~IconvHandle() {
    if (IsOpen())
      iconv_close(handle_);
  }
  IconvHandle(const IconvHandle&) = delete;
  IconvHandle& operator=(const IconvHandle&) = delete;

  bool IsOpen() const { return handle_ != reinterpret_cast<iconv_t>(-1); }
  iconv_t Get() const { return handle_; }

 private:
  iconv_t handle_;
};

[[noreturn]] void ThrowDecodeFailure(int error) {
  throw DecodeFailure(std::strerror(error));
}

}  // namespace

// Supported when iconv opens it. An iconv failure other than "conversion not supported" (no
// memory, no file handles) says nothing about the code page.
CodePageSupport CheckCodePage(const SystemCodePage& codePage) {
  IconvHandle handle(codePage.iconvName);
  if (handle.IsOpen())
    return CodePageSupport::kSupported;
  return errno == EINVAL ? CodePageSupport::kUnsupported : CodePageSupport::kUnknown;
}

std::u16string DecodeCodePage(std::string_view bytes, const SystemCodePage& codePage) {
  IconvHandle handle(codePage.iconvName);
  if (!handle.IsOpen())
    ThrowDecodeFailure(errno);
  std::u16string text(bytes.size() + 16, u'\0');
  std::size_t produced = 0;
  auto makeRoom = [&] {
    if (text.size() - produced < 8)
      text.resize(text.size() * 2);
  };
  char* in = const_cast<char*>(bytes.data());
  std::size_t inLeft = bytes.size();
  for (bool flushed = false; !flushed;) {
    makeRoom();
    char* out = reinterpret_cast<char*>(text.data() + produced);
    std::size_t outLeft = (text.size() - produced) * sizeof(char16_t);
    // With no input left, one more call writes whatever a stateful encoding still holds.
    bool flushing = inLeft == 0;
    std::size_t result = flushing ? iconv(handle.Get(), nullptr, nullptr, &out, &outLeft)
                                  : iconv(handle.Get(), &in, &inLeft, &out, &outLeft);
    int error = errno;
    produced = text.size() - outLeft / sizeof(char16_t);
    if (result != static_cast<std::size_t>(-1)) {
      flushed = flushing;
      continue;
    }
    switch (error) {
      case E2BIG:
        text.resize(text.size() * 2);
        break;
      case EILSEQ:
        makeRoom();
        text[produced++] = u'\uFFFD';
        ++in;
        --inLeft;
        break;
      case EINVAL:  // a character cut off by the end of the file
        makeRoom();
        text[produced++] = u'\uFFFD';
        inLeft = 0;
        break;
      default:
        ThrowDecodeFailure(error);
    }
  }
  text.resize(produced);
  return text;
}

}  // namespace quelta::platform
