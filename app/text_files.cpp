/*
 * Reads and writes the driver's text files through C streams, turning a failed read, open, write
 * or close into a CopiaEx whose code the caller chooses. LineReader pulls 64 KiB blocks into one
 * reused buffer and cuts lines at each LF. OutputTextFile writes through a 64 KiB full buffer, so
 * a failure may only show at the flush that CloseWritten checks.
 */
#include "app/text_files.h"

#include <cstring>
#include <utility>

#include "app/copia_ex.h"

namespace trevanto {
namespace {

constexpr std::size_t kReadBlock = 1 << 16;
constexpr std::size_t kWriteBuffer = 1 << 16;

}  // namespace

bool CloseWritten(FileHandle& file) {
  // Released first, so the handle's deleter cannot close the stream a second time.
  std::FILE* stream = file.release();
  bool failed = std::fflush(stream) != 0 || std::ferror(stream) != 0;
  return std::fclose(stream) == 0 && !failed;
}

LineReader::LineReader(std::FILE* file, int failureCode)
    : file_(file), failureCode_(failureCode), buffer_(kReadBlock) {}

bool LineReader::Refill() {
  begin_ = 0;
  end_ = std::fread(buffer_.data(), 1, buffer_.size(), file_);
  if (end_ == 0 && std::ferror(file_))
    throw CopiaEx(failureCode_);
  return end_ > 0;
}

bool LineReader::Next(std::string& line) {
  line.clear();
  bool readAnything = false;
  for (;;) {
    // If the last line ended with an LF, the next call finds nothing left and returns false with
    // readAnything unset, so no empty line is invented.
    if (begin_ == end_ && !Refill())
      break;
    readAnything = true;
    const char* start = buffer_.data() + begin_;
    const auto* feed = static_cast<const char*>(std::memchr(start, '\n', end_ - begin_));
    if (feed != nullptr) {
      line.append(start, feed);
      begin_ += static_cast<std::size_t>(feed - start) + 1;
      break;
    }
    // No LF in the rest of the block: keep it and refill, so a line may span several blocks.
    line.append(start, end_ - begin_);
    begin_ = end_;
  }
  // Trimmed only after the whole line is joined, so a CR and its LF in different blocks still lose
  // the CR.
  if (!line.empty() && line.back() == '\r')
    line.pop_back();
  return readAnything;
}

namespace {

FileHandle OpenForWriting(const std::string& path, OutputTextFile::Mode mode, int failureCode) {
  FileHandle file(std::fopen(path.c_str(), mode == OutputTextFile::Mode::kAppend ? "ab" : "wb"));
  if (!file)
    throw CopiaEx(failureCode);
  return file;
}

}  // namespace

OutputTextFile::OutputTextFile(const std::string& path, Mode mode, int openFailureCode,
                               int writeFailureCode)
    : OutputTextFile(OpenForWriting(path, mode, openFailureCode), writeFailureCode) {}

OutputTextFile::OutputTextFile(FileHandle file, int writeFailureCode)
    : file_(std::move(file)), writeFailureCode_(writeFailureCode) {
  // Called before any write, as setvbuf requires.
  std::setvbuf(file_.get(), nullptr, _IOFBF, kWriteBuffer);
}

void OutputTextFile::WriteLine(std::string_view line) {
  Write(line);
  EndLine();
}

void OutputTextFile::Write(std::string_view bytes) {
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_.get()) != bytes.size())
    Fail();
}

void OutputTextFile::EndLine() {
  Write("\r\n");
}

void OutputTextFile::Close() {
  if (!CloseWritten(file_))
    throw CopiaEx(writeFailureCode_);
}

void OutputTextFile::Fail() {
  // The stream is closed at once, unchecked, before the failure is thrown.
  file_.reset();
  throw CopiaEx(writeFailureCode_);
}

void EmptyFile(const std::string& path, int failureCode) {
  OutputTextFile(path, OutputTextFile::Mode::kTruncate, failureCode).Close();
}

}  // namespace trevanto
