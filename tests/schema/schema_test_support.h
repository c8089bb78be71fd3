#pragma once

#include <initializer_list>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "schema/quelta_exception.h"
#include "schema/utf.h"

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

// The text a value class writes back after reading `text`.
template <class Value>
std::u16string Reprint(const std::u16string& text) {
  Value value;
  value.Parse(text);
  return value.ToString();
}

// What a class reads from a text and writes back, or the error it throws.
struct LexicalCase {
  std::u16string (*reprint)(const std::u16string&);
  std::u16string text;
  std::u16string written;  // ignored when error is set
  std::optional<std::u16string> error;
};

inline void CheckLexicalCases(std::initializer_list<LexicalCase> cases) {
  for (const LexicalCase& c : cases) {
    SCOPED_TRACE(quelta::ToUtf8(c.text));
    std::u16string written;
    EXPECT_EQ(ErrorOf([&] { written = c.reprint(c.text); }), c.error);
    if (!c.error) {
      EXPECT_EQ(written, c.written);
    }
  }
}

}  // namespace schema_tests
