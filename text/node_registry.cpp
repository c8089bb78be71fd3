// The registry and slot pool of each thread. What a reader must know: nodes are never freed by
// their owners directly; they leave the registry, which frees their slot, and whatever a thread
// still holds when it ends is destroyed then, child lists first.
#include "text/node_registry.h"

namespace quelta::text {
namespace {

constexpr std::size_t kSlotsPerBlock = 256;

// Fixed-size slots carved from blocks; freed slots are reused first, while still warm.
// Blocks go back to the system only when no node is left, at program end.
template <std::size_t SlotSize, std::size_t SlotAlign>
class SlotPool {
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
    alignas(SlotAlign) unsigned char storage[SlotSize];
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

}  // namespace

// Plain data, constant-initialised and never destroyed, so the registry stays usable while
// other static objects are destroyed at program end. Each thread has its own registry and
// pool: a tree is made, read and released by one thread, and threads that build trees side by
// side share nothing.
struct RegistryState {
  CTextNode* head = nullptr;
  std::size_t count = 0;
  bool armed = false;   // the cleanup is arranged and stores are recycled
  bool closed = false;  // leftovers destroyed at the end; later releases do nothing
};

namespace {

constinit thread_local RegistryState registry;

}  // namespace

class NodePool {
 public:
  static auto& Instance() {
    static constinit thread_local SlotPool<CNodeRegistry::kSlotSize, CNodeRegistry::kSlotAlign>
        pool;
    return pool;
  }
};

void* CNodeRegistry::Allocate() {
  return NodePool::Instance().Allocate();
}

void CNodeRegistry::Free(void* storage) {
  NodePool::Instance().Free(storage);
}

// Destroys every node still registered, each exactly once: the child lists are dropped first,
// so destroying a node never reaches another one.
void CNodeRegistry::DestroyLeftovers() {
  CTextNodeContainer::StopRecyclingStores();
  while (registry.head != nullptr) {
    CTextNode* node = registry.head;
    node->children_.ForgetNodes();
    Destroy(*node);
  }
  NodePool::Instance().ReleaseBlocks();
  registry.closed = true;
}

void CNodeRegistry::ArrangeCleanupAtExit() {
  // Destroys at program end what the thread that ends the program still holds; other threads
  // call ReleaseThreadNodes themselves.
  struct ExitCleanup {
    ExitCleanup() { GetNullNode(); }  // the null node must outlive this object
    ~ExitCleanup() { DestroyLeftovers(); }
  };
  if (registry.armed)
    return;
  static const ExitCleanup cleanup;
  registry.armed = true;
  CTextNodeContainer::StartRecyclingStores();
}

void ReleaseThreadNodes() {
  CNodeRegistry::DestroyLeftovers();
}

void CNodeRegistry::Release(CTextNode*& node) {
  if (node == nullptr || registry.closed || !node->registered_)
    return;
  if (node->parent_ != nullptr)
    node->parent_->children_.Remove(*node);
  Destroy(*node);
  node = &GetNullNode();
}

std::size_t CNodeRegistry::Count() {
  return registry.count;
}

bool CNodeRegistry::IsOpen() {
  return !registry.closed;
}

void CNodeRegistry::Enter(CTextNode& node) {
  node.registered_ = true;
  node.registryPrev_ = nullptr;
  node.registryNext_ = registry.head;
  if (registry.head != nullptr)
    registry.head->registryPrev_ = &node;
  registry.head = &node;
  ++registry.count;
}

void CNodeRegistry::Leave(CTextNode& node) {
  if (node.registryPrev_ != nullptr)
    node.registryPrev_->registryNext_ = node.registryNext_;
  else
    registry.head = node.registryNext_;
  if (node.registryNext_ != nullptr)
    node.registryNext_->registryPrev_ = node.registryPrev_;
  node.registered_ = false;
  --registry.count;
}

void CNodeRegistry::Destroy(CTextNode& node) {
  Leave(node);
  node.~CTextNode();
  Free(&node);
}

}  // namespace quelta::text
