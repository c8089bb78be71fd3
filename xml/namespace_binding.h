#pragma once

// The state of the XML layer that nodes and documents share, one for each thread, and the
// platform errors both report; not part of the library's interface.

#include <string>
#include <string_view>

namespace quelta::namespace_binding {

// The namespace binding of the thread: elements of `uri` take `prefix` (UTF-8, may be empty).
struct Binding {
  std::u16string uri;
  std::string prefix;

  void Set(std::u16string_view newUri, std::u16string_view newPrefix);
  // Whether `text` is the bound URI; every element asks.
  bool Matches(std::u16string_view text) const;
};

// Conversion buffers reused by every element, so adding one allocates nothing of its own.
struct Scratch {
  std::string name;
  std::string qualifiedName;
  std::string uri;
};

struct ThreadState {
  Binding binding;
  Scratch scratch;
};

// The calling thread's state, made when it is first asked for.
ThreadState& State();
inline Binding& Current() {
  return State().binding;
}
// Gives the calling thread's state back (CNode::ReleaseThreadState).
void ReleaseThreadState();

// Failures of the document layer, reported as platform errors from `source`.
[[noreturn]] void ThrowPlatformError(std::u16string_view source, std::u16string_view description);

}  // namespace quelta::namespace_binding
