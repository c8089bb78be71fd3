#pragma once

// The element trees that node objects stand for, held as serialized XML. What a reader must
// know: an element stays an object only while something can still change it, that is while a
// node object stands for it or for one of its descendants. Once none does, it is written into
// its parent's content as bytes, so a finished tree costs no more memory than its text, and
// saving it is writing those bytes out. Not part of the library's interface.

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "xml/document_sink.h"

namespace quelta::xml_tree {

// Serialized XML as a list of chunks. Small pieces are appended to the last chunk; the content
// of a large element is taken over chunk by chunk, so that each byte of a big tree is copied a
// bounded number of times however deep it lies.
class Bytes {
 public:
  // A chunk stops growing past this size, so that appending never copies a large text again.
  static constexpr std::size_t kChunkLimit = 1 << 20;

  // One piece of the text: a buffer written in place, which grows without clearing what is
  // about to be written into it.
  class Chunk {
   public:
    std::string_view View() const { return {data_.get(), size_}; }
    std::size_t Size() const { return size_; }
    std::size_t Capacity() const { return capacity_; }
    // Room for `bytes` more at the end; answers where they go.
    char* Reserve(std::size_t bytes);
    void Commit(std::size_t bytes) { size_ += bytes; }
    void Clear() { size_ = 0; }

   private:
    std::unique_ptr<char[]> data_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
  };

  void Append(std::string_view bytes) {
    char* put = Extend(bytes.size());
    std::copy(bytes.begin(), bytes.end(), put);
    Commit(bytes.size());
  }
  // Room for at most `bytes` more at the end; Commit then says how many were written.
  char* Extend(std::size_t bytes);
  void Commit(std::size_t bytes) {
    chunks_.back().Commit(bytes);
    size_ += bytes;
  }
  // Appends `other`, taking its chunks over when it is large; `other` is left empty.
  void Take(Bytes& other);
  void Clear();

  std::size_t Size() const { return size_; }
  bool Empty() const { return size_ == 0; }
  const std::vector<Chunk>& Chunks() const { return chunks_; }

 private:
  std::vector<Chunk> chunks_;
  std::size_t size_ = 0;
};

struct Attribute {
  std::string name;   // qualified, UTF-8
  std::string value;  // UTF-8, not escaped
};

struct Element;

// A stretch of an element's content: bytes, or a child element that is still an object.
struct Segment {
  Bytes bytes;
  Element* live = nullptr;
};

struct Element {
  std::string name;  // qualified, UTF-8; empty while detached and never added
  std::vector<Attribute> attributes;
  std::vector<Segment> content;  // never two byte segments in a row
  Element* parent = nullptr;
  int handles = 0;       // node objects that stand for this element
  int liveChildren = 0;  // segments of `content` that are elements
  bool isDocument = false;
  std::string declaration;  // of a document element: its XML declaration
};

// An element in no tree: neither a child nor a document element.
inline bool IsDetached(const Element& element) {
  return element.parent == nullptr && !element.isDocument;
}

// "<name>", or "<name/>" for an element without content, written at `put` (room for the name and
// three more bytes); answers the end of what it wrote.
inline char* PutStartTag(char* put, std::string_view name, bool empty) {
  *put++ = '<';
  put = std::copy(name.begin(), name.end(), put);
  if (empty)
    *put++ = '/';
  *put++ = '>';
  return put;
}

// "</name>", written as PutStartTag writes.
inline char* PutEndTag(char* put, std::string_view name) {
  *put++ = '<';
  *put++ = '/';
  put = std::copy(name.begin(), name.end(), put);
  *put++ = '>';
  return put;
}

// A new detached element, held by one node object.
Element* CreateHeld();
// Node objects taking and dropping an element. An element no node object can reach any more is
// written into its parent's content, or freed when it has no parent.
void Hold(Element& element);
void Drop(Element& element);

// Appends `child`, detached, as the last child of `parent`.
void AppendElement(Element& parent, Element& child);
// The bytes at the end of `parent`'s content, to append serialized XML to.
Bytes& ContentTail(Element& parent);
// A detached element with the same attributes and content as `source`.
Element* CreateCopy(const Element& source);
// True when `element` is `ancestor` or lies below it.
bool Contains(const Element& ancestor, const Element& element);

// Sets an attribute in place, or appends it when the element does not have it.
void SetAttribute(Element& element, std::string_view name, std::string_view value);
const Attribute* FindAttribute(const Element& element, std::string_view name);

// Writes the element with its attributes and content.
void Serialize(const Element& element, CDocumentSink& out);

}  // namespace quelta::xml_tree
