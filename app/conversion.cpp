// The conversion of the driver's text files into the output file. Each text file is parsed,
// mapped into a tavrel document and saved as a working XML file, whose text is then copied into
// the destination: the header document's tags one per line, one line of movement elements per
// group, the closing tags last. What a reader must know: the output is assembled as text from
// the saved documents, so it relies on a saved document holding its declaration on one line and
// its whole element tree on the next.

#include "app/conversion.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "app/copia_ex.h"
#include "app/text_files.h"
#include "app/working_files.h"
#include "mapping/record_fault.h"
#include "schema/quelta_exception.h"
#include "schema/utf.h"
#include "text/code_pages.h"
#include "xml/tavrel.h"

namespace trevanto {
namespace {

constexpr std::string_view kMovementsStart = "<luden>";
constexpr std::string_view kMovementsEnd = "</luden>";
constexpr std::string_view kDocumentEnd = "</tavrel>";

std::string ReadWorkingFile(const char* name) {
  FileHandle file = OpenWorkingFileForReading(name);
  std::string bytes;
  char block[1 << 16];
  std::size_t count;
  while ((count = std::fread(block, 1, sizeof block, file.get())) > 0)
    bytes.append(block, count);
  if (std::ferror(file.get()))
    throw CopiaEx(CopiaEx::kTemporaryNotWritten);
  return bytes;
}

// The driver's text files are written in code page 1252 (a UTF-8 source keeps its mark, which
// then decides).
constexpr std::int32_t kTextFileCodePage = quelta::text::kCodePageWindows1252;

void LoadText(TAVRELTEXTO::TAVRELTEXTODocument& document, std::string_view bytes,
              bool warnings = true) {
  document.SetCodePage(kTextFileCodePage);
  document.SetByteOrder(1);
  document.SetEncodingWarnings(warnings);
  document.LoadBytes(bytes);
}

// One tavrel document built by a mapping. It is saved into its working file and then written
// again, whole or in part, into the destination: its tree is held as text, so writing it again
// costs no more than copying that text.
class BuiltDocument {
 public:
  template <class Map>
  explicit BuiltDocument(Map&& map) {
    quelta::CNode::SetNamespaceBinding(tavrel::kNamespaceUri, u"");
    map(root_);
    document_.SetRootElementName(std::u16string(tavrel::kNamespaceUri), u"tavrel");
    document_.SetSchemaLocation(std::u16string(tavrel::kSchemaLocation));
    document_.SetEncoding(u"UTF-8");
  }

  void SaveAs(const char* fileName) {
    FileHandle file = OpenWorkingFileForWriting(fileName, WriteMode::kTruncate);
    document_.Save(root_, file.get(), quelta::FromUtf8(fileName));
    if (!CloseWritten(file))
      throw CopiaEx(CopiaEx::kTemporaryNotWritten);
  }

  void WriteTo(quelta::CDocumentSink& sink) { document_.Save(root_, sink); }

 private:
  tavrel::CtavrelType root_;
  tavrel::CtavrelDoc document_;
};

class StringSink : public quelta::CDocumentSink {
 public:
  void Write(std::string_view bytes) override { text.append(bytes); }
  std::string text;
};

OutputTextFile AppendToDestination(const std::string& destination) {
  return OutputTextFile(destination, OutputTextFile::Mode::kAppend, CopiaEx::kOutputNotOpened,
                        CopiaEx::kOutputNotWritten);
}

// Writes the tags of the header document one per line: the tree is cut after every ">" that
// is followed by "<". What follows the last cut, the end tag of the document element, is
// written by CloseOutput after the movements.
void WriteTagLines(OutputTextFile& out, std::string_view tree) {
  std::size_t start = 0;
  for (std::size_t cut = tree.find("><"); cut != std::string_view::npos;
       cut = tree.find("><", start)) {
    out.WriteLine(tree.substr(start, cut + 1 - start));
    start = cut + 1;
  }
}

// Where the movement elements lie in a saved group document, found in a pass over its bytes
// before any of them is written: the tree line holds the document element's start tag,
// "<luden>", the movements, "</luden>" and "</tavrel>". A group without movements has an empty
// "<luden/>" and gives nothing.
class MovementsLocator : public quelta::CDocumentSink {
 public:
  void Write(std::string_view bytes) override {
    if (head_.size() < kHeadSize)
      head_.append(bytes.substr(0, kHeadSize - head_.size()));
    tail_.append(bytes.substr(bytes.size() - std::min(bytes.size(), kTailSize)));
    if (tail_.size() > kTailSize)
      tail_.erase(0, tail_.size() - kTailSize);
    size_ += bytes.size();
  }

  // The movements as [begin, end) of the document's bytes; throws when the document does not
  // have the form the output assembly relies on.
  std::pair<std::size_t, std::size_t> Range() const {
    std::size_t treeStart = head_.find("\r\n");
    std::size_t startTagEnd =
        treeStart == std::string::npos ? treeStart : head_.find('>', treeStart);
    bool lines = startTagEnd != std::string::npos && std::string_view(tail_).ends_with("\r\n");
    std::size_t content = startTagEnd + 1;
    std::size_t treeEnd = size_ - 2;
    std::string_view closing(tail_.data(), tail_.size() - 2);
    if (lines && std::string_view(head_).substr(content).starts_with(kMovementsStart) &&
        closing.ends_with(kClosing) &&
        content + kMovementsStart.size() + kClosing.size() <= treeEnd)
      return {content + kMovementsStart.size(), treeEnd - kClosing.size()};
    if (lines && treeEnd - content == kNoMovements.size() && closing.ends_with(kNoMovements))
      return {content, content};
    throw quelta::CQueltaException(
        0, u"El documento de movimientos guardado no tiene la forma esperada");
  }

 private:
  static constexpr std::string_view kClosing = "</luden></tavrel>";
  static constexpr std::string_view kNoMovements = "<luden/></tavrel>";
  // Enough for the declaration line, the document element's start tag and "<luden>".
  static constexpr std::size_t kHeadSize = 4096;
  static constexpr std::size_t kTailSize = kClosing.size() + 2;

  std::string head_;
  std::string tail_;
  std::size_t size_ = 0;
};

// Writes the bytes of a document that lie in [begin, end) into the destination.
class RangeWriter : public quelta::CDocumentSink {
 public:
  RangeWriter(OutputTextFile& out, std::pair<std::size_t, std::size_t> range)
      : out_(out), begin_(range.first), end_(range.second) {}

  void Write(std::string_view bytes) override {
    std::size_t from = std::max(begin_, at_);
    std::size_t to = std::min(end_, at_ + bytes.size());
    if (from < to)
      out_.Write(bytes.substr(from - at_, to - from));
    at_ += bytes.size();
  }

 private:
  OutputTextFile& out_;
  std::size_t begin_;
  std::size_t end_;
  std::size_t at_ = 0;
};

}  // namespace

void DocumentConversion::ConvertHeader(const std::string& destination) {
  EmptyFile(destination, CopiaEx::kOutputNotOpened);
  LoadText(context_.GetInputDocument(), ReadWorkingFile(kHeaderTextFile));
  std::optional<BuiltDocument> header;
  try {
    header.emplace([&](tavrel::CtavrelType& root) { MapHeader(context_, root); });
  } catch (RecordFault& fault) {
    fault.FindRecordIn(context_.GetInputDocument().GetText());
    throw;
  }
  header->SaveAs(kHeaderXmlFile);

  StringSink saved;
  header->WriteTo(saved);
  std::string_view text = saved.text;
  std::size_t lineEnd = text.find("\r\n");
  OutputTextFile out = AppendToDestination(destination);
  out.WriteLine(text.substr(0, lineEnd));
  WriteTagLines(out, text.substr(lineEnd + 2, text.size() - lineEnd - 4));
  EmptyWorkingFile(kHeaderTextFile);
  EmptyWorkingFile(kHeaderXmlFile);
  out.WriteLine(kMovementsStart);
  out.Close();
}

void DocumentConversion::StartGroup(std::string_view groupText) {
  quelta::text::WarnOfEncoding(groupText, kTextFileCodePage);
}

BuiltGroup DocumentConversion::BuildGroup(std::string groupText) {
  std::optional<BuiltDocument> built;
  {
    TAVRELTEXTO::TAVRELTEXTODocument group;
    LoadText(group, groupText, /*warnings=*/false);
    std::string().swap(groupText);  // decoded: its bytes are of no more use
    try {
      built.emplace([&](tavrel::CtavrelType& root) { MapMovements(context_, group, root); });
    } catch (RecordFault& fault) {
      fault.FindRecordIn(group.GetText());
      throw;
    }
  }
  BuiltGroup saved;
  built->WriteTo(saved);
  return saved;
}

void DocumentConversion::WriteGroup(const std::string& destination, const BuiltGroup& built) {
  if (!groupXml_)
    groupXml_.emplace(kGroupXmlFile);
  built.SaveTo(groupXml_->Restart(), quelta::FromUtf8(kGroupXmlFile));
  MovementsLocator locator;
  built.WriteTo(locator);
  std::pair<std::size_t, std::size_t> movements = locator.Range();
  OutputTextFile out = AppendToDestination(destination);
  if (movements.first < movements.second) {
    RangeWriter writer(out, movements);
    built.WriteTo(writer);
    out.EndLine();
  }
  out.Close();
  groupXml_->Empty();
}

void DocumentConversion::CloseOutput(const std::string& destination) {
  if (groupXml_)
    groupXml_->Close();
  groupXml_.reset();
  OutputTextFile out = AppendToDestination(destination);
  out.WriteLine(kMovementsEnd);
  out.WriteLine(kDocumentEnd);
  out.Close();
}

void RunConversion(CMapContext& context, const std::string& source,
                   const std::string& destination) {
  DocumentConversion conversion(context);
  RunConversion(conversion, source, destination);
}

}  // namespace trevanto
