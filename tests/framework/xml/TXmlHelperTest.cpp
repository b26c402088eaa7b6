/*
 * Checks the XML helper from its callers' side: loading documents from files, embedded streams and
 * strings, creating new ones, searching elements, attributes and values without regard to case,
 * converting found values to numbers and flags, and copying elements into data records. Every test
 * runs in the fixture's temporary directory, and loading failures are checked by capturing
 * standard output. Work on very deep documents runs through RunOnSmallStack, and the test asserts
 * that it returned true.
 */
#include "framework/xml/TXmlHelper.h"
#include "framework/base/TIncBin.h"
#include "framework/data/TObjectArray.h"
#include "framework/data/TText.h"
#include "framework/text/TLocalizedString.h"

#include "support/TempDirFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testsupport::RunOnSmallStack;

// Adds nothing to the temporary-directory fixture: Path gives a name inside it, and Write creates
// a file there with the given text and returns its path.
class TXmlHelperTest : public testsupport::TempDirFixture {};

// Records a non-fatal failure that quotes the text when it does not parse, and still returns
// GetRootNode, which is null for a helper without a document.
TxmlNodePtr rootOf(const std::string& text) {
    const auto helper = TXmlHelper::CreateFromString(text);
    EXPECT_TRUE(helper->xmlDoc) << text;
    return helper->GetRootNode();
}

// With the create flag 0 a missing file still yields a helper object, but one without a document
// that keeps the requested filename and prints exactly one line.
TEST_F(TXmlHelperTest, MissingFilesArePrintedAsNotFound) {
    const std::string path = Path("missing.xml");
    testing::internal::CaptureStdout();
    const auto helper = TXmlHelper::Create(path, "", 0);
    const std::string printed = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(helper);
    EXPECT_FALSE(helper->xmlDoc);
    EXPECT_EQ(helper->filename, path);
    EXPECT_EQ(printed, "Document ~" + path + "~ not found.\n");
    EXPECT_FALSE(helper->GetRootNode());
}

// A mismatched close tag gives two lines: the parser's message, naming the source and the reason,
// then the helper's own "not parsed" line.
TEST_F(TXmlHelperTest, UnparsableFilesAreLoggedByNameAndPrinted) {
    const std::string path = Write("broken.xml", "<map><planet></map>");
    testing::internal::CaptureStdout();
    const auto helper = TXmlHelper::Create(path, "", 0);
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_FALSE(helper->xmlDoc);
    EXPECT_NE(printed.find("XML document \"" + path + "\" is not well-formed: Mismatched close tag"),
              std::string::npos)
        << printed;
    EXPECT_NE(printed.find("Document ~" + path + "~ not parsed successfully.\n"), std::string::npos)
        << printed;
}

// The 100000 open tags are closed only once, so the text is both far too deep and unclosed; the
// message expected is the nesting one.
TEST_F(TXmlHelperTest, DeeplyNestedFilesAreRefusedNotCrashed) {
    std::string text;
    for (int i = 0; i < 100000; ++i) {
        text += "<campaign>";
    }
    const std::string path = Write("deep.xml", text + "</campaign>");
    std::shared_ptr<TXmlHelper> helper;
    std::string printed;
    ASSERT_TRUE(RunOnSmallStack([&] {
        testing::internal::CaptureStdout();
        helper = TXmlHelper::Create(path, "", 0);
        printed = testing::internal::GetCapturedStdout();
    }));
    // The whole load ran on the small stack, so the refusal must come from the depth check and not
    // from a parser that recursed through every level.
    EXPECT_FALSE(helper->xmlDoc);
    EXPECT_NE(printed.find("\"" + path + "\" is not well-formed: its elements nest deeper than 256 levels."),
              std::string::npos)
        << printed.substr(0, 300);
}

// With the create flag 1 a missing or broken file becomes a fresh document and nothing is printed
// for the missing ones; the second argument names the root, and an empty name gives a document
// with no root.
TEST_F(TXmlHelperTest, CreateIfMissingMakesANewDocumentSilently) {
    testing::internal::CaptureStdout();
    const auto withRoot = TXmlHelper::Create(Path("settings.xml"), "Data", 1);
    const auto withoutRoot = TXmlHelper::Create(Path("other.xml"), "", 1);
    const auto overBroken = TXmlHelper::Create(Write("broken.xml", "<a>"), "data", 1);
    const std::string printed = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(withRoot->xmlDoc);
    EXPECT_EQ(withRoot->xmlDoc->GetVersion(), "1.0");
    ASSERT_TRUE(withRoot->GetRootNode());
    EXPECT_EQ(withRoot->GetRootNode()->GetName(), "Data");
    // The new root holds a single newline of text, so its content reads as "\n" and not as empty.
    EXPECT_EQ(withRoot->GetRootNode()->GetContent(), "\n");
    ASSERT_TRUE(withoutRoot->xmlDoc);
    EXPECT_FALSE(withoutRoot->GetRootNode());
    ASSERT_TRUE(overBroken->xmlDoc);
    EXPECT_EQ(overBroken->GetRootNode()->GetName(), "data");
    // Only the broken file is reported (by the XML layer), not the two missing ones.
    EXPECT_EQ(printed.find("settings.xml"), std::string::npos);
    EXPECT_EQ(printed.find("other.xml"), std::string::npos);
    EXPECT_EQ(printed.find("not found"), std::string::npos);
}

// Saving and loading again keeps the attribute with its ampersand and umlaut, and the lookups on
// the reloaded document ignore case in element and attribute names.
TEST_F(TXmlHelperTest, SavedDocumentsLoadAgain) {
    const std::string path = Path("profile.xml");
    const auto helper = TXmlHelper::Create(path, "data", 1);
    TxmlNodePtr name = helper->GetRootNode()->AddElement("NAME");
    name->SetAttribute("value", "Jürgen & Co");
    EXPECT_EQ(helper->SaveDocument(path, 1), 1);
    const auto again = TXmlHelper::Create(path);
    ASSERT_TRUE(again->xmlDoc);
    EXPECT_EQ(TXmlHelper::FindValue(again->FindRootChild("name"), "VALUE", ""), "Jürgen & Co");
    // The NAME element is found, but it carries only an attribute, so its empty text is returned
    // instead of the default "-".
    EXPECT_EQ(TXmlHelper::FindValue(again->GetRootNode(), "name", "-"), "");
    // A default-constructed helper has no document, so saving reports 0.
    EXPECT_EQ(TXmlHelper().SaveDocument(path), 0);
}

// The "incbin::" prefix reads text registered with TIncBin, and the filename keeps the prefix. An
// unregistered name prints the same line as a missing file.
TEST_F(TXmlHelperTest, EmbeddedDocumentsLoadThroughTheStreamPrefix) {
    TIncBin::Register("config/embedded-assets.xml",
                      "<resources><image name='logo' url='logo.png'/></resources>");
    const auto helper = TXmlHelper::Create("incbin::config/embedded-assets.xml");
    ASSERT_TRUE(helper->xmlDoc);
    EXPECT_EQ(helper->filename, "incbin::config/embedded-assets.xml");
    EXPECT_EQ(TXmlHelper::FindValue(helper->FindRootChild("IMAGE"), "URL", ""), "logo.png");

    testing::internal::CaptureStdout();
    EXPECT_FALSE(TXmlHelper::Create("incbin::config/nothing.xml")->xmlDoc);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Document ~incbin::config/nothing.xml~ not found.\n");
}

// Documents parsed from a string are named "memory"; a default helper has an empty filename.
TEST_F(TXmlHelperTest, CreateFromStringAndNewDocuments) {
    const auto helper = TXmlHelper::CreateFromString("<A><b/></A>");
    EXPECT_EQ(helper->filename, "memory");
    ASSERT_TRUE(helper->GetRootNode());
    EXPECT_EQ(TXmlHelper().filename, "");

    const TxmlDocPtr doc = TXmlHelper::CreateDocument("");
    EXPECT_FALSE(doc->GetRoot());
    // An empty root name falls back to "root", and the new node becomes the document's root with a
    // newline as its content; a null document gives a null node.
    const TxmlNodePtr root = TXmlHelper::CreateRootNode(doc, "");
    EXPECT_EQ(doc->GetRoot(), root);
    EXPECT_EQ(root->GetName(), "root");
    EXPECT_EQ(root->GetContent(), "\n");
    EXPECT_FALSE(TXmlHelper::CreateRootNode(nullptr, "x"));
}

// FindElementNode searches depth first in document order and includes the start node itself. The
// Target with id 1, two levels down inside first, is therefore found before its sibling TARGET
// with id 2.
TEST_F(TXmlHelperTest, ElementSearchIsDepthFirstInDocumentOrderAndIgnoresCase) {
    const auto helper = TXmlHelper::CreateFromString("<root>"
                                                     "  <first><deep><Target id='1'/></deep></first>"
                                                     "  <TARGET id='2'/>"
                                                     "  <second><target id='3'/></second>"
                                                     "</root>");
    const TxmlNodePtr root = helper->GetRootNode();
    EXPECT_EQ(TXmlHelper::GetAttribute(TXmlHelper::FindElementNode(root, "target"), "id"), "1");
    EXPECT_EQ(TXmlHelper::FindElementNode(root, "ROOT"), root);
    EXPECT_FALSE(TXmlHelper::FindElementNode(root, "nothing"));
    EXPECT_FALSE(TXmlHelper::FindElementNode(nullptr, "root"));
    // A null start searches from the document's root, so the deep id 1 is found again.
    EXPECT_EQ(TXmlHelper::GetAttribute(helper->FindElementNodeLS(nullptr, TLowerString("tArGeT")), "id"),
              "1");
    // FindChild and FindRootChild look only at direct children: id 2 is found, and the grandchild
    // deep is not.
    EXPECT_EQ(TXmlHelper::GetAttribute(TXmlHelper::FindChild(root, "target"), "id"), "2");
    EXPECT_EQ(TXmlHelper::GetAttribute(helper->FindRootChild("Target"), "id"), "2");
    EXPECT_FALSE(TXmlHelper::FindChild(root, "deep"));
    // Only the three elements count; the whitespace text between them is not returned.
    EXPECT_EQ(TXmlHelper::GetNodeChildElements(root).size(), 3u);
    EXPECT_TRUE(TXmlHelper::GetNodeChildElements(nullptr).empty());
    EXPECT_FALSE(TXmlHelper().FindRootChild("target"));
}

// Builds 100000 levels in code, which bypasses the parser's 256-level limit, then searches the
// tree and copies part of it on a small stack.
TEST_F(TXmlHelperTest, SearchesDeepTreesWithoutRecursion) {
    const TxmlDocPtr doc = TXmlHelper::CreateDocument("root");
    TxmlNodePtr node = doc->GetRoot();
    TxmlNodePtr lowerPart;
    for (int i = 0; i < 100000; ++i) {
        node = node->AddElement("level");
        if (i == 95000) {
            lowerPart = node;
        }
    }
    // Bottom is written with a capital letter, and the search for "bottom" with attribute "DEPTH"
    // still finds it.
    node->AddElement("Bottom")->SetAttribute("depth", "100001");
    auto helper = std::make_shared<TXmlHelper>();
    helper->xmlDoc = doc;
    node.reset();
    std::string depth;
    std::shared_ptr<TData> data = TData::Create();
    ASSERT_TRUE(RunOnSmallStack([&] {
        depth = TXmlHelper::GetAttribute(TXmlHelper::FindElementNode(doc->GetRoot(), "bottom"), "DEPTH");
        // Records are copied from the lowest 5000 levels only: freeing
        // records is not the XML layer's business.
        TXmlHelper::LoadAllValuesToData(lowerPart, data);
        helper.reset();
    }));
    EXPECT_EQ(depth, "100001");
    // Every level below the start became a nested record, down to the bottom.
    std::shared_ptr<TData> record = data;
    // lowerPart is the level made at i = 95000, so the levels beneath it come from i = 95001 to
    // 99999: 4999 nested "level" records, and the last one holds "bottom".
    int levels = 0;
    while (record->GetData("level")) {
        record = record->GetData("level");
        ++levels;
    }
    EXPECT_EQ(levels, 4999);
    ASSERT_TRUE(record->GetData("bottom"));
    EXPECT_EQ(record->GetData("bottom")->GetString("depth"), "100001");
}

// All three attribute lookups ignore case. On a miss or a null node, GetAttribute gives "" and
// FindAttribute gives its default.
TEST_F(TXmlHelperTest, AttributesAreFoundWithoutRegardToCase) {
    const TxmlNodePtr node = rootOf("<image Url='a.png' FRAMES='4'/>");
    EXPECT_EQ(TXmlHelper::HasAttribute(node, "url"), 1);
    EXPECT_EQ(TXmlHelper::HasAttribute(node, "URL"), 1);
    EXPECT_EQ(TXmlHelper::HasAttribute(node, "size"), 0);
    EXPECT_EQ(TXmlHelper::HasAttribute(nullptr, "url"), 0);
    EXPECT_EQ(TXmlHelper::GetAttribute(node, "frames"), "4");
    EXPECT_EQ(TXmlHelper::GetAttribute(node, "size"), "");
    EXPECT_EQ(TXmlHelper::FindAttribute(node, "uRL", "x"), "a.png");
    EXPECT_EQ(TXmlHelper::FindAttribute(node, "size", "x"), "x");
    EXPECT_EQ(TXmlHelper::FindAttribute(nullptr, "url", "x"), "x");
}

// Each name list holds alternatives separated by "|". For a name FindValue checks the node's
// attribute, its child element of that name and the attributes of a child named data, all without
// regard to case.
TEST_F(TXmlHelperTest, FindValueLooksAtAttributesChildrenAndDataChildren) {
    struct Case {
        const char* xml;
        const char* names;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"<n width='1'><width>2</width></n>", "width", "1"},
        {"<n><WIDTH>640</WIDTH></n>", "W|width", "640"},
        {"<n W='3'><width>640</width></n>", "w|WIDTH", "3"},
        {"<n><w>7</w></n>", "width|W", "7"},
        {"<n><data speed='9'/></n>", "speed", "9"},
        {"<n><Data SPEED='9'/></n>", "Speed", "9"},
        {"<n><data speed='9'/><speed>8</speed></n>", "speed", "9"},
        {"<n><speed>8</speed><data speed='9'/></n>", "speed", "8"},
        {"<n><title><en>Hi</en><de>Hallo</de></title></n>", "title", "HiHallo"},
        {"<n><other x='1'/></n>", "x", "default"},
        {"<n><!-- width --></n>", "width", "default"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TXmlHelper::FindValue(rootOf(c.xml), c.names, "default"), c.expected)
            << c.xml << " " << c.names;
    }
    EXPECT_EQ(TXmlHelper::FindValue(nullptr, "x", "default"), "default");
}

// Passing a list of element names lets FindValue descend into children, and "*" allows any child.
// Without such a list only the node's direct children are searched.
TEST_F(TXmlHelperTest, FindValueDescendsOnlyWhereAllowedAndNeverComesBack) {
    const TxmlNodePtr node = rootOf("<map><first><deeper><x>1</x></deeper></first><second><y>2</y></second>"
                                    "<z>3</z></map>");
    const std::vector<std::string> any = {"*"};
    EXPECT_EQ(TXmlHelper::FindValue(node, "x", "-", "", any), "1");
    // Descent enters the first child and the later siblings are never searched.
    EXPECT_EQ(TXmlHelper::FindValue(node, "y", "-", "", any), "-");
    // z is a direct child, yet once descent has entered first it is missed, while the plain call
    // with no list finds it.
    EXPECT_EQ(TXmlHelper::FindValue(node, "z", "-", "", any), "-");
    EXPECT_EQ(TXmlHelper::FindValue(node, "z", "-"), "3");
    // A named descent list enters only the child whose name matches without regard to case, so y
    // under second is found.
    EXPECT_EQ(TXmlHelper::FindValue(node, "y", "-", "", {"SECOND"}), "2");
    EXPECT_EQ(TXmlHelper::FindValue(node, "x", "-"), "-");
    // HasValue follows the same descent rules and answers 1 or 0.
    EXPECT_EQ(TXmlHelper::HasValue(node, "x", any), 1);
    EXPECT_EQ(TXmlHelper::HasValue(node, "y", any), 0);
    EXPECT_EQ(TXmlHelper::HasValue(nullptr, "x", any), 0);
}

// The log text is printed, followed by a newline, only when the value is missing; an empty log
// text prints nothing.
TEST_F(TXmlHelperTest, FindValuePrintsItsLogTextOnAMiss) {
    const TxmlNodePtr node = rootOf("<n a='1'/>");
    testing::internal::CaptureStdout();
    TXmlHelper::FindValue(node, "a", "", "never printed");
    TXmlHelper::FindValue(node, "b", "", "value b is missing");
    TXmlHelper::FindValue(node, "c", "");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "value b is missing\n");
}

// Integer reads skip leading space and stop at the first non-digit (" -7x" gives -7), clamp
// overflow to INT32_MAX, read "$" as hex, and cut "2.5" to 2. An empty or missing value gives the
// default.
TEST_F(TXmlHelperTest, TypedValues) {
    const TxmlNodePtr node =
        rootOf("<n i='42' neg=' -7x' big='99999999999' hex='$ff' f='2.5' e='' t='TRUE' one='1' f2='False' "
               "zero='0' yes='yes'/>");
    struct IntCase {
        const char* name;
        int32_t def;
        int32_t expected;
    };
    for (const IntCase& c : std::vector<IntCase>{{"i", 0, 42},
                                                 {"neg", 0, -7},
                                                 {"big", 0, INT32_MAX},
                                                 {"hex", 0, 255},
                                                 {"f", 0, 2},
                                                 {"e", 5, 5},
                                                 {"missing", 9, 9}}) {
        EXPECT_EQ(TXmlHelper::FindValueInt(node, c.name, c.def), c.expected) << c.name;
    }
    EXPECT_EQ(TXmlHelper::FindValueFloat(node, "f", 0), 2.5f);
    EXPECT_EQ(TXmlHelper::FindValueFloat(node, "missing", 3), 3.0f);
    EXPECT_EQ(TXmlHelper::FindValueFloat(node, "e", 4), 4.0f);
    struct BoolCase {
        const char* name;
        int32_t def;
        float expected;
    };
    // "TRUE" and "1" read as true, "False" and "0" as false. "yes" is not recognised, so the
    // default comes back unchanged, 7 staying 7.
    for (const BoolCase& c : std::vector<BoolCase>{{"t", 0, 1.0f},
                                                   {"one", 0, 1.0f},
                                                   {"f2", 1, 0.0f},
                                                   {"zero", 1, 0.0f},
                                                   {"yes", 0, 0.0f},
                                                   {"yes", 7, 7.0f},
                                                   {"missing", 1, 1.0f},
                                                   {"missing", 0, 0.0f}}) {
        EXPECT_EQ(TXmlHelper::FindValueBool(node, c.name, c.def), c.expected) << c.name << " " << c.def;
    }
}

// Each requested name is looked up with its alternatives and stored under the spelling of the
// first one, so the WIDTH child lands under "W".
TEST_F(TXmlHelperTest, LoadValuesToDataStoresUnderTheFirstAlternative) {
    const TxmlNodePtr node = rootOf("<font Name='small'><WIDTH>8</WIDTH><data flags='3'/></font>");
    auto data = TData::Create();
    data->AddString("url", "old");
    const auto result = TXmlHelper::LoadValuesToData(
        node, data, {"name", "W|width", "flags", "url", "size|height"}, {}, true);
    EXPECT_EQ(result, data);
    EXPECT_EQ(data->GetString("name"), "small");
    EXPECT_EQ(data->GetString("W"), "8");
    EXPECT_EQ(data->Entries().rbegin()->first->Orig(), "W");
    EXPECT_EQ(data->GetString("flags"), "3");
    // The element has no url, so the existing "old" is left alone, and "size|height" adds no key
    // at all; the four entries are name, W, flags and url.
    EXPECT_EQ(data->GetString("url"), "old");
    EXPECT_EQ(data->Has("size"), 0);
    EXPECT_EQ(data->Count(), 4u);

    // With the last argument false an existing key keeps its value, so "small" is not replaced by
    // "other". A null node returns the record unchanged.
    TXmlHelper::LoadValuesToData(rootOf("<f name='other'/>"), data, {"name"}, {}, false);
    EXPECT_EQ(data->GetString("name"), "small");
    EXPECT_EQ(TXmlHelper::LoadValuesToData(nullptr, data, {"name"})->Count(), 4u);
}

// Attributes and child elements become entries, and names on the skip list are left out without
// regard to case, attribute or element alike. Repeated element names become arrays in document
// order, and a data child becomes a nested record.
TEST_F(TXmlHelperTest, LoadAllValuesToDataCopiesAWholeElement) {
    const TxmlNodePtr node = rootOf("<map name='Duel' seed='7'>"
                                    "  <!-- three planets -->"
                                    "  <planet id='1'/><planet id='2'><pos x='3'/></planet><planet id='3'/>"
                                    "  <title>First</title><title>Second</title><title>Third</title>"
                                    "  <data speed='2'/>"
                                    "  <author>me</author>"
                                    "  <secret>hidden</secret>"
                                    "</map>");
    const auto data = TXmlHelper::LoadAllValuesToData(node, TData::Create(), {"SECRET", "seed"});
    EXPECT_EQ(data->GetString("name"), "Duel");
    EXPECT_EQ(data->Has("seed"), 0);
    EXPECT_EQ(data->Has("secret"), 0);
    EXPECT_EQ(data->GetString("author"), "me");
    EXPECT_EQ(data->GetData("data")->GetString("speed"), "2");

    // The three planet elements form one TObjectArray of TData, and the second keeps its own
    // nested pos record.
    const auto planets = ObjectAs<TObjectArray>(data->Get("planet"));
    ASSERT_TRUE(planets);
    EXPECT_EQ(planets->elementType, "TData");
    ASSERT_EQ(planets->items.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const auto planet = ObjectAs<TData>(planets->items[i]);
        ASSERT_TRUE(planet);
        EXPECT_EQ(planet->GetInt("id"), static_cast<int32_t>(i + 1));
    }
    EXPECT_EQ(ObjectAs<TData>(planets->items[1])->GetData("pos")->GetString("x"), "3");

    const auto titles = ObjectAs<TObjectArray>(data->Get("title"));
    ASSERT_TRUE(titles);
    ASSERT_EQ(titles->items.size(), 3u);
    // Repeated text-only elements form an array too, and each item's ToString gives its text.
    EXPECT_EQ(titles->items[2]->ToString(), "Third");
    // Comments are skipped: no key was made from one.
    for (const auto& [key, value] : data->Entries()) {
        EXPECT_NE(key->Orig().substr(0, 1), "!") << key->Orig();
    }
    // Five entries: name, author, data, planet and title. A null node with a null record gives
    // null.
    EXPECT_EQ(data->Count(), 5u);
    EXPECT_FALSE(TXmlHelper::LoadAllValuesToData(nullptr, nullptr));
}

// Each child element becomes a language keyed by its lowercased name. The empty fr element and the
// comment add nothing, and the keys come back as de, en rather than in document order.
TEST_F(TXmlHelperTest, LocalizedStringsFromChildElements) {
    const auto text =
        TXmlHelper::GetLocalizedStringFromNode(rootOf("<title><EN>Hello</EN><de>Hallo</de><fr></fr>"
                                                      "<!-- comment --></title>"));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->GetLanguageKeys(), (std::vector<std::string>{"de", "en"}));
    EXPECT_EQ(text->Get("en", 0), "Hello");
    EXPECT_EQ(text->Get("de", 0), "Hallo");
    EXPECT_FALSE(TXmlHelper::GetLocalizedStringFromNode(nullptr));
}

// The class registry finds the helper under its lowercase name, along with its filename and xmlDoc
// fields; dataLS compares equal to "DATA" in lower case.
TEST(TXmlHelperClass, IsDescribedAndKnowsTheDataKey) {
    EXPECT_TRUE(TXmlHelper::dataLS()->EqualsLower("DATA"));
    const TClassInfo* info = TClassRegistry::GetInstance().Find("txmlhelper");
    ASSERT_TRUE(info);
    EXPECT_TRUE(info->FindField("filename"));
    EXPECT_TRUE(info->FindField("xmlDoc"));
}

} // namespace
