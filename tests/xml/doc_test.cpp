// Saving documents: the declaration, the attributes of the document element, the two-line
// form, and the failures of a save.
#include "xml/doc.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/xml/saved_document.h"
#include "xml/platform_error.h"
#include "xml/xml_exception.h"

namespace quelta {
namespace {

using testing_support::ScratchFolder;
using xml_testing::kLocation;
using xml_testing::kNamespace;
using xml_testing::kSchemaInstance;
using xml_testing::SaveAndRead;
using xml_testing::SavedForm;

// kNs is kNamespace as a narrow string. kLocationPair is the attribute the conversion writes: the
// namespace, a space, then the schema file.
const std::string kNs = "http://www.example.org/";
const std::string kLocationPair =
    "xsi:schemaLocation=\"" + kNs + " " + kNs + "ws/esquemas/tavrel.xsd\"";

// A document that declares one more namespace, to show where declarations go.
class DocWithNamespaces : public CDoc {
 protected:
  // CDoc calls this hook to add declarations to the document element. The default namespace
  // already written is not repeated, and q comes after the schema location.
  void DeclareNamespaces(CNode& root) override {
    root.DeclareNamespace(u"", kNamespace);
    root.DeclareNamespace(u"q", u"urn:otro");
  }
};

class DocTest : public testing::Test {
 protected:
  // The binding is static state shared by every node, so TearDown clears it for the tests that
  // follow.
  void SetUp() override { CNode::SetNamespaceBinding(kNamespace, u""); }
  void TearDown() override { CNode::SetNamespaceBinding(u"", u""); }

  // A document set up as the conversion sets up its documents.
  static void SetUpAsConversion(CDoc& doc) {
    // Each setting shows in the output: the default namespace, the schema location pair and the
    // declaration line.
    doc.SetRootElementName(kNamespace, u"tavrel");
    doc.SetSchemaLocation(kLocation);
    doc.SetEncoding(u"UTF-8");
  }

  ScratchFolder folder_;
};

TEST_F(DocTest, WritesTheDeclarationLineAndTheTreeLine) {
  CNode root;
  CNode cab;
  CNode::AppendChildText(cab, kNamespace, u"cubi", u"12");
  CNode::AppendChildText(cab, kNamespace, u"neg", u"");
  CNode::AppendChildNode(root, kNamespace, u"cab", cab);
  CDoc doc;
  SetUpAsConversion(doc);
  // An empty text child saves as <neg/>, and the whole tree sits on one line after the
  // declaration.
  EXPECT_EQ(SaveAndRead(doc, root),
            SavedForm("<tavrel xmlns=\"" + kNs + "\" " + kSchemaInstance + " " + kLocationPair +
                      "><cab><cubi>12</cubi><neg/></cab></tavrel>"));
}

TEST_F(DocTest, SettingsGiveTheirSavedForms) {
  // In order, the cases show the following: an empty encoding still declares UTF-8; a given
  // encoding is written as spelled; no namespace with a location gives
  // xsi:noNamespaceSchemaLocation; no namespace and no location gives only xsi; and a prefixed
  // root name declares its prefix.
  struct Case {
    std::u16string encoding;
    std::u16string rootName;
    std::u16string namespaceUri;
    std::u16string location;
    std::string saved;
  } cases[] = {
      {u"", u"tavrel", kNamespace, kLocation,
       SavedForm("<tavrel xmlns=\"" + kNs + "\" " + kSchemaInstance + " " + kLocationPair + "/>")},
      {u"utf-8", u"tavrel", kNamespace, u"",
       "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<tavrel xmlns=\"" + kNs + "\" " +
           kSchemaInstance + "/>\r\n"},
      {u"UTF-8", u"tavrel", u"", u"esquema.xsd",
       SavedForm("<tavrel " + std::string(kSchemaInstance) +
                 " xsi:noNamespaceSchemaLocation=\"esquema.xsd\"/>")},
      {u"UTF-8", u"tavrel", u"", u"", SavedForm("<tavrel " + std::string(kSchemaInstance) + "/>")},
      {u"UTF-8", u"t:tavrel", u"urn:t", u"t.xsd",
       SavedForm("<t:tavrel xmlns:t=\"urn:t\" " + std::string(kSchemaInstance) +
                 " xsi:schemaLocation=\"urn:t t.xsd\"/>")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.saved);
    CNode root;
    CDoc doc;
    doc.SetEncoding(c.encoding);
    doc.SetRootElementName(c.namespaceUri, c.rootName);
    doc.SetSchemaLocation(c.location);
    EXPECT_EQ(SaveAndRead(doc, root), c.saved);
  }
}

TEST_F(DocTest, DeclaredNamespacesFollowTheSchemaLocation) {
  CNode root;
  DocWithNamespaces doc;
  SetUpAsConversion(doc);
  EXPECT_EQ(SaveAndRead(doc, root), SavedForm("<tavrel xmlns=\"" + kNs + "\" " + kSchemaInstance +
                                              " " + kLocationPair + " xmlns:q=\"urn:otro\"/>"));
}

TEST_F(DocTest, SavingWithoutRootElementNameFails) {
  CNode root;
  CDoc doc;
  try {
    doc.Save(root, u"documento.xml");
    FAIL() << "saved without a root element name";
  } catch (const CXmlException& error) {
    EXPECT_EQ(error.GetCode(), 0);
    // The failure carries code 0 and names the setter to call.
    EXPECT_EQ(error.GetMessage(), u"Call SetRootElementName first");
  }
  // The check runs before the file is opened, so no empty file is left behind.
  EXPECT_FALSE(std::filesystem::exists("documento.xml"));
}

TEST_F(DocTest, OnlyUtf8CanBeDeclared) {
  CNode root;
  CDoc doc;
  SetUpAsConversion(doc);
  // Only UTF-8, in either letter case, is accepted, and no file is written otherwise.
  doc.SetEncoding(u"ISO-8859-1");
  EXPECT_THROW(doc.Save(root, u"documento.xml"), CXmlException);
  EXPECT_FALSE(std::filesystem::exists("documento.xml"));
}

TEST_F(DocTest, SavingAgainWritesTheSameDocumentAndAddsAMissingLocation) {
  CNode root;
  CNode::AppendChildText(root, kNamespace, u"cubi", u"1");
  CDoc withoutLocation;
  withoutLocation.SetRootElementName(kNamespace, u"tavrel");
  // Without a location, the root still declares xsi.
  std::string first = SaveAndRead(withoutLocation, root);
  EXPECT_EQ(first, SavedForm("<tavrel xmlns=\"" + kNs + "\" " + kSchemaInstance +
                             "><cubi>1</cubi></tavrel>"));
  // Saving the same tree under another name gives identical bytes.
  EXPECT_EQ(SaveAndRead(withoutLocation, root, u"otra.xml"), first);

  // A second CDoc saving the same root reuses the document element the first save built. Its root
  // name and encoding spelling are ignored, but its schema location is added because none was
  // there.
  CDoc withLocation;
  SetUpAsConversion(withLocation);
  withLocation.SetRootElementName(kNamespace, u"otro");  // the element keeps its name
  withLocation.SetEncoding(u"utf-8");                    // and its declaration
  std::string located = SavedForm("<tavrel xmlns=\"" + kNs + "\" " + kSchemaInstance + " " +
                                  kLocationPair + "><cubi>1</cubi></tavrel>");
  EXPECT_EQ(SaveAndRead(withLocation, root), located);

  CDoc elsewhere;
  SetUpAsConversion(elsewhere);
  elsewhere.SetSchemaLocation(u"otro.xsd");  // a location already there is kept
  EXPECT_EQ(SaveAndRead(elsewhere, root), located);
}

TEST_F(DocTest, SavingANodeOfASavedDocumentSavesTheDocument) {
  CNode root;
  CNode cab;
  CNode::AppendChildNode(root, kNamespace, u"cab", cab);
  CDoc doc;
  SetUpAsConversion(doc);
  std::string whole = SaveAndRead(doc, root);
  // Once saved, a child of the root saves its whole document, so the part file matches the whole
  // file byte for byte.
  EXPECT_EQ(SaveAndRead(doc, cab, u"parte.xml"), whole);
}

TEST_F(DocTest, ANodeInsideADetachedTreeIsNoDocument) {
  CNode parent;
  CNode child;
  CNode::AppendChildNode(parent, kNamespace, u"cab", child);
  CDoc doc;
  SetUpAsConversion(doc);
  // A child of a parent that was never saved belongs to no document, so saving it throws.
  EXPECT_THROW(doc.Save(child, u"documento.xml"), CXmlException);
}

TEST_F(DocTest, AFileThatCannotBeWrittenIsAPlatformError) {
  CNode root;
  CDoc doc;
  SetUpAsConversion(doc);
  struct Case {
    std::u16string name;
    std::u16string reason;
  } cases[] = {
      {u"no-existe/documento.xml", u"No such file or directory"},
      {u"", u"No such file or directory"},
      {u"/dev/full", u"No space left on device"},  // opens, but no write reaches the disk
  };
  // Each failure names CDoc as the source and quotes the file name and the system's reason. An
  // empty name and a missing folder both fail when the file is opened.
  for (const Case& c : cases) {
    try {
      doc.Save(root, c.name);
      ADD_FAILURE() << "saved " << std::string(c.name.begin(), c.name.end());
    } catch (const CPlatformError& error) {
      EXPECT_EQ(error.GetSource(), u"CDoc");
      EXPECT_EQ(error.GetDescription(),
                u"No es posible escribir el fichero " + c.name + u": " + c.reason);
    }
  }
}

TEST_F(DocTest, AnInvalidRootElementNameIsAPlatformError) {
  CNode root;
  CDoc doc;
  // A space makes the name invalid. The error comes from the platform layer, not as a
  // CXmlException.
  doc.SetRootElementName(kNamespace, u"dos palabras");
  EXPECT_THROW(doc.Save(root, u"documento.xml"), CPlatformError);
}

TEST_F(DocTest, TextsAreEscapedAndAlwaysReadable) {
  CNode root;
  std::u16string awkward = u"a<b&c>d\"e'f\tg";
  // U+0001, U+FFFE and a lone surrogate are not allowed in XML, so each is written as U+FFFD (EF
  // BF BD). CR and LF become character references, so a reader does not normalize them.
  awkward += std::u16string{char16_t(0x01), char16_t(0xFFFE), char16_t(0xD800), u'\r', u'\n'};
  awkward += u"\u00F1\U0001F600]]>";
  CNode::AppendChildText(root, kNamespace, u"nom", awkward);
  CDoc doc;
  SetUpAsConversion(doc);
  std::string saved = SaveAndRead(doc, root);
  // Quotes and the tab stay literal. ñ and a character outside the BMP come out as plain UTF-8,
  // and the > of "]]>" is escaped.
  EXPECT_NE(saved.find("<nom>a&lt;b&amp;c&gt;d\"e'f\tg\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"
                       "&#13;&#10;\xC3\xB1\xF0\x9F\x98\x80]]&gt;</nom>"),
            std::string::npos)
      << saved;
  // xmllint must accept the file, which shows the escaping gives well-formed XML.
  EXPECT_EQ(xml_testing::XmllintComplaints("documento.xml"), "");
}

}  // namespace
}  // namespace quelta
