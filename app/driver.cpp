// The chunked conversion driver. A source file of any size is converted without ever being held
// whole: a survey pass learns its form, a marking pass checks every record against the record
// grammar (input/record_grammar.h) and copies it with its block marker into the marked file,
// and the group builder cuts the marked file into group files of at most 100 movement blocks,
// each converted on its own. What a reader must know: every check of the input happens in the
// two passes, before the destination is touched, so a file the converter refuses never leaves a
// half-written output behind; the group builder then relies on the marked file being sound.

#include "app/driver.h"

#include <deque>
#include <exception>
#include <filesystem>
#include <future>
#include <iostream>
#include <optional>
#include <string_view>
#include <utility>

#include "app/copia_ex.h"
#include "app/group_builders.h"
#include "app/source_file.h"
#include "app/text_files.h"
#include "input/record_grammar.h"
#include "platform/files.h"

namespace trevanto {
namespace {

using TAVRELTEXTO::RecordKind;

constexpr int kBlocksPerGroup = 100;

void PrintLine(std::string_view text) {
  std::cout << text << std::endl;
}

// ---------------------------------------------------------------------------------------
// The marking pass

// Checks the records in file order against the record grammar and keeps the header and the
// tail, which go to the header file and to every group file. A record refused is named by its
// place in the source.
class RecordSequence {
 public:
  // The kind of `record`, which stands at `place`; throws when it may not stand there.
  RecordKind Add(std::string_view record, const SourcePlace& place) {
    std::optional<RecordKind> kind = TAVRELTEXTO::RecordKindOf(record);
    if (count_++ == 0) {
      // A file that does not start with a header is not a file of this format at all.
      if (kind != RecordKind::kCabecera)
        ThrowAtRecord(CopiaEx::kMissingHeaderOrTail, place, record);
      header_ = record;
      Remember(*kind, record, place);
      return *kind;
    }
    if (previous_ == RecordKind::kCola)  // the tail is not the last record
      ThrowAtRecord(CopiaEx::kRecordOutOfPlace, previousPlace_, previousType_);
    if (!kind)
      ThrowAtRecord(CopiaEx::kUnknownRecordType, place, record);
    // A second header (two files pasted together), or a holder before any movement: the
    // template would read them as records of another kind.
    if (*kind == RecordKind::kCabecera || (previous_ == RecordKind::kCabecera && IsHolder(*kind)))
      ThrowAtRecord(CopiaEx::kRecordOutOfPlace, place, record);
    if (*kind == RecordKind::kCola)
      tail_ = record;
    Remember(*kind, record, place);
    return *kind;
  }

  // Without a header and a tail the header element would be read from other records, and a
  // movement right at the end of a group of 100 could be left out. The last record, when there
  // is one, is the one that should have been the tail.
  void RequireComplete() const {
    if (count_ == 0)
      throw CopiaEx(CopiaEx::kMissingHeaderOrTail);
    if (count_ < 2 || previous_ != RecordKind::kCola)
      ThrowAtRecord(CopiaEx::kMissingHeaderOrTail, previousPlace_, previousType_);
  }

  const std::string& Header() const { return header_; }
  const std::string& Tail() const { return tail_; }
  std::size_t Count() const { return count_; }

 private:
  static bool IsHolder(RecordKind kind) {
    return kind == RecordKind::kSituacionFinal || kind == RecordKind::kComunidadesDeBienes ||
           kind == RecordKind::kSituacionesIniciales;
  }

  // What a later record's failure may have to name of this one.
  void Remember(RecordKind kind, std::string_view record, const SourcePlace& place) {
    previous_ = kind;
    previousType_.assign(record.substr(0, 2));
    previousPlace_ = place;
  }

  std::size_t count_ = 0;
  RecordKind previous_ = RecordKind::kCabecera;
  std::string previousType_;
  SourcePlace previousPlace_;
  std::string header_;
  std::string tail_;
};

// Writes each record to the marked file with the marker the template splits on: "@41#"
// before every movement, "@47#" and "@49#" before the first record of each run of
// joint-ownership and initial-situation records.
class RecordMarker {
 public:
  explicit RecordMarker(OutputTextFile& marked) : marked_(marked) {}

  void Mark(std::string_view record, RecordKind kind) {
    text_.assign(MarkerFor(kind));
    text_.append(record);
    WriteLine(text_);
    previous_ = kind;
  }

  std::size_t LinesWritten() const { return lines_; }

 private:
  std::string_view MarkerFor(RecordKind kind) {
    switch (kind) {
      case RecordKind::kMovimiento:
        return TAVRELTEXTO::kMovementMarker.Bytes();
      case RecordKind::kComunidadesDeBienes:
        return previous_ == kind ? std::string_view() : TAVRELTEXTO::kJointOwnershipMarker.Bytes();
      case RecordKind::kSituacionesIniciales:
        return InitialSituationMarker();
      default:
        return {};
    }
  }

  std::string_view InitialSituationMarker() {
    if (previous_ == RecordKind::kSituacionesIniciales)
      return {};
    // Initial holders follow the (possibly empty) joint-ownership part of the block. Without
    // a joint-ownership record before them, an empty joint-ownership part is opened first, or
    // the template would read them as final holders.
    if (previous_ != RecordKind::kComunidadesDeBienes)
      WriteLine(TAVRELTEXTO::kJointOwnershipMarker.Bytes());
    return TAVRELTEXTO::kInitialSituationMarker.Bytes();
  }

  void WriteLine(std::string_view line) {
    marked_.WriteLine(line);
    ++lines_;
  }

  OutputTextFile& marked_;
  std::string text_;
  RecordKind previous_ = RecordKind::kCabecera;
  std::size_t lines_ = 0;
};

// Checks every record of the source and writes it marked. The survey has refused NUL bytes
// already; a source changed since then may hold some, which would cut a group short.
void MarkRecords(std::FILE* source, const SourceSurvey& survey, RecordSequence& records,
                 RecordMarker& marker) {
  SourceRecords reader(source, survey);
  std::string record;
  SourcePlace place;
  while (reader.Next(record, place)) {
    if (record.find('\0') != std::string::npos)
      ThrowAtRecord(CopiaEx::kNulCharacters, place, record);
    marker.Mark(record, records.Add(record, place));
  }
}

// ---------------------------------------------------------------------------------------
// The group builder

// Reads the marked file. Its lines come from the marking pass: the header, then for each block
// a movement line ("@41#...") and the lines of its holders, then the tail. Reading past the
// last line leaves an empty line and takes nothing.
class MarkedFileCursor {
 public:
  explicit MarkedFileCursor(std::FILE* file) : reader_(file, CopiaEx::kTemporaryNotWritten) {}

  void Read() {
    if (atRecord_)
      ++recordsBefore_;
    if (reader_.Next(line_)) {
      ++linesTaken_;
      atRecord_ = line_ != TAVRELTEXTO::kJointOwnershipMarker.Bytes();
    } else {
      line_.clear();
      atEnd_ = true;
      atRecord_ = false;
    }
  }

  const std::string& Line() const { return line_; }
  std::size_t LinesTaken() const { return linesTaken_; }
  // The records of the source among the lines before this one: the number of the source record
  // this line holds, when it holds one (the marking pass inserts lines that hold only a marker).
  std::size_t RecordsBefore() const { return recordsBefore_; }

  bool AtMovement() const { return line_.starts_with(TAVRELTEXTO::kMovementMarker.Bytes()); }
  bool AtHeaderOrTail() const {
    std::optional<RecordKind> kind = TAVRELTEXTO::RecordKindOf(line_);
    return kind == RecordKind::kCabecera || kind == RecordKind::kCola;
  }
  // A line that belongs to the block before it: a holder record or a bare marker.
  bool AtBlockLine() const { return !atEnd_ && !AtMovement() && !AtHeaderOrTail(); }

 private:
  LineReader reader_;
  std::string line_;
  bool atEnd_ = false;
  bool atRecord_ = false;
  std::size_t linesTaken_ = 0;
  std::size_t recordsBefore_ = 0;
};

void AppendLine(std::string& text, std::string_view line) {
  text.append(line);
  text.append(TAVRELTEXTO::kLineEnd.Bytes());
}

// Copies one movement block, starting at the cursor, into the group's text: the movement line
// and every line after it up to the next movement or the tail. False when no movement is left.
bool CopyBlock(MarkedFileCursor& cursor, std::string& group) {
  if (!cursor.AtMovement())
    return false;
  do {
    AppendLine(group, cursor.Line());
    cursor.Read();
  } while (cursor.AtBlockLine());
  return true;
}

// The header and tail records as every group file starts and ends.
struct Envelope {
  std::string header;
  std::string tail;
};

// One group on its way from the marked file to the destination.
struct PendingGroup {
  std::string text;             // for the group file, until it is written there
  bool announced = false;       // counted on the console and written into the group file
  bool outOfPlace = false;      // a group that took no line: the run stops at it
  std::size_t firstRecord = 0;  // the number of its first block record in the source
  std::size_t records = 0;      // its block records
  std::size_t size = 0;         // of its text
  std::future<BuiltGroup> built;
};

// Finds again the source record that a failure of the conversion is about, and names it in the
// failure. The conversion numbers the records of the text file it parses from 0; the driver knows
// which source records those are.
class RecordFinder {
 public:
  RecordFinder(const std::string& source, const SourceSurvey& survey, std::size_t records)
      : source_(source), survey_(survey), records_(records) {}

  // A failure in the header file: its header record, then its tail record.
  void LocateInHeaderFile(RecordFault& fault) const {
    Locate(fault, [&](std::size_t ordinal) { return ordinal == 0 ? 0 : records_ - 1; });
  }

  // A failure in a group file: its header record, the group's block records, its tail record.
  void LocateInGroup(RecordFault& fault, const PendingGroup& group) const {
    Locate(fault, [&](std::size_t ordinal) {
      if (ordinal == 0)
        return std::size_t{0};
      return ordinal <= group.records ? group.firstRecord + ordinal - 1 : records_ - 1;
    });
  }

 private:
  template <class SourceOrdinal>
  void Locate(RecordFault& fault, SourceOrdinal&& sourceOrdinal) const {
    std::optional<std::size_t> ordinal = fault.RecordOrdinal();
    if (!ordinal)
      return;
    std::string location = LocateRecord(source_, survey_, sourceOrdinal(*ordinal));
    if (!location.empty())
      fault.SetLocation(location + fault.FieldDetail());
  }

  const std::string& source_;
  const SourceSurvey& survey_;
  std::size_t records_;
};

// Cuts the marked file into groups and has each built and written. The groups are built ahead
// on worker threads while this thread writes the earlier ones; every file, message and failure
// still comes in the order of a run that takes one group after the other: a group is counted,
// written into the group file and then into the destination only once the group before it is
// done, and a failure, of its build or of taking it, is reported in its turn.
class GroupRun {
 public:
  // `cursor` stands at the first line after the header; `groupFile` is the open group file.
  GroupRun(ConversionSteps& steps, MarkedFileCursor& cursor, RewrittenFile& groupFile,
           const Envelope& envelope, std::size_t lineTotal, const RecordFinder& finder)
      : steps_(steps),
        cursor_(cursor),
        groupFile_(groupFile),
        envelope_(envelope),
        lineTotal_(lineTotal),
        finder_(finder) {}

  void Run(const std::string& destination) {
    GroupBuilders builders(steps_);
    std::deque<PendingGroup> pending;
    std::exception_ptr takeFailure;
    bool taking = true;  // the first group is taken even when there is no movement
    for (;;) {
      while (taking && pending.size() < builders.GroupsInFlight() &&
             bytesInFlight_ < kMostBytesInFlight) {
        try {
          taking = Take(builders, pending);
        } catch (...) {
          takeFailure = std::current_exception();
          taking = false;
        }
      }
      if (pending.empty())
        break;
      Write(destination, pending.front());
      pending.pop_front();
    }
    if (takeFailure)
      std::rethrow_exception(takeFailure);
  }

 private:
  // No group is taken ahead while the texts of the groups on their way reach this size: a group
  // can be large, and each one built costs some times its text, so a large one is built alone.
  static constexpr std::size_t kMostBytesInFlight = 16 << 20;

  // Takes the next group from the marked file and submits its build; false when it was the
  // last one.
  bool Take(GroupBuilders& builders, std::deque<PendingGroup>& pending) {
    PendingGroup group;
    std::size_t takenBefore = cursor_.LinesTaken();
    group.firstRecord = cursor_.RecordsBefore();
    AppendLine(group.text, envelope_.header);
    for (int budget = kBlocksPerGroup; budget > 0 && CopyBlock(cursor_, group.text); --budget) {
    }
    group.records = cursor_.RecordsBefore() - group.firstRecord;
    // Only the tail is left when a group takes no line; the marking pass admits nothing else,
    // so this stops a marked file changed behind the run's back from looping forever.
    if (cursor_.LinesTaken() == takenBefore && cursor_.LinesTaken() < lineTotal_) {
      group.outOfPlace = true;
      pending.push_back(std::move(group));
      return false;
    }
    AppendLine(group.text, envelope_.tail);
    group.size = group.text.size();
    bytesInFlight_ += group.size;
    if (pending.empty()) {
      // Every group before it is done: it can go into the group file now, and its text on to
      // the build, which may free it early.
      Announce(group);
      group.built = builders.Submit(std::move(group.text));
    } else {
      group.built = builders.Submit(group.text);
    }
    pending.push_back(std::move(group));
    return cursor_.LinesTaken() < lineTotal_;
  }

  void Announce(PendingGroup& group) {
    movements_ += kBlocksPerGroup;
    PrintLine("Transformados a xml:  " + std::to_string(movements_) + " movimientos");
    groupFile_.Rewrite(group.text);
    steps_.StartGroup(group.text);
    group.announced = true;
  }

  void Write(const std::string& destination, PendingGroup& group) {
    if (group.outOfPlace) {
      groupFile_.Rewrite(group.text);
      throw CopiaEx(CopiaEx::kRecordOutOfPlace);
    }
    if (!group.announced) {
      Announce(group);
      std::string().swap(group.text);
    }
    BuiltGroup built;
    try {
      built = group.built.get();  // a failed build throws here, in its turn
    } catch (RecordFault& fault) {
      finder_.LocateInGroup(fault, group);
      throw;
    }
    steps_.WriteGroup(destination, built);
    groupFile_.Empty();
    bytesInFlight_ -= group.size;
  }

  ConversionSteps& steps_;
  MarkedFileCursor& cursor_;
  RewrittenFile& groupFile_;
  const Envelope& envelope_;
  std::size_t lineTotal_;
  const RecordFinder& finder_;
  long long movements_ = 0;
  std::size_t bytesInFlight_ = 0;
};

void ConvertGroups(ConversionSteps& steps, const std::string& destination, const Envelope& envelope,
                   std::size_t lineTotal, const RecordFinder& finder) {
  FileHandle marked = OpenWorkingFileForReading(kMarkedFile);
  MarkedFileCursor cursor(marked.get());
  cursor.Read();  // the header line
  RewrittenFile groupFile(kGroupTextFile);
  if (lineTotal > 1) {
    cursor.Read();
    GroupRun(steps, cursor, groupFile, envelope, lineTotal, finder).Run(destination);
  }
  groupFile.Close();
}

// ---------------------------------------------------------------------------------------
// Set-up

// A path as one absolute, normal form, whether or not the file exists yet: links in the part
// that exists are followed, "." and ".." are taken out of the rest.
std::filesystem::path NormalPath(const std::string& path) {
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(path, error);
  if (error)
    return {};
  std::filesystem::path normal = std::filesystem::weakly_canonical(absolute, error);
  return error ? absolute.lexically_normal() : normal;
}

// Whether two paths name one file: the same normal path, or the same file when both exist (a
// second name through a hard link). An empty path names no file.
bool SameFile(const std::string& first, const std::string& second) {
  if (first.empty() || second.empty())
    return false;
  if (quelta::platform::IsSamePath(NormalPath(first).string(), NormalPath(second).string()))
    return true;
  std::error_code error;
  return std::filesystem::equivalent(first, second, error);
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
  WorkingFolderLock lock;
  RequireSafeWorkingFiles();
  RequireDistinctFiles(source, destination);
  OutputTextFile headerFile(OpenWorkingFileForWriting(kHeaderTextFile, WriteMode::kTruncate),
                            CopiaEx::kTemporaryNotWritten);
  OutputTextFile markedFile(OpenWorkingFileForWriting(kMarkedFile, WriteMode::kTruncate),
                            CopiaEx::kTemporaryNotWritten);
  FileHandle input = OpenSource(source);
  PrintLine("");
  PrintLine("");
  PrintLine("Iniciando transformacion");

  SourceSurvey survey = SurveySource(input.get());
  RecordSequence records;
  RecordMarker marker(markedFile);
  MarkRecords(input.get(), survey, records, marker);
  records.RequireComplete();
  if (StampOf(input.get()) != survey.stamp)
    throw CopiaEx(CopiaEx::kSourceChanged);
  input.reset();
  // The byte-order mark stays on the header record, so every file made from it decodes as
  // UTF-8 like the source.
  Envelope envelope{survey.utf8Mark ? std::string(kUtf8Mark) + records.Header() : records.Header(),
                    records.Tail()};
  headerFile.WriteLine(envelope.header);
  headerFile.WriteLine(envelope.tail);
  markedFile.Close();
  headerFile.Close();

  RecordFinder finder(source, survey, records.Count());
  try {
    steps.ConvertHeader(destination);
  } catch (RecordFault& fault) {
    finder.LocateInHeaderFile(fault);
    throw;
  }
  ConvertGroups(steps, destination, envelope, marker.LinesWritten(), finder);
  steps.CloseOutput(destination);
  PrintLine("Transformado el ultimo grupo de movimientos");
  EmptyWorkingFile(kMarkedFile);
}

}  // namespace trevanto
