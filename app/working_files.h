#pragma once

// The files a run keeps in its working folder (the current folder), and the only ways the run
// opens them. The names are fixed, so anyone who can write to the folder can plant something
// under them; every open therefore refuses a link, a FIFO, a device and a file that has other
// names, and a run holds the folder for itself while it works.

#include "app/text_files.h"
#include "platform/files.h"

namespace trevanto {

inline constexpr char kHeaderTextFile[] = "cabecera_tavrelp";
inline constexpr char kMarkedFile[] = "temp_tavrel";
inline constexpr char kGroupTextFile[] = "inmuebles_tavrelp";
inline constexpr char kHeaderXmlFile[] = "cabecera_tavrel.xml";
inline constexpr char kGroupXmlFile[] = "inmuebles_tavrel.xml";
inline constexpr const char* kWorkingFiles[] = {kHeaderTextFile, kMarkedFile, kGroupTextFile,
                                                kHeaderXmlFile, kGroupXmlFile};

// Holds the working folder for the life of the object: a second run in the same folder would
// overwrite this run's working files, so it stops at once with CopiaEx::kFolderBusy, before it
// creates or changes any file. The lock leaves no file behind (platform/files.h).
class WorkingFolderLock {
 public:
  WorkingFolderLock();
  WorkingFolderLock(const WorkingFolderLock&) = delete;
  WorkingFolderLock& operator=(const WorkingFolderLock&) = delete;

 private:
  quelta::platform::FolderLock lock_;
};

// Checks, before a run writes anything, that nothing unsafe stands under a working file's name,
// so that a planted link stops the run at once rather than halfway. Throws as the opens below.
void RequireSafeWorkingFiles();

enum class WriteMode { kTruncate, kAppend };

// Opens a working file: created when missing, emptied for kTruncate. Throws
// CopiaEx::kUnsafeTemporary naming the file when it is a link, a FIFO, a device or a file with
// other names, and CopiaEx::kTemporaryNotWritten when it cannot be opened at all.
FileHandle OpenWorkingFileForWriting(const char* name, WriteMode mode);
// Opens a working file the run has written, with the same refusals.
FileHandle OpenWorkingFileForReading(const char* name);

// Empties (or creates) a working file.
void EmptyWorkingFile(const char* name);

// A working file written once per group, kept open from its first use to the end of the run:
// opening, emptying and closing it for every group would make the file system write out data
// that is about to be replaced. Failures throw CopiaEx::kTemporaryNotWritten.
class RewrittenFile {
 public:
  // Opens the file, created or emptied.
  explicit RewrittenFile(const char* name);

  // Empties the file and answers the stream its new content is written to.
  std::FILE* Restart();
  // Writes the bytes written since Restart through to the file.
  void Flush();
  // The file with `bytes` as its whole content.
  void Rewrite(std::string_view bytes);
  void Empty();
  void Close();

 private:
  FileHandle file_;
};

}  // namespace trevanto
