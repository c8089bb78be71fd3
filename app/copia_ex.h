#pragma once

#include <exception>

namespace trevanto {

// The driver's own failure. Codes 1 and 2 are the historic ones; the others report input and
// output problems that must never end in a run that looks successful.
class CopiaEx : public std::exception {
 public:
  enum Code : int {
    kSourceMissing = 1,
    kOutputNotOpened = 2,
    kOutputNotWritten = 3,
    kTemporaryNotWritten = 4,
    kRecordOutOfPlace = 5,
    kWideEncoding = 6,
    kNulCharacters = 7,
    kSourceNotRead = 8,
    kMissingHeaderOrTail = 9,
    kLoneCarriageReturn = 10,
    kSharedFile = 11,
  };

  explicit CopiaEx(int code) : code_(code) {}

  int GetCode() const { return code_; }
  const char* what() const noexcept override;

 private:
  int code_;
};

}  // namespace trevanto
