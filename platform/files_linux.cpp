// Files on Linux: open flags that never follow a link in the last component and never wait on a
// FIFO, checks on the open descriptor, and flock on the folder itself, which leaves no file.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files.h"

namespace quelta::platform {
namespace {

constexpr int kSafeOpen = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;

bool IsPlainFile(const struct stat& status) {
  return S_ISREG(status.st_mode) && status.st_nlink == 1;
}

// The descriptor as a stream, blocking again (a regular file never blocks anyway).
std::FILE* StreamOf(int fd, const char* mode, OpenFailure& failure) {
  int flags = fcntl(fd, F_GETFL);
  std::FILE* file =
      flags == -1 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == -1 ? nullptr : fdopen(fd, mode);
  if (file == nullptr) {
    close(fd);
    failure = OpenFailure::kOther;
  }
  return file;
}

std::FILE* Refuse(int fd, OpenFailure reason, OpenFailure& failure) {
  if (fd != -1)
    close(fd);
  failure = reason;
  return nullptr;
}

}  // namespace

std::FILE* OpenPlainFile(const char* name, FileUse use, OpenFailure& failure) {
  failure = OpenFailure::kNone;
  int flags = use == FileUse::kRead ? O_RDONLY
                                    : O_WRONLY | O_CREAT | (use == FileUse::kAppend ? O_APPEND : 0);
  int fd = open(name, flags | kSafeOpen, 0666);
  if (fd == -1) {
    // A link in the last component gives ELOOP, a FIFO nobody reads ENXIO.
    bool unsafe = errno == ELOOP || errno == ENXIO;
    return Refuse(-1, unsafe ? OpenFailure::kUnsafe : OpenFailure::kOther, failure);
  }
  struct stat status {};
  if (fstat(fd, &status) != 0)
    return Refuse(fd, OpenFailure::kOther, failure);
  if (!IsPlainFile(status))
    return Refuse(fd, OpenFailure::kUnsafe, failure);
  if (use == FileUse::kTruncate && ftruncate(fd, 0) != 0)
    return Refuse(fd, OpenFailure::kOther, failure);
  return StreamOf(fd,
                  use == FileUse::kRead     ? "rb"
                  : use == FileUse::kAppend ? "ab"
                                            : "wb",
                  failure);
}

bool IsUnsafeName(const char* name) {
  struct stat status {};
  if (lstat(name, &status) != 0 || S_ISDIR(status.st_mode))
    return false;
  return !IsPlainFile(status);
}

bool Truncate(std::FILE* file) {
  return ftruncate(fileno(file), 0) == 0;
}

std::FILE* OpenRegularFile(const std::string& path, OpenFailure& failure) {
  failure = OpenFailure::kNone;
  int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd == -1)
    return Refuse(-1, OpenFailure::kMissing, failure);
  struct stat status {};
  if (fstat(fd, &status) != 0)
    return Refuse(fd, OpenFailure::kOther, failure);
  if (S_ISDIR(status.st_mode))
    return Refuse(fd, OpenFailure::kFolder, failure);
  if (!S_ISREG(status.st_mode))
    return Refuse(fd, OpenFailure::kOther, failure);
  return StreamOf(fd, "rb", failure);
}

bool StampOf(std::FILE* file, FileStamp& stamp) {
  struct stat status {};
  if (fstat(fileno(file), &status) != 0)
    return false;
  stamp = {static_cast<std::uint64_t>(status.st_size), status.st_mtim.tv_sec,
           status.st_mtim.tv_nsec};
  return true;
}

bool IsSamePath(const std::string& first, const std::string& second) {
  return first == second;
}

FolderLock::Result FolderLock::Take() {
  int folder = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder == -1)
    return Result::kFailed;
  int result;
  do {
    result = flock(folder, LOCK_EX | LOCK_NB);
  } while (result == -1 && errno == EINTR);
  if (result == -1) {
    int error = errno;
    close(folder);
    return error == EWOULDBLOCK ? Result::kBusy : Result::kFailed;
  }
  handle_ = folder;
  return Result::kHeld;
}

// Closing the folder's descriptor releases the lock.
FolderLock::~FolderLock() {
  if (handle_ != -1)
    close(static_cast<int>(handle_));
}

}  // namespace quelta::platform
