// Opening the working files and holding the working folder on Linux. What a reader must know:
// every open is made without following a link and without waiting on a FIFO, and what was opened
// is checked on the descriptor itself before anything is truncated or written.
#include "app/working_files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "app/copia_ex.h"

namespace trevanto {
namespace {

// The open flags that never follow a link in the last component and never wait for the other
// end of a FIFO; what they open is then checked on the open descriptor itself.
constexpr int kSafeOpen = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;

[[noreturn]] void RefuseUnsafe(const char* name) {
  throw CopiaEx(CopiaEx::kUnsafeTemporary, name);
}

// A link in the last component (ELOOP) or a FIFO nobody reads (ENXIO) is refused by name; any
// other failure is an ordinary one.
[[noreturn]] void ThrowOpenFailure(const char* name) {
  if (errno == ELOOP || errno == ENXIO)
    RefuseUnsafe(name);
  throw CopiaEx(CopiaEx::kTemporaryNotWritten);
}

// Only a regular file with one name may be read or written: never a FIFO or device, nor a hard
// link through which another file would change.
void RequirePlainFile(int fd, const char* name) {
  struct stat status {};
  if (fstat(fd, &status) != 0) {
    close(fd);
    throw CopiaEx(CopiaEx::kTemporaryNotWritten);
  }
  if (!S_ISREG(status.st_mode) || status.st_nlink != 1) {
    close(fd);
    RefuseUnsafe(name);
  }
}

// The descriptor as a stream, blocking again (a regular file never blocks anyway).
FileHandle StreamOf(int fd, const char* mode) {
  int flags = fcntl(fd, F_GETFL);
  std::FILE* file =
      flags == -1 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == -1 ? nullptr : fdopen(fd, mode);
  if (file == nullptr) {
    close(fd);
    throw CopiaEx(CopiaEx::kTemporaryNotWritten);
  }
  return FileHandle(file);
}

}  // namespace

WorkingFolderLock::WorkingFolderLock() : folder_(open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
  if (folder_ == -1)
    throw CopiaEx(CopiaEx::kTemporaryNotWritten);
  int result;
  do {
    result = flock(folder_, LOCK_EX | LOCK_NB);
  } while (result == -1 && errno == EINTR);
  if (result == -1) {
    int error = errno;
    close(folder_);
    throw CopiaEx(error == EWOULDBLOCK ? CopiaEx::kFolderBusy : CopiaEx::kTemporaryNotWritten);
  }
}

// Closing the folder's descriptor releases the lock.
WorkingFolderLock::~WorkingFolderLock() {
  close(folder_);
}

void RequireSafeWorkingFiles() {
  for (const char* name : kWorkingFiles) {
    struct stat status {};
    // A missing file is created safely when it is needed; a folder fails to open as any
    // unwritable file does.
    if (lstat(name, &status) != 0 || S_ISDIR(status.st_mode))
      continue;
    if (!S_ISREG(status.st_mode) || status.st_nlink != 1)
      RefuseUnsafe(name);
  }
}

FileHandle OpenWorkingFileForWriting(const char* name, WriteMode mode) {
  int flags = O_WRONLY | O_CREAT | kSafeOpen | (mode == WriteMode::kAppend ? O_APPEND : 0);
  int fd = open(name, flags, 0666);
  if (fd == -1)
    ThrowOpenFailure(name);
  RequirePlainFile(fd, name);
  // Emptied only now that it is known to be the file it seems.
  if (mode == WriteMode::kTruncate && ftruncate(fd, 0) != 0) {
    close(fd);
    throw CopiaEx(CopiaEx::kTemporaryNotWritten);
  }
  return StreamOf(fd, mode == WriteMode::kAppend ? "ab" : "wb");
}

FileHandle OpenWorkingFileForReading(const char* name) {
  int fd = open(name, O_RDONLY | kSafeOpen);
  if (fd == -1)
    ThrowOpenFailure(name);
  RequirePlainFile(fd, name);
  return StreamOf(fd, "rb");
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
  if (ftruncate(fileno(file_.get()), 0) != 0 || std::fseek(file_.get(), 0, SEEK_SET) != 0)
    throw CopiaEx(CopiaEx::kTemporaryNotWritten);
}

void RewrittenFile::Close() {
  std::FILE* file = file_.release();
  bool failed = std::fflush(file) != 0 || std::ferror(file) != 0;
  if (std::fclose(file) != 0 || failed)
    throw CopiaEx(CopiaEx::kTemporaryNotWritten);
}

void EmptyWorkingFile(const char* name) {
  OutputTextFile(OpenWorkingFileForWriting(name, WriteMode::kTruncate),
                 CopiaEx::kTemporaryNotWritten)
      .Close();
}

}  // namespace trevanto
