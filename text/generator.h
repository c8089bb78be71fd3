#pragma once

#include <string_view>

#include "text/text_node.h"

namespace quelta::text {

// The parse context: the node that the template commands are filling. Destroying it
// releases the whole tree that the current node belongs to.
class CGenerator {
 public:
  CGenerator() = default;
  CGenerator(const CGenerator&) = delete;
  CGenerator& operator=(const CGenerator&) = delete;
  virtual ~CGenerator();

  CTextNode& GetCurrent() const { return *current_; }
  void SetCurrent(CTextNode& node) { current_ = &node; }

  // Releases the tree of the current node and starts again from the null node.
  void ReleaseTree();

 private:
  CTextNode* current_ = &GetNullNode();
};

// Opens a group node named `name` below the current node (a new root when there is none)
// and makes it the current node.
void OpenGroup(CGenerator& context, std::u16string_view name);
// Adds a value node below the current node; the current node stays.
void AddValue(CGenerator& context, std::u16string_view name, std::u16string_view text);
// Leaves the nearest enclosing group named `name`: its parent becomes the current node, or
// the group itself when it is the root. Without such a group nothing changes.
void CloseGroup(CGenerator& context, std::u16string_view name);

}  // namespace quelta::text
