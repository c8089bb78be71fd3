// Local time, the standard-output check and opening files on Windows.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>

#include "platform/system.h"

namespace quelta::platform {

bool ToLocalTime(std::time_t time, std::tm& local) {
  return localtime_s(&local, &time) == 0;
}

// The system's heap keeps freed memory for the process already.
void KeepFreedMemoryForReuse() {}

// The C run time marks a standard stream that the process was started without with no handle
// (-1, or -2 when it never had one); a handle that was closed behind its back is one the
// system no longer knows.
bool IsStandardOutputOpen() {
  intptr_t handle = _get_osfhandle(_fileno(stdout));
  if (handle == -1 || handle == -2)
    return false;
  SetLastError(NO_ERROR);
  return GetFileType(reinterpret_cast<HANDLE>(handle)) != FILE_TYPE_UNKNOWN ||
         GetLastError() == NO_ERROR;
}

int OpenForReading(const std::string& path) {
  return _open(path.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
}

}  // namespace quelta::platform
