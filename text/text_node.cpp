// The node itself: parent links, names, keys, texts and the null node. What a reader must know:
// a name or key set as a view points into text the document keeps, and a node whose key is its
// name keeps one text for both until one of them changes.
#include "text/text_node.h"

#include "text/node_registry.h"

namespace quelta::text {

CTextNode::CTextNode() : children_(*this) {}

CTextNode::~CTextNode() = default;

const CTextNode& CTextNode::GetRoot() const {
  return parent_ == nullptr ? *this : parent_->GetRoot();
}

CTextNode& CTextNode::GetRoot() {
  return parent_ == nullptr ? *this : parent_->GetRoot();
}

const CTextNode& CTextNode::GetParent() const {
  return parent_ == nullptr ? GetNullNode() : *parent_;
}

CTextNode& CTextNode::GetParent() {
  return parent_ == nullptr ? GetNullNode() : *parent_;
}

void CTextNode::SetParent(CTextNode& parent, bool attach) {
  if (parent.IsNull()) {
    parent_ = nullptr;
    return;
  }
  parent_ = &parent;
  if (attach)
    parent.GetChildren().AppendAndIndex(*this);
}

// While the key is the name, key_ stays empty and reads go through name_; Like then gives key_ the
// name in the same form, a view staying a view and an owned copy being copied again.
void CTextNode::DetachKeyFromName() {
  if (!keyIsName_)
    return;
  key_.Like(name_);
  keyIsName_ = false;
}

// Because the key is detached first, a node made with key equal to name keeps its old key when
// renamed. For example, CreateNode(u"A", u"", parent) followed by SetName(u"B") leaves the key A.
void CTextNode::SetName(std::u16string_view name) {
  DetachKeyFromName();
  name_.Copy(name);
}

void CTextNode::SetNameView(std::u16string_view name) {
  // These View setters are not virtual, so the null node cannot override them; this check keeps
  // the shared null node unchanged.
  if (IsNull())
    return;
  DetachKeyFromName();
  name_.Borrow(name);
}

void CTextNode::SetKey(std::u16string_view key) {
  // An empty key set here still indexes the node under its name, through GetIndexKey.
  keyIsName_ = false;
  key_.Copy(key);
}

void CTextNode::SetKeyView(std::u16string_view key) {
  if (IsNull())
    return;
  keyIsName_ = false;
  key_.Borrow(key);
}

std::u16string_view CTextNode::GetAuxTextA() const {
  return auxTexts_ ? std::u16string_view(auxTexts_->a) : std::u16string_view();
}

std::u16string_view CTextNode::GetAuxTextB() const {
  return auxTexts_ ? std::u16string_view(auxTexts_->b) : std::u16string_view();
}

void CTextNode::SetAuxTextA(std::u16string_view text) {
  // The pair of auxiliary texts is allocated only on the first set. Until then, both getters
  // return empty views.
  if (!auxTexts_)
    auxTexts_ = std::make_unique<AuxTexts>();
  auxTexts_->a.assign(text);
}

void CTextNode::SetAuxTextB(std::u16string_view text) {
  if (!auxTexts_)
    auxTexts_ = std::make_unique<AuxTexts>();
  auxTexts_->b.assign(text);
}

bool CTextNode::Contains(const CTextNode& node) const {
  if (&node == this)
    return true;
  // GetChildren is virtual, so searching through a record makes its field nodes.
  const CTextNodeContainer& children = GetChildren();
  for (std::size_t i = 0; i < children.Count(); ++i) {
    if (children.At(i).Contains(node))
      return true;
  }
  return false;
}

const CTextNode& CRootTextNode::GetParent() const {
  return GetNullNode();
}

CTextNode& CRootTextNode::GetParent() {
  return GetNullNode();
}

CNullTextNode& GetNullNode() {
  // Built on the first call. The exit cleanup object calls this in its constructor, so the null
  // node is destroyed after that object has destroyed the leftovers.
  static CNullTextNode nullNode;
  return nullNode;
}

CTextNode& CreateNode(std::u16string_view name, std::u16string_view key, CTextNode& parent) {
  // The node is exactly a CTextNode: its own operations need no virtual dispatch.
  CTextNode& node = CNodeRegistry::Create<CTextNode>();
  node.name_.Copy(name);
  // An empty key makes the name serve as the key, so there is one text instead of two.
  if (key.empty())
    node.keyIsName_ = true;
  else
    node.key_.Copy(key);
  node.CTextNode::SetParent(parent, true);
  return node;
}

CTextNode& CreateNamedNode(std::u16string_view literalName, CTextNode& parent) {
  CTextNode& node = CNodeRegistry::Create<CTextNode>();
  // Borrows the name without copying it, so the literal must outlive the node.
  node.NameAfter(literalName);
  node.CTextNode::SetParent(parent, true);
  return node;
}

CRootTextNode& CreateRoot() {
  return CNodeRegistry::Create<CRootTextNode>();
}

void ReleaseNode(CTextNode*& node) {
  // Once the registry has closed, this does nothing and leaves `node` as it was.
  CNodeRegistry::Release(node);
}

std::size_t CountChildren(const CTextNode& node, std::u16string_view key) {
  return node.GetChildren().CountKey(key);
}

CTextNode& GetChild(const CTextNode& node, std::u16string_view key, std::size_t i) {
  return node.GetChildren().AtKey(key, i);
}

CTextNode* FindChild(const CTextNode& node, std::u16string_view key) {
  // GetChild returns the null node when nothing is indexed under `key`, which becomes nullptr
  // here.
  CTextNode& child = GetChild(node, key, 0);
  return child.IsNull() ? nullptr : &child;
}

std::size_t GetRegisteredNodeCount() {
  return CNodeRegistry::Count();
}

bool IsRegistered(const CTextNode& node) {
  return CNodeRegistry::Contains(node);
}

bool IsRegistryOpen() {
  return CNodeRegistry::IsOpen();
}

}  // namespace quelta::text
