// The template commands: parsing a text range into group and value nodes, and generating text
// back from a tree. What a reader must know: parsing never copies the text except into stored
// values (and the copies tab expansion and per-line mode make); ranges point into the one
// decoded text.

#include "text/flex_commands.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "text/generator.h"
#include "text/scan.h"

namespace quelta::text::flex {
namespace {

constinit const CSplitLines kOneLineWithEnd(1, false);

bool EndsWithLineEnd(const CTextRange& range) {
  return !range.IsEmpty() && scan::IsLineEnd(range.end[-1]);
}

CTextRange RangeOver(const std::u16string& text, CGenerator* context) {
  return {text.data(), text.data() + text.size(), context};
}

bool HoldsSeveralLines(const CTextRange& range) {
  CTextRange rest = range;
  CTextRange firstLine;
  kOneLineWithEnd.Split(rest, firstLine);
  return !rest.IsEmpty();
}

std::size_t CountNonLineEnds(std::u16string_view text) {
  return static_cast<std::size_t>(std::count_if(
      text.begin(), text.end(), [](char16_t unit) { return !scan::IsLineEnd(unit); }));
}

// Per-line mode: every line is cut on its own and the two sides are gathered. A first part
// always ends with a line end; an empty rest stands as an empty line, so the lines of the
// two texts keep matching.
struct PerLineParts {
  std::u16string firsts;
  std::u16string rests;
};

PerLineParts GatherPerLine(const CTextRange& range, const CTextSplitter& splitter, bool wantFirsts,
                           bool wantRests) {
  PerLineParts parts;
  CTextRange remaining = range;
  while (!remaining.IsEmpty()) {
    CTextRange rest;
    kOneLineWithEnd.Split(remaining, rest);
    CTextRange first;
    splitter.Split(rest, first);
    // A cut between CR and LF would leave half a line end on each side.
    bool cutInsideLineEnd =
        !first.IsEmpty() && first.end[-1] == u'\r' && !rest.IsEmpty() && rest.begin[0] == u'\n';
    if (cutInsideLineEnd)
      --first.end;
    if (wantFirsts) {
      parts.firsts.append(first.View());
      if (!EndsWithLineEnd(first))
        parts.firsts.append(u"\r\n");
    }
    if (wantRests) {
      if (cutInsideLineEnd)
        parts.rests.push_back(u'\r');
      if (rest.IsEmpty())
        parts.rests.append(u"\r\n");
      else
        parts.rests.append(rest.View());
    }
  }
  return parts;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// CFlexCommand

bool CFlexCommand::Parse(const CTextRange& range) const {
  return child_ == nullptr ? true : child_->Parse(range);
}

bool CFlexCommand::Generate(CTextDocumentWriter& writer) const {
  return child_ == nullptr ? true : child_->Generate(writer);
}

std::u16string CFlexCommand::GenerateApart(const CFlexCommand& command,
                                           const CTextDocumentWriter& writer) {
  std::u16string text;
  CTextDocumentWriter apart(writer.GetScope(), writer.GetCursor(), text);
  command.Generate(apart);
  return text;
}

template <typename Step>
void CFlexCommand::ForEachOwnGroup(CTextDocumentWriter& writer, Step step) const {
  CTextNode& cursor = writer.GetCursor();
  // The command at the top of a template stands on the scope node itself.
  if (&cursor == &writer.GetScope() && cursor.GetIndexKey() == name_) {
    step(std::size_t{0});
    return;
  }
  std::size_t count = CountChildren(cursor, name_);
  for (std::size_t i = 0; i < count; ++i) {
    writer.SetCursor(quelta::text::GetChild(cursor, name_, i));
    step(i);
    writer.SetCursor(cursor);
  }
}

// ---------------------------------------------------------------------------------------
// Blocks

bool CFlexCommandBlock::Parse(const CTextRange& range) const {
  OpenGroup(*range.context, LiteralName{GetName()});
  CFlexCommand::Parse(range);
  CloseGroup(*range.context, GetName());
  return true;
}

bool CFlexCommandBlock::Generate(CTextDocumentWriter& writer) const {
  ForEachOwnGroup(writer, [&](std::size_t) { CFlexCommand::Generate(writer); });
  return true;
}

bool CFlexCommandProject::Parse(const CTextRange& range) const {
  if (tabSize_ < 1)
    return CFlexCommandBlock::Parse(range);
  std::u16string expanded;
  expanded.reserve(range.Size());
  std::size_t column = 0;
  for (char16_t unit : range.View()) {
    if (unit == u'\t') {
      std::size_t spaces = static_cast<std::size_t>(tabSize_) - column % tabSize_;
      expanded.append(spaces, u' ');
      column += spaces;
      continue;
    }
    expanded.push_back(unit);
    column = scan::IsLineEnd(unit) ? 0 : column + 1;
  }
  return CFlexCommandBlock::Parse(RangeOver(expanded, range.context));
}

// ---------------------------------------------------------------------------------------
// Splits

bool CFlexCommandSplitSingle::IsPerLine(const CTextRange& range) const {
  return perLineMode_ == kPerLine && HoldsSeveralLines(range);
}

void CFlexCommandSplitSingle::ParseParts(const CTextRange& piece, const CTextRange& rest) const {
  CGenerator& context = *piece.context;
  OpenGroup(context, LiteralName{GetName()});
  if (firstPart_ != nullptr)
    firstPart_->Parse(piece);
  if (GetChild() != nullptr)
    GetChild()->Parse(rest);
  CloseGroup(context, GetName());
}

bool CFlexCommandSplitSingle::Parse(const CTextRange& range) const {
  if (IsPerLine(range)) {
    PerLineParts parts =
        GatherPerLine(range, *splitter_, firstPart_ != nullptr, GetChild() != nullptr);
    ParseParts(RangeOver(parts.firsts, range.context), RangeOver(parts.rests, range.context));
    return true;
  }
  CTextRange rest = range;
  CTextRange piece;
  splitter_->Split(rest, piece);
  ParseParts(piece, rest);
  return true;
}

bool CFlexCommandSplitSingle::Generate(CTextDocumentWriter& writer) const {
  ForEachOwnGroup(writer, [&](std::size_t) {
    if (firstPart_ != nullptr)
      firstPart_->Generate(writer);
    if (GetChild() == nullptr)
      return;
    // No separator for a rest that produced nothing, so that an absent part stays absent.
    std::u16string rest = GenerateApart(*GetChild(), writer);
    if (rest.empty())
      return;
    splitter_->WriteSeparator(writer);
    writer.Append(rest);
  });
  return true;
}

bool CFlexCommandSplitMultiple::Parse(const CTextRange& range) const {
  if (GetChild() == nullptr)
    return true;
  if (IsPerLine(range)) {
    ParsePerLine(range);
    return true;
  }
  CGenerator& context = *range.context;
  CTextRange remaining = range;
  while (!remaining.IsEmpty()) {
    const char16_t* before = remaining.begin;
    CTextRange piece;
    GetSplitter().Split(remaining, piece);
    OpenGroup(context, LiteralName{GetName()});
    GetChild()->Parse(piece);
    CloseGroup(context, GetName());
    // A splitter that consumes nothing (no line to take, no delimiter from the end) would
    // yield the same piece forever.
    if (remaining.begin == before)
      break;
  }
  return true;
}

void CFlexCommandSplitMultiple::ParsePerLine(const CTextRange& range) const {
  CGenerator& context = *range.context;
  std::u16string text(range.View());
  std::size_t content = CountNonLineEnds(text);
  while (content > 0) {
    PerLineParts parts = GatherPerLine(RangeOver(text, range.context), GetSplitter(), true, true);
    OpenGroup(context, LiteralName{GetName()});
    GetChild()->Parse(RangeOver(parts.firsts, range.context));
    CloseGroup(context, GetName());
    std::size_t left = CountNonLineEnds(parts.rests);
    if (left >= content)
      break;
    text = std::move(parts.rests);
    content = left;
  }
}

bool CFlexCommandSplitMultiple::Generate(CTextDocumentWriter& writer) const {
  ForEachOwnGroup(writer, [&](std::size_t i) {
    if (i > 0)
      GetSplitter().WriteSeparator(writer);
    GetChild()->Generate(writer);
  });
  return true;
}

// ---------------------------------------------------------------------------------------
// Values

// Templates trim one character (the blank) almost always; that case gets a plain compare.
std::u16string_view CFlexCommandStore::Trimmed(std::u16string_view value) const {
  if (trimCharacters_.size() == 1 && trimFlags_ == kTrimTrailing) {
    // The form of every field of the converter's template: eight units at a time.
    const char16_t* begin = value.data();
    const char16_t* last = scan::TrimBack(begin, begin + value.size(), trimCharacters_[0]);
    return last == begin ? value
                         : std::u16string_view(begin, static_cast<std::size_t>(last - begin));
  }
  if (trimCharacters_.size() == 1)
    return TrimmedOf(value, [only = trimCharacters_[0]](char16_t unit) { return unit == only; });
  return TrimmedOf(value, [this](char16_t unit) {
    return trimCharacters_.find(unit) != std::u16string_view::npos;
  });
}

template <class IsTrim>
std::u16string_view CFlexCommandStore::TrimmedOf(std::u16string_view value, IsTrim isTrim) const {
  const char16_t* begin = value.data();
  const char16_t* end = begin + value.size();
  // A value made only of trim characters is kept whole, so each side is cut only when
  // something else is left.
  if (trimFlags_ & kTrimTrailing) {
    const char16_t* last = end;
    while (last != begin && isTrim(last[-1]))
      --last;
    if (last != begin)
      end = last;
  }
  if (trimFlags_ & kTrimLeading) {
    const char16_t* first = begin;
    while (first != end && isTrim(*first))
      ++first;
    if (first != end)
      begin = first;
  }
  return {begin, static_cast<std::size_t>(end - begin)};
}

bool CFlexCommandStore::Parse(const CTextRange& range) const {
  AddValue(*range.context, LiteralName{GetName()}, Trimmed(range.View()));
  return true;
}

bool CFlexCommandStore::Generate(CTextDocumentWriter& writer) const {
  CTextNode* child = FindChild(writer.GetCursor(), GetName());
  if (child == nullptr)
    return false;
  writer.SetCursor(*child);
  writer.Append(child->GetText());
  if (child != &writer.GetScope())
    writer.SetCursor(child->GetParent());
  return true;
}

// ---------------------------------------------------------------------------------------
// Fixed-length fields

bool CFlexCommandFLF::Parse(const CTextRange& range) const {
  CTextRange remaining = range;
  if (headerRow_) {
    CTextRange header;
    lineSplitter_->Split(remaining, header);
  }
  // Records whose fields are all stored values can be read from their lines later: they get
  // their field nodes only when something asks for them. Lines of a text that does not outlive
  // the parse (a tab-expanded copy) are cut at once.
  const bool deferFields = AllFieldsAreStored() && range.context->IsStable(remaining.View());
  while (!remaining.IsEmpty()) {
    const char16_t* before = remaining.begin;
    CTextRange line;
    lineSplitter_->Split(remaining, line);
    if (!deferFields || !AddRecord(*line.context, *this, line.View()))
      ParseLine(line);
    if (remaining.begin == before)
      break;
  }
  return true;
}

bool CFlexCommandFLF::AllFieldsAreStored() const {
  return std::all_of(fields_.begin(), fields_.end(), [](const CFlexField& field) {
    return field.command == nullptr || field.command->AsStore() != nullptr;
  });
}

void CFlexCommandFLF::ParseLine(const CTextRange& line) const {
  CGenerator& context = *line.context;
  OpenGroup(context, LiteralName{GetName()});
  context.GetCurrent().GetChildren().Reserve(fields_.size());
  ParseFields(line);
  CloseGroup(context, GetName());
}

void CFlexCommandFLF::ParseFields(const CTextRange& line) const {
  const char16_t* cursor = line.begin;
  for (const CFlexField& field : fields_) {
    std::size_t left = static_cast<std::size_t>(line.end - cursor);
    CTextRange value{cursor, cursor, line.context};
    if (field.width >= 0) {
      value.end = cursor + std::min<std::size_t>(static_cast<std::size_t>(field.width), left);
      cursor = value.end;
    } else {
      std::size_t wanted = static_cast<std::size_t>(-static_cast<std::int64_t>(field.width));
      value = {line.end - std::min(wanted, left), line.end, line.context};
      cursor = line.end;
    }
    if (field.command != nullptr)
      field.command->Parse(value);
  }
}

void CFlexCommandFLF::AppendFitted(CTextDocumentWriter& writer, std::u16string_view text,
                                   const CFlexField& field) const {
  std::size_t width = static_cast<std::size_t>(std::abs(static_cast<std::int64_t>(field.width)));
  bool right = field.alignment == CFlexField::kAlignRight;
  if (text.size() >= width) {
    writer.Append(right ? text.substr(text.size() - width) : text.substr(0, width));
    return;
  }
  std::u16string padding(width - text.size(), field.fill);
  writer.Append(right ? padding : text);
  writer.Append(right ? text : padding);
}

bool CFlexCommandFLF::Generate(CTextDocumentWriter& writer) const {
  if (headerRow_) {
    for (const CFlexField& field : fields_)
      AppendFitted(writer, field.name, field);
    lineSplitter_->WriteSeparator(writer);
  }
  CTextNode& cursor = writer.GetCursor();
  std::size_t count = CountChildren(cursor, GetName());
  for (std::size_t i = 0; i < count; ++i) {
    CTextNode& record = quelta::text::GetChild(cursor, GetName(), i);
    for (const CFlexField& field : fields_) {
      std::u16string text;
      if (field.command != nullptr) {
        CTextDocumentWriter fieldWriter(record, record, text);
        field.command->Generate(fieldWriter);
      }
      AppendFitted(writer, text, field);
    }
    lineSplitter_->WriteSeparator(writer);
  }
  return true;
}

}  // namespace quelta::text::flex
