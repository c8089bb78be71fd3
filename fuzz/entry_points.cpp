#include "fuzz/entry_points.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "app/conversion.h"
#include "app/copia_ex.h"
#include "app/driver.h"
#include "app/text_files.h"
#include "input/tavrel_texto.h"
#include "schema/quelta_exception.h"
#include "tests/support/tree_walk.h"
#include "text/code_pages.h"
#include "text/text_node.h"

namespace trevanto::fuzz {
namespace {

using quelta::text::CTextNode;
using quelta::text::GetRegisteredNodeCount;
using testing_support::CountNodes;
using testing_support::ReadAll;

constexpr char kSource[] = "entrada.txt";
constexpr char kDestination[] = "salida.xml";
constexpr std::size_t kMovementsPerGroup = 100;

void Require(bool promiseKept, const char* promise) {
  if (!promiseKept)
    throw BrokenPromise(promise);
}

// The files of one run, removed first so that no run sees what the one before it left.
void StartRun(std::string_view bytes) {
  std::error_code ignored;
  for (const char* path : kWorkingFiles)
    std::filesystem::remove(path, ignored);
  std::filesystem::remove(kDestination, ignored);
  FileHandle source(std::fopen(kSource, "wb"));
  if (!source || std::fwrite(bytes.data(), 1, bytes.size(), source.get()) != bytes.size() ||
      std::fflush(source.get()) != 0)
    throw std::runtime_error("cannot write the source file in the current folder");
}

std::vector<std::string> ReadLines(const char* path) {
  FileHandle file(std::fopen(path, "rb"));
  Require(file != nullptr, "the driver's files exist when they are handed over");
  LineReader reader(file.get(), CopiaEx::kTemporaryNotWritten);
  std::vector<std::string> lines;
  for (std::string line; reader.Next(line);)
    lines.push_back(line);
  return lines;
}

std::vector<std::string> MovementLines(const std::vector<std::string>& lines) {
  std::vector<std::string> movements;
  for (const std::string& line : lines) {
    if (line.starts_with(TAVRELTEXTO::kMovementMarker.Bytes()))
      movements.push_back(line);
  }
  return movements;
}

// The lines between the first and the last: of the marked file and of a group file, the lines
// of the movement blocks.
std::vector<std::string> Body(const std::vector<std::string>& lines) {
  if (lines.size() < 2)
    return {};
  return {lines.begin() + 1, lines.end() - 1};
}

// Conversion steps that read the files the driver hands over instead of converting them, and
// check what the driver promises of them: the header file holds the header and the tail, each
// group file lies between the two and holds at most 100 movements, and every line of the
// marked file's blocks reaches exactly one group, in order.
class GroupFileReader : public ConversionSteps {
 public:
  void ConvertHeader(const std::string&) override {
    Require(!headerConverted_, "the header is converted once");
    headerConverted_ = true;
    std::vector<std::string> envelope = ReadLines(kHeaderTextFile);
    Require(envelope.size() == 2, "the header file holds the header and the tail record");
    header_ = envelope[0];
    tail_ = envelope[1];
    marked_ = Body(ReadLines(kMarkedFile));
  }

  BuiltGroup BuildGroup(std::string) override { return {}; }

  // Reads the group file, which holds the group's text while the group is written.
  void WriteGroup(const std::string&, const BuiltGroup&) override {
    Require(headerConverted_ && !closed_, "groups are converted after the header, before closing");
    std::vector<std::string> group = ReadLines(kGroupTextFile);
    Require(group.size() >= 2 && group.front() == header_ && group.back() == tail_,
            "a group file starts with the header record and ends with the tail record");
    Require(MovementLines(group).size() <= kMovementsPerGroup,
            "a group holds at most 100 movements");
    std::vector<std::string> blocks = Body(group);
    grouped_.insert(grouped_.end(), blocks.begin(), blocks.end());
  }

  void CloseOutput(const std::string&) override {
    Require(headerConverted_ && !closed_, "the output is closed once, after the header");
    closed_ = true;
    Require(grouped_ == marked_, "every block line reaches exactly one group, in order");
  }

  bool Closed() const { return closed_; }

 private:
  bool headerConverted_ = false;
  bool closed_ = false;
  std::string header_;
  std::string tail_;
  std::vector<std::string> marked_;
  std::vector<std::string> grouped_;
};

// Runs a conversion; false when it stopped with one of the failures the front end reports to
// the operator as a message. Any other exception passes: it would reach the operator as a
// text nobody wrote for them.
template <class Run>
bool Completes(Run&& run) {
  try {
    run();
    return true;
  } catch (const CopiaEx&) {
    return false;
  } catch (const quelta::CQueltaException&) {
    return false;
  }
}

bool IsEmptyFile(const char* path) {
  std::error_code error;
  return std::filesystem::file_size(path, error) == 0 && !error;
}

}  // namespace

void ParseGroupFile(std::string_view bytes) {
  std::size_t nodesBefore = GetRegisteredNodeCount();
  {
    TAVRELTEXTO::TAVRELTEXTODocument document;
    std::u16string text = quelta::text::DecodeText(bytes, quelta::text::kCodePageWindows1252, 1);
    CTextNode& root = document.Parse(text);
    // Counted first: a record makes its field nodes when its children are first asked for.
    std::size_t inTree = CountNodes(root);
    Require(GetRegisteredNodeCount() == nodesBefore + inTree,
            "every node of the registry belongs to the document's tree");
    ReadAll(document.GetRootRecord());
    // A child past the last is the null node, which reads as an empty group.
    ReadAll(document.GetRootRecord().GetSplit_once(1));
  }
  Require(GetRegisteredNodeCount() == nodesBefore, "a document releases its whole tree");
}

void MarkAndGroup(std::string_view bytes) {
  StartRun(bytes);
  GroupFileReader reader;
  if (!Completes([&] { RunConversion(reader, kSource, kDestination); }))
    return;
  Require(reader.Closed(), "a run that ends normally closes the output");
  Require(IsEmptyFile(kMarkedFile), "a run that ends normally empties the marked file");
}

void ConvertSource(std::string_view bytes) {
  StartRun(bytes);
  std::size_t nodesBefore = GetRegisteredNodeCount();
  bool converted = false;
  {
    CMapContext context;
    converted = Completes([&] { RunConversion(context, kSource, kDestination); });
  }
  Require(GetRegisteredNodeCount() == nodesBefore, "a run releases every tree it parsed");
  if (!converted)
    return;
  pugi::xml_document output;
  Require(output.load_file(kDestination), "the output of a run that ends normally is XML");
  Require(std::string_view(output.document_element().name()) == "tavrel",
          "the output's document element is tavrel");
  for (const char* path : kWorkingFiles)
    Require(IsEmptyFile(path), "a run that ends normally leaves its working files empty");
}

}  // namespace trevanto::fuzz
