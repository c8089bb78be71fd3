#pragma once

// The source file as the driver reads it: its survey, its records in order with the place where
// each stands, and the line that tells the operator where a failing record is. What a reader must
// know: the marking pass and the search for a record after a failure read records through the
// same SourceRecords, so a record's number is the same for both.

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "app/text_files.h"
#include "platform/files.h"

namespace trevanto {

constexpr std::size_t kPieceLength = 1000;  // record length of the single-line form
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// What says that the source is still the file the survey read; throws CopiaEx 8 when the system
// cannot tell.
quelta::platform::FileStamp StampOf(std::FILE* source);

// The source is read more than once, so it must be a regular file: a FIFO or a terminal would
// give its bytes only once. Throws CopiaEx 1 for a missing file or a folder, 8 otherwise.
FileHandle OpenSource(const std::string& path);

// What the first pass learns about the source before anything is written from it.
struct SourceSurvey {
  bool singleLine = true;             // no line feed anywhere: fixed 1000-character records
  bool utf8Mark = false;              // starts with the UTF-8 byte-order mark
  quelta::platform::FileStamp stamp;  // the file as the survey read it
};

// Reads the whole source once. Throws CopiaEx for a wide encoding (6), a NUL byte (7), a lone
// carriage return in the single-line form (10) and a failed read (8); the NUL and the carriage
// return are located.
SourceSurvey SurveySource(std::FILE* source);

// Where a record stands in the source file, as the operator finds it: its line (from 1), or in
// the single-line form its piece (from 1) and the offset of the piece's first byte (from 0).
struct SourcePlace {
  std::uint64_t number = 0;
  std::uint64_t offset = 0;
  bool piece = false;
};

// "Registro en la linea N del fichero de origen (tipo TT)", or for a piece "Registro en la pieza
// N (desplazamiento B) del fichero de origen (tipo TT)"; TT the record's first two characters.
std::string RecordLocation(const SourcePlace& place, std::string_view record);

// Throws CopiaEx `code` located at the record.
[[noreturn]] void ThrowAtRecord(int code, const SourcePlace& place, std::string_view record);

// The records of the source in order, each with its place: the lines that are not blank, without
// their line ends and without the byte-order mark, or the 1000-character pieces.
class SourceRecords {
 public:
  // Reads from the start of `source`, in the form the survey found.
  SourceRecords(std::FILE* source, const SourceSurvey& survey);

  // The next record and its place; false when none is left. Throws CopiaEx 10, located, for a
  // record with a carriage return inside, and 8 when reading fails.
  bool Next(std::string& record, SourcePlace& place);

 private:
  bool NextLine(std::string& record, SourcePlace& place);
  bool NextPiece(std::string& record, SourcePlace& place);

  std::FILE* source_;
  bool singleLine_;
  std::uint64_t offset_ = 0;  // of the next piece
  std::uint64_t number_ = 0;  // of the last line or piece read
  LineReader lines_;
};

// The location of the record numbered `ordinal` (from 0, in the order of SourceRecords) of the
// source at `path`, found by reading it again after a failure; empty when the file is no longer
// the one surveyed or holds no such record.
std::string LocateRecord(const std::string& path, const SourceSurvey& survey, std::size_t ordinal);

}  // namespace trevanto
