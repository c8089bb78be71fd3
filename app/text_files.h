#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace trevanto {

// Owns a C stream and closes it when dropped (a read-only stream needs no checked close).
struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

// Flushes and closes a stream written to; false when any write to it failed. The last writes
// reach the file only at the flush: a failure there (a full disk) is checked on its own, since
// not every C library reports it from the close.
bool CloseWritten(FileHandle& file);

// Reads a byte stream line by line. A line ends at LF; a CR right before the LF, or at the
// very end of the file, is not part of it. A last line without LF is a line like any other.
// Lines are of any length; the buffer is reused, so reading allocates only for long lines.
// A read error throws CopiaEx with the code given at construction: a file cut short by a
// failing disk must not pass for a complete one.
class LineReader {
 public:
  LineReader(std::FILE* file, int failureCode);

  // Puts the next line into `line`; false when the file holds no more lines.
  bool Next(std::string& line);

 private:
  bool Refill();

  std::FILE* file_;
  int failureCode_;
  std::vector<char> buffer_;
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
};

// A text file written line by line, every line ending with CR LF. Every open, write and
// close is checked; a failure throws CopiaEx with the code given at construction (one for
// the open, one for writes and the close), so a lost write can never end in a run that
// reports success.
class OutputTextFile {
 public:
  enum class Mode { kTruncate, kAppend };

  // Opens the file at `path`, following links as any program does (the destination).
  OutputTextFile(const std::string& path, Mode mode, int failureCode)
      : OutputTextFile(path, mode, failureCode, failureCode) {}
  OutputTextFile(const std::string& path, Mode mode, int openFailureCode, int writeFailureCode);
  // Writes to a file already opened.
  OutputTextFile(FileHandle file, int writeFailureCode);
  OutputTextFile(const OutputTextFile&) = delete;
  OutputTextFile& operator=(const OutputTextFile&) = delete;

  void WriteLine(std::string_view line);
  // A line in pieces: its bytes, then its end.
  void Write(std::string_view bytes);
  void EndLine();
  void Close();

 private:
  [[noreturn]] void Fail();

  FileHandle file_;
  int writeFailureCode_;
};

// Truncates (or creates) the file at `path` and closes it at once; any failure throws CopiaEx
// with `failureCode`.
void EmptyFile(const std::string& path, int failureCode);

}  // namespace trevanto
