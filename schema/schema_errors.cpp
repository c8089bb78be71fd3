/*
 * Raises each schema failure as CQueltaException, copying the message into an owned string.
 */
#include "schema/schema_errors.h"

#include "schema/quelta_exception.h"

namespace quelta {

void ThrowSchemaError(std::u16string_view message) {
  throw CQueltaException(0, std::u16string(message));
}

}  // namespace quelta
