/*
 * Feeds hostile byte streams to TAVRELTEXTODocument::Load and checks four things: the root is
 * never null, every node it registers can be reached from the root, reading all records through
 * the accessors works, and destroying the document brings the global node registry back to its
 * earlier count. Further tests cover a process-wide document that outlives the program-end
 * cleanup, and the error message for a missing file.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "input/tavrel_texto.h"
#include "tests/support/test_files.h"
#include "tests/support/tree_walk.h"
#include "text/text_exception.h"

namespace TAVRELTEXTO {
namespace {

using quelta::text::CTextNode;

// A fixed seed makes every file the same on each run. An empty alphabet gives any byte value, and
// a non-empty one limits each byte to its characters.
std::string RandomBytes(std::size_t size, unsigned seed, std::string_view alphabet = {}) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& byte : bytes) {
    byte = alphabet.empty() ? static_cast<char>(random() & 0xFF)
                            : alphabet[random() % alphabet.size()];
  }
  return bytes;
}

struct HostileFile {
  const char* what;
  std::string bytes;
  std::int32_t codePage;
};

TEST(RobustnessTest, AnyBytesParseAndReleaseCleanly) {
  using namespace std::string_literals;
  // Draws from these characters produce many short lines that start with markers, plus mixed line
  // ends.
  const std::string markers = "@41#\r\n@47#@49#ab 4679\n\r";
  const HostileFile files[] = {
      {"binary", RandomBytes(200000, 1), 1252},
      {"markers and line ends", RandomBytes(200000, 2, markers), 1252},
      {"NUL first", "\0" + RandomBytes(1000, 3), 1252},
      {"NUL inside", "01 cabecera\r\n@41#41\0resto\r\n90"s, 1252},
      {"one huge line", std::string(1 << 20, 'x'), 1252},
      {"only CR LF", std::string(20000, '\n'), 1252},
      {"only CR", std::string(20000, '\r'), 1252},
      {"LF CR pairs", RandomBytes(20000, 4, "\n\r"), 1252},
      {"invalid UTF-8 after the mark", "\xEF\xBB\xBF" + RandomBytes(50000, 5), 1252},
      {"odd UTF-16", "\xFF\xFE" + RandomBytes(50001, 6), 1252},
      {"UTF-16 big-endian", "\xFE\xFF" + RandomBytes(50000, 7), 1201},
      {"UTF-32", RandomBytes(50003, 8), 12000},
      {"UTF-8 of markers", RandomBytes(100000, 9, markers + "\xC3\xB1\xE2\x82"), 65001},
      {"iconv with garbage", RandomBytes(50000, 10), 932},
  };
  testing_support::ScratchFolder folder;
  // The count before the loop covers nodes registered by anything else, so only this test's own
  // nodes are compared.
  std::size_t before = quelta::text::GetRegisteredNodeCount();
  for (const HostileFile& file : files) {
    testing_support::WriteFile("hostil", file.bytes);
    {
      TAVRELTEXTODocument document;
      document.SetCodePage(file.codePage);
      // Load may write diagnostics; they are captured and thrown away to keep the output quiet.
      testing::internal::CaptureStderr();
      CTextNode& root = document.Load("hostil");
      testing::internal::GetCapturedStderr();
      EXPECT_FALSE(root.IsNull()) << file.what;
      // Walked first: a record makes its field nodes when its children are asked for.
      std::size_t reachable = testing_support::CountNodes(root);
      // Every node registered since the start must be reachable from the root.
      EXPECT_EQ(reachable + before, quelta::text::GetRegisteredNodeCount()) << file.what;
      testing_support::ReadAll(document.GetRootRecord());
    }
    // Leaving the inner scope destroys the document, which must unregister every node it made.
    EXPECT_EQ(quelta::text::GetRegisteredNodeCount(), before) << file.what;
  }
}

// A document that outlives the registry's program-end cleanup: its tree is destroyed by the
// cleanup, and the document must then leave it alone (checked by the sanitizer builds).
TAVRELTEXTODocument processWideDocument;

TEST(RobustnessTest, DocumentDestroyedAfterTheProgramEndCleanupLeavesItsTreeAlone) {
  processWideDocument.Parse(u"01\r\n90\r\n");
  EXPECT_FALSE(processWideDocument.GetRootRecord().GetNode().IsNull());
}

TEST(RobustnessTest, MissingFileNamesThePath) {
  TAVRELTEXTODocument document;
  try {
    document.Load("/no/existe/inmuebles_tavrelp");
    FAIL() << "a missing file loaded";
  } catch (const quelta::text::CTextException& error) {
    EXPECT_EQ(error.GetMessage(), u"Unable to open file '/no/existe/inmuebles_tavrelp'.");
  }
  // A failed load leaves the document with a null root.
  EXPECT_TRUE(document.GetRootRecord().GetNode().IsNull());
}

}  // namespace
}  // namespace TAVRELTEXTO
