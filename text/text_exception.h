#pragma once

#include <string>
#include <utility>

#include "schema/quelta_exception.h"

namespace quelta::text {

// Every failure of the text engine: loading, decoding, parsing or saving a text document.
class CTextException : public CQueltaException {
 public:
  explicit CTextException(std::u16string message) : CQueltaException(0, std::move(message)) {}
};

}  // namespace quelta::text
