#include "app/driver.h"

#include <filesystem>
#include <iostream>
#include <string_view>

#include "app/copia_ex.h"
#include "app/text_files.h"

namespace trevanto {
namespace {

constexpr std::size_t kPieceLength = 1000;  // record length of the single-line form
constexpr int kBlocksPerGroup = 100;
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

constexpr std::string_view kMovementMarker = "@41#";
constexpr std::string_view kJointOwnershipMarker = "@47#";
constexpr std::string_view kInitialSituationMarker = "@49#";

// Character tests look at single positions; a position past the end matches no test.
char CharAt(std::string_view text, std::size_t index) {
  return index < text.size() ? text[index] : '\0';
}

bool HasType(std::string_view record, char first, char second) {
  return CharAt(record, 0) == first && CharAt(record, 1) == second;
}

// A line that starts with "@47#" or "@49#". A "@41#" line is not a marked line.
bool IsMarkedLine(std::string_view line) {
  return CharAt(line, 1) == '4' && (CharAt(line, 2) == '7' || CharAt(line, 2) == '9');
}

bool EndsBlocks(std::string_view line) {
  return CharAt(line, 0) == '9' || CharAt(line, 1) == '0';
}

bool ContinuesBlock(std::string_view line) {
  return CharAt(line, 0) == '4' || IsMarkedLine(line);
}

void PrintLine(std::string_view text) {
  std::cout << text << std::endl;
}

// What the first pass learns about the source before anything is written from it.
struct SourceSurvey {
  bool singleLine = true;       // no line feed anywhere: fixed 1000-character records
  bool utf8Mark = false;        // starts with the UTF-8 byte-order mark
  bool carriageReturn = false;  // holds a CR somewhere
};

// A stream of wide units cannot be cut into lines as bytes, so such a file is refused.
bool StartsWithWideMark(std::string_view head) {
  return head.starts_with("\xFF\xFE") || head.starts_with("\xFE\xFF") ||
         head.starts_with(std::string_view("\0\0\xFE\xFF", 4));
}

SourceSurvey SurveySource(std::FILE* source) {
  SourceSurvey survey;
  std::string block(1 << 16, '\0');
  bool first = true;
  for (;;) {
    std::size_t count = std::fread(block.data(), 1, block.size(), source);
    if (count == 0)
      break;
    std::string_view bytes(block.data(), count);
    if (first) {
      if (StartsWithWideMark(bytes))
        throw CopiaEx(CopiaEx::kWideEncoding);
      survey.utf8Mark = bytes.starts_with(kUtf8Mark);
      first = false;
    }
    // A NUL would silently end the decoded text of a whole group.
    if (bytes.find('\0') != std::string_view::npos)
      throw CopiaEx(CopiaEx::kNulCharacters);
    if (bytes.find('\n') != std::string_view::npos)
      survey.singleLine = false;
    if (bytes.find('\r') != std::string_view::npos)
      survey.carriageReturn = true;
  }
  if (std::ferror(source))
    throw CopiaEx(CopiaEx::kSourceNotRead);
  // Without line feeds every CR is a lone one: a file with CR line ends would otherwise be cut
  // into 1000-character pieces across its records.
  if (survey.singleLine && survey.carriageReturn)
    throw CopiaEx(CopiaEx::kLoneCarriageReturn);
  return survey;
}

// Writes each record to the marked file with the marker the template splits on: "@41#"
// before every movement, "@47#" and "@49#" before the first record of each run of
// joint-ownership and initial-situation records.
class RecordMarker {
 public:
  explicit RecordMarker(OutputTextFile& marked) : marked_(marked) {}

  // Writes the marked text of `record` and returns it.
  const std::string& Mark(std::string_view record) {
    text_.assign(MarkerFor(record));
    text_.append(record);
    WriteLine(text_);
    previousFirst_ = CharAt(record, 0);
    previousSecond_ = CharAt(record, 1);
    return text_;
  }

  std::size_t LinesWritten() const { return lines_; }

 private:
  std::string_view MarkerFor(std::string_view record) {
    if (CharAt(record, 0) != '4')
      return {};
    switch (CharAt(record, 1)) {
      case '1':
        return kMovementMarker;
      case '7':
        return previousSecond_ == '7' ? std::string_view() : kJointOwnershipMarker;
      case '9':
        return InitialSituationMarker();
      default:
        return {};
    }
  }

  std::string_view InitialSituationMarker() {
    if (previousSecond_ == '9')
      return {};
    // Initial holders follow the (possibly empty) joint-ownership part of the block. Without
    // a final-situation or joint-ownership record before them, an empty joint-ownership part
    // is opened first, or the template would read them as final holders.
    bool afterMovement = previousFirst_ == '4' && previousSecond_ == '1';
    if (previousSecond_ == '6' || afterMovement)
      WriteLine(kJointOwnershipMarker);
    return kInitialSituationMarker;
  }

  void WriteLine(std::string_view line) {
    marked_.WriteLine(line);
    ++lines_;
  }

  OutputTextFile& marked_;
  std::string text_;
  char previousFirst_ = '\0';
  char previousSecond_ = '\0';
  std::size_t lines_ = 0;
};

// The header and tail records, as they go to the header file and to every group file.
struct Envelope {
  std::string header;
  std::string tail;
  std::size_t records = 0;

  void Add(std::string_view record) {
    if (records++ == 0) {
      header = record;
    } else {
      tail = record;
    }
  }
};

// A line without a record: empty, or only blanks, tabs and the old end-of-file mark (0x1A)
// that some editors still write after the last line.
bool IsBlankLine(std::string_view line) {
  return line.find_first_not_of(" \t\x1A") == std::string_view::npos;
}

// Line form: every line that is not blank is a record.
Envelope MarkLines(std::FILE* source, RecordMarker& marker) {
  Envelope envelope;
  LineReader reader(source, CopiaEx::kSourceNotRead);
  std::string line;
  bool first = true;
  while (reader.Next(line)) {
    if (first && line.starts_with(kUtf8Mark))
      line.erase(0, kUtf8Mark.size());
    first = false;
    if (IsBlankLine(line))
      continue;
    // The template ends a line at a lone CR too, so one inside a record would cut it in two.
    if (line.find('\r') != std::string::npos)
      throw CopiaEx(CopiaEx::kLoneCarriageReturn);
    marker.Mark(line);
    envelope.Add(line);
  }
  return envelope;
}

// Single-line form: consecutive 1000-character records; a shorter rest is not a record.
Envelope MarkPieces(std::FILE* source, bool utf8Mark, RecordMarker& marker) {
  Envelope envelope;
  if (utf8Mark)
    std::fseek(source, static_cast<long>(kUtf8Mark.size()), SEEK_SET);
  std::string piece(kPieceLength, '\0');
  while (std::fread(piece.data(), 1, kPieceLength, source) == kPieceLength)
    envelope.Add(marker.Mark(piece));
  if (std::ferror(source))
    throw CopiaEx(CopiaEx::kSourceNotRead);
  return envelope;
}

// The records of a file lie between its header and its tail. Without them the header element
// would be read from other records, and a movement right at the end of a group of 100 could be
// left out.
void RequireHeaderAndTail(const Envelope& envelope) {
  if (envelope.records < 2 || !HasType(envelope.header, '0', '1') ||
      !HasType(envelope.tail, '9', '0'))
    throw CopiaEx(CopiaEx::kMissingHeaderOrTail);
}

// Reads the marked file for the group builder. Reading past the last line leaves an empty
// line and takes nothing.
class MarkedFileCursor {
 public:
  explicit MarkedFileCursor(std::FILE* file) : reader_(file, CopiaEx::kTemporaryNotWritten) {}

  void Read() {
    if (reader_.Next(line_)) {
      ++linesTaken_;
    } else {
      line_.clear();
      atEnd_ = true;
    }
  }

  const std::string& Line() const { return line_; }
  bool AtEnd() const { return atEnd_; }
  std::size_t LinesTaken() const { return linesTaken_; }

 private:
  LineReader reader_;
  std::string line_;
  bool atEnd_ = false;
  std::size_t linesTaken_ = 0;
};

// Copies one movement block, starting at the cursor, into the group file: the "@41#" line
// and every record line and marked line after it, up to the next "@41#" line. Reading the
// tail record ends the group.
void CopyBlock(MarkedFileCursor& cursor, OutputTextFile& group, int& budget) {
  if (HasType(cursor.Line(), '0', '1'))
    cursor.Read();
  if (cursor.AtEnd() || EndsBlocks(cursor.Line()))
    return;
  group.WriteLine(cursor.Line());
  cursor.Read();
  if (ContinuesBlock(cursor.Line()))
    group.WriteLine(cursor.Line());
  while (ContinuesBlock(cursor.Line())) {
    cursor.Read();
    std::string_view line = cursor.Line();
    bool recordLine = CharAt(line, 0) == '4' || CharAt(line, 1) == '1' || IsMarkedLine(line);
    if (!EndsBlocks(line) && recordLine)
      group.WriteLine(line);
    if (HasType(line, '9', '0'))
      budget = 0;
  }
}

void ConvertGroups(ConversionSteps& steps, const std::string& destination, const Envelope& envelope,
                   std::size_t lineTotal) {
  FileHandle marked = OpenForReading(kMarkedFile);
  if (!marked)
    throw CopiaEx(CopiaEx::kTemporaryNotWritten);
  MarkedFileCursor cursor(marked.get());
  cursor.Read();
  EmptyFile(kGroupTextFile, CopiaEx::kTemporaryNotWritten);
  if (lineTotal <= 1)
    return;

  long long movements = 0;
  do {
    std::size_t takenBefore = cursor.LinesTaken();
    OutputTextFile group(kGroupTextFile, OutputTextFile::Mode::kTruncate,
                         CopiaEx::kTemporaryNotWritten);
    group.WriteLine(envelope.header);
    int budget = kBlocksPerGroup;
    do {
      CopyBlock(cursor, group, budget);
    } while (--budget > 0);
    // A tail or a second header in the middle of the file stops every block before it reads
    // anything; without this check the loop would build empty groups forever.
    if (cursor.LinesTaken() == takenBefore)
      throw CopiaEx(CopiaEx::kRecordOutOfPlace);
    movements += kBlocksPerGroup;
    PrintLine("Transformados a xml:  " + std::to_string(movements) + " movimientos");
    group.WriteLine(envelope.tail);
    group.Close();
    steps.ConvertGroup(destination);
  } while (cursor.LinesTaken() < lineTotal);
}

// Whether two paths name one file: the same file when both exist, else the same path. An empty
// path names no file.
bool SameFile(const std::string& first, const std::string& second) {
  namespace fs = std::filesystem;
  if (first.empty() || second.empty())
    return false;
  std::error_code error;
  if (fs::exists(first, error) && fs::exists(second, error))
    return fs::equivalent(first, second, error);
  fs::path firstPath = fs::weakly_canonical(first, error);
  if (error)
    return false;
  fs::path secondPath = fs::weakly_canonical(second, error);
  return !error && firstPath == secondPath;
}

// The run empties its working files and the destination before it reads the source again, so
// a source or destination that is one of them, or the same file twice, would be destroyed.
void RequireDistinctFiles(const std::string& source, const std::string& destination) {
  bool shared = SameFile(source, destination);
  for (const char* workingFile : kWorkingFiles)
    shared = shared || SameFile(source, workingFile) || SameFile(destination, workingFile);
  if (shared)
    throw CopiaEx(CopiaEx::kSharedFile);
}

}  // namespace

void RunConversion(ConversionSteps& steps, const std::string& source,
                   const std::string& destination) {
  RequireDistinctFiles(source, destination);
  OutputTextFile headerFile(kHeaderTextFile, OutputTextFile::Mode::kTruncate,
                            CopiaEx::kTemporaryNotWritten);
  OutputTextFile markedFile(kMarkedFile, OutputTextFile::Mode::kTruncate,
                            CopiaEx::kTemporaryNotWritten);
  FileHandle input = OpenForReading(source);
  if (!input)
    throw CopiaEx(CopiaEx::kSourceMissing);
  PrintLine("");
  PrintLine("");
  PrintLine("Iniciando transformacion");

  SourceSurvey survey = SurveySource(input.get());
  std::rewind(input.get());
  RecordMarker marker(markedFile);
  Envelope envelope = survey.singleLine ? MarkPieces(input.get(), survey.utf8Mark, marker)
                                        : MarkLines(input.get(), marker);
  input.reset();
  // The byte-order mark stays on the header record, so every file made from it decodes as
  // UTF-8 like the source.
  RequireHeaderAndTail(envelope);
  if (survey.utf8Mark)
    envelope.header.insert(0, kUtf8Mark);
  headerFile.WriteLine(envelope.header);
  headerFile.WriteLine(envelope.tail);
  markedFile.Close();
  headerFile.Close();

  steps.ConvertHeader(destination);
  ConvertGroups(steps, destination, envelope, marker.LinesWritten());
  steps.CloseOutput(destination);
  PrintLine("Transformado el ultimo grupo de movimientos");
  EmptyFile(kMarkedFile, CopiaEx::kTemporaryNotWritten);
}

}  // namespace trevanto
