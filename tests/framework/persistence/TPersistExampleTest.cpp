/*
 * Writes a fully filled probe in formatted mode and compares the result byte for byte with a
 * stored XML file, then reads that file back. exampleProbe builds one item that is shared by
 * first, second, items, byID and queue, with an owner link back to the probe. The probe also holds
 * a null array slot, an empty string, a nested record and a two-language title. Both directions
 * must agree with the file, so any change to the format shows up there.
 */
#include "framework/persistence/TPersist.h"

#include "framework/data/TDoubleData.h"
#include "framework/data/TObjectArray.h"
#include "framework/data/TText.h"
#include "framework/persistence/PersistProbe.h"
#include "framework/persistence/TXMLPersistenceBuilder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

// The stored example document: a probe holding every kind of field the
// format knows, written in formatted mode. It pins the written format to
// the element; a change of the format shows up here first.
const char* const EXAMPLE = "tests/data/persistence/probe_example.xml";

std::shared_ptr<TPersistProbe> exampleProbe() {
    auto probe = std::make_shared<TPersistProbe>();
    probe->smallNumber = 7;
    probe->mediumNumber = 300;
    probe->count = -2;
    probe->big = 5000000000LL;
    probe->ratio = 0.1f;
    probe->precise = 2.0;
    probe->name = "Alice";
    auto item = std::make_shared<TPersistProbeItem>();
    item->number = 5;
    item->position = std::make_shared<TVec2D>(2.0f, 0.5f);
    // owner is a weak_ptr, so this link back closes a cycle without keeping the probe alive.
    item->owner = probe;
    probe->first = item;
    probe->second = item;
    probe->numbers = {3, 0, -7};
    probe->floats = {2.0f};
    probe->words = {"a", ""};
    // The null element checks that empty slots are written and read back.
    probe->items = {item, nullptr};
    probe->byID = {{1, item}};
    probe->notes = {{"key", "text"}};
    probe->queue = {item};
    probe->record = TData::Create();
    probe->record->AddNumber("Width", 800);
    auto list = std::make_shared<TObjectArray>("String");
    list->items = {TText::Create("x")};
    probe->record->Add("list", list);
    probe->area = std::make_shared<TRectangle>(0.0f, 1.0f, 320.0f, 200.5f);
    probe->title = TLocalizedString::Create();
    probe->title->Set("en", "A:B");
    probe->title->Set("de", "C");
    return probe;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

TEST(TPersistExample, TheWrittenDocumentMatchesTheStoredExample) {
    const auto probe = exampleProbe();
    // format is a static setting. It is set to 1 only around the write and set back to 0, so later
    // tests see the default.
    TPersist::format = 1;
    const std::string written = TXMLPersistenceBuilder().Build()->SerializeToString(probe);
    TPersist::format = 0;
    const std::string stored = readFile(EXAMPLE);
    ASSERT_FALSE(stored.empty()) << EXAMPLE << " is missing";
    EXPECT_EQ(written, stored);
    probe->first->owner.reset();
}

TEST(TPersistExample, TheStoredExampleReadsBackIntoTheSameGraph) {
    auto persist = TXMLPersistenceBuilder().Build();
    auto probe = ObjectAs<TPersistProbe>(persist->DeSerializeFromFile(EXAMPLE, ProbeClasses()));
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->big, 5000000000LL);
    EXPECT_EQ(probe->ratio, 0.1f);
    EXPECT_EQ(probe->name, "Alice");
    ASSERT_NE(probe->first, nullptr);
    // The shared item must come back as one object, with every later reference resolving to the
    // first instance read.
    EXPECT_EQ(probe->first, probe->second);
    EXPECT_EQ(probe->first->owner.lock(), probe);
    EXPECT_EQ(probe->items[0], probe->first);
    EXPECT_EQ(probe->byID.at(1), probe->first);
    EXPECT_EQ(probe->queue.front(), probe->first);
    EXPECT_EQ(probe->notes.at("key"), "text");
    // The key was stored as "Width", so this lookup expects record keys to ignore case.
    EXPECT_EQ(probe->record->GetInt("width"), 800);
    EXPECT_EQ(probe->title->Get("en"), "A:B");
    // The rectangle's text form prints whole numbers bare and other numbers with six decimals.
    EXPECT_EQ(probe->area->SerializeTRectangleToString(), "0,1,320,200.500000");
    TPersist::format = 1;
    // Writing the read graph again must reproduce the stored file, which closes the round trip.
    EXPECT_EQ(TXMLPersistenceBuilder().Build()->SerializeToString(probe), readFile(EXAMPLE));
    TPersist::format = 0;
}

} // namespace
