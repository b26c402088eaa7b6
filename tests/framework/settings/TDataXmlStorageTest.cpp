/*
 * Checks how TDataXmlStorage writes TData records as XML text or files and reads them back, inside
 * SettingsFixture's own temporary working directory. The tests cover key order and spelling,
 * number formatting, escaping, nesting, an ignored key prefix, the root element name, a record
 * that contains itself, and the depth limit. Loading reports a result code that tells a missing
 * file from an unreadable one, and failures print log lines to standard output, which the tests
 * capture and inspect.
 */
#include "framework/settings/TDataXmlStorage.h"

#include "framework/data/TDoubleData.h"
#include "framework/data/TText.h"
#include "framework/settings/SettingsFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class TDataXmlStorageTest : public SettingsFixture {};

// The written text without the line of the root element, which carries the time of writing.
std::string withoutRootLine(const std::string& text) {
    // Everything from the root element's start up to the following newline is cut, and the newline
    // is kept. That is why the expected texts have an empty second line.
    const size_t start = text.find("<data saved=\"");
    const size_t end = text.find('\n', start);
    return text.substr(0, start) + text.substr(end);
}

// Keys compare ignoring case: currentprofile overwrites the value of CurrentProfile but keeps its
// first spelling. Entries come out sorted ignoring case, and a whole number is written without
// decimals.
TEST_F(TDataXmlStorageTest, WritesEntriesInKeyOrderWithTheirFirstSpelling) {
    auto data = TData::Create();
    data->AddString("volume_sfx", "80");
    data->AddString("CurrentProfile", "default");
    data->AddString("currentprofile", "Anna");
    data->AddNumber("Level", 3);
    TDataXmlStorage storage;
    const std::string text = storage.SaveToText(data);
    EXPECT_EQ(withoutRootLine(text), "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                                     "\n"
                                     "\t<CurrentProfile value=\"Anna\" />\n"
                                     "\t<Level value=\"3\" />\n"
                                     "\t<volume_sfx value=\"80\" />\n"
                                     "</data>\n");
    // The time of writing in the pattern day.month.year hour:minute.
    const std::string saved = text.substr(text.find("saved=\"") + 7, 16);
    ASSERT_EQ(saved.size(), 16u);
    EXPECT_EQ(saved[2], '.');
    EXPECT_EQ(saved[5], '.');
    EXPECT_EQ(saved[10], ' ');
    EXPECT_EQ(saved[13], ':');
}

// Whole values are written as integers, even beyond the 32-bit range, as with 5000000000. Other
// values get 17 significant digits with trailing zeros kept, and switch to exponent form for very
// large magnitudes. A TText is written as it stands, and a TLowerString gives an empty text.
TEST_F(TDataXmlStorageTest, NumbersAreWrittenAsIntegersWhenWholeElseInFullPrecision) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {{800, "800"},
                          {-12, "-12"},
                          {5000000000.0, "5000000000"},
                          {0.5, "0.50000000000000000"},
                          {1e300, "1.0000000000000001e+300"}};
    for (const Case& c : cases) {
        EXPECT_EQ(TDataXmlStorage::ValueText(TDoubleData::Create(c.value)), c.text) << c.value;
    }
    EXPECT_EQ(TDataXmlStorage::ValueText(TText::Create("x y")), "x y");
    EXPECT_EQ(TDataXmlStorage::ValueText(TLowerString::Create("key")), "");
}

// A nested record becomes an element with children, indented one more tab per level. Null entries
// are left out. The characters &, < and > are written as entities and come back unescaped. Nested
// values are reached on reading with the :: separator.
TEST_F(TDataXmlStorageTest, NestedRecordsRoundTripAndNullEntriesAreLeftOut) {
    auto inner = TData::Create();
    inner->AddString("name", "Vega");
    inner->AddNumber("x", 12.25);
    auto data = TData::Create();
    data->Add("planet", inner);
    data->Add("nothing", nullptr);
    data->AddString("title", "Orbit & <more>");
    TDataXmlStorage storage;
    ASSERT_EQ(storage.Save(Path("nested.xml"), data), 1);
    EXPECT_EQ(withoutRootLine(Read(Path("nested.xml"))), "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                                                         "\n"
                                                         "\t<planet>\n"
                                                         "\t\t<name value=\"Vega\" />\n"
                                                         "\t\t<x value=\"12.250000000000000\" />\n"
                                                         "\t</planet>\n"
                                                         "\t<title value=\"Orbit &amp; &lt;more&gt;\" />\n"
                                                         "</data>\n");
    TDataXmlStorage reader;
    const std::shared_ptr<TData> back = reader.Load(Path("nested.xml"));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(reader.GetLoadResult(), TDataXmlStorage::LOAD_OK);
    EXPECT_EQ(back->Has("nothing"), 0);
    EXPECT_EQ(back->GetString("title"), "Orbit & <more>");
    ASSERT_NE(back->GetData("planet"), nullptr);
    EXPECT_EQ(back->GetString("planet::name"), "Vega");
    EXPECT_DOUBLE_EQ(back->GetDouble("planet::x"), 12.25);
    // Values read back are texts, never boxed numbers.
    EXPECT_NE(ObjectAs<TText>(back->GetData("planet")->Get("x")), nullptr);
}

TEST_F(TDataXmlStorageTest, KeysStartingWithTheIgnorePrefixAreNotWrittenInAnyCase) {
    auto data = TData::Create();
    data->AddString("DEV_grid", "1");
    data->AddString("dev_grid2", "1");
    data->AddString("developer", "kept");
    TDataXmlStorage storage;
    const std::string text = storage.SaveToText(data);
    EXPECT_EQ(text.find("grid"), std::string::npos);
    EXPECT_NE(text.find("<developer value=\"kept\" />"), std::string::npos);
    storage.SetIgnoreKeysStartingWith("");
    EXPECT_NE(storage.SaveToText(data).find("<DEV_grid value=\"1\" />"), std::string::npos);
}

// Element names and the value attribute match ignoring case. An attribute wins over text content,
// text is used when there is no attribute, comments are skipped, and a nested element becomes a
// record. The later a overwrites the value 1 with 9 but keeps the first spelling, A.
TEST_F(TDataXmlStorageTest, ValuesAreReadFromAttributesOrTextInAnyLetterCase) {
    TDataXmlStorage storage;
    const std::shared_ptr<TData> data =
        storage.LoadFromText("<?xml version=\"1.0\"?><Data><A VALUE=\"1\"/><b>2</b><c value=\"3\">ignored</c>"
                             "<!-- a comment --><d><e value=\"5\"/></d><a value=\"9\"/></Data>",
                             "memory");
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->GetInt("a"), 9);
    EXPECT_EQ(data->Entries().begin()->first->Orig(), "A");
    EXPECT_EQ(data->GetInt("b"), 2);
    EXPECT_EQ(data->GetInt("c"), 3);
    EXPECT_EQ(data->GetInt("d::e"), 5);
}

// The data element is found even when it sits below unrelated elements.
TEST_F(TDataXmlStorageTest, TheRecordIsFoundBelowOtherElements) {
    TDataXmlStorage storage;
    const std::shared_ptr<TData> data =
        storage.LoadFromText("<root><other><data><x value=\"4\"/></data></other></root>", "memory");
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->GetInt("x"), 4);
}

TEST_F(TDataXmlStorageTest, MissingAndUnreadableFilesAreToldApart) {
    TDataXmlStorage storage;
    EXPECT_EQ(storage.Load(Path("none.xml")), nullptr);
    EXPECT_EQ(storage.GetLoadResult(), TDataXmlStorage::LOAD_MISSING);

    // An unclosed element, a run of non-text bytes, a document with no data element, and an empty
    // file each count as unreadable, and each failure logs the file's name.
    const std::string cases[] = {"<data><a value=\"1\"></data>", std::string("\x01\x02\0\xff", 4),
                                 "<other><a value=\"1\"/></other>", ""};
    for (const std::string& content : cases) {
        Write("bad.xml", content);
        testing::internal::CaptureStdout();
        EXPECT_EQ(storage.Load(Path("bad.xml")), nullptr);
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_EQ(storage.GetLoadResult(), TDataXmlStorage::LOAD_UNREADABLE);
        EXPECT_NE(log.find("bad.xml"), std::string::npos) << log;
    }
}

TEST_F(TDataXmlStorageTest, RecordsNestedTooDeeplyMakeTheFileUnreadable) {
    // The lambda wraps x in the given number of elements r0, r1, and so on inside data, so the
    // deepest record sits levels + 1 deep.
    const auto document = [](int levels) {
        std::string text = "<data>";
        for (int i = 0; i < levels; ++i) {
            text += "<r" + std::to_string(i) + ">";
        }
        text += "<x value=\"1\"/>";
        for (int i = levels - 1; i >= 0; --i) {
            text += "</r" + std::to_string(i) + ">";
        }
        return text + "</data>";
    };
    TDataXmlStorage storage;
    // The root record and 63 nested ones are fine, one more is not.
    EXPECT_NE(storage.LoadFromText(document(TDataXmlStorage::MAX_DEPTH - 1), "memory"), nullptr);
    testing::internal::CaptureStdout();
    EXPECT_EQ(storage.LoadFromText(document(TDataXmlStorage::MAX_DEPTH), "memory"), nullptr);
    // The log is captured only to keep it off the console.
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(storage.GetLoadResult(), TDataXmlStorage::LOAD_UNREADABLE);
}

// Saving logs that the record contains itself and leaves out the looping entry, while inner's
// other entries are still written.
TEST_F(TDataXmlStorageTest, ARecordThatContainsItselfIsNotWrittenEndlessly) {
    auto data = TData::Create();
    auto inner = TData::Create();
    data->Add("inner", inner);
    inner->AddString("x", "1");
    inner->Add("loop", data);
    TDataXmlStorage storage;
    testing::internal::CaptureStdout();
    const std::string text = storage.SaveToText(data);
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("contains itself"), std::string::npos);
    EXPECT_NE(text.find("<x value=\"1\" />"), std::string::npos);
    EXPECT_EQ(text.find("loop"), std::string::npos);
    // Removing the entry breaks the loop between the two records before they go out of scope.
    inner->Remove("loop");
}

TEST_F(TDataXmlStorageTest, TheRootNameCanBeChanged) {
    TDataXmlStorage storage;
    // A TText sets the root element's name. A TData, which is not a text, leaves the name empty. A
    // TLowerString named Settings matches a lowercase settings root on load.
    storage.SetRootNodeKey(TText::Create("profile"));
    auto data = TData::Create();
    data->AddString("name", "Ida");
    EXPECT_NE(storage.SaveToText(data).find("<profile saved="), std::string::npos);
    storage.SetRootNodeKey(std::make_shared<TData>());
    EXPECT_EQ(storage.rootNodeKey->Orig(), "");
    storage.SetRootNodeKey(TLowerString::Create("Settings"));
    EXPECT_NE(storage.LoadFromText("<settings><a value=\"1\"/></settings>", "memory"), nullptr);
}

} // namespace
