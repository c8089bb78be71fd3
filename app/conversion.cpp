// The conversion of the driver's text files into the output file. Each text file is parsed,
// mapped into a tavrel document and saved as a working XML file, whose text is then copied into
// the destination: the header document's tags one per line, one line of movement elements per
// group, the closing tags last. What a reader must know: the output is assembled as text from
// the saved documents, so it relies on a saved document holding its declaration on one line and
// its whole element tree on the next.

#include "app/conversion.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "app/copia_ex.h"
#include "app/text_files.h"
#include "app/working_files.h"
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
void LoadTextFile(TAVRELTEXTO::TAVRELTEXTODocument& document, const char* name) {
  document.SetCodePage(quelta::text::kCodePageWindows1252);
  document.SetByteOrder(1);
  document.LoadBytes(ReadWorkingFile(name));
}

// Builds one tavrel document with `map` and saves it. Every node is gone when this returns,
// so the memory of the document is given back before the next one is built.
template <class Map>
void SaveDocument(const char* fileName, Map&& map) {
  quelta::CNode::SetNamespaceBinding(tavrel::kNamespaceUri, u"");
  tavrel::CtavrelType root;
  tavrel::CtavrelDoc document;
  map(root);
  document.SetRootElementName(std::u16string(tavrel::kNamespaceUri), u"tavrel");
  document.SetSchemaLocation(std::u16string(tavrel::kSchemaLocation));
  document.SetEncoding(u"UTF-8");
  FileHandle file = OpenWorkingFileForWriting(fileName, WriteMode::kTruncate);
  document.Save(root, file.get(), quelta::FromUtf8(fileName));
  if (std::fclose(file.release()) != 0)
    throw CopiaEx(CopiaEx::kTemporaryNotWritten);
}

// A saved document: its declaration and its element tree, each on one line.
struct SavedDocument {
  std::string declaration;
  std::string tree;
};

SavedDocument ReadSavedDocument(const char* fileName) {
  FileHandle file = OpenWorkingFileForReading(fileName);
  LineReader reader(file.get(), CopiaEx::kTemporaryNotWritten);
  SavedDocument saved;
  reader.Next(saved.declaration);
  reader.Next(saved.tree);
  return saved;
}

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

// The movement elements of a group document: its tree is the document element's start tag,
// "<luden>", the movements, "</luden>" and "</tavrel>". A group without movements has an empty
// "<luden/>" and gives nothing.
std::string_view MovementElements(std::string_view tree) {
  constexpr std::string_view kClosing = "</luden></tavrel>";
  constexpr std::string_view kNoMovements = "<luden/></tavrel>";
  std::size_t startTagEnd = tree.find('>');
  std::string_view content =
      startTagEnd == std::string_view::npos ? std::string_view() : tree.substr(startTagEnd + 1);
  if (content.starts_with(kMovementsStart) && content.ends_with(kClosing)) {
    content.remove_prefix(kMovementsStart.size());
    content.remove_suffix(kClosing.size());
    return content;
  }
  if (content == kNoMovements)
    return {};
  throw quelta::CQueltaException(
      0, u"El documento de movimientos guardado no tiene la forma esperada");
}

}  // namespace

void DocumentConversion::ConvertHeader(const std::string& destination) {
  EmptyFile(destination, CopiaEx::kOutputNotOpened);
  LoadTextFile(context_.GetInputDocument(), kHeaderTextFile);
  SaveDocument(kHeaderXmlFile, [&](tavrel::CtavrelType& root) { MapHeader(context_, root); });

  SavedDocument saved = ReadSavedDocument(kHeaderXmlFile);
  OutputTextFile out = AppendToDestination(destination);
  out.WriteLine(saved.declaration);
  WriteTagLines(out, saved.tree);
  EmptyWorkingFile(kHeaderTextFile);
  EmptyWorkingFile(kHeaderXmlFile);
  out.WriteLine(kMovementsStart);
  out.Close();
}

void DocumentConversion::ConvertGroup(const std::string& destination) {
  {
    TAVRELTEXTO::TAVRELTEXTODocument group;
    LoadTextFile(group, kGroupTextFile);
    SaveDocument(kGroupXmlFile,
                 [&](tavrel::CtavrelType& root) { MapMovements(context_, group, root); });
  }
  SavedDocument saved = ReadSavedDocument(kGroupXmlFile);
  std::string_view movements = MovementElements(saved.tree);
  OutputTextFile out = AppendToDestination(destination);
  if (!movements.empty())
    out.WriteLine(movements);
  out.Close();
  EmptyWorkingFile(kGroupTextFile);
  EmptyWorkingFile(kGroupXmlFile);
}

void DocumentConversion::CloseOutput(const std::string& destination) {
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
