#pragma once

#include <string>
#include <utility>

namespace quelta {

// A failure of the document platform underneath the XML layer: a file that cannot be written,
// a name the document model refuses, memory the document cannot get. It carries where the
// failure arose and what it was. It is neither a library exception nor a standard exception,
// so the front end reports it with a handler and a message form of its own.
class CPlatformError {
 public:
  CPlatformError(std::u16string source, std::u16string description)
      : source_(std::move(source)), description_(std::move(description)) {}

  const std::u16string& GetSource() const { return source_; }
  const std::u16string& GetDescription() const { return description_; }

 private:
  std::u16string source_;
  std::u16string description_;
};

}  // namespace quelta
