#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "text/text_writer.h"

namespace quelta::text {
class CGenerator;
}

namespace quelta::text::flex {

// A piece of the text being parsed: positions into one UTF-16 text (end exclusive) and the
// context that the commands fill. Ranges never own text.
struct CTextRange {
  const char16_t* begin;
  const char16_t* end;
  CGenerator* context;

  bool IsEmpty() const { return begin == end; }
  std::size_t Size() const { return static_cast<std::size_t>(end - begin); }
  std::u16string_view View() const { return {begin, Size()}; }
};

// Cuts one piece off a range.
class CTextSplitter {
 public:
  virtual ~CTextSplitter() = default;
  // Puts the next piece into `piece` and moves `remaining` past what was consumed.
  virtual void Split(CTextRange& remaining, CTextRange& piece) const = 0;
  // Writes what separates two pieces when text is generated.
  virtual void WriteSeparator(CTextAppender& out) const = 0;
};

// Cuts whole lines. A line ends at LF, at CR, or at CR LF taken together. A count of 0 or
// more takes that many lines off the front, line ends included; a negative count leaves
// that many lines at the back and takes everything before them. Stripping drops the line
// end from the piece.
class CSplitLines : public CTextSplitter {
 public:
  constexpr CSplitLines(std::int32_t lineCount, bool stripTerminator)
      : lineCount_(lineCount), stripTerminator_(stripTerminator) {}

  void Split(CTextRange& remaining, CTextRange& piece) const override;
  void WriteSeparator(CTextAppender& out) const override;

 private:
  std::int32_t lineCount_;
  bool stripTerminator_;
};

// Cuts at a delimiter, which belongs to neither side. Searching from the start, a missing
// delimiter makes everything the piece; searching from the end, it leaves everything
// remaining and the piece empty.
class CSplitAtDelimiter : public CTextSplitter {
 public:
  // The delimiter's text must outlive the splitter (templates use literals).
  constexpr CSplitAtDelimiter(std::u16string_view delimiter, bool searchFromEnd)
      : delimiter_(delimiter), searchFromEnd_(searchFromEnd) {}

  void Split(CTextRange& remaining, CTextRange& piece) const override;
  void WriteSeparator(CTextAppender& out) const override;

 private:
  std::u16string_view delimiter_;
  bool searchFromEnd_;
};

}  // namespace quelta::text::flex
