// Code pages on Windows: the system's MultiByteToWideChar, which goes by code-page number.
#include <windows.h>

#include <climits>
#include <string>

#include "platform/code_pages.h"

namespace quelta::platform {
namespace {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows text is UTF-16");

// The system's description of its last error, in UTF-8, without the line end Windows adds.
std::string LastErrorText() {
  DWORD error = GetLastError();
  wchar_t message[512];
  DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                error, 0, message, sizeof message / sizeof message[0], nullptr);
  while (length > 0 && (message[length - 1] == L'\r' || message[length - 1] == L'\n' ||
                        message[length - 1] == L' '))
    --length;
  if (length == 0)
    return "Windows error " + std::to_string(error);
  int size = WideCharToMultiByte(CP_UTF8, 0, message, static_cast<int>(length), nullptr, 0, nullptr,
                                 nullptr);
  std::string text(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, message, static_cast<int>(length), text.data(), size, nullptr,
                      nullptr);
  return text;
}

}  // namespace

CodePageSupport CheckCodePage(const SystemCodePage& codePage) {
  return IsValidCodePage(static_cast<UINT>(codePage.number)) ? CodePageSupport::kSupported
                                                             : CodePageSupport::kUnsupported;
}

// No flags: several code pages (ISO-2022, HZ, UTF-7) accept none, and without them bytes that
// form no character become the code page's default character instead of failing.
std::u16string DecodeCodePage(std::string_view bytes, const SystemCodePage& codePage) {
  if (bytes.size() > static_cast<std::size_t>(INT_MAX))
    throw DecodeFailure("text longer than the system decodes at once (2 GiB)");
  auto number = static_cast<UINT>(codePage.number);
  int byteCount = static_cast<int>(bytes.size());
  int length = MultiByteToWideChar(number, 0, bytes.data(), byteCount, nullptr, 0);
  if (length == 0)
    throw DecodeFailure(LastErrorText());
  std::u16string text(static_cast<std::size_t>(length), u'\0');
  if (MultiByteToWideChar(number, 0, bytes.data(), byteCount,
                          reinterpret_cast<wchar_t*>(text.data()), length) != length)
    throw DecodeFailure(LastErrorText());
  return text;
}

}  // namespace quelta::platform
