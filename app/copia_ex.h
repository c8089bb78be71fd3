#pragma once

#include <exception>
#include <string>

#include "mapping/record_fault.h"

namespace trevanto {

// The driver's own failure: a code and its Spanish text. Codes 1 and 2 are the program's first
// two; the others report input, output and working-folder problems that must never end in a run
// that looks successful. A failure about one record of the source names it (LocatedFailure).
class CopiaEx : public std::exception, public LocatedFailure {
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
    kFolderBusy = 12,
    kUnknownRecordType = 13,
    kUnsafeTemporary = 14,
    kSourceChanged = 15,
  };

  explicit CopiaEx(int code);
  // A failure about one file: `fileName` is named in the text.
  CopiaEx(int code, const std::string& fileName);

  int GetCode() const { return code_; }
  const char* what() const noexcept override { return text_.c_str(); }

 private:
  int code_;
  std::string text_;
};

}  // namespace trevanto
