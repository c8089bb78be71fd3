#pragma once

#include <string>
#include <utility>

#include "schema/quelta_exception.h"

namespace quelta {

// A failure of the XML output layer that the library itself detects: a document saved without
// a root element name, a value that breaks a restriction of its type.
class CXmlException : public CQueltaException {
 public:
  CXmlException(int code, std::u16string message) : CQueltaException(code, std::move(message)) {}
};

}  // namespace quelta
