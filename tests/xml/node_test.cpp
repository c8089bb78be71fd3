// Building element trees: order, moving and copying on add, qualified names.
#include "xml/node.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include "tests/xml/saved_document.h"
#include "xml/platform_error.h"

namespace quelta {
namespace {

using testing_support::ScratchFolder;
using xml_testing::kNamespace;

// Bytes the program holds from its allocator. AddressSanitizer replaces the C library's
// allocator, whose statistics then stand still, so under it the sanitizer's own count is read.
#if defined(__SANITIZE_ADDRESS__)
#define TREVANTO_ADDRESS_SANITIZER
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TREVANTO_ADDRESS_SANITIZER
#endif
#endif

#ifdef TREVANTO_ADDRESS_SANITIZER
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
std::size_t AllocatedBytes() {
  return __sanitizer_get_current_allocated_bytes();
}
#else
std::size_t AllocatedBytes() {
  return mallinfo2().uordblks;
}
#endif

class NodeTest : public testing::Test {
 protected:
  void SetUp() override { CNode::SetNamespaceBinding(kNamespace, u""); }
  void TearDown() override { CNode::SetNamespaceBinding(u"", u""); }

  // The element tree of `root` saved as a document "r" without namespace declarations of its
  // own, so the tree shows exactly what the nodes hold.
  static std::string Tree(CNode& root, const std::u16string& rootName = u"r") {
    CDoc doc;
    doc.SetRootElementName(u"", rootName);
    std::string saved = xml_testing::SaveAndRead(doc, root);
    std::string tree = saved.substr(saved.find("\r\n") + 2);
    tree.erase(tree.size() - 2);
    const std::string xsi = std::string(" ") + xml_testing::kSchemaInstance;
    tree.erase(tree.find(xsi), xsi.size());
    return tree;
  }

  ScratchFolder folder_;
};

TEST_F(NodeTest, ChildrenAppearInCallOrder) {
  CNode root;
  CNode first;
  CNode::AppendChildText(first, kNamespace, u"a", u"1");
  CNode::AppendChildText(root, kNamespace, u"z", u"antes");
  CNode::AppendChildNode(root, kNamespace, u"m", first);
  CNode::AppendChildText(root, kNamespace, u"a", u"despues");
  EXPECT_EQ(Tree(root), "<r><z>antes</z><m><a>1</a></m><a>despues</a></r>");
}

TEST_F(NodeTest, EmptyTextGivesAnEmptyElementAndBlanksAreKept) {
  CNode root;
  CNode empty;
  CNode::AppendChildText(root, kNamespace, u"e", u"");
  CNode::AppendChildText(root, kNamespace, u"b", u"  ");
  CNode::AppendChildNode(root, kNamespace, u"n", empty);
  EXPECT_EQ(Tree(root), "<r><e/><b>  </b><n/></r>");
}

TEST_F(NodeTest, AnAddedChildStandsForItsElementInTheParent) {
  CNode root;
  CNode child;
  CNode::AppendChildText(child, kNamespace, u"a", u"1");
  CNode::AppendChildNode(root, kNamespace, u"c", child);
  CNode::AppendChildText(child, kNamespace, u"b", u"2");
  EXPECT_EQ(Tree(root), "<r><c><a>1</a><b>2</b></c></r>");
}

TEST_F(NodeTest, AddingAChildAgainCopiesIt) {
  CNode root;
  CNode child;
  CNode::AppendChildText(child, kNamespace, u"a", u"1");
  CNode::AppendChildNode(root, kNamespace, u"c", child);
  CNode::AppendChildNode(root, kNamespace, u"d", child);
  CNode::AppendChildText(child, kNamespace, u"b", u"2");
  EXPECT_EQ(Tree(root), "<r><c><a>1</a></c><d><a>1</a><b>2</b></d></r>");
}

TEST_F(NodeTest, AddingANodeUnderItselfCopiesItsContent) {
  CNode root;
  CNode child;
  CNode::AppendChildText(child, kNamespace, u"a", u"1");
  CNode::AppendChildNode(root, kNamespace, u"c", child);
  CNode::AppendChildNode(child, kNamespace, u"d", child);
  EXPECT_EQ(Tree(root), "<r><c><a>1</a><d><a>1</a></d></c></r>");
}

TEST_F(NodeTest, ChildrenOutliveTheirObjectsAndObjectsOutliveTheirParents) {
  CNode late;
  {
    CNode root;
    {
      CNode child;
      CNode::AppendChildText(child, kNamespace, u"a", u"1");
      CNode::AppendChildNode(root, kNamespace, u"c", child);
    }
    CNode::AppendChildNode(root, kNamespace, u"l", late);
    EXPECT_EQ(Tree(root), "<r><c><a>1</a></c><l/></r>");
  }
  CNode::AppendChildText(late, kNamespace, u"x", u"sigue");
}

// A group's tree is released as a whole when its last node object goes, before the next group.
TEST_F(NodeTest, TheMemoryOfATreeIsGivenBackWithItsLastNode) {
  const std::u16string text(40, u'x');
  std::size_t before = AllocatedBytes();
  {
    CNode root;
    for (int movement = 0; movement < 100; ++movement) {
      CNode child;
      for (int leaf = 0; leaf < 40; ++leaf)
        CNode::AppendChildText(child, kNamespace, "hoja", text);
      CNode::AppendChildNode(root, kNamespace, "udennr", child);
    }
    if (AllocatedBytes() == before)
      GTEST_SKIP() << "this allocator keeps no statistics (a memory checker replaced it)";
    EXPECT_GT(AllocatedBytes(), before + 100 * 40 * 40);
  }
  // What stays is the layer's conversion buffers, as large as the longest text seen.
  EXPECT_LE(AllocatedBytes(), before + 1024);
}

TEST_F(NodeTest, NamesTakeThePrefixInScope) {
  struct Case {
    std::u16string bindingPrefix;
    std::u16string namespaceUri;
    std::u16string name;
    std::string written;
  } cases[] = {
      {u"", kNamespace, u"nif", "nif"},
      {u"", kNamespace, u"p:nif", "nif"},  // the bound prefix is empty: the prefix goes
      {u"t", kNamespace, u"nif", "t:nif"},
      {u"t", kNamespace, u"p:nif", "t:nif"},
      {u"", u"urn:q", u"x", "q:x"},  // declared on the parent
      {u"", u"urn:q", u"p:x", "q:x"},
      {u"", u"urn:d", u"p:x", "x"},  // the default namespace of the parent
      {u"", u"urn:nada", u"p:x", "x"},
      {u"", u"", u"p:x", "x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.written);
    CNode::SetNamespaceBinding(kNamespace, c.bindingPrefix);
    CNode root;
    root.DeclareNamespace(u"q", u"urn:q");
    root.DeclareNamespace(u"", u"urn:d");
    CNode::AppendChildText(root, c.namespaceUri, c.name, u"");
    EXPECT_EQ(Tree(root), "<r xmlns:q=\"urn:q\" xmlns=\"urn:d\"><" + c.written + "/></r>");
  }
}

TEST_F(NodeTest, DeclarationsOfAncestorsCountAndTheNearestWins) {
  CNode root;
  CNode middle;
  CNode leaf;
  root.DeclareNamespace(u"a", u"urn:x");
  middle.DeclareNamespace(u"b", u"urn:x");
  CNode::AppendChildNode(root, u"", u"m", middle);
  CNode::AppendChildNode(middle, u"", u"l", leaf);
  CNode::AppendChildText(leaf, u"urn:x", u"v", u"1");
  CNode::AppendChildText(root, u"urn:x", u"w", u"2");
  EXPECT_EQ(Tree(root),
            "<r xmlns:a=\"urn:x\"><m xmlns:b=\"urn:x\"><l><b:v>1</b:v></l></m><a:w>2</a:w></r>");
}

// Only namespace declarations bind a prefix: an ordinary attribute that happens to hold the
// URI (here the schema location of a document without namespace) does not hide the
// declaration after it.
TEST_F(NodeTest, OnlyDeclarationsBindPrefixes) {
  CNode root;
  CDoc doc;
  doc.SetRootElementName(u"", u"r");
  doc.SetSchemaLocation(u"urn:x");
  doc.Save(root, u"primero.xml");
  root.DeclareNamespace(u"q", u"urn:x");
  CNode::AppendChildText(root, u"urn:x", u"v", u"1");
  std::string saved = xml_testing::SaveAndRead(doc, root);
  EXPECT_NE(saved.find("<q:v>1</q:v>"), std::string::npos) << saved;
}

TEST_F(NodeTest, DeclaringUsesTheBoundPrefixAndIgnoresAnEmptyUri) {
  CNode::SetNamespaceBinding(kNamespace, u"t");
  CNode root;
  root.DeclareNamespace(u"otro", kNamespace);
  root.DeclareNamespace(u"v", u"");
  root.DeclareNamespace(u"q", u"a&b");
  EXPECT_EQ(Tree(root), "<r xmlns:t=\"http://www.example.org/\" xmlns:q=\"a&amp;b\"/>");
}

TEST_F(NodeTest, InvalidNamesAreRefused) {
  CNode root;
  for (std::u16string name : {u"", u"dos palabras", u"1a", u"p:", u"a<b"}) {
    SCOPED_TRACE(testing::PrintToString(std::string(name.begin(), name.end())));
    EXPECT_THROW(CNode::AppendChildText(root, u"", name, u"x"), CPlatformError);
    CNode child;
    EXPECT_THROW(CNode::AppendChildNode(root, u"", name, child), CPlatformError);
  }
  EXPECT_THROW(root.DeclareNamespace(u"a b", u"urn:x"), CPlatformError);
  EXPECT_THROW(root.DeclareNamespace(u"a:b", u"urn:x"), CPlatformError);
  EXPECT_EQ(Tree(root), "<r/>");
}

}  // namespace
}  // namespace quelta
