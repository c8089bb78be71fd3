#include "xml/element.h"

#include <algorithm>
#include <memory>

#include "xml/xml_text.h"

namespace quelta::xml_tree {
namespace {

// Content at least this large is taken over chunk by chunk instead of being copied.
constexpr std::size_t kTakeOverLimit = 1 << 16;
// A recycled element keeps a chunk up to this capacity for the next one.
constexpr std::size_t kKeptCapacity = 1 << 14;
constexpr std::size_t kMostRecycled = 256;

// Elements of finished trees are kept, with their storage, for the next ones: a tree is built
// of the same small elements again and again. When no element is left in use, the kept ones are
// given back too, so the memory of a document goes with its last node. Each thread has its own
// pool, so a tree is built and finished by one thread.
class ElementPool {
 public:
  Element* Get() {
    ++inUse_;
    if (kept_ == 0)
      return new Element();
    return free_[--kept_];
  }

  void Put(Element* element) {
    if (--inUse_ == 0) {
      delete element;
      FreeKept();
      return;
    }
    if (kept_ == kMostRecycled) {
      delete element;
      return;
    }
    element->name.clear();
    element->attributes.clear();
    if (element->content.size() > 1)
      element->content.resize(1);
    if (!element->content.empty()) {
      element->content.front().bytes.Clear();
      element->content.front().live = nullptr;
    }
    element->parent = nullptr;
    element->handles = 0;
    element->liveChildren = 0;
    element->isDocument = false;
    element->declaration.clear();
    free_[kept_++] = element;
  }

 private:
  void FreeKept() {
    while (kept_ > 0)
      delete free_[--kept_];
  }

  // Plain data, so that the pool needs nothing done when its thread ends: once the last element
  // of the thread's trees is gone, nothing is kept.
  Element* free_[kMostRecycled] = {};
  std::size_t kept_ = 0;
  std::size_t inUse_ = 0;
};

constinit thread_local ElementPool pool;

ElementPool& Pool() {
  return pool;
}

bool HasContent(const Element& element) {
  return element.liveChildren > 0 ||
         std::any_of(element.content.begin(), element.content.end(),
                     [](const Segment& segment) { return !segment.bytes.Empty(); });
}

// "<name attributes" without the closing ">" or "/>".
void AppendStartTag(const Element& element, std::string& out) {
  out += '<';
  out += element.name;
  for (const Attribute& attribute : element.attributes) {
    out += ' ';
    out += attribute.name;
    out += "=\"";
    xml_text::AppendEscapedAttribute(attribute.value, out);
    out += '"';
  }
}

class BytesSink : public CDocumentSink {
 public:
  explicit BytesSink(Bytes& out) : out_(out) {}
  void Write(std::string_view bytes) override { out_.Append(bytes); }

 private:
  Bytes& out_;
};

// Writes an element whose content is all bytes into `out`, taking its content over.
void WriteSealed(Element& element, Bytes& out) {
  bool empty = !HasContent(element);
  if (element.attributes.empty()) {
    // The usual element: its tag written in place.
    char* start = out.Extend(element.name.size() + 3);
    out.Commit(static_cast<std::size_t>(PutStartTag(start, element.name, empty) - start));
  } else {
    std::string tag;
    AppendStartTag(element, tag);
    tag.append(empty ? "/>" : ">");
    out.Append(tag);
  }
  if (empty)
    return;
  for (Segment& segment : element.content)
    out.Take(segment.bytes);
  char* start = out.Extend(element.name.size() + 3);
  out.Commit(static_cast<std::size_t>(PutEndTag(start, element.name) - start));
}

void Destroy(Element& element);

// The content of `element`, its element children written out where they stand.
void SerializeContent(const Element& element, CDocumentSink& out) {
  for (const Segment& segment : element.content) {
    if (segment.live != nullptr) {
      Serialize(*segment.live, out);
      continue;
    }
    for (const Bytes::Chunk& chunk : segment.bytes.Chunks())
      out.Write(chunk.View());
  }
}

// Writes `child`, which no node object reaches any more and which has no element children
// left, into `parent`'s content in its place, and frees it.
void Seal(Element& parent, Element& child) {
  auto& content = parent.content;
  auto at = std::find_if(content.rbegin(), content.rend(),
                         [&](const Segment& segment) { return segment.live == &child; });
  std::size_t index = static_cast<std::size_t>(content.rend() - at) - 1;
  bool intoPrevious = index > 0 && content[index - 1].live == nullptr;
  Segment& target = intoPrevious ? content[index - 1] : content[index];
  WriteSealed(child, target.bytes);
  target.live = nullptr;
  std::size_t next = index + 1;
  if (next < content.size() && content[next].live == nullptr) {
    target.bytes.Take(content[next].bytes);
    content.erase(content.begin() + static_cast<std::ptrdiff_t>(next));
  }
  if (intoPrevious)
    content.erase(content.begin() + static_cast<std::ptrdiff_t>(index));
  --parent.liveChildren;
  Pool().Put(&child);
}

// Frees a parentless element. Its element children go with it unless a node object still
// stands for them; those stay, parentless.
void Destroy(Element& element) {
  for (Segment& segment : element.content) {
    if (segment.live == nullptr)
      continue;
    segment.live->parent = nullptr;
    if (segment.live->handles == 0)
      Destroy(*segment.live);
  }
  Pool().Put(&element);
}

// What becomes of an element once no node object stands for it: written into its parent when
// its own element children are done, which may finish the parent in turn; freed when it has no
// parent.
void Settle(Element* element) {
  while (element != nullptr && element->handles == 0) {
    if (element->parent == nullptr) {
      Destroy(*element);
      return;
    }
    if (element->liveChildren > 0)
      return;
    Element* parent = element->parent;
    Seal(*parent, *element);
    element = parent;
  }
}

}  // namespace

char* Bytes::Chunk::Reserve(std::size_t bytes) {
  if (capacity_ - size_ < bytes) {
    std::size_t capacity = std::max({size_ + bytes, 2 * capacity_, std::size_t{256}});
    auto grown = std::make_unique_for_overwrite<char[]>(capacity);
    std::copy(data_.get(), data_.get() + size_, grown.get());
    data_ = std::move(grown);
    capacity_ = capacity;
  }
  return data_.get() + size_;
}

char* Bytes::Extend(std::size_t bytes) {
  if (chunks_.empty())
    chunks_.emplace_back();
  Chunk& tail = chunks_.back();
  // A full chunk that has reached the limit is left as it is: the next one starts empty.
  if (tail.Size() >= kChunkLimit && tail.Capacity() - tail.Size() < bytes)
    return chunks_.emplace_back().Reserve(bytes);
  return tail.Reserve(bytes);
}

void Bytes::Take(Bytes& other) {
  if (other.size_ < kTakeOverLimit) {
    for (const Chunk& chunk : other.chunks_)
      Append(chunk.View());
  } else {
    for (Chunk& chunk : other.chunks_) {
      if (chunk.Size() > 0)
        chunks_.push_back(std::move(chunk));
    }
    size_ += other.size_;
    other.chunks_.clear();
  }
  other.Clear();
}

void Bytes::Clear() {
  if (chunks_.size() == 1 && chunks_.front().Capacity() <= kKeptCapacity)
    chunks_.front().Clear();
  else
    chunks_.clear();
  size_ = 0;
}

Element* CreateHeld() {
  Element* element = Pool().Get();
  element->handles = 1;
  return element;
}

void Hold(Element& element) {
  ++element.handles;
}

void Drop(Element& element) {
  --element.handles;
  Settle(&element);
}

void AppendElement(Element& parent, Element& child) {
  child.parent = &parent;
  parent.content.push_back(Segment{{}, &child});
  ++parent.liveChildren;
}

Bytes& ContentTail(Element& parent) {
  if (parent.content.empty() || parent.content.back().live != nullptr)
    parent.content.emplace_back();
  return parent.content.back().bytes;
}

Element* CreateCopy(const Element& source) {
  Element* copy = Pool().Get();
  copy->attributes = source.attributes;
  if (copy->content.empty())
    copy->content.emplace_back();
  BytesSink into(copy->content.front().bytes);
  SerializeContent(source, into);
  return copy;
}

bool Contains(const Element& ancestor, const Element& element) {
  for (const Element* at = &element; at != nullptr; at = at->parent) {
    if (at == &ancestor)
      return true;
  }
  return false;
}

void SetAttribute(Element& element, std::string_view name, std::string_view value) {
  for (Attribute& attribute : element.attributes) {
    if (attribute.name == name) {
      attribute.value = value;
      return;
    }
  }
  element.attributes.push_back({std::string(name), std::string(value)});
}

const Attribute* FindAttribute(const Element& element, std::string_view name) {
  for (const Attribute& attribute : element.attributes) {
    if (attribute.name == name)
      return &attribute;
  }
  return nullptr;
}

void Serialize(const Element& element, CDocumentSink& out) {
  std::string tag;
  AppendStartTag(element, tag);
  if (!HasContent(element)) {
    tag += "/>";
    out.Write(tag);
    return;
  }
  tag += '>';
  out.Write(tag);
  SerializeContent(element, out);
  tag.assign("</").append(element.name).append(">");
  out.Write(tag);
}

}  // namespace quelta::xml_tree
