// Opening the working files and holding the working folder, through the platform layer, with
// the driver's failures. What a reader must know: the platform opens a working file only when it
// is a plain file with one name, and empties it only once that is known.
#include "app/working_files.h"

#include "app/copia_ex.h"
#include "platform/files.h"

namespace trevanto {
namespace {

using quelta::platform::FileUse;
using quelta::platform::OpenFailure;

FileHandle OpenOrThrow(const char* name, FileUse use) {
  OpenFailure failure;
  FileHandle file(quelta::platform::OpenPlainFile(name, use, failure));
  if (failure == OpenFailure::kUnsafe)
    throw CopiaEx(CopiaEx::kUnsafeTemporary, name);
  if (!file)
    throw CopiaEx(CopiaEx::kTemporaryNotWritten);
  return file;
}

}  // namespace

WorkingFolderLock::WorkingFolderLock() {
  switch (lock_.Take()) {
    case quelta::platform::FolderLock::Result::kHeld:
      return;
    case quelta::platform::FolderLock::Result::kBusy:
      throw CopiaEx(CopiaEx::kFolderBusy);
    case quelta::platform::FolderLock::Result::kFailed:
      break;
  }
  throw CopiaEx(CopiaEx::kTemporaryNotWritten);
}

void RequireSafeWorkingFiles() {
  // A missing file is created safely when it is needed; a folder fails to open as any
  // unwritable file does.
  for (const char* name : kWorkingFiles) {
    if (quelta::platform::IsUnsafeName(name))
      throw CopiaEx(CopiaEx::kUnsafeTemporary, name);
  }
}

FileHandle OpenWorkingFileForWriting(const char* name, WriteMode mode) {
  return OpenOrThrow(name, mode == WriteMode::kAppend ? FileUse::kAppend : FileUse::kTruncate);
}

FileHandle OpenWorkingFileForReading(const char* name) {
  return OpenOrThrow(name, FileUse::kRead);
}

RewrittenFile::RewrittenFile(const char* name)
    : file_(OpenWorkingFileForWriting(name, WriteMode::kTruncate)) {}

std::FILE* RewrittenFile::Restart() {
  Empty();
  return file_.get();
}

void RewrittenFile::Flush() {
  if (std::fflush(file_.get()) != 0 || std::ferror(file_.get()))
    throw CopiaEx(CopiaEx::kTemporaryNotWritten);
}

void RewrittenFile::Rewrite(std::string_view bytes) {
  std::FILE* file = Restart();
  if (std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size())
    throw CopiaEx(CopiaEx::kTemporaryNotWritten);
  Flush();
}

void RewrittenFile::Empty() {
  Flush();
  if (!quelta::platform::Truncate(file_.get()) || std::fseek(file_.get(), 0, SEEK_SET) != 0)
    throw CopiaEx(CopiaEx::kTemporaryNotWritten);
}

void RewrittenFile::Close() {
  if (!CloseWritten(file_))
    throw CopiaEx(CopiaEx::kTemporaryNotWritten);
}

void EmptyWorkingFile(const char* name) {
  OutputTextFile(OpenWorkingFileForWriting(name, WriteMode::kTruncate),
                 CopiaEx::kTemporaryNotWritten)
      .Close();
}

}  // namespace trevanto
