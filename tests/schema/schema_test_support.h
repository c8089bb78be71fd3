#pragma once

#include <optional>
#include <string>

#include "schema/quelta_exception.h"

namespace schema_tests {

// The message of the library error that call throws, or nothing when it throws none.
template <class Call>
std::optional<std::u16string> ErrorOf(Call&& call) {
  try {
    call();
  } catch (const quelta::CQueltaException& error) {
    return error.GetMessage();
  }
  return std::nullopt;
}

}  // namespace schema_tests
