#pragma once

#include <string_view>

#include "text/text_node.h"

namespace quelta::text {

namespace flex {
class CFlexCommandFLF;
}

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
  // Starts again from the null node, leaving the tree to its owner.
  void Forget() { current_ = &GetNullNode(); }

  // The text that outlives the tree being built (the document's own text): values that lie in
  // it are kept as views of it, any other text is copied.
  void SetStableText(std::u16string_view text) { stable_ = text; }
  bool IsStable(std::u16string_view text) const;

 private:
  CTextNode* current_ = &GetNullNode();
  std::u16string_view stable_;
};

// A name that outlives every node made with it: a template's own name.
struct LiteralName {
  std::u16string_view text;
};

// Opens a group node named `name` below the current node (a new root when there is none)
// and makes it the current node.
void OpenGroup(CGenerator& context, std::u16string_view name);
void OpenGroup(CGenerator& context, LiteralName name);
// Adds a value node below the current node; the current node stays.
void AddValue(CGenerator& context, std::u16string_view name, std::u16string_view text);
void AddValue(CGenerator& context, LiteralName name, std::u16string_view text);
// Adds below the current node a record of `command` whose field nodes are made when they are
// first asked for; `line` must be stable text. False, adding nothing, when there is no current
// node to add it to.
bool AddRecord(CGenerator& context, const flex::CFlexCommandFLF& command, std::u16string_view line);
// Leaves the nearest enclosing group named `name`: its parent becomes the current node, or
// the group itself when it is the root. Without such a group nothing changes.
void CloseGroup(CGenerator& context, std::u16string_view name);

}  // namespace quelta::text
