#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace quelta::text {

class CTextNode;
class CNodeRegistry;

// An ordered list of nodes plus an index from key text to the nodes indexed under that key,
// in the order they were indexed. It never owns the nodes it lists.
class CTextNodeContainer {
 public:
  CTextNodeContainer();
  CTextNodeContainer(const CTextNodeContainer&) = delete;
  CTextNodeContainer& operator=(const CTextNodeContainer&) = delete;
  virtual ~CTextNodeContainer();

  // Appends the node and indexes it under its key (its name when the key is empty).
  virtual bool Add(CTextNode& node);
  // Puts the node into the list before `position` (at the end when past it) and appends it
  // to its key's entry in the index.
  virtual void Insert(CTextNode& node, std::size_t position);

  // Adds the nodes indexed under `key`, in index order, to `out`.
  void Select(std::u16string_view key, CTextNodeContainer& out) const;
  std::size_t Count() const;
  // The i-th node of the list; the null node when `i` is not below the count.
  CTextNode& At(std::size_t i) const;
  // Keyed lookups: how many nodes are indexed under `key`, and the i-th of them (the null
  // node when there are not more than `i`).
  std::size_t CountKey(std::u16string_view key) const;
  CTextNode& AtKey(std::u16string_view key, std::size_t i) const;

  // Makes room for `count` more nodes, so a caller that knows how many children a node will
  // get (a fixed-width record) pays for one allocation instead of a growing series.
  void Reserve(std::size_t count);

 protected:
  void AppendAndIndex(CTextNode& node);
  void InsertAndIndex(CTextNode& node, std::size_t position);
  // Takes the node out of the list and the index; nothing happens when it is not there.
  void Remove(const CTextNode& node);

  struct Store;
  // Empties the container, handing over the list and the index in one piece.
  std::unique_ptr<Store> TakeStore();

 private:
  friend class CTextNode;
  friend class CNodeRegistry;
  Store& EnsureStore();

  std::unique_ptr<Store> store_;
};

// The children of one node. Adding a node makes the owner its parent; destroying the
// container releases every node still listed through the node registry.
class COwnedTextNodeContainer : public CTextNodeContainer {
 public:
  explicit COwnedTextNodeContainer(CTextNode& owner) : owner_(owner) {}
  ~COwnedTextNodeContainer() override;

  bool Add(CTextNode& node) override;
  void Insert(CTextNode& node, std::size_t position) override;

 private:
  friend class CNodeRegistry;
  friend class CTextNode;

  CTextNode& owner_;
};

// The children of the null node: stays empty whatever is added.
class CAlwaysEmptyTextNodeContainer : public CTextNodeContainer {
 public:
  bool Add(CTextNode&) override { return false; }
  void Insert(CTextNode&, std::size_t) override {}
};

// One node of a parsed text: a group (kind 4) or a value (kind 1), with a name, a text, the
// key under which its parent indexes it, and ordered children.
class CTextNode {
 public:
  static constexpr std::int32_t kValueKind = 1;
  static constexpr std::int32_t kGroupKind = 4;

  CTextNode();
  CTextNode(const CTextNode&) = delete;
  CTextNode& operator=(const CTextNode&) = delete;
  virtual ~CTextNode();

  virtual const CTextNode& GetRoot() const;
  virtual CTextNode& GetRoot();
  virtual const CTextNode& GetParent() const;
  virtual CTextNode& GetParent();
  // Stores the parent; with `attach` also appends this node to the parent's children.
  virtual void SetParent(CTextNode& parent, bool attach);
  virtual const CTextNodeContainer& GetChildren() const { return children_; }
  virtual CTextNodeContainer& GetChildren() { return children_; }

  virtual const std::u16string& GetName() const { return name_; }
  virtual const std::u16string& GetText() const { return text_; }
  virtual std::int32_t GetKind() const { return kind_; }
  virtual std::uint8_t GetAuxFlag() const { return auxFlag_; }
  virtual std::int32_t GetAuxNumber() const { return auxNumber_; }
  virtual const std::u16string& GetKey() const { return keyIsName_ ? name_ : key_; }
  virtual const std::u16string& GetAuxTextA() const;
  virtual const std::u16string& GetAuxTextB() const;
  virtual std::int32_t GetAuxNumber2() const { return auxNumber2_; }

  // True when `node` is this node or lies anywhere below it.
  virtual bool Contains(const CTextNode& node) const;
  virtual bool IsNull() const { return false; }

  virtual void SetName(std::u16string_view name);
  virtual void SetText(std::u16string_view text) { text_.assign(text); }
  virtual void SetKind(std::int32_t kind) { kind_ = kind; }
  virtual void SetAuxFlag(std::uint8_t flag) { auxFlag_ = flag; }
  virtual void SetAuxNumber(std::int32_t number) { auxNumber_ = number; }
  virtual void SetKey(std::u16string_view key) {
    keyIsName_ = false;
    key_.assign(key);
  }
  virtual void SetAuxTextA(std::u16string_view text);
  virtual void SetAuxTextB(std::u16string_view text);
  virtual void SetAuxNumber2(std::int32_t number) { auxNumber2_ = number; }

  // The text under which a container indexes this node: its key, or its name when the key
  // is empty.
  std::u16string_view GetIndexKey() const {
    const std::u16string& key = GetKeyText();
    return key.empty() ? name_ : key;
  }

 private:
  friend class CNodeRegistry;
  friend class COwnedTextNodeContainer;
  friend CTextNode& CreateNode(std::u16string_view, std::u16string_view, CTextNode&);

  const std::u16string& GetKeyText() const { return keyIsName_ ? name_ : key_; }

  // Texts that nothing in the converter fills; kept apart so that every parsed node does
  // not carry them.
  struct AuxTexts {
    std::u16string a;
    std::u16string b;
  };

  COwnedTextNodeContainer children_;
  CTextNode* parent_ = nullptr;  // nullptr stands for the null node
  std::u16string name_;
  std::u16string text_;
  std::u16string key_;
  std::unique_ptr<AuxTexts> auxTexts_;
  std::int32_t kind_ = 0;
  std::int32_t auxNumber_ = 0;
  std::int32_t auxNumber2_ = 0;
  std::uint8_t auxFlag_ = 0;
  // Registry bookkeeping: registered nodes form one doubly linked list, so entering and
  // leaving the registry costs no allocation and no search.
  bool registered_ = false;
  // The key is the name given at creation: it is copied only when one of them changes, so
  // parsing does not store every name twice.
  bool keyIsName_ = false;
  CTextNode* registryPrev_ = nullptr;
  CTextNode* registryNext_ = nullptr;
};

// The top of a parsed tree: its own root, parentless, always a group.
class CRootTextNode : public CTextNode {
 public:
  CRootTextNode() { CTextNode::SetKind(kGroupKind); }

  const CTextNode& GetRoot() const override { return *this; }
  CTextNode& GetRoot() override { return *this; }
  const CTextNode& GetParent() const override;
  CTextNode& GetParent() override;
  void SetKind(std::int32_t) override {}
};

// The one node that stands for "no node": every query answers empty or zero and every
// change is ignored, so callers never test pointers.
class CNullTextNode : public CTextNode {
 public:
  const CTextNode& GetRoot() const override { return *this; }
  CTextNode& GetRoot() override { return *this; }
  const CTextNode& GetParent() const override { return *this; }
  CTextNode& GetParent() override { return *this; }
  void SetParent(CTextNode&, bool) override {}
  const CTextNodeContainer& GetChildren() const override { return noChildren_; }
  CTextNodeContainer& GetChildren() override { return noChildren_; }

  const std::u16string& GetName() const override { return empty_; }
  const std::u16string& GetText() const override { return empty_; }
  std::int32_t GetKind() const override { return 0; }
  std::uint8_t GetAuxFlag() const override { return 0; }
  std::int32_t GetAuxNumber() const override { return 0; }
  const std::u16string& GetKey() const override { return empty_; }
  const std::u16string& GetAuxTextA() const override { return empty_; }
  const std::u16string& GetAuxTextB() const override { return empty_; }
  std::int32_t GetAuxNumber2() const override { return 0; }

  bool Contains(const CTextNode&) const override { return false; }
  bool IsNull() const override { return true; }

  void SetName(std::u16string_view) override {}
  void SetText(std::u16string_view) override {}
  void SetKind(std::int32_t) override {}
  void SetAuxFlag(std::uint8_t) override {}
  void SetAuxNumber(std::int32_t) override {}
  void SetKey(std::u16string_view) override {}
  void SetAuxTextA(std::u16string_view) override {}
  void SetAuxTextB(std::u16string_view) override {}
  void SetAuxNumber2(std::int32_t) override {}

 private:
  CAlwaysEmptyTextNodeContainer noChildren_;
  std::u16string empty_;
};

// The null node, built on first use and destroyed at program end.
CNullTextNode& GetNullNode();

// Creates a registered node named `name` and keyed `key` (the name when `key` is empty),
// attached as the last child of `parent`; with the null node as parent it stays detached.
CTextNode& CreateNode(std::u16string_view name, std::u16string_view key, CTextNode& parent);
// Creates a registered, detached root node.
CRootTextNode& CreateRoot();
// Destroys a registered node with its whole subtree, takes it out of its parent's children
// and points `node` at the null node. Does nothing for the null node or an unregistered one.
void ReleaseNode(CTextNode*& node);

// Keyed child lookups that never fail: a missing child is the null node, a count is 0.
std::size_t CountChildren(const CTextNode& node, std::u16string_view key);
CTextNode& GetChild(const CTextNode& node, std::u16string_view key, std::size_t i);
// The first child indexed under `key`, or nullptr when there is none.
CTextNode* FindChild(const CTextNode& node, std::u16string_view key);

// Process-wide registry facts, for callers that check that trees are released.
std::size_t GetRegisteredNodeCount();
bool IsRegistered(const CTextNode& node);
// False once the program-end cleanup has destroyed the nodes that were left; from then on
// releasing does nothing.
bool IsRegistryOpen();

}  // namespace quelta::text
