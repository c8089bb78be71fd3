#pragma once

// The template commands. The converter itself uses only parsing with the block, split, repeated
// split, store and fixed-length commands; generation, per-line split mode and tab expansion are
// kept for the library's other templates and are tested here.

#include <cstdint>
#include <span>
#include <string_view>

#include "text/flex_splitters.h"
#include "text/text_writer.h"

namespace quelta::text::flex {

class CFlexCommandStore;

// One step of a text template. Parsing runs a command over a range: it cuts the range,
// opens group nodes and hands the pieces to the commands below it. Generating runs the
// other way, from the tree to text. Templates are static objects that refer to each other
// without owning anything; names and other texts must outlive the commands (literals).
class CFlexCommand {
 public:
  constexpr explicit CFlexCommand(std::u16string_view name, const CFlexCommand* child = nullptr)
      : child_(child), name_(name) {}
  virtual ~CFlexCommand() = default;

  // Both hand over to the child, if any. Parsing never fails: text that does not fit gives
  // empty or missing nodes.
  virtual bool Parse(const CTextRange& range) const;
  virtual bool Generate(CTextDocumentWriter& writer) const;

  std::u16string_view GetName() const { return name_; }
  const CFlexCommand* GetChild() const { return child_; }
  // The command as a store of values, when it is one.
  virtual const CFlexCommandStore* AsStore() const { return nullptr; }

 protected:
  // Generates `command` into its own text, so that a caller can decide what goes around it.
  static std::u16string GenerateApart(const CFlexCommand& command,
                                      const CTextDocumentWriter& writer);
  // Runs `step` once for every group node of this command below the writer's cursor, with
  // the cursor on that node.
  template <typename Step>
  void ForEachOwnGroup(CTextDocumentWriter& writer, Step step) const;

 private:
  const CFlexCommand* child_;
  std::u16string_view name_;
};

// A named group around whatever the child makes of the same range.
class CFlexCommandBlock : public CFlexCommand {
 public:
  using CFlexCommand::CFlexCommand;

  bool Parse(const CTextRange& range) const override;
  bool Generate(CTextDocumentWriter& writer) const override;
};

// The top of a template: a block that can first expand tabs to spaces.
class CFlexCommandProject : public CFlexCommandBlock {
 public:
  // A tab size below 1 leaves tabs alone.
  constexpr CFlexCommandProject(std::u16string_view name, const CFlexCommand* child,
                                std::int32_t tabSize)
      : CFlexCommandBlock(name, child), tabSize_(tabSize) {}

  bool Parse(const CTextRange& range) const override;

 private:
  std::int32_t tabSize_;
};

// Cuts its range once: the piece goes to the first-part command, the rest to the child.
// In per-line mode (1) every line of a range of several lines is cut on its own, and the
// first parts and the rests are gathered into two texts.
class CFlexCommandSplitSingle : public CFlexCommand {
 public:
  static constexpr std::int32_t kPerLine = 1;

  constexpr CFlexCommandSplitSingle(std::u16string_view name, const CTextSplitter& splitter,
                                    const CFlexCommand* firstPart, const CFlexCommand* rest,
                                    std::int32_t perLineMode)
      : CFlexCommand(name, rest),
        splitter_(&splitter),
        firstPart_(firstPart),
        perLineMode_(perLineMode) {}

  bool Parse(const CTextRange& range) const override;
  bool Generate(CTextDocumentWriter& writer) const override;

 protected:
  bool IsPerLine(const CTextRange& range) const;
  const CTextSplitter& GetSplitter() const { return *splitter_; }

 private:
  void ParseParts(const CTextRange& piece, const CTextRange& rest) const;

  const CTextSplitter* splitter_;
  const CFlexCommand* firstPart_;
  std::int32_t perLineMode_;
};

// Cuts its range again and again; every piece gets a group of its own and goes to the child.
class CFlexCommandSplitMultiple : public CFlexCommandSplitSingle {
 public:
  constexpr CFlexCommandSplitMultiple(std::u16string_view name, const CTextSplitter& splitter,
                                      const CFlexCommand* child, std::int32_t perLineMode)
      : CFlexCommandSplitSingle(name, splitter, nullptr, child, perLineMode) {}

  bool Parse(const CTextRange& range) const override;
  bool Generate(CTextDocumentWriter& writer) const override;

 private:
  void ParsePerLine(const CTextRange& range) const;
};

// Stores its range as a value node, optionally trimmed. A value made only of trim
// characters is kept as it is.
class CFlexCommandStore : public CFlexCommand {
 public:
  static constexpr std::int32_t kTrimLeading = 1;
  static constexpr std::int32_t kTrimTrailing = 2;

  constexpr CFlexCommandStore(std::u16string_view name, std::int32_t trimFlags,
                              std::u16string_view trimCharacters)
      : CFlexCommand(name), trimFlags_(trimFlags), trimCharacters_(trimCharacters) {}

  bool Parse(const CTextRange& range) const override;
  bool Generate(CTextDocumentWriter& writer) const override;
  const CFlexCommandStore* AsStore() const override { return this; }

  // The part of `value` this command stores: `value` trimmed as the flags say.
  std::u16string_view Trimmed(std::u16string_view value) const;

 private:
  template <class IsTrim>
  std::u16string_view TrimmedOf(std::u16string_view value, IsTrim isTrim) const;

  std::int32_t trimFlags_;
  std::u16string_view trimCharacters_;
};

// One column of a fixed-width record. A negative width takes the end of the line. Fill and
// alignment (1 right, anything else left) only matter when generating.
struct CFlexField {
  static constexpr std::int32_t kAlignRight = 1;
  static constexpr std::int32_t kAlignLeft = 2;

  const CFlexCommand* command;
  std::int32_t width;
  char16_t fill;
  std::int32_t alignment;
  std::u16string_view name;
};

// Fixed-length fields, one record per line: every line becomes a group with one node per
// field that has a command. Short lines give empty fields; surplus characters are ignored.
class CFlexCommandFLF : public CFlexCommand {
 public:
  constexpr CFlexCommandFLF(std::u16string_view name, const CTextSplitter& lineSplitter,
                            std::span<const CFlexField> fields, bool headerRow)
      : CFlexCommand(name), lineSplitter_(&lineSplitter), fields_(fields), headerRow_(headerRow) {}

  bool Parse(const CTextRange& range) const override;
  bool Generate(CTextDocumentWriter& writer) const override;

  std::span<const CFlexField> GetFields() const { return fields_; }
  // Runs the field commands over the columns of one record line, within the current node.
  void ParseFields(const CTextRange& line) const;

 private:
  void ParseLine(const CTextRange& line) const;
  bool AllFieldsAreStored() const;
  void AppendFitted(CTextDocumentWriter& writer, std::u16string_view text,
                    const CFlexField& field) const;

  const CTextSplitter* lineSplitter_;
  std::span<const CFlexField> fields_;
  bool headerRow_;
};

}  // namespace quelta::text::flex
