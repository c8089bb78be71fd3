#pragma once

#include <string>
#include <string_view>

#include "text/text_node.h"

namespace quelta::text::flex {

// Where generated text goes.
class CTextAppender {
 public:
  virtual ~CTextAppender() = default;
  virtual void Append(std::u16string_view text) = 0;
};

// Turns a tree back into text: the commands read the tree through the cursor, starting at
// the scope node, and append what they produce to the output.
class CTextDocumentWriter : public CTextAppender {
 public:
  CTextDocumentWriter(CTextNode& scope, CTextNode& cursor, std::u16string& output)
      : scope_(&scope), cursor_(&cursor), output_(&output) {}

  void Append(std::u16string_view text) override { output_->append(text); }

  CTextNode& GetScope() const { return *scope_; }
  CTextNode& GetCursor() const { return *cursor_; }
  void SetCursor(CTextNode& node) { cursor_ = &node; }
  std::u16string& GetOutput() const { return *output_; }

 private:
  CTextNode* scope_;
  CTextNode* cursor_;
  std::u16string* output_;
};

}  // namespace quelta::text::flex
