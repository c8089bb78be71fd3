/*
 * Stores a binary value's bytes, set directly, cleared with the value, or copied from another
 * binary value; any other source throws "Types incompatible!".
 */
#include "schema/schema_binary.h"

#include <utility>

#include "schema/schema_errors.h"

namespace quelta {

void CSchemaBinaryBase::SetValue(Bytes bytes) {
  bytes_ = std::move(bytes);
  MarkValue(true);
}

void CSchemaBinaryBase::SetEmpty() {
  // The base clears the value flag first, then the bytes go, so GetValue gives none.
  CSchemaType::SetEmpty();
  bytes_.clear();
}

bool CSchemaBinaryBase::TakeValueOf(const CSchemaType& other) {
  const auto* binary = dynamic_cast<const CSchemaBinaryBase*>(&other);
  if (binary == nullptr)
    ThrowSchemaError(kTypesIncompatible);
  bytes_ = binary->bytes_;
  return true;
}

}  // namespace quelta
