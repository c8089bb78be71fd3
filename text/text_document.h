#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "text/code_pages.h"
#include "text/flex_commands.h"
#include "text/generator.h"
#include "text/text_node.h"

namespace quelta::text::flex {

// Binds a template to the tree that parsing a text with it produces, and owns that tree.
class CTextDocument {
 public:
  explicit CTextDocument(const CFlexCommand* rootCommand = nullptr) : rootCommand_(rootCommand) {}
  CTextDocument(const CTextDocument&) = delete;
  CTextDocument& operator=(const CTextDocument&) = delete;
  virtual ~CTextDocument() = default;

  // Code page (a Windows code-page number) and byte order used by Load.
  void SetCodePage(std::int32_t codePage) { codePage_ = codePage; }
  std::int32_t GetCodePage() const { return codePage_; }
  void SetByteOrder(std::int32_t byteOrder) { byteOrder_ = byteOrder; }
  std::int32_t GetByteOrder() const { return byteOrder_; }
  // Whether loading writes the decoder's encoding warning (DecodeText); on by default.
  void SetEncodingWarnings(bool warn) { warnEncoding_ = warn; }

  // Reads the file at `path`, decodes it and parses it; returns the root of the new tree.
  // An empty file parses nothing and gives the null node. Throws CTextException when the
  // file cannot be opened or read, or cannot be decoded.
  CTextNode& Load(const std::string& path);
  // Decodes and parses the bytes of a file that the caller has read; the same as Load after
  // the reading.
  CTextNode& LoadBytes(std::string_view bytes);
  // Parses `text` with the template into a new tree, which replaces the document's previous
  // one; returns its root. The document keeps a copy of the text, which the tree refers to.
  virtual CTextNode& Parse(std::u16string_view text);
  // Appends the text that the template generates from the tree to `output`.
  virtual void Save(std::u16string& output);

  // The root of the document's tree; the null node before a parse.
  CTextNode& GetRoot() const { return generator_.GetCurrent().GetRoot(); }
  // The text of the last parse, which the tree's nodes refer to.
  std::u16string_view GetText() const { return text_; }

 protected:
  void SetRootCommand(const CFlexCommand& rootCommand) { rootCommand_ = &rootCommand; }

 private:
  // Parses the document's own text.
  CTextNode& ParseOwnText();

  const CFlexCommand* rootCommand_;
  // The parsed text, which the tree's nodes refer to: declared before the generator, so that it
  // outlives the tree the generator releases.
  std::u16string text_;
  CGenerator generator_;
  std::int32_t codePage_ = kCodePageWindows1252;
  std::int32_t byteOrder_ = 1;
  bool warnEncoding_ = true;
};

}  // namespace quelta::text::flex
