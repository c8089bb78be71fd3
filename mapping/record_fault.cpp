#include "mapping/record_fault.h"

#include <functional>

#include "input/record_layouts.h"
#include "schema/utf.h"

namespace trevanto {
namespace {

// A line that holds only the joint-ownership marker: the driver inserts it before initial holders
// that follow no joint-ownership record; it is not a record of the source.
bool IsMarkerLine(std::u16string_view line) {
  return line == TAVRELTEXTO::kJointOwnershipMarker.Units();
}

// Text for a one-line message: control characters, which could break the line, shown as "?".
std::string Printable(std::u16string_view text) {
  std::u16string shown(text);
  for (char16_t& unit : shown) {
    if (unit < u' ' || unit == u'\x7F')
      unit = u'?';
  }
  return quelta::ToUtf8(shown);
}

// Whether `at` points into `text` (or just past it, with `endIncluded`: where an empty text at the
// end of a line lies). std::less orders any two pointers, also of different texts.
bool Within(const char16_t* at, std::u16string_view text, bool endIncluded) {
  std::less<const char16_t*> precedes;
  const char16_t* end = text.data() + text.size();
  return at != nullptr && !precedes(at, text.data()) &&
         (precedes(at, end) || (endIncluded && at == end));
}

}  // namespace

void RecordFault::ThrowForValue(const quelta::CQueltaException& failure,
                                const quelta::CSchemaType& value) {
  RecordFault fault(failure);
  if (value.IsString()) {
    std::u16string_view text = static_cast<const quelta::CSchemaString&>(value).GetValue();
    fault.value_ = text;
    fault.valueAt_ = text.data();
  }
  throw fault;
}

void RecordFault::ThrowForRecord(const quelta::CQueltaException& failure, std::u16string_view line,
                                 TAVRELTEXTO::RecordKind kind) {
  RecordFault fault(failure);
  fault.LeaveRecord(line, kind);
  throw fault;
}

void RecordFault::NameFields(std::initializer_list<std::u16string_view> names) {
  if (!fieldNames_.empty())
    return;
  for (std::u16string_view name : names) {
    if (!fieldNames_.empty())
      fieldNames_ += u", ";
    fieldNames_ += name;
  }
}

void RecordFault::LeaveRecord(std::u16string_view line, TAVRELTEXTO::RecordKind kind) {
  if (line.data() == nullptr)
    return;
  Record record{line.data(), line.size(), kind};
  if (innermost_.line == nullptr)
    innermost_ = record;
  if (holder_.line != nullptr || !Within(valueAt_, line, /*endIncluded=*/true))
    return;
  holder_ = record;
  if (fieldNames_.empty())
    fieldName_ = TAVRELTEXTO::FieldAtColumn(kind, static_cast<std::size_t>(valueAt_ - line.data()));
}

void RecordFault::FindRecordIn(std::u16string_view text) {
  const char16_t* line = Origin().line;
  if (!Within(line, text, /*endIncluded=*/false))
    return;
  // The lines that end before the record's; its own may start with a marker.
  std::u16string_view before = text.substr(0, static_cast<std::size_t>(line - text.data()));
  std::size_t ordinal = 0;
  for (std::size_t start = 0, feed; (feed = before.find(u'\n', start)) != before.npos;
       start = feed + 1) {
    std::u16string_view earlier = before.substr(start, feed - start);
    if (!earlier.empty() && earlier.back() == u'\r')
      earlier.remove_suffix(1);
    if (!IsMarkerLine(earlier))
      ++ordinal;
  }
  ordinal_ = ordinal;
}

std::string RecordFault::FieldDetail() const {
  if (!fieldNames_.empty())
    return ", campos " + quelta::ToUtf8(fieldNames_) + ": \"" + Printable(value_) + "\"";
  if (!fieldName_.empty())
    return ", campo " + quelta::ToUtf8(fieldName_) + ": \"" + Printable(value_) + "\"";
  return {};
}

}  // namespace trevanto
