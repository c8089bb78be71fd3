/*
 * Checks CTextDocument through a small subclass whose template, kRoot, is a project named Root
 * holding one store named v, so a parsed tree is a Root node with a single v child carrying the
 * whole text. Load reads a file's bytes, decodes them and parses them into a tree the document
 * owns. Parse does the same for text already in memory, and Save appends the generated text.
 * Failures surface as CTextException, which MessageOf turns into UTF-8 so each expectation
 * compares the exact wording. Some tests count registered nodes before and after, to show that a
 * reparse or the document's end frees the old tree.
 */
#include "text/text_document.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <sstream>

#include "platform/failing_files.h"
#include "schema/utf.h"
#include "tests/support/test_files.h"
#include "text/text_exception.h"

namespace quelta::text::flex {
namespace {

using testing_support::ScratchFolder;
using testing_support::WriteFile;

const CFlexCommandStore kWhole(u"v", 0, u"");
const CFlexCommandProject kRoot(u"Root", &kWhole, 0);

class Document : public CTextDocument {
 public:
  // Passing the template to the base is what lets Parse and Save work; a bare CTextDocument fails
  // with "No syntax definition".
  Document() : CTextDocument(&kRoot) {}
};

// Returns the message of the CTextException that action throws, or "(no exception)" so that a call
// that doesn't throw still gives a printable mismatch. Other exception types pass through.
std::string MessageOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const CTextException& error) {
    return ToUtf8(error.GetMessage());
  }
  return "(no exception)";
}

TEST(TextDocumentTest, LoadsDecodesAndParsesAFile) {
  ScratchFolder folder;
  // A lone byte that isn't valid UTF-8 must still decode, here to U+00F1, and the CR LF ending
  // stays in the text.
  WriteFile("entrada.txt", "a\xF1o\r\n");
  Document document;
  CTextNode& root = document.Load("entrada.txt");
  EXPECT_EQ(&root, &document.GetRoot());
  EXPECT_EQ(root.GetName(), u"Root");
  EXPECT_EQ(GetChild(root, u"v", 0).GetText(), u"a\u00F1o\r\n");
}

TEST(TextDocumentTest, MissingFileOrFolderCannotBeOpened) {
  ScratchFolder folder;
  std::filesystem::create_directory("carpeta");
  Document document;
  EXPECT_EQ(MessageOf([&] { document.Load("no existe.txt"); }),
            "Unable to open file 'no existe.txt'.");
  EXPECT_EQ(MessageOf([&] { document.Load("carpeta"); }), "Unable to open file 'carpeta'.");
  // A failed Load leaves no tree behind, and the root stays the null node.
  EXPECT_TRUE(document.GetRoot().IsNull());
}

TEST(TextDocumentTest, ReadFailureIsAnErrorNotAnEmptyFile) {
  std::optional<std::string> file = platform::FileThatFailsToRead();
  // Only some systems have a file that opens but whose read fails; without one the test is
  // skipped, not passed.
  if (!file)
    GTEST_SKIP() << "this system has no file whose read fails";
  Document document;
  EXPECT_EQ(MessageOf([&] { document.Load(*file); }),
            "No es posible leer el fichero '" + *file + "': Input/output error");
}

TEST(TextDocumentTest, EmptyFileParsesNothing) {
  ScratchFolder folder;
  WriteFile("vacio.txt", "");
  // An empty file creates no nodes, so the registry count is unchanged and Load returns the null
  // node.
  std::size_t before = GetRegisteredNodeCount();
  Document document;
  EXPECT_TRUE(document.Load("vacio.txt").IsNull());
  EXPECT_TRUE(document.GetRoot().IsNull());
  EXPECT_EQ(GetRegisteredNodeCount(), before);
}

TEST(TextDocumentTest, FilesWithoutASizeAreReadWhole) {
  Document document;
  // Files under /proc report a size of zero yet have content, so Load must read until end of file
  // rather than trust the size.
  CTextNode& root = document.Load("/proc/self/comm");
  EXPECT_FALSE(GetChild(root, u"v", 0).GetText().empty());
}

TEST(TextDocumentTest, ByteOrderMarkWarningIsPrintedOnceOnLoad) {
  ScratchFolder folder;
  WriteFile("utf8.txt", "\xEF\xBB\xBF\xC3\xB1");
  std::ostringstream captured;
  // std::cerr is restored before the expectations, so a failing check still prints normally.
  std::streambuf* previous = std::cerr.rdbuf(captured.rdbuf());
  Document document;
  CTextNode& root = document.Load("utf8.txt");
  std::cerr.rdbuf(previous);
  // The warning appears exactly once, and the mark itself is dropped from the text.
  EXPECT_EQ(captured.str(), "Warning: input encoding set to UTF-8\n");
  EXPECT_EQ(GetChild(root, u"v", 0).GetText(), u"\u00F1");
}

TEST(TextDocumentTest, TextStopsAtTheFirstNul) {
  ScratchFolder folder;
  // Not "nul.txt": Windows takes NUL with any extension for its null device.
  WriteFile("nulo.txt", std::string("antes\0despues", 13));
  Document document;
  // Everything after the NUL is dropped.
  EXPECT_EQ(GetChild(document.Load("nulo.txt"), u"v", 0).GetText(), u"antes");
}

TEST(TextDocumentTest, WithoutTemplateNothingParsesOrSaves) {
  CTextDocument document;
  std::u16string out;
  EXPECT_EQ(MessageOf([&] { document.Parse(u"x"); }), "Parse error: No syntax definition.");
  EXPECT_EQ(MessageOf([&] { document.Save(out); }), "Save error: No syntax definition.");
}

TEST(TextDocumentTest, ParsingAgainReplacesTheTree) {
  std::size_t before = GetRegisteredNodeCount();
  {
    Document document;
    document.Parse(u"uno");
    std::size_t afterFirst = GetRegisteredNodeCount();
    CTextNode& root = document.Parse(u"dos");
    // A second Parse frees the first tree, so the count stays where the first parse left it.
    EXPECT_EQ(GetRegisteredNodeCount(), afterFirst);
    EXPECT_TRUE(root.GetParent().IsNull());
    EXPECT_EQ(CountChildren(root, u"v"), 1u);
    EXPECT_EQ(GetChild(root, u"v", 0).GetText(), u"dos");
  }
  // Destroying the document releases its tree.
  EXPECT_EQ(GetRegisteredNodeCount(), before);
}

TEST(TextDocumentTest, SaveAppendsTheGeneratedText) {
  Document document;
  document.Parse(u"texto");
  // Save appends to out and doesn't clear it, so the ">" prefix survives.
  std::u16string out = u">";
  document.Save(out);
  EXPECT_EQ(out, u">texto");
}

}  // namespace
}  // namespace quelta::text::flex
