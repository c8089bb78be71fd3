#pragma once

#include <string_view>

namespace quelta {

// The messages of the value library. Callers and tests compare them, so they never change.
inline constexpr std::u16string_view kNotConvertable = u"Values are not convertable";
inline constexpr std::u16string_view kOutOfRange = u"Out of range!";
inline constexpr std::u16string_view kFormatError = u"Format error";
inline constexpr std::u16string_view kTypesIncompatible = u"Types incompatible!";

// Throws the library's own exception, code 0, with the given message.
[[noreturn]] void ThrowSchemaError(std::u16string_view message);

}  // namespace quelta
