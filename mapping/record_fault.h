#pragma once

// Where a failure lies in the source file. A value the mapping refuses is reported as it always
// was, and one more line names the record of the source file it came from and, when the value is
// a field's text, the field. What a reader must know: the mapping knows a record only as a line
// of the text it parses; the conversion turns that into the record's place among the records of
// its text file, and the driver into a line of the source file. Nothing of this runs unless a
// value is refused.

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "input/record_grammar.h"
#include "schema/quelta_exception.h"
#include "schema/schema.h"

namespace trevanto {

// A failure that can name the record of the source file it concerns: a line for the operator,
// printed after the failure's own message; empty while unknown.
class LocatedFailure {
 public:
  virtual ~LocatedFailure() = default;
  const std::string& Location() const { return location_; }
  void SetLocation(std::string location) { location_ = std::move(location); }

 private:
  std::string location_;
};

// A value the mapping refused: the library failure it stands for (same code, same message),
// with what the levels it passed through know of its origin.
class RecordFault : public quelta::CQueltaException, public LocatedFailure {
 public:
  // A value refused where it was added; `value` is what it was read from.
  [[noreturn]] static void ThrowForValue(const quelta::CQueltaException& failure,
                                         const quelta::CSchemaType& value);
  // A failure while the record on `line` was read, outside any value.
  [[noreturn]] static void ThrowForRecord(const quelta::CQueltaException& failure,
                                          std::u16string_view line, TAVRELTEXTO::RecordKind kind);

  // Names the fields whose texts were joined into the refused value, unless named already.
  void NameFields(std::initializer_list<std::u16string_view> names);
  // The fault leaves the reading of the record on `line`. The record it is about is the one
  // whose line holds the refused text, or else the innermost one it left.
  void LeaveRecord(std::u16string_view line, TAVRELTEXTO::RecordKind kind);
  // Finds the record in `text`, the parsed text whose lines the records are, while it lives: the
  // record's ordinal among the records of the text (from 0), not counting the lines that hold
  // only a marker.
  void FindRecordIn(std::u16string_view text);

  // Set by FindRecordIn when the record is a line of the text.
  std::optional<std::size_t> RecordOrdinal() const { return ordinal_; }
  // ", campo x: \"text\"", or ", campos x, y, z: \"text\"" for joined fields; empty when the
  // value is not known to be the text of fields.
  std::string FieldDetail() const;

 private:
  struct Record {
    const char16_t* line = nullptr;
    std::size_t size = 0;
    TAVRELTEXTO::RecordKind kind{};
  };

  explicit RecordFault(const quelta::CQueltaException& failure)
      : quelta::CQueltaException(failure) {}

  const Record& Origin() const { return holder_.line != nullptr ? holder_ : innermost_; }

  std::u16string value_;               // the refused value's text, as read
  const char16_t* valueAt_ = nullptr;  // where that text lay when it was refused
  std::u16string fieldNames_;          // named by the rule that joined them
  std::u16string_view fieldName_;      // found from the column of the text in its record
  Record innermost_;
  Record holder_;  // the record whose line holds the text
  std::optional<std::size_t> ordinal_;
};

}  // namespace trevanto
