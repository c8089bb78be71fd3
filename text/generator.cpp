#include "text/generator.h"

namespace quelta::text {

CGenerator::~CGenerator() {
  ReleaseTree();
}

void CGenerator::ReleaseTree() {
  // After the program-end cleanup the tree is already gone and `current_` must not be read.
  if (!IsRegistryOpen())
    return;
  CTextNode* root = &current_->GetRoot();
  ReleaseNode(root);
  current_ = &GetNullNode();
}

void OpenGroup(CGenerator& context, std::u16string_view name) {
  CTextNode& current = context.GetCurrent();
  CTextNode& group = current.IsNull() ? CreateRoot() : CreateNode(name, {}, current);
  group.SetName(name);
  group.SetKind(CTextNode::kGroupKind);
  context.SetCurrent(group);
}

void AddValue(CGenerator& context, std::u16string_view name, std::u16string_view text) {
  CTextNode& value = CreateNode(name, {}, context.GetCurrent());
  value.CTextNode::SetText(text);  // a plain node: no virtual dispatch needed
  value.CTextNode::SetKind(CTextNode::kValueKind);
}

void CloseGroup(CGenerator& context, std::u16string_view name) {
  for (CTextNode* node = &context.GetCurrent(); !node->IsNull(); node = &node->GetParent()) {
    if (node->GetName() != name)
      continue;
    CTextNode& parent = node->GetParent();
    context.SetCurrent(parent.IsNull() ? *node : parent);
    return;
  }
}

}  // namespace quelta::text
