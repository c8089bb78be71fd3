// Files on Windows: CreateFile opening a link itself rather than what it points to, checks on the
// open handle (a reparse point, a device or pipe, other names), and a lock file that the system
// deletes when the run's handle closes, whatever ends the run. Paths are taken as the program
// receives them, in the ANSI code page.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include "platform/files.h"

namespace quelta::platform {
namespace {

constexpr char kLockFile[] = "bloqueo_tavrel";
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

bool IsPlainFile(HANDLE handle) {
  BY_HANDLE_FILE_INFORMATION information{};
  return GetFileType(handle) == FILE_TYPE_DISK &&
         GetFileInformationByHandle(handle, &information) != 0 &&
         (information.dwFileAttributes &
          (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY)) == 0 &&
         information.nNumberOfLinks == 1;
}

std::FILE* Refuse(HANDLE handle, OpenFailure reason, OpenFailure& failure) {
  if (handle != INVALID_HANDLE_VALUE)
    CloseHandle(handle);
  failure = reason;
  return nullptr;
}

// The handle as a binary stream, which then owns it.
std::FILE* StreamOf(HANDLE handle, int flags, const char* mode, OpenFailure& failure) {
  int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), flags | _O_BINARY | _O_NOINHERIT);
  if (fd == -1)
    return Refuse(handle, OpenFailure::kOther, failure);
  std::FILE* file = _fdopen(fd, mode);
  if (file == nullptr) {
    _close(fd);
    failure = OpenFailure::kOther;
  }
  return file;
}

bool IsFolder(const char* path, bool& exists) {
  DWORD attributes = GetFileAttributesA(path);
  exists = attributes != INVALID_FILE_ATTRIBUTES;
  return exists && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

}  // namespace

std::FILE* OpenPlainFile(const char* name, FileUse use, OpenFailure& failure) {
  failure = OpenFailure::kNone;
  bool reading = use == FileUse::kRead;
  HANDLE handle = CreateFileA(name, reading ? GENERIC_READ : GENERIC_WRITE, kShareAll, nullptr,
                              reading ? OPEN_EXISTING : OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (handle == INVALID_HANDLE_VALUE)
    return Refuse(handle, OpenFailure::kOther, failure);
  if (!IsPlainFile(handle))
    return Refuse(handle, OpenFailure::kUnsafe, failure);
  if (use == FileUse::kTruncate &&
      (SetFilePointer(handle, 0, nullptr, FILE_BEGIN) != 0 || SetEndOfFile(handle) == 0))
    return Refuse(handle, OpenFailure::kOther, failure);
  switch (use) {
    case FileUse::kRead:
      return StreamOf(handle, _O_RDONLY, "rb", failure);
    case FileUse::kAppend:
      return StreamOf(handle, _O_WRONLY | _O_APPEND, "ab", failure);
    case FileUse::kTruncate:
      break;
  }
  return StreamOf(handle, _O_WRONLY, "wb", failure);
}

bool IsUnsafeName(const char* name) {
  bool exists;
  if (IsFolder(name, exists) || !exists)
    return false;
  HANDLE handle = CreateFileA(name, 0, kShareAll, nullptr, OPEN_EXISTING,
                              FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE)
    return false;  // what cannot be looked at fails to open later as any unwritable file does
  bool unsafe = !IsPlainFile(handle);
  CloseHandle(handle);
  return unsafe;
}

bool Truncate(std::FILE* file) {
  return _chsize_s(_fileno(file), 0) == 0;
}

std::FILE* OpenRegularFile(const std::string& path, OpenFailure& failure) {
  failure = OpenFailure::kNone;
  bool exists;
  if (IsFolder(path.c_str(), exists))
    return Refuse(INVALID_HANDLE_VALUE, OpenFailure::kFolder, failure);
  // Other programs may go on reading and writing the file; a change shows in its stamp.
  HANDLE handle = CreateFileA(path.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    DWORD error = GetLastError();
    bool missing = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
                   error == ERROR_INVALID_NAME;
    return Refuse(handle, missing ? OpenFailure::kMissing : OpenFailure::kOther, failure);
  }
  if (GetFileType(handle) != FILE_TYPE_DISK)
    return Refuse(handle, OpenFailure::kOther, failure);
  return StreamOf(handle, _O_RDONLY, "rb", failure);
}

bool StampOf(std::FILE* file, FileStamp& stamp) {
  auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)));
  BY_HANDLE_FILE_INFORMATION information{};
  if (handle == INVALID_HANDLE_VALUE || GetFileInformationByHandle(handle, &information) == 0)
    return false;
  stamp.size =
      (static_cast<std::uint64_t>(information.nFileSizeHigh) << 32) | information.nFileSizeLow;
  std::uint64_t written =
      (static_cast<std::uint64_t>(information.ftLastWriteTime.dwHighDateTime) << 32) |
      information.ftLastWriteTime.dwLowDateTime;
  constexpr std::uint64_t kUnitsPerSecond = 10'000'000;  // FILETIME counts 100 ns
  stamp.writtenSeconds = static_cast<std::int64_t>(written / kUnitsPerSecond);
  stamp.writtenFraction = static_cast<std::int64_t>(written % kUnitsPerSecond);
  return true;
}

// File names differ in case only are one name to Windows.
bool IsSamePath(const std::string& first, const std::string& second) {
  return CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, first.data(),
                        static_cast<int>(first.size()), second.data(),
                        static_cast<int>(second.size())) == CSTR_EQUAL;
}

// Windows cannot lock a folder; a file opened by no one else, which the system deletes when its
// handle closes, stands for the lock. A second run finds it open and stops.
FolderLock::Result FolderLock::Take() {
  HANDLE handle = CreateFileA(
      kLockFile, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
      FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (handle == INVALID_HANDLE_VALUE)
    return GetLastError() == ERROR_SHARING_VIOLATION ? Result::kBusy : Result::kFailed;
  handle_ = reinterpret_cast<std::intptr_t>(handle);
  return Result::kHeld;
}

FolderLock::~FolderLock() {
  if (handle_ != -1)
    CloseHandle(reinterpret_cast<HANDLE>(handle_));
}

}  // namespace quelta::platform
