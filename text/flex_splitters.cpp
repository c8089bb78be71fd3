/*
 * Implements the line and delimiter splitters. Each Split first makes the piece the whole
 * remaining range, then pulls piece.end back to the cut and moves remaining.begin to where the
 * next piece starts. A consumed delimiter or a stripped line end therefore belongs to neither
 * range.
 */
#include "text/flex_splitters.h"

#include <algorithm>

#include "text/scan.h"

namespace quelta::text::flex {
namespace {

// Past `count` line ends from `from`, or at `end` when there are fewer.
const char16_t* SkipLinesForward(const char16_t* from, const char16_t* end, std::int64_t count) {
  // Each pass crosses one line end, and CR LF is stepped over as a single end: "a CR LF b" with a
  // count of 1 stops at b. A count of 0 returns `from` itself.
  for (std::int64_t passed = 0; passed < count; ++passed) {
    from = scan::FindLineEnd(from, end);
    if (from == end)
      break;
    if (*from++ == u'\r' && from != end && *from == u'\n')
      ++from;
  }
  return from;
}

// Where `delimiter` first occurs in [from, end), or nullptr.
const char16_t* FindDelimiter(const char16_t* from, const char16_t* end,
                              std::u16string_view delimiter) {
  // lastStart is one past the last position where a whole match still fits. With a range of 5
  // units and a delimiter of 2, only offsets 0 to 3 are tried, so std::equal never reads past
  // `end`.
  if (static_cast<std::size_t>(end - from) < delimiter.size())
    return nullptr;
  const char16_t* lastStart = end - delimiter.size() + 1;
  for (;; ++from) {
    from = scan::FindUnit(from, lastStart, delimiter[0]);
    if (from == lastStart)
      return nullptr;
    if (std::equal(delimiter.begin(), delimiter.end(), from))
      return from;
  }
}

// Scanning back from `end`, the position right after the `count`-th line end; nullptr when
// `begin` comes first.
const char16_t* FindLineEndBackward(const char16_t* begin, const char16_t* end,
                                    std::int64_t count) {
  std::int64_t seen = 0;
  for (const char16_t* at = end; at != begin;) {
    char16_t unit = at[-1];
    if (!scan::IsLineEnd(unit)) {
      --at;
      continue;
    }
    const char16_t* afterLineEnd = at;
    --at;
    // CR LF counts as one line end, so its CR is stepped over here rather than counted on the next
    // pass.
    if (unit == u'\n' && at != begin && at[-1] == u'\r')
      --at;
    if (++seen == count)
      return afterLineEnd;
  }
  return nullptr;
}

}  // namespace

void CSplitLines::Split(CTextRange& remaining, CTextRange& piece) const {
  piece = remaining;
  if (lineCount_ >= 0) {
    piece.end = SkipLinesForward(remaining.begin, remaining.end, lineCount_);
    remaining.begin = piece.end;
  } else {
    // A line end that closes the range does not start a line of its own.
    std::int64_t wanted = -static_cast<std::int64_t>(lineCount_);
    if (!remaining.IsEmpty() && scan::IsLineEnd(remaining.end[-1]))
      ++wanted;
    const char16_t* cut = FindLineEndBackward(remaining.begin, remaining.end, wanted);
    piece.end = cut == nullptr ? remaining.begin : cut;
    remaining.begin = piece.end;
  }
  if (!stripTerminator_)
    return;
  if (!piece.IsEmpty() && piece.end[-1] == u'\n')
    --piece.end;
  if (!piece.IsEmpty() && piece.end[-1] == u'\r')
    --piece.end;
}

void CSplitLines::WriteSeparator(CTextAppender& out) const {
  // Pieces that are not stripped keep their own line ends, so only stripped pieces need one
  // written between them.
  if (stripTerminator_)
    out.Append(u"\r\n");
}

void CSplitAtDelimiter::Split(CTextRange& remaining, CTextRange& piece) const {
  piece = remaining;
  if (delimiter_.empty()) {
    remaining.begin = remaining.end;
    return;
  }
  const char16_t* found = nullptr;
  if (searchFromEnd_) {
    std::size_t at = remaining.View().rfind(delimiter_);
    found = at == std::u16string_view::npos ? nullptr : remaining.begin + at;
  } else {
    found = FindDelimiter(remaining.begin, remaining.end, delimiter_);
  }
  if (found != nullptr) {
    piece.end = found;
    remaining.begin = found + delimiter_.size();
  } else if (searchFromEnd_) {
    piece.end = remaining.begin;
  } else {
    remaining.begin = remaining.end;
  }
}

void CSplitAtDelimiter::WriteSeparator(CTextAppender& out) const {
  out.Append(delimiter_);
}

}  // namespace quelta::text::flex
