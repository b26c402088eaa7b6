/*
 * Checks the document model and parser beneath the helper: parsing elements, attributes, entities,
 * comments and CDATA; refusing malformed text with a log line that names its source; a nesting
 * limit of MAX_DEPTH enforced by a scan before the tree is built; writing with and without
 * indentation; saving through TSafeFile so that a failed write keeps the old file; loading only
 * regular files of bounded size or embedded streams; and the rules for editing nodes. Unlike the
 * helper's, attribute reads here are case-exact.
 */
#include "framework/xml/TxmlDoc.h"
#include "framework/base/TIncBin.h"
#include "framework/files/TSafeFile.h"

#include "support/TempDirFixture.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using testsupport::RunOnSmallStack;

// Adds nothing to the temporary-directory fixture; Path and Write name and create files inside it.
class TxmlDocTest : public testsupport::TempDirFixture {};

// Opens depth "a" elements and then closes them all, so nested(2) is "<a><a></a></a>".
std::string nested(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) {
        text += "<a>";
    }
    for (int i = 0; i < depth; ++i) {
        text += "</a>";
    }
    return text;
}

// GetChildElements also returns comments, named by their whole text with the markers, such as "!--
// note --".
std::vector<std::string> childNames(const TxmlNodePtr& node) {
    std::vector<std::string> names;
    for (const TxmlNodePtr& child : node->GetChildElements()) {
        names.push_back(child->GetName());
    }
    return names;
}

TEST_F(TxmlDocTest, ParsesElementsAttributesTextsAndComments) {
    // The comment before the root is accepted, and the declaration's version is kept; the amp
    // attribute mixes named and numeric entities.
    const TxmlDocPtr doc = TxmlDoc::Parse("<?xml version=\"1.1\"?>\n"
                                          "<!-- leading comment -->\n"
                                          "<Map b=\"2\" A='1' amp=\"x &amp; &lt;y&gt; &#65;\">\n"
                                          "  <Title>Hi <b>there</b>!</Title>\n"
                                          "  <!-- note -->\n"
                                          "  <raw><![CDATA[<not> an element]]></raw>\n"
                                          "  <empty/>\n"
                                          "</Map>\n",
                                          "memory");
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->GetVersion(), "1.1");
    const TxmlNodePtr root = doc->GetRoot();
    ASSERT_TRUE(root);
    EXPECT_EQ(root->GetName(), "Map");
    ASSERT_EQ(root->GetAttributes().size(), 3u);
    // Attributes keep the order they were written in, not sorted order.
    EXPECT_EQ(root->GetAttributes()[0]->name, "b");
    EXPECT_EQ(root->GetAttributes()[1]->name, "A");
    EXPECT_EQ(root->GetAttribute("amp"), "x & <y> A");
    // Attribute reads of the document model are exact.
    EXPECT_EQ(root->GetAttribute("a"), "");
    // The whitespace text between elements is left out, but the comment is listed with the
    // elements and reports IsComment.
    EXPECT_EQ(childNames(root), (std::vector<std::string>{"Title", "!-- note --", "raw", "empty"}));
    EXPECT_TRUE(root->GetChildElements()[1]->IsComment());
    // Content joins the text of the element and its descendants, so the nested b contributes
    // "there", while CDATA comes back word for word.
    EXPECT_EQ(root->GetChildElements()[0]->GetContent(), "Hi there!");
    EXPECT_EQ(root->GetChildElements()[2]->GetContent(), "<not> an element");
    EXPECT_EQ(root->GetChildElements()[0]->GetParent(), root);
}

// Every text node is joined in document order, the final newline included. A document without a
// declaration reports version 1.0.
TEST_F(TxmlDocTest, ContentJoinsAllTextInDocumentOrder) {
    const TxmlDocPtr doc = TxmlDoc::Parse("<a>x<b>y<c>z</c></b>w<d/>\n</a>", "memory");
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->GetRoot()->GetContent(), "xyzw\n");
    EXPECT_EQ(TxmlDoc::Parse("<a/>", "memory")->GetVersion(), "1.0");
}

// Each input breaks one rule: nothing or only whitespace, text without a root, mismatched or
// unclosed tags, two roots, text before the root, an undefined entity, an unquoted or valueless
// attribute, a repeated attribute, an embedded NUL, and a stray close tag after the root.
TEST_F(TxmlDocTest, BrokenDocumentsGiveNullAndALogLineNamingTheSource) {
    const std::vector<std::string> broken = {
        "",
        "   ",
        "just text",
        "<a><b></a>",
        "<a><b>",
        "<a/><b/>",
        "text before <a/>",
        "<a>&undefined;</a>",
        "<a x=1 y>t</a>",
        "<a x=\"1\" x=\"2\"/>",
        std::string("<a/>\0<b>", 8),
        "<a><b/></a></c>",
    };
    for (const std::string& text : broken) {
        testing::internal::CaptureStdout();
        const TxmlDocPtr doc = TxmlDoc::Parse(text, "maps/broken.xml");
        const std::string printed = testing::internal::GetCapturedStdout();
        EXPECT_FALSE(doc) << text;
        EXPECT_NE(printed.find("XML document \"maps/broken.xml\" is not well-formed"), std::string::npos)
            << text << " printed " << printed;
    }
}

TEST_F(TxmlDocTest, NestingUpToTheLimitIsAcceptedOneMoreIsRefused) {
    // MAX_DEPTH levels exactly are accepted and one more is refused; the message states the limit
    // as 256.
    EXPECT_TRUE(TxmlDoc::Parse(nested(TxmlDoc::MAX_DEPTH), "memory"));
    testing::internal::CaptureStdout();
    EXPECT_FALSE(TxmlDoc::Parse(nested(TxmlDoc::MAX_DEPTH + 1), "deep.xml"));
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_NE(printed.find("\"deep.xml\" is not well-formed: its elements nest deeper than 256 levels"),
              std::string::npos)
        << printed;
}

TEST_F(TxmlDocTest, AHundredThousandLevelsDeepIsRefusedWithoutRunningOutOfStack) {
    bool refused = false;
    bool refusedUnclosed = false;
    ASSERT_TRUE(RunOnSmallStack([&] {
        testing::internal::CaptureStdout();
        refused = TxmlDoc::Parse(nested(100000), "deep.xml") == nullptr;
        std::string unclosed;
        for (int i = 0; i < 100000; ++i) {
            // Each repetition hides a ">" inside a quoted attribute value and a "<b>" inside a
            // comment, and none of the a elements is ever closed.
            unclosed += "<a x='>'><!-- <b> -->";
        }
        refusedUnclosed = TxmlDoc::Parse(unclosed, "deep.xml") == nullptr;
        // The captured log is thrown away; capturing only keeps the refusal messages out of the
        // test output.
        testing::internal::GetCapturedStdout();
    }));
    EXPECT_TRUE(refused);
    EXPECT_TRUE(refusedUnclosed);
}

// NestingWithin counts only open elements: self-closing tags, comments, CDATA, the declaration,
// DOCTYPE and processing instructions add no level, and neither do "<" or "/>" inside quoted
// attribute values.
TEST_F(TxmlDocTest, NestingScanCountsOnlyRealElements) {
    struct Case {
        std::string text;
        int limit;
        bool within;
    };
    const std::vector<Case> cases = {
        {"<a><b><c/></b></a>", 2, true},
        {"<a><b><c></c></b></a>", 2, false},
        {"<a><!-- <b><c> --></a>", 1, true},
        {"<a><![CDATA[<b><c>]]></a>", 1, true},
        {"<?xml version='1.0'?><!DOCTYPE a><a><?pi <b>?></a>", 1, true},
        {"<a x='<b>' y=\"/>\"><c></c></a>", 1, false},
        {"<a x='<b>' y=\"/>\"></a>", 1, true},
        {"<a></a><b></b><c></c>", 1, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TxmlDoc::NestingWithin(c.text, c.limit), c.within) << c.text;
    }
}

// Trees built in code have no depth limit, so reading content, writing and freeing 100000 levels
// all have to run on the small stack.
TEST_F(TxmlDocTest, DeepTreesBuiltInCodeAreWrittenAndFreedWithoutRecursion) {
    std::string text;
    ASSERT_TRUE(RunOnSmallStack([&] {
        TxmlDocPtr doc = TxmlDoc::Create();
        doc->SetRoot(TxmlNode::CreateElement("a"));
        TxmlNodePtr node = doc->GetRoot();
        for (int i = 0; i < 100000; ++i) {
            node = node->AddElement("a");
        }
        node->AddText("end");
        EXPECT_EQ(doc->GetRoot()->GetContent(), "end");
        text = doc->SaveToString(1);
        node.reset();
        doc.reset();
    }));
    // The first 19 characters are the declaration up to its version attribute.
    EXPECT_EQ(text.substr(0, 19), "<?xml version=\"1.0\"");
    EXPECT_NE(text.find("<a>end</a>"), std::string::npos);
}

// An attribute holding both quote kinds, "<", ">" and "&", and text with the same specials and
// umlauts, must read back identically from both output formats.
TEST_F(TxmlDocTest, WritesAndReadsBackTheSameTree) {
    TxmlDocPtr doc = TxmlDoc::Create();
    TxmlNodePtr root = TxmlNode::CreateElement("bmo");
    doc->SetRoot(root);
    root->SetAttribute("ver", "8");
    TxmlNodePtr field = root->AddElement("field");
    field->SetAttribute("name", "a\"b'c<d>&e");
    field->AddText("x < y & z > \"w\" äöü");
    root->AddElement("empty");
    root->AddText("\n");
    for (int format : {0, 1}) {
        const TxmlDocPtr again = TxmlDoc::Parse(doc->SaveToString(format), "memory");
        ASSERT_TRUE(again) << format;
        const TxmlNodePtr back = again->GetRoot();
        EXPECT_EQ(back->GetAttribute("ver"), "8");
        ASSERT_EQ(back->GetChildElements().size(), 2u);
        EXPECT_EQ(back->GetChildElements()[0]->GetAttribute("name"), "a\"b'c<d>&e");
        EXPECT_EQ(back->GetChildElements()[0]->GetContent(), "x < y & z > \"w\" äöü");
        // The root's content is the field's text plus its own trailing newline, and it is the same
        // for both formats.
        EXPECT_EQ(back->GetContent(), "x < y & z > \"w\" äöü\n");
    }
}

// Format 1 puts every child of an element with only element children on its own line, one tab per
// level. An element with text stays on one line, and an empty one is written as "<field />".
TEST_F(TxmlDocTest, FormattedOutputIndentsElementOnlyContent) {
    TxmlDocPtr doc = TxmlDoc::Create();
    TxmlNodePtr root = TxmlNode::CreateElement("bmo");
    doc->SetRoot(root);
    TxmlNodePtr game = root->AddElement("TGame");
    game->AddElement("field")->AddText("3");
    game->AddElement("field");
    EXPECT_EQ(doc->SaveToString(1), "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                                    "<bmo>\n"
                                    "\t<TGame>\n"
                                    "\t\t<field>3</field>\n"
                                    "\t\t<field />\n"
                                    "\t</TGame>\n"
                                    "</bmo>\n");
    // Format 0 writes the whole tree on one line; both formats begin with the utf-8 declaration
    // and end with a newline.
    EXPECT_EQ(doc->SaveToString(0), "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                                    "<bmo><TGame><field>3</field><field /></TGame></bmo>\n");
}

TEST_F(TxmlDocTest, SavesToAFileAndKeepsTheOldFileWhenWritingFails) {
    TxmlDocPtr doc = TxmlDoc::Create();
    doc->SetRoot(TxmlNode::CreateElement("data"));
    const std::string path = Path("settings.xml");
    ASSERT_TRUE(doc->SaveToFile(path));
    doc->GetRoot()->SetAttribute("saved", "1");
    ASSERT_TRUE(doc->SaveToFile(path));
    const TxmlDocPtr back = TxmlDoc::LoadFile(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetRoot()->GetAttribute("saved"), "1");
    // A successful save leaves no ".tmp" file beside the target.
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));

    std::ifstream in(path, std::ios::binary);
    const std::string before((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    doc->GetRoot()->SetAttribute("saved", "2");
    testing::internal::CaptureStdout();
    // Forcing the write step to fail must leave the bytes saved before untouched. The hook is
    // reset before the next save, so the missing-directory failure is a genuine one.
    TSafeFile::FailStepForTesting(TSafeFile::STEP_WRITE);
    const bool written = doc->SaveToFile(path);
    TSafeFile::FailStepForTesting(TSafeFile::STEP_NONE);
    EXPECT_FALSE(doc->SaveToFile(Path("missing/dir/settings.xml")));
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_FALSE(written);
    std::ifstream after(path, std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(after)), std::istreambuf_iterator<char>()), before);
    EXPECT_NE(printed.find("XML file \"" + path + "\" could not be written."), std::string::npos) << printed;
    EXPECT_NE(printed.find("missing/dir/settings.xml\" could not be written."), std::string::npos) << printed;
}

TEST_F(TxmlDocTest, LoadsOnlyRegularFilesOfBoundedSize) {
    bool found = true;
    // found reports whether the file exists at all: false when it is absent, true even when the
    // file is then refused.
    EXPECT_FALSE(TxmlDoc::LoadFile(Path("none.xml"), &found));
    EXPECT_FALSE(found);

    const std::string good = Write("good.xml", "<a>1</a>");
    ASSERT_TRUE(TxmlDoc::LoadFile(good, &found));
    EXPECT_TRUE(found);

    // A directory, a FIFO (which would block a reader forever) and a sparse
    // file beyond the size limit are refused without being read.
    std::filesystem::create_directories(Path("folder.xml"));
    // mkfifo creates a named pipe, and the test stops if it cannot be made.
    ASSERT_EQ(::mkfifo(Path("pipe.xml").c_str(), 0600), 0);
    { std::ofstream big(Path("big.xml"), std::ios::binary); }
    // Resizing an empty file gives a sparse file one byte over MAX_SIZE without writing its
    // contents.
    std::filesystem::resize_file(Path("big.xml"), static_cast<uintmax_t>(TxmlDoc::MAX_SIZE) + 1);
    const std::vector<std::pair<std::string, std::string>> refused = {
        {"folder.xml", "is not a regular file"},
        {"pipe.xml", "is not a regular file"},
        {"big.xml", "is larger than 64 MB"},
    };
    for (const auto& [name, why] : refused) {
        testing::internal::CaptureStdout();
        // found is set to false before each load, so the true that follows must come from
        // LoadFile.
        found = false;
        EXPECT_FALSE(TxmlDoc::LoadFile(Path(name), &found)) << name;
        const std::string printed = testing::internal::GetCapturedStdout();
        EXPECT_TRUE(found) << name;
        EXPECT_NE(printed.find(name + "\" " + why), std::string::npos) << printed;
    }
}

// For embedded names found tells whether the name was registered.
TEST_F(TxmlDocTest, ReadsEmbeddedFiles) {
    TIncBin::Register("tests/embedded.xml", "<config><w>5</w></config>");
    bool found = false;
    const TxmlDocPtr doc = TxmlDoc::LoadFile("incbin::tests/embedded.xml", &found);
    ASSERT_TRUE(doc);
    EXPECT_TRUE(found);
    EXPECT_EQ(doc->GetRoot()->GetName(), "config");
    EXPECT_FALSE(TxmlDoc::LoadFile("incbin::tests/absent.xml", &found));
    EXPECT_FALSE(found);
}

// Adding a node to itself or to one of its descendants is refused, as is giving a child to a text
// node; AddText returns the new text node itself.
TEST(TxmlNode, EditingKeepsParentsAndRefusesCycles) {
    TxmlNodePtr a = TxmlNode::CreateElement("a");
    TxmlNodePtr b = a->AddElement("b");
    TxmlNodePtr c = b->AddElement("c");
    EXPECT_FALSE(c->AddChild(a));
    EXPECT_FALSE(b->AddChild(b));
    EXPECT_FALSE(a->GetChildren()[0]->GetChildren()[0]->AddText("x")->AddChild(TxmlNode::CreateElement("d")));
    // Moving a node takes it away from its former parent.
    EXPECT_TRUE(a->AddChild(c));
    EXPECT_EQ(c->GetParent(), a);
    EXPECT_TRUE(b->GetChildElements().empty());
    EXPECT_EQ(a->GetChildElements().size(), 2u);

    // SetAttribute returns the node, so calls can be chained. Names are case-exact, so "k" and "K"
    // are two attributes and the third call overwrites the first.
    a->SetAttribute("k", "1").SetAttribute("K", "2").SetAttribute("k", "3");
    ASSERT_EQ(a->GetAttributes().size(), 2u);
    EXPECT_EQ(a->GetAttribute("k"), "3");
    EXPECT_TRUE(a->RemoveAttribute("K"));
    EXPECT_FALSE(a->RemoveAttribute("K"));

    // SetContent replaces every child with one text node and detaches the old children, so b's
    // parent becomes null.
    a->SetContent("\n");
    EXPECT_EQ(a->GetChildren().size(), 1u);
    EXPECT_EQ(a->GetContent(), "\n");
    EXPECT_FALSE(b->GetParent());
}

} // namespace
