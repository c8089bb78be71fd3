#pragma once

// Opening the files of a run as each system allows it safely, telling whether a file is still
// the one it was, and holding the working folder for one run. What a reader must know: the
// working files have fixed names in a folder others may write to, so they are opened only when
// they are plain files with no other name, never through a link and never waiting on a FIFO, and
// a file is emptied only once it is known to be the file it seems.

#include <cstdint>
#include <cstdio>
#include <string>

namespace quelta::platform {

// Why a file was not opened.
enum class OpenFailure {
  kNone,
  kMissing,  // nothing under the name
  kFolder,   // a folder under the name
  kUnsafe,   // a link, a FIFO, a device, or a file that has other names
  kOther,    // anything else: rights, a full disk, a file another program holds
};

enum class FileUse {
  kRead,      // must exist
  kTruncate,  // created when missing, emptied
  kAppend,    // created when missing, written at its end
};

// Opens a working file of the current folder for `use`, as a binary stream; null with `failure`
// set when it is not a plain file with one name, or cannot be opened.
std::FILE* OpenPlainFile(const char* name, FileUse use, OpenFailure& failure);

// Whether something other than a plain file with one name, or a folder, stands under `name`
// now, seen without following a link. Nothing under the name is safe.
bool IsUnsafeName(const char* name);

// Empties a file open for writing; its position is left where it was.
bool Truncate(std::FILE* file);

// Opens a file to be read from start to end more than once: a regular file only, never a FIFO,
// a terminal or a device, and never waiting on one; null with `failure` set (kMissing, kFolder,
// or kOther for anything else).
std::FILE* OpenRegularFile(const std::string& path, OpenFailure& failure);

// What tells that a file is still the one it was: its size and the time of its last write.
struct FileStamp {
  std::uint64_t size = 0;
  std::int64_t writtenSeconds = 0;
  std::int64_t writtenFraction = 0;  // in the system's own unit

  bool operator==(const FileStamp&) const = default;
};

// False when the system cannot tell.
bool StampOf(std::FILE* file, FileStamp& stamp);

// Whether two normal absolute paths name the same place as the system compares names: exactly
// on Linux, without regard to case on Windows.
bool IsSamePath(const std::string& first, const std::string& second);

// Holds the current folder for one run at a time, among the runs of this program.
class FolderLock {
 public:
  enum class Result { kHeld, kBusy, kFailed };

  FolderLock() = default;
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  Result Take();

 private:
  std::intptr_t handle_ = -1;
};

}  // namespace quelta::platform
