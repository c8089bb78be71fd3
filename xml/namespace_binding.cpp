#include "xml/namespace_binding.h"

#include "xml/platform_error.h"

namespace quelta::namespace_binding {

Binding& Current() {
  static Binding binding;
  return binding;
}

void ThrowPlatformError(std::u16string_view source, std::u16string_view description) {
  throw CPlatformError(std::u16string(source), std::u16string(description));
}

}  // namespace quelta::namespace_binding
