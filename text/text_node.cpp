#include "text/text_node.h"

#include <algorithm>
#include <new>
#include <vector>

namespace quelta::text {
namespace {

// FNV-1a over the UTF-16 units: keys are short names, so a simple hash is enough.
std::uint32_t HashKey(std::u16string_view key) {
  std::uint32_t hash = 2166136261u;
  for (char16_t unit : key) {
    hash ^= unit;
    hash *= 16777619u;
  }
  return hash;
}

// Containers with few distinct keys are searched entry by entry; past this many, a hash
// table over the entries takes over (a record has dozens of fields).
constexpr std::size_t kLinearSearchLimit = 8;

const std::u16string& EmptyText() {
  static const std::u16string empty;
  return empty;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Container storage: the ordered list plus the key index. The index keeps, per key, the
// first node inline and the later ones in a vector, so a key that occurs once (nearly every
// field of a record) costs no allocation of its own.

struct CTextNodeContainer::Store {
  struct Entry {
    Entry(std::u16string_view text, std::uint32_t keyHash, CTextNode& node)
        : key(text), hash(keyHash), first(&node) {}

    std::u16string key;
    std::uint32_t hash;
    CTextNode* first;
    std::vector<CTextNode*> more;

    std::size_t Count() const { return first == nullptr ? 0 : 1 + more.size(); }
    CTextNode* At(std::size_t i) const {
      if (i >= Count())
        return nullptr;
      return i == 0 ? first : more[i - 1];
    }
    void Append(CTextNode& node) {
      if (first == nullptr)
        first = &node;
      else
        more.push_back(&node);
    }
    bool Remove(const CTextNode& node) {
      if (first == &node) {
        first = more.empty() ? nullptr : more.front();
        if (!more.empty())
          more.erase(more.begin());
        return true;
      }
      auto found = std::find(more.begin(), more.end(), &node);
      if (found == more.end())
        return false;
      more.erase(found);
      return true;
    }
  };

  std::vector<CTextNode*> list;
  std::vector<Entry> entries;
  std::vector<std::uint32_t> table;  // entry index + 1 per slot; 0 marks a free slot

  // Stores of released containers are kept for the next ones, with their capacity: trees of
  // the same template are parsed again and again, and their records would otherwise pay for
  // the same allocations every time. Kept only while the registry's program-end cleanup is
  // armed, which frees them.
  static constexpr std::size_t kMostRecycled = 4096;
  static constexpr std::size_t kLargestRecycled = 4096;
  static inline Store* recycled = nullptr;
  static inline std::size_t recycledCount = 0;
  static inline bool recycling = false;
  Store* nextRecycled = nullptr;

  static std::unique_ptr<Store> Acquire() {
    if (recycled == nullptr)
      return std::make_unique<Store>();
    Store* store = recycled;
    recycled = store->nextRecycled;
    --recycledCount;
    return std::unique_ptr<Store>(store);
  }

  static void Recycle(std::unique_ptr<Store> store) {
    if (!store || !recycling || recycledCount >= kMostRecycled ||
        store->list.capacity() > kLargestRecycled)
      return;
    store->list.clear();
    store->entries.clear();
    std::fill(store->table.begin(), store->table.end(), 0);
    store->nextRecycled = recycled;
    recycled = store.release();
    ++recycledCount;
  }

  static void StopRecycling() {
    recycling = false;
    while (recycled != nullptr) {
      Store* next = recycled->nextRecycled;
      delete recycled;
      recycled = next;
    }
    recycledCount = 0;
  }

  static constexpr std::size_t kNotFound = static_cast<std::size_t>(-1);

  std::size_t FindEntry(std::u16string_view key, std::uint32_t hash) const {
    if (table.empty()) {
      for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].hash == hash && entries[i].key == key)
          return i;
      }
      return kNotFound;
    }
    std::size_t mask = table.size() - 1;
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
      if (table[slot] == 0)
        return kNotFound;
      std::size_t i = table[slot] - 1;
      if (entries[i].hash == hash && entries[i].key == key)
        return i;
    }
  }

  const Entry* Find(std::u16string_view key) const {
    std::size_t i = FindEntry(key, HashKey(key));
    return i == kNotFound ? nullptr : &entries[i];
  }

  void Index(CTextNode& node) {
    std::u16string_view key = node.GetIndexKey();
    std::uint32_t hash = HashKey(key);
    std::size_t found = FindEntry(key, hash);
    if (found != kNotFound) {
      entries[found].Append(node);
      return;
    }
    entries.emplace_back(key, hash, node);
    if (!table.empty())
      Place(entries.size() - 1);
    GrowTableFor(entries.size());
  }

  void GrowTableFor(std::size_t entryCount) {
    if (entryCount <= kLinearSearchLimit)
      return;
    std::size_t wanted = std::max<std::size_t>(table.size(), 32);
    while (wanted < entryCount * 2)
      wanted *= 2;
    if (wanted == table.size())
      return;
    table.assign(wanted, 0);
    for (std::size_t i = 0; i < entries.size(); ++i)
      Place(i);
  }

  void Place(std::size_t entryIndex) {
    std::size_t mask = table.size() - 1;
    std::size_t slot = entries[entryIndex].hash & mask;
    while (table[slot] != 0)
      slot = (slot + 1) & mask;
    table[slot] = static_cast<std::uint32_t>(entryIndex + 1);
  }
};

CTextNodeContainer::CTextNodeContainer() = default;

CTextNodeContainer::~CTextNodeContainer() {
  Store::Recycle(std::move(store_));
}

std::unique_ptr<CTextNodeContainer::Store> CTextNodeContainer::TakeStore() {
  return std::move(store_);
}

CTextNodeContainer::Store& CTextNodeContainer::EnsureStore() {
  if (!store_)
    store_ = Store::Acquire();
  return *store_;
}

bool CTextNodeContainer::Add(CTextNode& node) {
  AppendAndIndex(node);
  return true;
}

void CTextNodeContainer::Insert(CTextNode& node, std::size_t position) {
  InsertAndIndex(node, position);
}

void CTextNodeContainer::AppendAndIndex(CTextNode& node) {
  Store& store = EnsureStore();
  store.list.push_back(&node);
  store.Index(node);
}

void CTextNodeContainer::InsertAndIndex(CTextNode& node, std::size_t position) {
  Store& store = EnsureStore();
  position = std::min(position, store.list.size());
  store.list.insert(store.list.begin() + static_cast<std::ptrdiff_t>(position), &node);
  store.Index(node);
}

void CTextNodeContainer::Remove(const CTextNode& node) {
  if (!store_)
    return;
  auto& list = store_->list;
  auto listed = std::find(list.begin(), list.end(), &node);
  if (listed == list.end())
    return;
  list.erase(listed);
  // The key the node was indexed under may differ from its key today, so every entry is
  // a candidate.
  for (Store::Entry& entry : store_->entries) {
    if (entry.Remove(node))
      return;
  }
}

void CTextNodeContainer::Select(std::u16string_view key, CTextNodeContainer& out) const {
  if (!store_)
    return;
  const Store::Entry* entry = store_->Find(key);
  if (entry == nullptr)
    return;
  // Copied first: `out` may be this very container.
  std::vector<CTextNode*> selected;
  for (std::size_t i = 0; i < entry->Count(); ++i)
    selected.push_back(entry->At(i));
  for (CTextNode* node : selected)
    out.Add(*node);
}

std::size_t CTextNodeContainer::Count() const {
  return store_ ? store_->list.size() : 0;
}

CTextNode& CTextNodeContainer::At(std::size_t i) const {
  if (i >= Count())
    return GetNullNode();
  return *store_->list[i];
}

std::size_t CTextNodeContainer::CountKey(std::u16string_view key) const {
  if (!store_)
    return 0;
  const Store::Entry* entry = store_->Find(key);
  return entry == nullptr ? 0 : entry->Count();
}

CTextNode& CTextNodeContainer::AtKey(std::u16string_view key, std::size_t i) const {
  if (!store_)
    return GetNullNode();
  const Store::Entry* entry = store_->Find(key);
  CTextNode* node = entry == nullptr ? nullptr : entry->At(i);
  return node == nullptr ? GetNullNode() : *node;
}

void CTextNodeContainer::Reserve(std::size_t count) {
  Store& store = EnsureStore();
  store.list.reserve(store.list.size() + count);
  store.entries.reserve(store.entries.size() + count);
  store.GrowTableFor(store.entries.size() + count);
}

COwnedTextNodeContainer::~COwnedTextNodeContainer() {
  std::unique_ptr<Store> store = TakeStore();
  if (!store)
    return;
  for (CTextNode* child : store->list) {
    // The child is leaving together with this list; it need not take itself out of it.
    child->parent_ = nullptr;
    ReleaseNode(child);
  }
  Store::Recycle(std::move(store));
}

bool COwnedTextNodeContainer::Add(CTextNode& node) {
  if (node.IsNull())
    return false;
  node.SetParent(owner_, true);
  return true;
}

void COwnedTextNodeContainer::Insert(CTextNode& node, std::size_t position) {
  if (node.IsNull())
    return;
  InsertAndIndex(node, position);
  node.SetParent(owner_, false);
}

// ---------------------------------------------------------------------------------------
// Nodes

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

void CTextNode::SetName(std::u16string_view name) {
  if (keyIsName_) {
    key_ = name_;
    keyIsName_ = false;
  }
  name_.assign(name);
}

const std::u16string& CTextNode::GetAuxTextA() const {
  return auxTexts_ ? auxTexts_->a : EmptyText();
}

const std::u16string& CTextNode::GetAuxTextB() const {
  return auxTexts_ ? auxTexts_->b : EmptyText();
}

void CTextNode::SetAuxTextA(std::u16string_view text) {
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
  static CNullTextNode nullNode;
  return nullNode;
}

// ---------------------------------------------------------------------------------------
// Node registry. Registered nodes live in slots of a pool and are linked into one list, so
// that creating and releasing a node never searches and rarely allocates. Whatever is
// still registered when the program ends is destroyed then.

namespace {

constexpr std::size_t kSlotSize = std::max(sizeof(CTextNode), sizeof(CRootTextNode));
constexpr std::size_t kSlotAlign = std::max(alignof(CTextNode), alignof(CRootTextNode));
constexpr std::size_t kSlotsPerBlock = 256;

// Fixed-size slots carved from blocks; freed slots are reused first, while still warm.
// Blocks go back to the system only when no node is left, at program end.
class NodePool {
 public:
  void* Allocate() {
    if (free_ == nullptr)
      Grow();
    Slot* slot = free_;
    free_ = slot->next;
    return slot;
  }

  void Free(void* storage) {
    Slot* slot = static_cast<Slot*>(storage);
    slot->next = free_;
    free_ = slot;
  }

  void ReleaseBlocks() {
    while (blocks_ != nullptr) {
      Block* next = blocks_->next;
      ::operator delete(blocks_);
      blocks_ = next;
    }
    free_ = nullptr;
  }

 private:
  union Slot {
    Slot* next;
    alignas(kSlotAlign) unsigned char storage[kSlotSize];
  };
  struct Block {
    Block* next;
    Slot slots[kSlotsPerBlock];
  };

  void Grow() {
    Block* block = static_cast<Block*>(::operator new(sizeof(Block)));
    block->next = blocks_;
    blocks_ = block;
    for (std::size_t i = kSlotsPerBlock; i-- > 0;) {
      block->slots[i].next = free_;
      free_ = &block->slots[i];
    }
  }

  Slot* free_ = nullptr;
  Block* blocks_ = nullptr;
};

// Plain data, constant-initialised and never destroyed, so the registry stays usable while
// other static objects are destroyed at program end.
struct RegistryState {
  CTextNode* head = nullptr;
  std::size_t count = 0;
  bool closed = false;  // leftovers destroyed at program end; later releases do nothing
  NodePool pool;
};

constinit RegistryState registry;

}  // namespace

class CNodeRegistry {
 public:
  template <typename Node>
  static Node& Create() {
    ArrangeCleanupAtExit();
    void* storage = registry.pool.Allocate();
    Node* node;
    try {
      node = new (storage) Node();
    } catch (...) {
      registry.pool.Free(storage);
      throw;
    }
    Enter(*node);
    return *node;
  }

  static void Release(CTextNode*& node) {
    if (node == nullptr || registry.closed || !node->registered_)
      return;
    if (node->parent_ != nullptr)
      node->parent_->children_.Remove(*node);
    Destroy(*node);
    node = &GetNullNode();
  }

  static bool Contains(const CTextNode& node) { return node.registered_; }

 private:
  // Destroys every node still registered, each exactly once: the child lists are dropped
  // first, so destroying a node never reaches another one.
  struct ExitCleanup {
    ExitCleanup() {
      GetNullNode();  // the null node must outlive this object
      CTextNodeContainer::Store::recycling = true;
    }
    ~ExitCleanup() {
      CTextNodeContainer::Store::StopRecycling();
      while (registry.head != nullptr) {
        CTextNode* node = registry.head;
        node->children_.TakeStore();
        Destroy(*node);
      }
      registry.pool.ReleaseBlocks();
      registry.closed = true;
    }
  };

  static void ArrangeCleanupAtExit() { static const ExitCleanup cleanup; }

  static void Enter(CTextNode& node) {
    node.registered_ = true;
    node.registryPrev_ = nullptr;
    node.registryNext_ = registry.head;
    if (registry.head != nullptr)
      registry.head->registryPrev_ = &node;
    registry.head = &node;
    ++registry.count;
  }

  static void Leave(CTextNode& node) {
    if (node.registryPrev_ != nullptr)
      node.registryPrev_->registryNext_ = node.registryNext_;
    else
      registry.head = node.registryNext_;
    if (node.registryNext_ != nullptr)
      node.registryNext_->registryPrev_ = node.registryPrev_;
    node.registered_ = false;
    --registry.count;
  }

  static void Destroy(CTextNode& node) {
    Leave(node);
    node.~CTextNode();
    registry.pool.Free(&node);
  }
};

CTextNode& CreateNode(std::u16string_view name, std::u16string_view key, CTextNode& parent) {
  // The node is exactly a CTextNode: its own operations need no virtual dispatch.
  CTextNode& node = CNodeRegistry::Create<CTextNode>();
  node.name_.assign(name);
  if (key.empty())
    node.keyIsName_ = true;
  else
    node.key_.assign(key);
  node.CTextNode::SetParent(parent, true);
  return node;
}

CRootTextNode& CreateRoot() {
  return CNodeRegistry::Create<CRootTextNode>();
}

void ReleaseNode(CTextNode*& node) {
  CNodeRegistry::Release(node);
}

std::size_t CountChildren(const CTextNode& node, std::u16string_view key) {
  return node.GetChildren().CountKey(key);
}

CTextNode& GetChild(const CTextNode& node, std::u16string_view key, std::size_t i) {
  return node.GetChildren().AtKey(key, i);
}

CTextNode* FindChild(const CTextNode& node, std::u16string_view key) {
  CTextNode& child = GetChild(node, key, 0);
  return child.IsNull() ? nullptr : &child;
}

std::size_t GetRegisteredNodeCount() {
  return registry.count;
}

bool IsRegistered(const CTextNode& node) {
  return CNodeRegistry::Contains(node);
}

bool IsRegistryOpen() {
  return !registry.closed;
}

}  // namespace quelta::text
