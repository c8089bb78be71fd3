// Reading the source: the survey, the records with their places, and finding one again after a
// failure. What a reader must know: a failure of the survey (a NUL byte, a carriage return of the
// single-line form) is only located once the whole file has shown its form, by reading it again;
// nothing on the path of a run that succeeds looks for places it does not need.
#include "app/source_file.h"

#include <algorithm>
#include <optional>

#include "app/copia_ex.h"

namespace trevanto {
namespace {

constexpr std::size_t kSurveyBlock = 1 << 16;

// A stream of wide units cannot be cut into lines as bytes, so such a file is refused.
bool StartsWithWideMark(std::string_view head) {
  return head.starts_with("\xFF\xFE") || head.starts_with("\xFE\xFF") ||
         head.starts_with(std::string_view("\0\0\xFE\xFF", 4));
}

// A line without a record: empty, or only blanks, tabs and the old end-of-file mark (0x1A)
// that some editors still write after the last line.
bool IsBlankLine(std::string_view line) {
  return line.find_first_not_of(" \t\x1A") == std::string_view::npos;
}

void Rewind(std::FILE* source) {
  if (std::fseek(source, 0, SEEK_SET) != 0)
    throw CopiaEx(CopiaEx::kSourceNotRead);
}

// Reads the source from its start up to `offset`, calling `take` with every block of bytes
// before it; false when the file ends or fails first.
template <class Take>
bool ReadUpTo(std::FILE* source, std::uint64_t offset, Take&& take) {
  Rewind(source);
  std::string block(kSurveyBlock, '\0');
  for (std::uint64_t at = 0; at < offset;) {
    std::size_t wanted =
        static_cast<std::size_t>(std::min<std::uint64_t>(kSurveyBlock, offset - at));
    std::size_t count = std::fread(block.data(), 1, wanted, source);
    if (count == 0)
      return false;
    take(std::string_view(block.data(), count));
    at += count;
  }
  return true;
}

// The first two bytes at `offset`, which name the type of the record that starts there.
std::string TypeAt(std::FILE* source, std::uint64_t offset) {
  if (!ReadUpTo(source, offset, [](std::string_view) {}))
    return {};
  char type[2];
  return std::string(type, std::fread(type, 1, sizeof type, source));
}

// The location of the record that holds the byte at `offset`, found after the survey has read
// the whole file; empty when it cannot be read again.
std::string LocationOfByte(std::FILE* source, const SourceSurvey& survey, std::uint64_t offset) {
  std::uint64_t mark = survey.utf8Mark ? kUtf8Mark.size() : 0;
  if (survey.singleLine) {
    std::uint64_t index = (offset - mark) / kPieceLength;
    std::uint64_t start = mark + index * kPieceLength;
    return RecordLocation({index + 1, start, true}, TypeAt(source, start));
  }
  std::uint64_t line = 1;
  std::uint64_t lineStart = 0;
  std::uint64_t at = 0;
  bool read = ReadUpTo(source, offset, [&](std::string_view bytes) {
    for (std::size_t feed = bytes.find('\n'); feed != std::string_view::npos;
         feed = bytes.find('\n', feed + 1)) {
      ++line;
      lineStart = at + feed + 1;
    }
    at += bytes.size();
  });
  if (!read)
    return {};
  return RecordLocation({line, 0, false}, TypeAt(source, lineStart == 0 ? mark : lineStart));
}

}  // namespace

quelta::platform::FileStamp StampOf(std::FILE* source) {
  quelta::platform::FileStamp stamp;
  if (!quelta::platform::StampOf(source, stamp))
    throw CopiaEx(CopiaEx::kSourceNotRead);
  return stamp;
}

FileHandle OpenSource(const std::string& path) {
  quelta::platform::OpenFailure failure;
  FileHandle file(quelta::platform::OpenRegularFile(path, failure));
  if (file)
    return file;
  bool missing = failure == quelta::platform::OpenFailure::kMissing ||
                 failure == quelta::platform::OpenFailure::kFolder;
  throw CopiaEx(missing ? CopiaEx::kSourceMissing : CopiaEx::kSourceNotRead);
}

SourceSurvey SurveySource(std::FILE* source) {
  SourceSurvey survey;
  // A NUL would silently end the decoded text of a whole group. Where it is can only be told
  // once the whole file has shown its form, as can a carriage return of the single-line form.
  std::optional<std::uint64_t> nul;
  std::optional<std::uint64_t> carriageReturn;
  std::string block(kSurveyBlock, '\0');
  for (std::uint64_t at = 0;;) {
    std::size_t count = std::fread(block.data(), 1, block.size(), source);
    if (count == 0)
      break;
    std::string_view bytes(block.data(), count);
    if (at == 0) {
      if (StartsWithWideMark(bytes))
        throw CopiaEx(CopiaEx::kWideEncoding);
      survey.utf8Mark = bytes.starts_with(kUtf8Mark);
    }
    if (std::size_t found = bytes.find('\0'); !nul && found != std::string_view::npos)
      nul = at + found;
    if (survey.singleLine && bytes.find('\n') != std::string_view::npos)
      survey.singleLine = false;
    if (std::size_t found = bytes.find('\r'); !carriageReturn && found != std::string_view::npos)
      carriageReturn = at + found;
    at += count;
  }
  bool failed = std::ferror(source) != 0;
  if (nul) {
    CopiaEx failure(CopiaEx::kNulCharacters);
    if (!failed)
      failure.SetLocation(LocationOfByte(source, survey, *nul));
    throw failure;
  }
  if (failed)
    throw CopiaEx(CopiaEx::kSourceNotRead);
  // Without line feeds every CR is a lone one: a file with CR line ends would otherwise be cut
  // into 1000-character pieces across its records.
  if (survey.singleLine && carriageReturn) {
    CopiaEx failure(CopiaEx::kLoneCarriageReturn);
    failure.SetLocation(LocationOfByte(source, survey, *carriageReturn));
    throw failure;
  }
  survey.stamp = StampOf(source);
  return survey;
}

std::string RecordLocation(const SourcePlace& place, std::string_view record) {
  std::string type(record.substr(0, 2));
  for (char& unit : type) {
    if (unit < ' ' || unit > '~')
      unit = '?';
  }
  std::string where = place.piece ? "en la pieza " + std::to_string(place.number) +
                                        " (desplazamiento " + std::to_string(place.offset) + ")"
                                  : "en la linea " + std::to_string(place.number);
  return "Registro " + where + " del fichero de origen (tipo " + type + ")";
}

void ThrowAtRecord(int code, const SourcePlace& place, std::string_view record) {
  CopiaEx failure(code);
  failure.SetLocation(RecordLocation(place, record));
  throw failure;
}

SourceRecords::SourceRecords(std::FILE* source, const SourceSurvey& survey)
    : source_(source), singleLine_(survey.singleLine), lines_(source, CopiaEx::kSourceNotRead) {
  Rewind(source);
  if (singleLine_ && survey.utf8Mark) {
    char mark[kUtf8Mark.size()];
    if (std::fread(mark, 1, sizeof mark, source) != sizeof mark)
      throw CopiaEx(CopiaEx::kSourceNotRead);
    offset_ = sizeof mark;
  }
}

bool SourceRecords::Next(std::string& record, SourcePlace& place) {
  return singleLine_ ? NextPiece(record, place) : NextLine(record, place);
}

bool SourceRecords::NextLine(std::string& record, SourcePlace& place) {
  while (lines_.Next(record)) {
    if (++number_ == 1 && record.starts_with(kUtf8Mark))
      record.erase(0, kUtf8Mark.size());
    if (IsBlankLine(record))
      continue;
    place = {number_, 0, false};
    // The template ends a line at a lone CR too, so one inside a record would cut it in two.
    if (record.find('\r') != std::string::npos)
      ThrowAtRecord(CopiaEx::kLoneCarriageReturn, place, record);
    return true;
  }
  return false;
}

// A rest shorter than a piece is not a record.
bool SourceRecords::NextPiece(std::string& record, SourcePlace& place) {
  record.resize(kPieceLength);
  if (std::fread(record.data(), 1, kPieceLength, source_) != kPieceLength) {
    if (std::ferror(source_))
      throw CopiaEx(CopiaEx::kSourceNotRead);
    return false;
  }
  place = {++number_, offset_, true};
  offset_ += kPieceLength;
  if (record.find('\r') != std::string::npos)
    ThrowAtRecord(CopiaEx::kLoneCarriageReturn, place, record);
  return true;
}

std::string LocateRecord(const std::string& path, const SourceSurvey& survey, std::size_t ordinal) {
  try {
    FileHandle file = OpenSource(path);
    if (StampOf(file.get()) != survey.stamp)
      return {};
    SourceRecords records(file.get(), survey);
    std::string record;
    SourcePlace place;
    for (std::size_t index = 0; records.Next(record, place); ++index) {
      if (index == ordinal)
        return RecordLocation(place, record);
    }
  } catch (const CopiaEx&) {
    // A source that can no longer be read gives no location; the failure is reported as it is.
  }
  return {};
}

}  // namespace trevanto
