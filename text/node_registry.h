#pragma once

// The node registry, internal to the text engine: one for each thread. Every node a thread makes
// lives in a slot of its pool and is entered in its list: making and releasing a node never
// searches and rarely allocates, and whatever is still registered when the thread ends is
// destroyed then (ReleaseThreadNodes; for the main thread, at program end). A tree is therefore
// made, read and released by one thread.

#include <algorithm>
#include <cstddef>
#include <new>
#include <utility>

#include "text/record_node.h"
#include "text/text_node.h"

namespace quelta::text {

class CNodeRegistry {
 public:
  template <class Node, class... Arguments>
  static Node& Create(Arguments&&... arguments) {
    static_assert(sizeof(Node) <= kSlotSize && alignof(Node) <= kSlotAlign);
    ArrangeCleanupAtExit();
    void* storage = Allocate();
    Node* node;
    try {
      node = new (storage) Node(std::forward<Arguments>(arguments)...);
    } catch (...) {
      Free(storage);
      throw;
    }
    Enter(*node);
    return *node;
  }

  static void Release(CTextNode*& node);
  static bool Contains(const CTextNode& node) { return node.registered_; }
  static std::size_t Count();
  static bool IsOpen();

 private:
  static constexpr std::size_t kSlotSize =
      std::max({sizeof(CTextNode), sizeof(CRootTextNode), sizeof(CRecordTextNode)});
  static constexpr std::size_t kSlotAlign =
      std::max({alignof(CTextNode), alignof(CRootTextNode), alignof(CRecordTextNode)});

  friend class NodePool;
  friend void ReleaseThreadNodes();
  static void ArrangeCleanupAtExit();
  static void* Allocate();
  static void Free(void* storage);
  static void Enter(CTextNode& node);
  static void Leave(CTextNode& node);
  static void Destroy(CTextNode& node);
  static void DestroyLeftovers();
};

}  // namespace quelta::text
