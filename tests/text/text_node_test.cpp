/*
 * Tests the text node tree. CreateRoot and CreateNode make registered heap nodes, and each parent
 * keeps its children both in attach order and under a key. A shared null node ignores every write
 * and answers every read with an empty value. ReleaseNode frees a node with its subtree and
 * unlinks it from its parent. The Tree helper releases its root when the test ends, so each test
 * leaves the registered node count as it found it. The last two tests drive CGenerator, which
 * builds a tree by opening groups, adding values and closing groups by name, and frees that tree
 * when it is destroyed.
 */
#include "text/text_node.h"

#include <gtest/gtest.h>

#include "text/generator.h"

namespace quelta::text {
namespace {

// Releases a tree at the end of a test, so tests leave the registry as they found it.
class Tree {
 public:
  // The helper holds only a raw pointer, so copying is deleted: two copies would release the same
  // root twice.
  Tree() : root_(&CreateRoot()) {}
  // Frees the root together with all the nodes added under it.
  ~Tree() { ReleaseNode(root_); }
  Tree(const Tree&) = delete;
  Tree& operator=(const Tree&) = delete;

  CTextNode& Root() { return *root_; }
  CTextNode& Add(std::u16string_view name, std::u16string_view key = {}) {
    // With an empty key, the name serves as the key.
    return CreateNode(name, key, *root_);
  }

 private:
  CTextNode* root_;
};

TEST(TextNodeTest, ChildrenUnderOneKeyComeInAttachOrder) {
  Tree tree;
  CTextNode& first = tree.Add(u"tr");
  tree.Add(u"otro");
  CTextNode& second = tree.Add(u"tr");
  // Key lookup skips the interleaved "otro": the two "tr" nodes are indexes 0 and 1 in attach
  // order.
  EXPECT_EQ(CountChildren(tree.Root(), u"tr"), 2u);
  EXPECT_EQ(&GetChild(tree.Root(), u"tr", 0), &first);
  EXPECT_EQ(&GetChild(tree.Root(), u"tr", 1), &second);
  // FindChild gives nullptr for a missing key, where GetChild gives the null node.
  EXPECT_EQ(FindChild(tree.Root(), u"tr"), &first);
  EXPECT_EQ(FindChild(tree.Root(), u"nada"), nullptr);
  // The plain list still holds all three children, whatever their keys.
  EXPECT_EQ(tree.Root().GetChildren().Count(), 3u);
  EXPECT_EQ(&first.GetParent(), &tree.Root());
}

TEST(TextNodeTest, IndexPastTheLastChildIsTheNullNode) {
  Tree tree;
  tree.Add(u"np").SetText(u"x");
  // An index past the end, by key or in the list, yields the null node instead of failing, so
  // chained reads such as GetText still work.
  CTextNode& past = GetChild(tree.Root(), u"np", 1);
  EXPECT_TRUE(past.IsNull());
  EXPECT_EQ(past.GetText(), u"");
  EXPECT_TRUE(tree.Root().GetChildren().At(5).IsNull());
}

TEST(TextNodeTest, KeyedLookupsScaleToManyKeysAndRepeats) {
  Tree tree;
  for (int i = 0; i < 300; ++i)
    tree.Add(u"k" + std::u16string(1, char16_t(u'A' + i % 50))).SetAuxNumber(i);
  for (int k = 0; k < 50; ++k) {
    std::u16string key = u"k" + std::u16string(1, char16_t(u'A' + k));
    ASSERT_EQ(CountChildren(tree.Root(), key), 6u);
    for (int i = 0; i < 6; ++i)
      EXPECT_EQ(GetChild(tree.Root(), key, i).GetAuxNumber(), k + 50 * i);
  }
}

TEST(TextNodeTest, NullNodeAnswersEverythingEmpty) {
  // One shared instance. Each setter below must be ignored, or data would leak into every later
  // failed lookup.
  CNullTextNode& null = GetNullNode();
  null.SetName(u"x");
  null.SetText(u"x");
  null.SetKey(u"x");
  null.SetKind(4);
  null.SetAuxFlag(1);
  null.SetAuxNumber(7);
  null.SetAuxNumber2(7);
  null.SetAuxTextA(u"x");
  null.SetAuxTextB(u"x");
  EXPECT_TRUE(null.IsNull());
  EXPECT_EQ(null.GetName(), u"");
  EXPECT_EQ(null.GetText(), u"");
  EXPECT_EQ(null.GetKey(), u"");
  EXPECT_EQ(null.GetAuxTextA(), u"");
  EXPECT_EQ(null.GetAuxTextB(), u"");
  EXPECT_EQ(null.GetKind(), 0);
  EXPECT_EQ(null.GetAuxFlag(), 0);
  EXPECT_EQ(null.GetAuxNumber(), 0);
  EXPECT_EQ(null.GetAuxNumber2(), 0);
  // The null node is its own root and parent, so walking upward from it ends on itself.
  EXPECT_EQ(&null.GetRoot(), &null);
  EXPECT_EQ(&null.GetParent(), &null);
  EXPECT_TRUE(GetChild(null, u"x", 0).IsNull());
  EXPECT_EQ(CountChildren(null, u"x"), 0u);
  Tree tree;
  EXPECT_FALSE(null.Contains(tree.Root()));
  EXPECT_FALSE(null.GetChildren().Add(tree.Root()));
  EXPECT_EQ(null.GetChildren().Count(), 0u);
  // The null node is never anyone's child.
  EXPECT_FALSE(tree.Root().GetChildren().Add(null));
  EXPECT_EQ(tree.Root().GetChildren().Count(), 0u);
}

TEST(TextNodeTest, EmptyKeyIndexesByNameAndRenamingKeepsTheOldKey) {
  Tree tree;
  // With no key given, the key is taken from the name at creation. A later rename changes only the
  // name.
  CTextNode& node = tree.Add(u"pl (1)");
  EXPECT_EQ(node.GetKey(), u"pl (1)");
  node.SetName(u"pl__1_");
  EXPECT_EQ(node.GetName(), u"pl__1_");
  EXPECT_EQ(node.GetKey(), u"pl (1)");
  node.SetKey(u"otra");
  EXPECT_EQ(node.GetKey(), u"otra");
  // The parent still files the node under its creation key. SetKey changes what GetKey reports,
  // but the node is not moved in the index.
  EXPECT_EQ(&GetChild(tree.Root(), u"pl (1)", 0), &node);
  EXPECT_EQ(CountChildren(tree.Root(), u"otra"), 0u);

  // A node outside the registry can still be listed by a plain container, keyed by its current
  // name.
  CTextNode loose;
  loose.SetName(u"suelto");
  CTextNodeContainer list;
  list.Add(loose);
  EXPECT_EQ(&list.AtKey(u"suelto", 0), &loose);
}

TEST(TextNodeTest, ExplicitKeyWinsOverTheName) {
  Tree tree;
  // A non-empty key replaces the name in the index.
  CTextNode& node = tree.Add(u"nombre", u"clave");
  EXPECT_EQ(CountChildren(tree.Root(), u"clave"), 1u);
  EXPECT_EQ(CountChildren(tree.Root(), u"nombre"), 0u);
  EXPECT_EQ(node.GetName(), u"nombre");
}

TEST(TextNodeTest, InsertPlacesInTheListButAppendsToTheKey) {
  Tree tree;
  CTextNode& a = tree.Add(u"k");
  // The null node refuses children, so b starts detached.
  CTextNode& b = CreateNode(u"k", {}, GetNullNode());
  // Insert places b first in the list, but under key k it is appended after a. The parent's list
  // also adopts b.
  tree.Root().GetChildren().Insert(b, 0);
  EXPECT_EQ(&tree.Root().GetChildren().At(0), &b);
  EXPECT_EQ(&tree.Root().GetChildren().At(1), &a);
  EXPECT_EQ(&GetChild(tree.Root(), u"k", 0), &a);
  EXPECT_EQ(&GetChild(tree.Root(), u"k", 1), &b);
  EXPECT_EQ(&b.GetParent(), &tree.Root());
}

TEST(TextNodeTest, SelectCopiesOneKeyInIndexOrder) {
  Tree tree;
  CTextNode& a = tree.Add(u"k");
  tree.Add(u"j");
  CTextNode& b = tree.Add(u"k");
  CTextNodeContainer out;
  // Select appends the children under one key to out, and an unknown key adds nothing.
  tree.Root().GetChildren().Select(u"k", out);
  tree.Root().GetChildren().Select(u"nada", out);
  ASSERT_EQ(out.Count(), 2u);
  EXPECT_EQ(&out.At(0), &a);
  EXPECT_EQ(&out.At(1), &b);
  // A plain container lists without adopting.
  EXPECT_EQ(&a.GetParent(), &tree.Root());
}

TEST(TextNodeTest, ContainsLooksThroughTheWholeSubtree) {
  Tree tree;
  CTextNode& group = tree.Add(u"g");
  CTextNode& leaf = CreateNode(u"v", {}, group);
  Tree other;
  // Contains searches the whole subtree, and a node counts as containing itself.
  EXPECT_TRUE(tree.Root().Contains(leaf));
  EXPECT_TRUE(tree.Root().Contains(tree.Root()));
  EXPECT_FALSE(group.Contains(tree.Root()));
  EXPECT_FALSE(tree.Root().Contains(other.Root()));
  EXPECT_EQ(&leaf.GetRoot(), &tree.Root());
}

TEST(TextNodeTest, RootIsAlwaysItsOwnRootAndAGroup) {
  Tree tree;
  // The root's kind is kept as group, whatever the setter asks.
  tree.Root().SetKind(CTextNode::kValueKind);
  EXPECT_EQ(tree.Root().GetKind(), CTextNode::kGroupKind);
  EXPECT_TRUE(tree.Root().GetParent().IsNull());
  EXPECT_EQ(&tree.Root().GetRoot(), &tree.Root());
}

TEST(TextNodeTest, ReleasingARootDestroysTheWholeTreeOnce) {
  std::size_t before = GetRegisteredNodeCount();
  CTextNode* root = &CreateRoot();
  for (int i = 0; i < 3; ++i) {
    CTextNode& group = CreateNode(u"g", {}, *root);
    for (int j = 0; j < 4; ++j)
      CreateNode(u"v", {}, group);
  }
  // 1 root + 3 groups + 3 × 4 values = 16 nodes.
  EXPECT_EQ(GetRegisteredNodeCount(), before + 16);
  EXPECT_TRUE(IsRegistered(*root));
  ReleaseNode(root);
  // After the release, the caller's pointer reports IsNull.
  EXPECT_TRUE(root->IsNull());
  EXPECT_EQ(GetRegisteredNodeCount(), before);
}

TEST(TextNodeTest, ReleasingAChildTakesItOutOfItsParent) {
  Tree tree;
  CTextNode* first = &tree.Add(u"k");
  CTextNode& second = tree.Add(u"k");
  std::size_t before = GetRegisteredNodeCount();
  // Removes the child from both the key index and the list, and frees only that one node.
  ReleaseNode(first);
  EXPECT_EQ(GetRegisteredNodeCount(), before - 1);
  EXPECT_EQ(CountChildren(tree.Root(), u"k"), 1u);
  EXPECT_EQ(&GetChild(tree.Root(), u"k", 0), &second);
  EXPECT_EQ(tree.Root().GetChildren().Count(), 1u);
}

TEST(TextNodeTest, ReleaseIgnoresTheNullNodeAndUnregisteredNodes) {
  CTextNode* null = &GetNullNode();
  // Releasing the shared null node, or a node the registry doesn't know, does nothing, not even to
  // the pointer.
  ReleaseNode(null);
  EXPECT_EQ(null, &GetNullNode());
  CTextNode local;
  CTextNode* pointer = &local;
  EXPECT_FALSE(IsRegistered(local));
  ReleaseNode(pointer);
  EXPECT_EQ(pointer, &local);
}

TEST(TextNodeTest, AnUnregisteredParentStillReleasesItsRegisteredChildren) {
  std::size_t before = GetRegisteredNodeCount();
  {
    CTextNode parent;
    // When the unregistered parent goes out of scope, the registered child it holds is released.
    CreateNode(u"hijo", {}, parent);
    EXPECT_EQ(GetRegisteredNodeCount(), before + 1);
  }
  EXPECT_EQ(GetRegisteredNodeCount(), before);
}

TEST(GeneratorTest, GroupsOpenBelowTheCurrentNodeAndCloseByName) {
  CGenerator context;
  // With no current node, the first group becomes the root, and later groups nest under the
  // current node.
  OpenGroup(context, u"Root");
  CTextNode& root = context.GetCurrent();
  EXPECT_TRUE(root.GetParent().IsNull());
  OpenGroup(context, u"g");
  AddValue(context, u"v", u"texto");
  CTextNode& group = context.GetCurrent();
  EXPECT_EQ(group.GetKind(), CTextNode::kGroupKind);
  EXPECT_EQ(GetChild(group, u"v", 0).GetText(), u"texto");
  EXPECT_EQ(GetChild(group, u"v", 0).GetKind(), CTextNode::kValueKind);
  // A name that matches no open group leaves the current node unchanged.
  CloseGroup(context, u"ninguno");
  EXPECT_EQ(&context.GetCurrent(), &group);
  CloseGroup(context, u"Root");  // closes the nearest group of that name: the root itself
  EXPECT_EQ(&context.GetCurrent(), &root);
}

TEST(GeneratorTest, DestroyingTheContextReleasesItsTree) {
  std::size_t before = GetRegisteredNodeCount();
  {
    CGenerator context;
    OpenGroup(context, u"Root");
    OpenGroup(context, u"g");
    AddValue(context, u"v", u"");
    // Root, g and v make three registered nodes, all released when the context leaves scope.
    EXPECT_EQ(GetRegisteredNodeCount(), before + 3);
  }
  EXPECT_EQ(GetRegisteredNodeCount(), before);
}

}  // namespace
}  // namespace quelta::text
