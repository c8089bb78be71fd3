/*
 * Builds the parse tree through one CGenerator, whose current node is the insertion point.
 * OpenGroup creates a group below it, or a root when it is null, and moves into it; AddValue and
 * AddRecord attach leaves without moving; CloseGroup climbs back out by name. Literal names and
 * texts inside the stable text go to the view-taking setters.
 */
#include "text/generator.h"

#include <functional>

#include "text/flex_commands.h"
#include "text/node_registry.h"

namespace quelta::text {
namespace {

CTextNode& NewGroup(CGenerator& context, std::u16string_view name, bool literal) {
  CTextNode& current = context.GetCurrent();
  if (current.IsNull()) {
    CTextNode& root = CreateRoot();
    literal ? root.SetNameView(name) : root.SetName(name);
    return root;
  }
  return literal ? CreateNamedNode(name, current) : CreateNode(name, {}, current);
}

void OpenGroupNamed(CGenerator& context, std::u16string_view name, bool literal) {
  CTextNode& group = NewGroup(context, name, literal);
  group.SetKind(CTextNode::kGroupKind);
  context.SetCurrent(group);
}

void AddValueNamed(CGenerator& context, CTextNode& value, std::u16string_view text) {
  if (context.IsStable(text))
    value.CTextNode::SetTextView(text);
  else
    value.CTextNode::SetText(text);  // a plain node: no virtual dispatch needed
  value.CTextNode::SetKind(CTextNode::kValueKind);
}

}  // namespace

CGenerator::~CGenerator() {
  ReleaseTree();
}

void CGenerator::ReleaseTree() {
  // After the program-end cleanup the tree is already gone and `current_` must not be read.
  if (!IsRegistryOpen())
    return;
  // The root is reached before release because current_ lies inside the tree being released.
  // Resetting to the null node afterwards keeps later reads, the destructor's included, off
  // released nodes.
  CTextNode* root = &current_->GetRoot();
  ReleaseNode(root);
  current_ = &GetNullNode();
}

bool CGenerator::IsStable(std::u16string_view text) const {
  // std::less_equal orders even pointers into unrelated texts. Example: stable text of 10 units at
  // p and text of 4 units at p+3, which ends at p+7 within p+10.
  std::less_equal<const char16_t*> before;
  return !stable_.empty() && before(stable_.data(), text.data()) &&
         before(text.data() + text.size(), stable_.data() + stable_.size());
}

void OpenGroup(CGenerator& context, std::u16string_view name) {
  OpenGroupNamed(context, name, false);
}

void OpenGroup(CGenerator& context, LiteralName name) {
  OpenGroupNamed(context, name.text, true);
}

void AddValue(CGenerator& context, std::u16string_view name, std::u16string_view text) {
  AddValueNamed(context, CreateNode(name, {}, context.GetCurrent()), text);
}

void AddValue(CGenerator& context, LiteralName name, std::u16string_view text) {
  AddValueNamed(context, CreateNamedNode(name.text, context.GetCurrent()), text);
}

bool AddRecord(CGenerator& context, const flex::CFlexCommandFLF& command,
               std::u16string_view line) {
  CTextNode& current = context.GetCurrent();
  if (current.IsNull())
    return false;
  CNodeRegistry::Create<CRecordTextNode>(command, line).SetParent(current, true);
  return true;
}

void CloseGroup(CGenerator& context, std::u16string_view name) {
  // Climbs from the current node through its parents and stops at the first name match, so an
  // inner group closes before an outer one of the same name.
  for (CTextNode* node = &context.GetCurrent(); !node->IsNull(); node = &node->GetParent()) {
    if (node->GetName() != name)
      continue;
    CTextNode& parent = node->GetParent();
    context.SetCurrent(parent.IsNull() ? *node : parent);
    return;
  }
}

}  // namespace quelta::text
