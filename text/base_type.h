#pragma once

#include "text/text_node.h"

namespace quelta::text {

// What every generated accessor holds: the node it wraps. It never owns the node; the tree
// belongs to the document that parsed it.
class CBaseType {
 public:
  explicit CBaseType(CTextNode& node) : node_(&node) {}

  CTextNode& GetNode() const { return *node_; }

 protected:
  CTextNode* node_;
};

}  // namespace quelta::text
