#pragma once

// The texts of a node: its name, text and key. Each is a view of text that outlives the node
// (a template's names, the decoded text of the document that parsed it) or a copy of its own.
// Parsing makes views only, so a parsed tree holds no second copy of its document's text.

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <utility>

namespace quelta::text {

class NodeText {
 public:
  NodeText() = default;
  ~NodeText() { Free(); }
  NodeText(NodeText&& other) noexcept { *this = std::move(other); }
  NodeText& operator=(NodeText&& other) noexcept {
    if (this != &other) {
      Free();
      std::swap(data_, other.data_);
      std::swap(size_, other.size_);
      std::swap(owned_, other.owned_);
    }
    return *this;
  }
  NodeText(const NodeText&) = delete;
  NodeText& operator=(const NodeText&) = delete;

  std::u16string_view View() const { return {data_, size_}; }
  bool IsOwned() const { return owned_; }

  // Refers to `text`, which must outlive the node.
  void Borrow(std::u16string_view text) {
    Free();
    data_ = text.data();
    size_ = text.size();
  }

  // Keeps a copy of `text`, which may be this very text.
  void Copy(std::u16string_view text) {
    char16_t* copy = text.empty() ? nullptr : new char16_t[text.size()];
    std::copy(text.begin(), text.end(), copy);
    Free();
    data_ = copy;
    size_ = text.size();
    owned_ = copy != nullptr;
  }

  // Takes `other`'s text as it holds it: a view stays a view, a copy is copied again.
  void Like(const NodeText& other) {
    if (other.owned_)
      Copy(other.View());
    else
      Borrow(other.View());
  }

 private:
  void Free() {
    if (owned_)
      delete[] data_;
    data_ = nullptr;
    size_ = 0;
    owned_ = false;
  }

  const char16_t* data_ = nullptr;
  std::size_t size_ = 0;
  bool owned_ = false;
};

}  // namespace quelta::text
