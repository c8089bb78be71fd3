#include "xml/namespace_binding.h"

#include <cstring>

#include "xml/platform_error.h"
#include "xml/xml_text.h"

namespace quelta::namespace_binding {

void Binding::Set(std::u16string_view newUri, std::u16string_view newPrefix) {
  uri = newUri;
  xml_text::ToXmlUtf8(newPrefix, prefix);
}

bool Binding::Matches(std::u16string_view text) const {
  // A byte comparison is much faster than a comparison unit by unit.
  return text.size() == uri.size() &&
         std::memcmp(text.data(), uri.data(), text.size() * sizeof(char16_t)) == 0;
}

namespace {

// A plain pointer, so that nothing has to be done for it when its thread ends.
constinit thread_local ThreadState* state = nullptr;

}  // namespace

ThreadState& State() {
  // Gives back at program end the state of the thread that ends the program; other threads
  // give theirs back themselves.
  struct ExitRelease {
    ~ExitRelease() { ReleaseThreadState(); }
  };
  static const ExitRelease release;
  if (state == nullptr)
    state = new ThreadState();
  return *state;
}

void ReleaseThreadState() {
  delete state;
  state = nullptr;
}

void ThrowPlatformError(std::u16string_view source, std::u16string_view description) {
  throw CPlatformError(std::u16string(source), std::u16string(description));
}

}  // namespace quelta::namespace_binding
