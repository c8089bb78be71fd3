#pragma once

#include <string_view>

#include "text/record_node.h"
#include "text/text_node.h"

namespace quelta::text {

// What every generated accessor holds: the node it wraps. It never owns the node; the tree
// belongs to the document that parsed it. A field read straight from its record's line has no
// node yet: the record makes it, under the field's key, when someone asks for it.
class CBaseType {
 public:
  explicit CBaseType(CTextNode& node) : node_(&node) {}
  CBaseType(const CRecordTextNode& record, std::u16string_view key) : record_(&record), key_(key) {}

  CTextNode& GetNode() const {
    if (node_ == nullptr)
      node_ = &GetChild(*record_, key_, 0);
    return *node_;
  }

 protected:
  mutable CTextNode* node_ = nullptr;

 private:
  const CRecordTextNode* record_ = nullptr;
  std::u16string_view key_;
};

}  // namespace quelta::text
