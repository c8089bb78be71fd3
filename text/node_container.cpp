// The ordered children of a node and their index by key. What a reader must know: a record has
// dozens of fields, each under its own key, so the index keeps the first node of a key inline and
// switches from a linear search to a hash table only past a few keys; stores of released
// containers are kept, per thread, for the next tree.
#include "text/text_node.h"

#include <algorithm>
#include <vector>

#include "text/node_registry.h"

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

}  // namespace

// ---------------------------------------------------------------------------------------
// Container storage: the ordered list plus the key index. The index keeps, per key, the
// first node inline and the later ones in a vector, so a key that occurs once (nearly every
// field of a record) costs no allocation of its own.

struct CTextNodeContainer::Store {
  struct Entry {
    // The entry keeps the key as the node holds it: a view stays a view, a node's own copy is
    // copied, so renaming the node later leaves the entry as it was.
    Entry(const NodeText& text, std::uint32_t keyHash, CTextNode& node)
        : hash(keyHash), first(&node) {
      key.Like(text);
    }

    NodeText key;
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
  static inline thread_local Store* recycled = nullptr;
  static inline thread_local std::size_t recycledCount = 0;
  static inline thread_local bool recycling = false;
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
        if (entries[i].hash == hash && entries[i].key.View() == key)
          return i;
      }
      return kNotFound;
    }
    std::size_t mask = table.size() - 1;
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
      if (table[slot] == 0)
        return kNotFound;
      std::size_t i = table[slot] - 1;
      if (entries[i].hash == hash && entries[i].key.View() == key)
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
    entries.emplace_back(node.IndexKeyText(), hash, node);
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

void CTextNodeContainer::StartRecyclingStores() {
  Store::recycling = true;
}

void CTextNodeContainer::StopRecyclingStores() {
  Store::StopRecycling();
}

void CTextNodeContainer::ForgetNodes() {
  store_.reset();
}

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

}  // namespace quelta::text
