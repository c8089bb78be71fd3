#include "text/text_document.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/system.h"
#include "schema/utf.h"
#include "text/text_exception.h"

namespace quelta::text::flex {
namespace {

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0)
      close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;

  int Get() const { return fd_; }

 private:
  int fd_;
};

[[noreturn]] void ThrowUnableToOpen(const std::string& path) {
  throw CTextException(u"Unable to open file '" + FromUtf8(path) + u"'.");
}

bool IsFolder(int fd) {
  struct stat status;
  return fstat(fd, &status) == 0 && S_ISDIR(status.st_mode);
}

// Reads to the end of the file rather than trusting its size, so files that report no size
// (pipes, files of the proc file system) are read whole as well. A failing read is an
// error: a file cut short must never pass for a complete one.
std::string ReadAll(int fd, const std::string& path) {
  std::string bytes;
  struct stat status;
  if (fstat(fd, &status) == 0 && S_ISREG(status.st_mode))
    bytes.reserve(static_cast<std::size_t>(status.st_size) + 1);
  char buffer[65536];
  for (;;) {
    ssize_t got = read(fd, buffer, sizeof buffer);
    if (got > 0) {
      bytes.append(buffer, static_cast<std::size_t>(got));
      continue;
    }
    if (got == 0)
      return bytes;
    if (errno == EINTR)
      continue;
    throw CTextException(u"No es posible leer el fichero '" + FromUtf8(path) + u"': " +
                         FromUtf8(std::strerror(errno)));
  }
}

}  // namespace

CTextNode& CTextDocument::Load(const std::string& path) {
  FileDescriptor file(platform::OpenForReading(path));
  if (file.Get() < 0 || IsFolder(file.Get()))
    ThrowUnableToOpen(path);
  return LoadBytes(ReadAll(file.Get(), path));
}

CTextNode& CTextDocument::LoadBytes(std::string_view bytes) {
  if (bytes.empty()) {
    generator_.ReleaseTree();
    return GetNullNode();
  }
  std::u16string text = DecodeText(bytes, codePage_, byteOrder_, warnEncoding_);
  generator_.ReleaseTree();
  text_ = std::move(text);
  return ParseOwnText();
}

CTextNode& CTextDocument::Parse(std::u16string_view text) {
  // A document holds one tree: parsing again replaces it instead of growing it.
  generator_.ReleaseTree();
  text_.assign(text);
  return ParseOwnText();
}

// The callers release the tree before they replace the text its nodes point into.
CTextNode& CTextDocument::ParseOwnText() {
  if (rootCommand_ == nullptr)
    throw CTextException(u"Parse error: No syntax definition.");
  generator_.SetStableText(text_);
  rootCommand_->Parse(CTextRange{text_.data(), text_.data() + text_.size(), &generator_});
  return GetRoot();
}

void CTextDocument::Save(std::u16string& output) {
  if (rootCommand_ == nullptr)
    throw CTextException(u"Save error: No syntax definition.");
  CTextNode& root = GetRoot();
  CTextDocumentWriter writer(root, root, output);
  rootCommand_->Generate(writer);
}

}  // namespace quelta::text::flex
