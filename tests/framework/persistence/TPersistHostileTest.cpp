/*
 * Feeds broken or hostile documents to the XML persistence reader and checks that each is refused.
 * A refusal means the read returns null, the captured standard output names the problem, and the
 * persistence object keeps neither an object map nor a document. bmo wraps a body in the root
 * element the reader expects. validItem is a known readable item that serves as a baseline. The
 * cases cover broken XML, nesting depth, forward and self references, class rules, skipped
 * classes, mistyped values, array sizes, duplicate identifiers and oversized input.
 */
#include "framework/persistence/TPersist.h"

#include "framework/persistence/PersistProbe.h"
#include "framework/persistence/TXMLPersistenceBuilder.h"
#include "support/TempDirFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class TPersistHostileTest : public testsupport::TempDirFixture {
protected:
    // Reads the document; expects "unreadable" (null) and one log line naming the problem.
    void ExpectUnreadable(const std::string& text, const std::string& problem,
                          const std::vector<std::string>& allowed = ProbeClasses()) {
        auto persist = TXMLPersistenceBuilder().Build();
        // Problems are logged to standard output, so the output is captured around the read and
        // searched for the expected text.
        testing::internal::CaptureStdout();
        const TObjectPtr result = persist->DeSerialize(text, allowed);
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_EQ(result, nullptr) << text;
        EXPECT_NE(log.find(problem), std::string::npos) << "log: " << log << "\ndocument: " << text;
        // Nothing of the failed read is left behind in the persistence object.
        EXPECT_TRUE(persist->objectMap.empty());
        EXPECT_EQ(persist->doc, nullptr);
    }
};

// The root must be named bmo with a version attribute. A root of another name is refused, as the
// last broken-document case shows.
std::string bmo(const std::string& body) {
    return "<?xml version=\"1.0\"?><bmo ver=\"8\">" + body + "</bmo>";
}

const std::string validItem = "<TPersistProbeItem id=\"1\"><field name=\"number\" type=\"int\">3</field>"
                              "<field name=\"position\" type=\"TVec2D\"><TVec2D id=\"2\"><field name=\"x\" "
                              "type=\"float\">1</field></TVec2D></field></TPersistProbeItem>";

// This baseline proves the wrapper and validItem can be read, so each refusal below comes from its
// own defect alone.
TEST_F(TPersistHostileTest, TheValidDocumentOfTheseTestsIsReadable) {
    auto persist = TXMLPersistenceBuilder().Build();
    auto item = ObjectAs<TPersistProbeItem>(persist->DeSerialize(bmo(validItem), ProbeClasses()));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->number, 3);
    EXPECT_EQ(item->position->x, 1.0f);
}

TEST_F(TPersistHostileTest, BrokenDocumentsAreUnreadable) {
    const std::string whole = bmo(validItem);
    // Half the document ends mid-tag, and the binary header and the empty text are not XML at all.
    // All three fail at parsing. The well-formed document with root data fails the root-name check
    // instead.
    ExpectUnreadable(whole.substr(0, whole.size() / 2), "cannot be read");
    // The explicit length of 16 keeps the embedded zero bytes, where a plain C string would stop
    // at the first one.
    ExpectUnreadable(std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "cannot be read");
    ExpectUnreadable("", "cannot be read");
    ExpectUnreadable("<data><a value=\"1\"/></data>", "not \"bmo\"");
}

TEST_F(TPersistHostileTest, DeepNestingIsRefused) {
    // Deeper than the XML layer accepts.
    std::string deep;
    // 5000 nested TData levels exceed the depth the XML layer accepts, so parsing itself fails.
    for (int i = 0; i < 5000; ++i) {
        deep += "<TData id=\"" + std::to_string(i) + "\"><field name=\"data\" type=\"TMap\">";
    }
    ExpectUnreadable(bmo(deep), "cannot be read");
    // Within the XML limit but a built document deeper than the reader's limit.
    TxmlDocPtr doc = TxmlDoc::Create();
    TxmlNodePtr node = TxmlNode::CreateElement("bmo");
    doc->SetRoot(node);
    for (int i = 0; i < 600; ++i) {
        node = node->AddElement("TPersistProbeItem");
        node->SetAttribute("id", std::to_string(i));
        node = node->AddElement("field");
        node->SetAttribute("name", "position");
        node->SetAttribute("type", "TVec2D");
    }
    auto persist = TXMLPersistenceBuilder().Build();
    testing::internal::CaptureStdout();
    EXPECT_EQ(persist->DeSerializeFromDoc(doc, ProbeClasses()), nullptr);
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("nests deeper than"), std::string::npos) << log;
}

// A reference may only name an identifier already read earlier in document order. Here ref 9 never
// appears, ref 2 appears only later, and a root that is a bare reference has nothing before it.
TEST_F(TPersistHostileTest, ReferencesMustPointBackToObjectsAlreadyRead) {
    ExpectUnreadable(
        bmo("<TPersistProbe id=\"1\"><field name=\"first\" type=\"TPersistProbeItem\" ref=\"9\"/>"
            "</TPersistProbe>"),
        "Reference not mapped yet : 9");
    ExpectUnreadable(
        bmo("<TPersistProbe id=\"1\"><field name=\"first\" type=\"TPersistProbeItem\">"
            "<TPersistProbeItem ref=\"2\"/></field><field name=\"second\" type=\"TPersistProbeItem\">"
            "<TPersistProbeItem id=\"2\"/></field></TPersistProbe>"),
        "Reference not mapped yet : 2");
    ExpectUnreadable(bmo("<TPersistProbe ref=\"1\"/>"), "Reference not mapped yet : 1");
}

// A TData whose map entry refers back to the TData itself, whether directly or through an array
// element, is refused rather than built into a cycle.
TEST_F(TPersistHostileTest, ARecordThatContainsItselfIsRefused) {
    ExpectUnreadable(
        bmo("<TData id=\"1\"><field name=\"data\" type=\"TMap\"><TMap id=\"2\"><n><k><TLowerString "
            "id=\"3\" serialized=\"self\"/></k><v><TData ref=\"1\"/></v></n></TMap></field></TData>"),
        "a record contains itself");
    ExpectUnreadable(
        bmo("<TData id=\"1\"><field name=\"data\" type=\"TMap\"><TMap id=\"2\"><n><k><TLowerString "
            "id=\"3\" serialized=\"list\"/></k><v><_array_ id=\"4\" type=\"TData\" size=\"1\"><val "
            "ref=\"1\"/></_array_></v></n></TMap></field></TData>"),
        "a record contains itself");
}

// A class must be both known and in the allowed list. TPersist and TxmlDoc are described classes
// outside the list. The probe item is refused when only framework classes are allowed. A
// TGameConfig nested inside a field is refused as well.
TEST_F(TPersistHostileTest, OnlyAllowedClassesAreCreated) {
    ExpectUnreadable(bmo("<TNoSuchClass id=\"1\"/>"), "the class \"TNoSuchClass\" is unknown");
    // Described classes that are no part of a saved game.
    ExpectUnreadable(bmo("<TPersist id=\"1\"/>"), "the class \"TPersist\" is not allowed");
    ExpectUnreadable(bmo("<TxmlDoc id=\"1\"/>"), "the class \"TxmlDoc\" is not allowed");
    ExpectUnreadable(bmo(validItem), "the class \"TPersistProbeItem\" is not allowed",
                     TPersist::FrameworkClasses());
    ExpectUnreadable(bmo("<TPersistProbeItem id=\"1\"><field name=\"position\" type=\"TVec2D\"><TGameConfig "
                         "id=\"2\"/></field></TPersistProbeItem>"),
                     "\"TGameConfig\" is not allowed");
    // Collections are field contents, never objects of their own.
    ExpectUnreadable(bmo("<TIntMap id=\"1\"/>"), "collection stands where an object belongs");
    // A class without a text form cannot take one.
    ExpectUnreadable(bmo("<TPersistProbeItem id=\"1\" serialized=\"x\"/>"), "has no text form");
}

// A class the program lacks but can do without (skippedClasses) is read as
// null with one log line, content and all; a class it has is read as ever,
// and nothing may refer into what was skipped.
TEST_F(TPersistHostileTest, SkippedClassesThisProgramLacksAreReadAsNull) {
    // The skipped object holds its own nested TRectangle with id 6, so the later case can try to
    // refer to it.
    const std::string skippable =
        "<field name=\"first\" type=\"TNoSuchDisplay\"><TNoSuchDisplay id=\"5\"><field "
        "name=\"area\" type=\"TRectangle\"><TRectangle id=\"6\"/></field>"
        "</TNoSuchDisplay></field>";
    const std::string second = "<field name=\"second\" type=\"TPersistProbeItem\">" + validItem + "</field>";
    const std::string document = bmo("<TPersistProbe id=\"9\">" + skippable + second + "</TPersistProbe>");
    auto persist = TXMLPersistenceBuilder().Build();
    // Only TNoSuchDisplay is absent from the program. TPersistProbeItem is listed but known, so it
    // is still read normally.
    persist->skippedClasses = {"TNoSuchDisplay", "TPersistProbeItem"};
    testing::internal::CaptureStdout();
    const auto probe = ObjectAs<TPersistProbe>(persist->DeSerialize(document, ProbeClasses()));
    const std::string log = testing::internal::GetCapturedStdout();
    ASSERT_NE(probe, nullptr) << log;
    EXPECT_EQ(probe->first, nullptr);
    ASSERT_NE(probe->second, nullptr) << "a class the program has is read";
    EXPECT_EQ(probe->second->number, 3);
    EXPECT_NE(log.find("\"TNoSuchDisplay\", which this program does not have, is read as null"),
              std::string::npos)
        << log;

    // ExpectUnreadable uses a fresh persistence object with no skippedClasses, so the same
    // document now fails on the unknown class.
    ExpectUnreadable(document, "the class \"TNoSuchDisplay\" is unknown");
    // Objects inside a skipped class are never mapped, so the reference to the skipped TRectangle
    // (id 6) is refused.
    const std::string intoSkipped = "<field name=\"second\" type=\"TPersistProbeItem\"><TPersistProbeItem "
                                    "id=\"7\"><field name=\"position\" type=\"TVec2D\" ref=\"6\"/>"
                                    "</TPersistProbeItem></field>";
    testing::internal::CaptureStdout();
    EXPECT_EQ(
        persist->DeSerialize(bmo("<TPersistProbe id=\"9\">" + skippable + intoSkipped + "</TPersistProbe>"),
                             ProbeClasses()),
        nullptr);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("Reference not mapped yet : 6"), std::string::npos);
}

TEST_F(TPersistHostileTest, ValuesMustFitTheirFields) {
    // Each case pairs a body with text that its refusal must log. Values are checked against the
    // declared C++ field: an object against a number, a number against an object, a wrong class,
    // an array against a scalar, the wrong kind of collection, entries of the wrong class, and
    // malformed map or index entries.
    const std::vector<std::pair<std::string, std::string>> cases = {
        // An object where a number belongs.
        {"<TPersistProbeItem id=\"1\"><field name=\"number\" type=\"TVec2D\"><TVec2D id=\"2\"/></field>"
         "</TPersistProbeItem>",
         "cannot hold an object"},
        // A number where an object belongs.
        {"<TPersistProbeItem id=\"1\"><field name=\"position\" type=\"int\">4</field></TPersistProbeItem>",
         "cannot hold a value of type \"int\""},
        // An object of the wrong class.
        {"<TPersistProbeItem id=\"1\"><field name=\"position\" type=\"TVec2D\"><TData id=\"2\"/></field>"
         "</TPersistProbeItem>",
         "cannot hold a \"TData\""},
        {"<TPersistProbe id=\"1\"><field name=\"name\" type=\"String\"><TVec2D "
         "id=\"2\"/></field></TPersistProbe>",
         "cannot hold a \"TVec2D\""},
        // Arrays of the wrong element type.
        {"<TPersistProbe id=\"1\"><field name=\"numbers\" type=\"array:String[]\"><val>a</val></field>"
         "</TPersistProbe>",
         "cannot hold a value of type \"array:String[]\""},
        {"<TPersistProbe id=\"1\"><field name=\"items\" type=\"array:TPersistProbeItem[]\"><val><TVec2D "
         "id=\"2\"/>"
         "</val></field></TPersistProbe>",
         "cannot hold a value of type"},
        {"<TPersistProbe id=\"1\"><field name=\"count\" type=\"array:Int[]\">1 2</field></TPersistProbe>",
         "cannot hold a value of type \"array:Int[]\""},
        // A collection of the wrong kind, or with values of the wrong class.
        {"<TPersistProbe id=\"1\"><field name=\"byID\" type=\"TIntMap\"><TList "
         "id=\"2\"/></field></TPersistProbe>",
         "cannot hold a \"TList\""},
        {"<TPersistProbe id=\"1\"><field name=\"byID\" type=\"TIntMap\"><TIntMap id=\"2\"><e "
         "index=\"1\"><TVec2D "
         "id=\"3\"/></e></TIntMap></field></TPersistProbe>",
         "cannot hold these entries"},
        {"<TData id=\"1\"><field name=\"data\" type=\"TMap\"><TMap id=\"2\"><n><k><TVec2D "
         "id=\"3\"/></k><v/></n>"
         "</TMap></field></TData>",
         "cannot hold these entries"},
        {"<TPersistProbe id=\"1\"><field name=\"notes\" type=\"TStringMap\"><TStringMap "
         "id=\"2\"><n><k><String "
         "id=\"3\">a</String></k><v><TVec2D id=\"4\"/></v></n></TStringMap></field></TPersistProbe>",
         "a text collection holds a \"TVec2D\""},
        // Malformed collection entries.
        {"<TPersistProbe id=\"1\"><field name=\"byID\" type=\"TIntMap\"><TIntMap "
         "id=\"2\"><e/></TIntMap></field>"
         "</TPersistProbe>",
         "not an \"e\" element with an \"index\""},
        {"<TData id=\"1\"><field name=\"data\" type=\"TMap\"><TMap "
         "id=\"2\"><n><k/></n></TMap></field></TData>",
         "lacks its key or its value"},
        {"<TData id=\"1\"><field name=\"data\" type=\"TMap\"><TMap "
         "id=\"2\"><n><k/><v/></n></TMap></field></TData>",
         "has no key"},
    };
    // A structured binding splits each pair into the document body and the expected log text.
    for (const auto& [body, problem] : cases) {
        ExpectUnreadable(bmo(body), problem);
    }
}

// The size attribute must match the items actually present. A declared size of 2000000000 with one
// val is refused instead of being taken as the item count.
TEST_F(TPersistHostileTest, ArraySizesMustMatchTheirItems) {
    ExpectUnreadable(
        bmo("<TData id=\"1\"><field name=\"data\" type=\"TMap\"><TMap id=\"2\"><n><k><TLowerString "
            "id=\"3\" serialized=\"a\"/></k><v><_array_ id=\"4\" type=\"TData\" size=\"2000000000\">"
            "<val/></_array_></v></n></TMap></field></TData>"),
        "an array of size 2000000000 holds 1 items");
    // Text content is not counted as array items, so a size of 3 finds 0.
    ExpectUnreadable(bmo("<_array_ id=\"1\" type=\"Int\" size=\"3\">1 2 3</_array_>"), "holds 0 items");
    // The element class is checked for each item against the array's type attribute.
    ExpectUnreadable(
        bmo("<_array_ id=\"1\" type=\"TVec2D\" size=\"1\"><val><TData id=\"2\"/></val></_array_>"),
        "an array of \"TVec2D\" holds a \"TData\"");
    // scales gives the dimensions, and their product must equal the item count: here 2 x 2 = 4
    // against 3 items.
    ExpectUnreadable(
        bmo("<TPersistProbe id=\"1\"><field name=\"numbers\" type=\"array:Int[]\" scales=\"2,2\">1 2 "
            "3</field></TPersistProbe>"),
        "do not match its items");
    // Each 4294967296 is 2^32, and three of them are refused as impossible dimensions.
    ExpectUnreadable(bmo("<TPersistProbe id=\"1\"><field name=\"numbers\" type=\"array:Int[]\" "
                         "scales=\"4294967296,4294967296,4294967296\">1</field></TPersistProbe>"),
                     "impossible dimensions");
    // 65536 to the fourth power is 2^64, which would wrap a 64-bit product to 0, so the overflow
    // must be caught. The next case gives numbers, a plain vector, two dimensions, which its field
    // type cannot hold.
    ExpectUnreadable(bmo("<TPersistProbe id=\"1\"><field name=\"numbers\" type=\"array:Int[]\" "
                         "scales=\"65536,65536,65536,65536\">1</field></TPersistProbe>"),
                     "overflow");
    // One-dimensional fields take no dimensions.
    ExpectUnreadable(
        bmo("<TPersistProbe id=\"1\"><field name=\"numbers\" type=\"array:Int[]\" scales=\"1,2\">1 "
            "2</field></TPersistProbe>"),
        "cannot hold a value of type \"array:Int[]\"");
}

// An identifier already taken by the enclosing object cannot be reused, whether by a nested object
// or by a collection.
TEST_F(TPersistHostileTest, IdentifiersMustBeUnique) {
    ExpectUnreadable(bmo("<TPersistProbe id=\"1\"><field name=\"first\" type=\"TPersistProbeItem\">"
                         "<TPersistProbeItem id=\"1\"/></field></TPersistProbe>"),
                     "the identifier \"1\" is used twice");
    ExpectUnreadable(bmo("<TPersistProbe id=\"1\"><field name=\"byID\" type=\"TIntMap\"><TIntMap id=\"1\"/>"
                         "</field></TPersistProbe>"),
                     "the identifier \"1\" is used twice");
}

TEST_F(TPersistHostileTest, OversizedInputIsRefusedBeforeParsing) {
    // MAX_SIZE plus one byte of spaces is refused by its size alone, before any parsing; the
    // message names 64 MB.
    const std::string huge(static_cast<size_t>(TxmlDoc::MAX_SIZE) + 1, ' ');
    ExpectUnreadable(huge, "larger than 64 MB");
}

} // namespace
