#pragma once

#include <cstdint>
#include <vector>

#include "schema/schema_type.h"

namespace quelta {

// Base of the binary values: a byte buffer. The converter itself has no binary values; the class
// takes part in equality for the library's other users. Its lexical form (the encoding) belongs to
// the derived classes; equality compares the bytes.
class CSchemaBinaryBase : public CSchemaType {
 public:
  using Bytes = std::vector<std::uint8_t>;

  // The bytes; none without a value.
  const Bytes& GetValue() const { return bytes_; }
  void SetValue(Bytes bytes);
  void SetEmpty() override;

 protected:
  CSchemaBinaryBase() = default;
  CSchemaBinaryBase(const CSchemaBinaryBase&) = default;
  CSchemaBinaryBase& operator=(const CSchemaBinaryBase&) = default;

  // Only another binary value can give its bytes; anything else is "Types incompatible!".
  bool TakeValueOf(const CSchemaType& other) override;

 private:
  Bytes bytes_;
};

}  // namespace quelta
