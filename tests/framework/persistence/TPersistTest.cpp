/*
 * Tests the XML object persistence built by TXMLPersistenceBuilder, writing probe object graphs to
 * text, files, streams and documents and reading them back with ProbeClasses. The fixture's two
 * helpers carry most tests: Written serializes and strips the XML declaration so expected
 * fragments start at the bmo root, and ReadBack deserializes with a freshly built persistence
 * object. Identifiers in expected text follow write order, starting at 1 for the root object.
 * TearDown resets the static output format, which one test switches to indented output.
 */
#include "framework/persistence/TPersist.h"

#include "framework/data/TDoubleData.h"
#include "framework/data/TObjectArray.h"
#include "framework/data/TText.h"
#include "framework/persistence/PersistProbe.h"
#include "framework/persistence/TPersistCollisionException.h"
#include "framework/persistence/TXMLPersistenceBuilder.h"
#include "support/TempDirFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

class TPersistTest : public testsupport::TempDirFixture {
protected:
    void TearDown() override {
        // TPersist::format is static, so a test that sets it would otherwise make every later
        // exact-text comparison see tabs and line breaks.
        TPersist::format = 0;
        TempDirFixture::TearDown();
    }
    // The document text of the object, without the XML declaration.
    static std::string Written(const TObjectPtr& object) {
        const std::string text = TXMLPersistenceBuilder().Build()->SerializeToString(object);
        // When the text holds no bmo root, such as the empty result of a refused write, the whole
        // text is returned unchanged.
        const size_t start = text.find("<bmo");
        return start == std::string::npos ? text : text.substr(start);
    }
    static TObjectPtr ReadBack(const std::string& text) {
        // A new persistence object per call means each read starts with an empty object map and no
        // leftover identifiers.
        return TXMLPersistenceBuilder().Build()->DeSerialize(text, ProbeClasses());
    }
};

// A probe with every kind of field filled.
std::shared_ptr<TPersistProbe> fullProbe() {
    // Builds a graph where one item is reached from first, second, items, byID and queue, two
    // items share one position, and the item's owner link points back to the probe, forming a
    // cycle. Each test that uses it clears that link once its checks are done.
    auto probe = std::make_shared<TPersistProbe>();
    probe->smallNumber = 200;
    probe->mediumNumber = 60000;
    probe->count = -17;
    probe->big = 5000000000LL;
    probe->ratio = 0.1f;
    probe->precise = 2.5;
    probe->name = "Alice";
    auto shared = std::make_shared<TPersistProbeItem>();
    shared->number = 5;
    shared->position = std::make_shared<TVec2D>(1.5f, -2.0f);
    shared->owner = probe;
    probe->first = shared;
    probe->second = shared;
    probe->numbers = {3, 0, -7};
    probe->floats = {2.0f, 0.1f};
    probe->words = {"one", "", "three"};
    auto other = std::make_shared<TPersistProbeItem>();
    other->number = 6;
    other->position = shared->position;
    probe->items = {other, nullptr, shared};
    probe->byID = {{4, other}, {-1, nullptr}, {2, shared}};
    probe->notes = {{"b", "second"}, {"a", ""}};
    probe->queue = {shared, nullptr, TText::Create("queued")};
    probe->record = TData::Create();
    probe->record->AddNumber("Width", 800);
    probe->record->AddString("Title", "Orbit");
    probe->area = std::make_shared<TRectangle>(1.0f, 2.0f, 30.5f, 40.0f);
    probe->title = TLocalizedString::Create();
    probe->title->Set("en", "Sun: rise");
    // The escaped literal is a backslash followed by the letter n, not a line break, so the round
    // trip checks that a backslash survives.
    probe->title->Set("de", "Son\\ne");
    probe->keptAtDefault = 1;
    probe->cache = 99;
    return probe;
}

TEST_F(TPersistTest, ADocumentHasTheBmoRootWithVersion8AndTheObjectAsFirstChild) {
    auto item = std::make_shared<TPersistProbeItem>();
    item->number = 3;
    // Fields holding null are written as self-closing field elements that keep only their name and
    // declared type.
    EXPECT_EQ(TXMLPersistenceBuilder().Build()->SerializeToString(item),
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
              "<bmo ver=\"8\"><TPersistProbeItem id=\"1\"><field name=\"number\" type=\"int\">3</field>"
              "<field name=\"position\" type=\"TVec2D\" /><field name=\"owner\" type=\"TPersistProbe\" />"
              "</TPersistProbeItem></bmo>\n");
}

TEST_F(TPersistTest, PrimitiveFieldsUseTheirTypeTextsAndNumberForms) {
    auto probe = std::make_shared<TPersistProbe>();
    probe->smallNumber = 255;
    probe->mediumNumber = 65535;
    probe->count = -7;
    probe->big = -5000000000LL;
    probe->ratio = 2.0f;
    probe->precise = 0.1;
    const std::string text = Written(probe);
    // 255 in a byte and 65535 in a short come out unsigned, never as negative numbers.
    EXPECT_NE(text.find("<field name=\"smallNumber\" type=\"byte\">255</field>"), std::string::npos);
    EXPECT_NE(text.find("<field name=\"mediumNumber\" type=\"short\">65535</field>"), std::string::npos);
    EXPECT_NE(text.find("<field name=\"count\" type=\"int\">-7</field>"), std::string::npos);
    EXPECT_NE(text.find("<field name=\"big\" type=\"long\">-5000000000</field>"), std::string::npos);
    // Whole floats lose their decimals, while non-exact values get enough digits to read back bit
    // for bit: 17 significant digits for a double (0.1 becomes 0.10000000000000001) and 9 for a
    // float (0.1f becomes 0.100000001).
    EXPECT_NE(text.find("<field name=\"ratio\" type=\"float\">2</field>"), std::string::npos);
    EXPECT_NE(text.find("<field name=\"precise\" type=\"double\">0.10000000000000001</field>"),
              std::string::npos);
    probe->ratio = 0.1f;
    EXPECT_NE(Written(probe).find("<field name=\"ratio\" type=\"float\">0.100000001</field>"),
              std::string::npos);
}

TEST_F(TPersistTest, ArraysAreWrittenAsSpacedNumbersOrValElements) {
    auto probe = std::make_shared<TPersistProbe>();
    probe->numbers = {3, 0, -7};
    probe->floats = {2.0f, 0.1f};
    probe->words = {"one", "", "three"};
    std::string text = Written(probe);
    // Number arrays are one space-separated text, while string arrays need a val element per entry
    // so that the empty middle string can be written as a bare val.
    EXPECT_NE(text.find("<field name=\"numbers\" type=\"array:Int[]\">3 0 -7</field>"), std::string::npos);
    EXPECT_NE(text.find("<field name=\"floats\" type=\"array:Float[]\">2 0.100000001</field>"),
              std::string::npos);
    EXPECT_NE(text.find("<field name=\"words\" type=\"array:String[]\"><val>one</val><val /><val>three</val>"
                        "</field>"),
              std::string::npos);
    probe->numbers.clear();
    text = Written(probe);
    // An emptied array becomes a self-closing field, and it must still read back as an empty
    // vector while the string array keeps its empty entry.
    EXPECT_NE(text.find("<field name=\"numbers\" type=\"array:Int[]\" />"), std::string::npos);
    auto back = ObjectAs<TPersistProbe>(ReadBack(text));
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->numbers.empty());
    EXPECT_EQ(back->words, (std::vector<std::string>{"one", "", "three"}));
}

TEST_F(TPersistTest, AnEmptyTextFieldHasNoChildAndReadsBackEmpty) {
    auto probe = std::make_shared<TPersistProbe>();
    probe->name = "";
    const std::string text = Written(probe);
    // The empty name is written with no child, while a non-empty one becomes its own String
    // object; it gets id 2 because the probe holds id 1.
    EXPECT_NE(text.find("<field name=\"name\" type=\"String\" />"), std::string::npos);
    probe->name = "Bo";
    EXPECT_NE(
        Written(probe).find("<field name=\"name\" type=\"String\"><String id=\"2\">Bo</String></field>"),
        std::string::npos);
    auto back = ObjectAs<TPersistProbe>(ReadBack(text));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->name, "");
}

TEST_F(TPersistTest, ARecordIsWrittenAsAMapOfKeyAndValueHooks) {
    auto record = TData::Create();
    record->AddNumber("Width", 800);
    // A record is stored through its TMap: keys are TLowerString objects and values TDoubleData,
    // each holding its value in a serialized attribute. Identifiers run 1 to 4 in write order:
    // record, map, key, value.
    EXPECT_EQ(Written(record),
              "<bmo ver=\"8\"><TData id=\"1\"><field name=\"data\" type=\"TMap\"><TMap id=\"2\">"
              "<n><k><TLowerString id=\"3\" serialized=\"Width\" /></k>"
              "<v><TDoubleData id=\"4\" serialized=\"800\" /></v></n>"
              "</TMap></field></TData></bmo>\n");
    auto back = ObjectAs<TData>(ReadBack(Written(record)));
    ASSERT_NE(back, nullptr);
    // Lookups ignore case ("width", "WIDTH"), while Orig still gives the key's spelling as it was
    // written.
    ASSERT_NE(ObjectAs<TDoubleData>(back->Get("width")), nullptr);
    EXPECT_EQ(back->GetInt("WIDTH"), 800);
    EXPECT_EQ(back->Entries().begin()->first->Orig(), "Width");
}

TEST_F(TPersistTest, SharedObjectsAreWrittenOnceAndStaySharedWhenRead) {
    auto probe = std::make_shared<TPersistProbe>();
    auto item = std::make_shared<TPersistProbeItem>();
    probe->first = item;
    probe->second = item;
    const std::string text = Written(probe);
    // The first field to reach the item writes it in full with id 2, and every later field only
    // points at that id through a ref attribute.
    EXPECT_NE(text.find("<field name=\"first\" type=\"TPersistProbeItem\"><TPersistProbeItem id=\"2\">"),
              std::string::npos);
    EXPECT_NE(text.find("<field name=\"second\" type=\"TPersistProbeItem\" ref=\"2\" />"), std::string::npos);
    auto back = ObjectAs<TPersistProbe>(ReadBack(text));
    ASSERT_NE(back, nullptr);
    ASSERT_NE(back->first, nullptr);
    // Both fields resolve to one restored object, not two copies.
    EXPECT_EQ(back->first, back->second);
}

TEST_F(TPersistTest, AWholeGraphRoundTripsWithSharingAndCycles) {
    const auto probe = fullProbe();
    const std::string text = Written(probe);
    auto back = ObjectAs<TPersistProbe>(ReadBack(text));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->smallNumber, 200);
    EXPECT_EQ(back->mediumNumber, 60000);
    EXPECT_EQ(back->count, -17);
    EXPECT_EQ(back->big, 5000000000LL);
    EXPECT_EQ(back->ratio, 0.1f);
    EXPECT_EQ(back->precise, 2.5);
    EXPECT_EQ(back->name, "Alice");
    ASSERT_NE(back->first, nullptr);
    EXPECT_EQ(back->first, back->second);
    // The back link to the owner is the restored probe itself.
    EXPECT_EQ(back->first->owner.lock(), back);
    EXPECT_EQ(back->first->position->x, 1.5f);
    EXPECT_EQ(back->numbers, probe->numbers);
    EXPECT_EQ(back->floats, probe->floats);
    EXPECT_EQ(back->words, probe->words);
    ASSERT_EQ(back->items.size(), 3u);
    EXPECT_EQ(back->items[1], nullptr);
    EXPECT_EQ(back->items[2], back->first);
    EXPECT_EQ(back->items[0]->number, 6);
    // The two items shared one position before the write, and they must still share one after the
    // read.
    EXPECT_EQ(back->items[0]->position, back->first->position);
    ASSERT_EQ(back->byID.size(), 3u);
    EXPECT_EQ(back->byID[4], back->items[0]);
    EXPECT_EQ(back->byID[-1], nullptr);
    EXPECT_EQ(back->byID[2], back->first);
    EXPECT_EQ(back->notes, probe->notes);
    // The original queue held three entries, but the null one is not written, so only two come
    // back.
    ASSERT_EQ(back->queue.size(), 2u);
    EXPECT_EQ(back->queue.front(), back->first);
    EXPECT_EQ(back->queue.back()->ToString(), "queued");
    EXPECT_EQ(back->record->GetInt("width"), 800);
    EXPECT_EQ(back->record->GetString("title"), "Orbit");
    // Checks the rectangle through its own text form, whose middle value shows a fixed
    // seven-decimal form.
    EXPECT_EQ(back->area->SerializeTRectangleToString(), "1,2,30.5000000,40");
    EXPECT_EQ(back->title->Get("en"), "Sun: rise");
    EXPECT_EQ(back->title->Get("de"), "Son\\ne");
    EXPECT_EQ(back->keptAtDefault, 1);
    // Not saved: keeps the constructor's value.
    EXPECT_EQ(back->cache, 7);
    // Writing the restored graph gives the same document.
    EXPECT_EQ(Written(back), text);
    probe->first->owner.reset();
}

TEST_F(TPersistTest, CollectionsUseTheirOwnElements) {
    auto probe = std::make_shared<TPersistProbe>();
    auto item = std::make_shared<TPersistProbeItem>();
    probe->first = item;
    probe->byID = {{9, item}, {3, nullptr}};
    probe->notes = {{"k", "v"}};
    probe->queue = {item, nullptr};
    const std::string text = Written(probe);
    // Expected identifiers follow field order: probe 1, item 2 through first, then byID 3, notes
    // 4, its key and value strings 5 and 6, and queue 7. Int-map entries come out in ascending
    // index order (3 before 9), and a null value is kept as an empty e element.
    EXPECT_NE(text.find("<field name=\"byID\" type=\"TIntMap\"><TIntMap id=\"3\"><e index=\"3\" />"
                        "<e index=\"9\"><TPersistProbeItem ref=\"2\" /></e></TIntMap></field>"),
              std::string::npos)
        << text;
    EXPECT_NE(
        text.find("<field name=\"notes\" type=\"TStringMap\"><TStringMap id=\"4\"><n><k><String id=\"5\">k"
                  "</String></k><v><String id=\"6\">v</String></v></n></TStringMap></field>"),
        std::string::npos)
        << text;
    // The queue's null entry leaves no element behind, unlike the null in byID.
    EXPECT_NE(text.find("<field name=\"queue\" type=\"TList\"><TList id=\"7\"><TPersistProbeItem ref=\"2\" />"
                        "</TList></field>"),
              std::string::npos)
        << text;
    // An empty object array is a self-closing field; once filled, a shared item is a val with a
    // ref and a null is a bare val.
    EXPECT_NE(text.find("<field name=\"items\" type=\"array:TPersistProbeItem[]\" />"), std::string::npos);
    probe->items = {item, nullptr};
    EXPECT_NE(Written(probe).find("<field name=\"items\" type=\"array:TPersistProbeItem[]\"><val ref=\"2\" />"
                                  "<val /></field>"),
              std::string::npos);
}

TEST_F(TPersistTest, RecordArraysAreArrayElementsWithTypeAndSize) {
    auto record = TData::Create();
    auto players = std::make_shared<TObjectArray>("TData");
    auto player = TData::Create();
    player->AddString("name", "Ann");
    players->items = {player, nullptr};
    record->Add("players", players);
    auto names = std::make_shared<TObjectArray>("String");
    names->items = {TText::Create("x"), TText::Create("")};
    record->Add("names", names);
    const std::string text = Written(record);
    // The record's keys are written in sorted order, so names comes before players: record 1, map
    // 2, key "names" 3, its array 4, key "players" 5, its array 6, first player 7.
    EXPECT_NE(text.find("<_array_ id=\"4\" type=\"String\" size=\"2\"><val>x</val><val /></_array_>"),
              std::string::npos)
        << text;
    // Object arrays nest each element object inside its val, while string arrays put the text
    // straight into val.
    EXPECT_NE(text.find("<_array_ id=\"6\" type=\"TData\" size=\"2\"><val><TData id=\"7\">"),
              std::string::npos)
        << text;
    auto back = ObjectAs<TData>(ReadBack(text));
    ASSERT_NE(back, nullptr);
    auto backPlayers = ObjectAs<TObjectArray>(back->Get("players"));
    ASSERT_NE(backPlayers, nullptr);
    // The element type is restored from the type attribute, not guessed from the contents.
    EXPECT_EQ(backPlayers->elementType, "TData");
    ASSERT_EQ(backPlayers->items.size(), 2u);
    EXPECT_EQ(ObjectAs<TData>(backPlayers->items[0])->GetString("name"), "Ann");
    EXPECT_EQ(backPlayers->items[1], nullptr);
    auto backNames = ObjectAs<TObjectArray>(back->Get("names"));
    ASSERT_NE(backNames, nullptr);
    EXPECT_EQ(backNames->items[0]->ToString(), "x");
    EXPECT_EQ(backNames->items[1]->ToString(), "");
}

TEST_F(TPersistTest, ASavedFieldTheClassNoLongerHasIsReportedAndSkipped) {
    const std::string text = "<bmo ver=\"8\"><TPersistProbeItem id=\"1\">"
                             "<field name=\"retired\" type=\"int\">5</field>"
                             "<field name=\"NUMBER\" type=\"int\">12</field></TPersistProbeItem></bmo>";
    // The warning goes to stdout, so it is captured both to check it and to keep test output
    // quiet.
    testing::internal::CaptureStdout();
    auto back = ObjectAs<TPersistProbeItem>(ReadBack(text));
    const std::string out = testing::internal::GetCapturedStdout();
    ASSERT_NE(back, nullptr);
    EXPECT_NE(out.find("[WARNING] TPersistence: field \"retired\" is no longer available.\n"),
              std::string::npos)
        << out;
    // The field name is matched regardless of case, so NUMBER fills number.
    EXPECT_EQ(back->number, 12);
    // Fields absent from the document keep their constructor values.
    auto probe = ObjectAs<TPersistProbe>(ReadBack("<bmo ver=\"8\"><TPersistProbe id=\"1\"/></bmo>"));
    ASSERT_NE(probe, nullptr);
    // 42 is the constructor's value; the full round trip only gives 1 because that graph wrote the
    // field.
    EXPECT_EQ(probe->keptAtDefault, 42);
}

// The retired field holds the only full copy of object 2, and a later field refers to it by id, so
// reading that copy is the only way the reference can resolve.
TEST_F(TPersistTest, OutsideStrictModeARetiredFieldIsStillReadSoItsIdentifiersResolve) {
    const std::string text =
        "<bmo ver=\"8\"><TPersistProbe id=\"1\">"
        "<field name=\"retired\" type=\"TVec2D\"><TVec2D id=\"2\"><field name=\"x\" "
        "type=\"float\">4</field></TVec2D></field>"
        "<field name=\"first\" type=\"TPersistProbeItem\"><TPersistProbeItem id=\"3\">"
        "<field name=\"position\" type=\"TVec2D\" ref=\"2\"/></TPersistProbeItem></field>"
        "</TPersistProbe></bmo>";
    auto persist = TXMLPersistenceBuilder().Build();
    // strictMode is turned off only on this instance; ReadBack below builds a new one with the
    // builder's setting.
    persist->strictMode = 0;
    testing::internal::CaptureStdout();
    auto back = ObjectAs<TPersistProbe>(persist->DeSerialize(text, ProbeClasses()));
    const std::string out = testing::internal::GetCapturedStdout();
    ASSERT_NE(back, nullptr);
    EXPECT_NE(out.find("[WARNING] TPersistence: field \"retired\" is no longer available. Created "
                       "WorkAround-Storage.\n"),
              std::string::npos)
        << out;
    EXPECT_EQ(back->first->position->x, 4.0f);
    // In strict mode the same document cannot resolve the reference.
    testing::internal::CaptureStdout();
    // With the retired field skipped, id 2 is never registered and the whole read yields null; the
    // captured output is discarded.
    EXPECT_EQ(ReadBack(text), nullptr);
    testing::internal::GetCapturedStdout();
}

TEST_F(TPersistTest, OlderDocumentsMayStoreTextsAsPlainContent) {
    const std::string body = "<TPersistProbe id=\"1\"><field name=\"name\" type=\"string\">Alice</field>"
                             "</TPersistProbe></bmo>";
    // A version 7 root accepts a name stored as plain content of a lowercase string field.
    auto old = ObjectAs<TPersistProbe>(ReadBack("<bmo ver=\"7\">" + body));
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(old->name, "Alice");
    auto current = ObjectAs<TPersistProbe>(ReadBack("<bmo ver=\"8\">" + body));
    ASSERT_NE(current, nullptr);
    // Under version 8 the same content is not read as a text, so name keeps its empty value.
    EXPECT_EQ(current->name, "");
}

TEST_F(TPersistTest, IdentifiersAreBase36) {
    // Digits run 0 to 9 then uppercase A to Z, so 35 is Z, 36 carries to "10", and 1295 (36
    // squared minus 1) is "ZZ".
    EXPECT_EQ(TPersist::Base36(0), "0");
    EXPECT_EQ(TPersist::Base36(35), "Z");
    EXPECT_EQ(TPersist::Base36(36), "10");
    EXPECT_EQ(TPersist::Base36(1295), "ZZ");
    EXPECT_EQ(TPersist::Base36(UINT64_MAX), "3W5E11264SGSF");
    auto persist = TXMLPersistenceBuilder().Build();
    auto a = std::make_shared<TVec2D>();
    auto b = std::make_shared<TVec2D>();
    // A null object always gets "0", and each object keeps one identifier across repeated asks.
    EXPECT_EQ(persist->GetObjRef(nullptr), "0");
    EXPECT_EQ(persist->GetObjRef(a.get()), persist->GetObjRef(a.get()));
    EXPECT_NE(persist->GetObjRef(a.get()), persist->GetObjRef(b.get()));
}

TEST_F(TPersistTest, OneIdentifierForTwoObjectsAbandonsTheWrite) {
    auto persist = TXMLPersistenceBuilder().Build();
    auto a = std::make_shared<TVec2D>();
    auto b = std::make_shared<TVec2D>();
    // Binds b's identifier to a different object ahead of time, so writing b finds that identifier
    // already taken.
    persist->objectMap[persist->GetObjRef(b.get())] = a;
    try {
        persist->SerializeObject(b, nullptr);
        FAIL() << "no collision raised";
    } catch (const TPersistCollisionException& collision) {
        // The identifier is '1' because b is the first object this persistence object has
        // numbered. obj1 is the object being written and obj2 the one already in the map.
        EXPECT_EQ(collision.ToString(), "Persist Collision. Matching ref '1' for different objects");
        EXPECT_EQ(std::string(collision.what()), collision.ToString());
        EXPECT_EQ(collision.obj1, b);
        EXPECT_EQ(collision.obj2, a);
    }
}

TEST_F(TPersistTest, OnlyTheBuilderMakesUsablePersistenceObjects) {
    // A default-constructed TPersist has not been set up by the builder, so every write or read on
    // it throws.
    TPersist bare;
    try {
        bare.SerializeToString(std::make_shared<TVec2D>());
        FAIL() << "no error raised";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()), "Use TXMLPersistenceBuilder to create TPersist instance.");
    }
    EXPECT_THROW(bare.DeSerialize("<bmo ver=\"8\"/>", ProbeClasses()), std::runtime_error);
    auto built = TXMLPersistenceBuilder().Build();
    EXPECT_EQ(built->_inited, 1);
    // The builder registers a serializer for each of the four collection types, each pointing back
    // at the built persistence object.
    for (const char* type : {"TIntMap", "TStringMap", "TMap", "TList"}) {
        ASSERT_NE(built->FindSerializer(type), nullptr) << type;
        EXPECT_EQ(built->FindSerializer(type)->TypeName(), type);
        EXPECT_EQ(built->FindSerializer(type)->persist, built.get());
    }
}

TEST_F(TPersistTest, FilesAreWrittenSafelyAndReadBack) {
    const auto probe = fullProbe();
    auto persist = TXMLPersistenceBuilder().Build();
    // Format 1 switches to indented output, which is why the third line starts with a tab.
    TPersist::format = 1;
    ASSERT_EQ(persist->SerializeToFile(probe, Path("slot1.xml")), 1);
    std::ifstream in(Path("slot1.xml"));
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "<?xml version=\"1.0\" encoding=\"utf-8\"?>");
    std::getline(in, line);
    EXPECT_EQ(line, "<bmo ver=\"8\">");
    std::getline(in, line);
    EXPECT_EQ(line, "\t<TPersistProbe id=\"1\">");
    auto back = ObjectAs<TPersistProbe>(persist->DeSerializeFromFile(Path("slot1.xml"), ProbeClasses()));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->first, back->second);
    EXPECT_EQ(back->name, "Alice");
    testing::internal::CaptureStdout();
    // A file in a directory that does not exist makes writing return 0 and reading return null;
    // the log this produces is captured and discarded.
    EXPECT_EQ(persist->SerializeToFile(probe, Path("missing/slot1.xml")), 0);
    EXPECT_EQ(persist->DeSerializeFromFile(Path("missing/slot1.xml"), ProbeClasses()), nullptr);
    testing::internal::GetCapturedStdout();
    probe->first->owner.reset();
}

TEST_F(TPersistTest, StreamsAndDocumentsWorkLikeTexts) {
    auto probe = std::make_shared<TPersistProbe>();
    probe->count = 3;
    auto persist = TXMLPersistenceBuilder().Build();
    std::stringstream stream;
    ASSERT_EQ(persist->SerializeToStream(probe, stream), 1);
    // The stream receives exactly the same text as SerializeToString, and is then read from its
    // start.
    EXPECT_EQ(stream.str(), persist->SerializeToString(probe));
    auto fromStream = ObjectAs<TPersistProbe>(persist->DeSerializeFromStream(stream, ProbeClasses()));
    ASSERT_NE(fromStream, nullptr);
    EXPECT_EQ(fromStream->count, 3);
    const TxmlDocPtr doc = persist->SerializeToDoc(probe);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->GetRoot()->GetName(), "bmo");
    auto fromDoc = ObjectAs<TPersistProbe>(persist->DeSerializeFromDoc(doc, ProbeClasses()));
    ASSERT_NE(fromDoc, nullptr);
    EXPECT_EQ(fromDoc->count, 3);
    // After each call the persistence object forgets the document.
    EXPECT_EQ(persist->doc, nullptr);
    EXPECT_TRUE(persist->objectMap.empty());
}

TEST_F(TPersistTest, GraphsNestedDeeperThanReadersAcceptAreNotWritten) {
    // Each nested record takes five element levels (TData, field, TMap, n, v).
    const auto chain = [](int records) {
        auto top = TData::Create();
        auto record = top;
        for (int i = 1; i < records; ++i) {
            auto inner = TData::Create();
            record->Add("inner", inner);
            record = inner;
        }
        record->AddString("bottom", "deep");
        return top;
    };
    const std::string fits = Written(chain(45));
    auto back = ObjectAs<TData>(ReadBack(fits));
    ASSERT_NE(back, nullptr);
    std::string path = "inner";
    // The loop runs from 2 to 44, adding 43 segments to the first, so the path has 44 inner steps
    // and reaches the 45th record.
    for (int i = 2; i < 45; ++i) {
        path += "::inner";
    }
    EXPECT_EQ(back->GetString(path + "::bottom"), "deep");
    testing::internal::CaptureStdout();
    // A graph too deep is refused as a whole: the result is an empty string, not a cut-off
    // document.
    EXPECT_EQ(TXMLPersistenceBuilder().Build()->SerializeToString(chain(60)), "");
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("nests deeper than 256 levels"), std::string::npos) << log;
}

TEST_F(TPersistTest, ADocumentWithoutObjectGivesNull) {
    // A null object still gives a complete, empty bmo root, and reading such a root back gives
    // null.
    EXPECT_EQ(Written(nullptr), "<bmo ver=\"8\" />\n");
    EXPECT_EQ(ReadBack("<bmo ver=\"8\"></bmo>"), nullptr);
}

} // namespace
