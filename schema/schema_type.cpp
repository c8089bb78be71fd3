/*
 * Shared flag handling of schema values: Parse and Assign set the empty and null flags and leave
 * the conversion to each class's ReadLexical or TakeValueOf.
 */
#include "schema/schema_type.h"

namespace quelta {

void CSchemaType::SetEmpty() {
  isEmpty_ = true;
  isNull_ = false;
}

bool CSchemaType::Parse(const std::u16string& text) {
  SetEmpty();
  if (text.empty())
    return false;
  isEmpty_ = false;
  ReadLexical(text);
  return HasValue();
}

CSchemaType& CSchemaType::Assign(const CSchemaType& other) {
  if (&other == this)
    return *this;
  if (!other.HasValue()) {
    SetEmpty();
    // SetEmpty first resets the native value, and the source's flags are then copied, so a null
    // source leaves this object null.
    isEmpty_ = other.isEmpty_;
    isNull_ = other.isNull_;
    return *this;
  }
  MarkValue(TakeValueOf(other));
  return *this;
}

}  // namespace quelta
