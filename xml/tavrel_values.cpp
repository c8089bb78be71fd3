/*
 * Holds the checks that the generated value classes run from Validate. A value without a value
 * always passes; otherwise the first broken restriction throws CXmlException with code 0.
 */
#include "xml/tavrel_values.h"

#include <algorithm>

#include "xml/xml_exception.h"

namespace tavrel::detail {
namespace {

[[noreturn]] void ThrowValidationError() {
  throw quelta::CXmlException(0, u"Validation error");
}

}  // namespace

void CheckString(const quelta::CSchemaString& value, std::size_t minLength, std::size_t maxLength,
                 std::initializer_list<std::u16string_view> codes) {
  if (!value.HasValue())
    return;
  std::u16string_view text = value.GetValue();
  // Length counts UTF-16 units, so with bounds 9 and 9 an 8-unit text throws.
  if (text.size() < minLength || text.size() > maxLength)
    ThrowValidationError();
  // An empty code list means the type is no enumeration, so any text passes this test.
  if (codes.size() != 0 && std::find(codes.begin(), codes.end(), text) == codes.end())
    ThrowValidationError();
}

void CheckInteger(const quelta::CSchemaInt64& value, std::int64_t least, std::int64_t greatest) {
  if (!value.HasValue())
    return;
  if (value.GetValue() > greatest || value.GetValue() < least)
    ThrowValidationError();
}

}  // namespace tavrel::detail
