/*
 * Tests TData, a keyed record of objects. Keys ignore case, keep their first spelling and
 * enumerate sorted. Typed getters convert texts and boxed TDoubleData numbers and fall back to
 * defaults. "::" paths reach into nested records. Also checks copying, joining, appending and
 * differencing of records, the indented text dump, and TDoubleData's string round trip.
 */
#include "framework/data/TData.h"
#include "framework/data/TDoubleData.h"
#include "framework/data/TObjectArray.h"
#include "framework/data/TText.h"

#include <gtest/gtest.h>

namespace {

TEST(TData, KeysIgnoreCaseAndKeepTheirFirstSpelling) {
    TData data;
    data.Add("Volume", TText::Create("3"));
    EXPECT_EQ(data.GetInt("VOLUME", 0), 3);
    // Writing under another spelling replaces the value but keeps "Volume", as the dump shows.
    data.AddString("VOLUME", "4");
    EXPECT_EQ(data.GetInt("volume", 0), 4);
    EXPECT_EQ(data.Count(), 1u);
    EXPECT_EQ(data.ToString(), "TData\n|- Volume = 4\n'-------\n");
}

TEST(TData, EntriesEnumerateInKeyOrderNotInsertionOrder) {
    TData data;
    data.AddString("zeta", "1").AddString("Alpha", "2").AddString("beta", "3").AddString("alp", "4");
    std::vector<std::string> keys;
    for (const auto& [key, value] : data.Entries()) {
        keys.push_back(key->Orig());
    }
    // Ordering ignores case, and a key that is a prefix of another sorts first, so "alp" precedes
    // "Alpha".
    EXPECT_EQ(keys, (std::vector<std::string>{"alp", "Alpha", "beta", "zeta"}));
}

TEST(TData, BoxedNumbersReadAsNumbersButNotAsBooleans) {
    TData data;
    data.AddNumber("x", 2.5);
    // GetInt truncates 2.5 to 2, and GetString formats the number with 17 significant digits.
    // GetBool on a number gives 0 even with a default of 1.
    EXPECT_EQ(data.GetInt("x", 0), 2);
    EXPECT_EQ(data.GetFloat("x", 0), 2.5f);
    EXPECT_EQ(data.GetString("x"), "2.5000000000000000");
    EXPECT_EQ(data.GetBool("x", 1), 0);
    data.AddNumber("huge", 1e30);
    // 1e30 saturates to each getter's integer limit.
    EXPECT_EQ(data.GetInt("huge", 0), INT32_MAX);
    EXPECT_EQ(data.GetLong("huge", 0), INT64_MAX);
    data.AddNumber("score", 5000000000.0);
    // 5e9 does not fit in int32 but GetLong keeps it exactly.
    EXPECT_EQ(data.GetLong("score", 0), 5000000000LL);
}

TEST(TData, ANumberSharedWithAnotherHolderIsReplacedNotChanged) {
    TData data;
    const auto& key = TData::SharedKey("count");
    data.AddNumber(key, 1);
    const TObjectPtr held = data.Get("count");
    // The second AddNumber stores a new TDoubleData instead of writing into the one already held,
    // so held still reads 1.
    data.AddNumber(key, 2);
    EXPECT_EQ(std::dynamic_pointer_cast<TDoubleData>(held)->value, 1.0);
    EXPECT_EQ(data.GetInt("count", 0), 2);
    data.Add("count", TText::Create("7"));
    // After a text replaced the number, AddNumber stores a number again.
    data.AddNumber(key, 3);
    EXPECT_EQ(data.GetString("count"), "3.0000000000000000");
}

TEST(TData, BooleansReadFromTexts) {
    TData data;
    data.AddBool("f", 1);
    EXPECT_EQ(data.GetString("f"), "TRUE");
    // "TRUE", "yes" and positive numbers read as true. "FALSE", "no", 0, negative numbers and the
    // empty text read as false.
    for (const char* yes : {"TRUE", "yes", "1", "7"}) {
        data.AddString("v", yes);
        EXPECT_EQ(data.GetBool("v", 0), 1) << yes;
    }
    for (const char* no : {"FALSE", "no", "0", "-1", ""}) {
        data.AddString("v", no);
        EXPECT_EQ(data.GetBool("v", 1), 0) << no;
    }
    // AddBoolString stores a normalised "TRUE" or "FALSE". "on" is not among the words read as
    // true.
    data.AddBoolString("f", "Yes");
    EXPECT_EQ(data.GetString("f"), "TRUE");
    data.AddBoolString("f", "on");
    EXPECT_EQ(data.GetString("f"), "FALSE");
}

TEST(TData, AbsentAndNullValuesGiveTheDefault) {
    TData data;
    // A key stored with null counts for Has, but the getters return the default for it.
    data.Add("empty", nullptr);
    const auto def = TText::Create("d");
    EXPECT_EQ(data.Get("missing", def), def);
    EXPECT_EQ(data.Get("empty", def), def);
    EXPECT_EQ(data.Has("empty"), 1);
    EXPECT_EQ(data.Has("missing"), 0);
    EXPECT_EQ(data.GetInt("missing", 9), 9);
    EXPECT_EQ(data.GetString("missing", "x"), "x");
    data.AddString("text", "abc");
    // A text where a record is asked for gives null, not the default. A non-numeric text gives 0
    // for GetInt, not 5.
    EXPECT_EQ(data.GetData("text", TData::Create()), nullptr);
    EXPECT_EQ(data.GetInt("text", 5), 0);
}

TEST(TData, PathsLookIntoNestedRecords) {
    auto player = TData::Create();
    player->AddString("name", "Ann");
    TData data;
    data.Add("player", player);
    // A key beginning with "::" is stored as is and read back directly.
    data.AddString("::name", "root");
    EXPECT_EQ(data.GetString("player::name"), "Ann");
    EXPECT_EQ(data.GetString("Player::NAME"), "Ann");
    EXPECT_EQ(data.GetString("::name"), "root");
    EXPECT_EQ(data.GetString("player::missing", "d"), "d");
    EXPECT_EQ(data.GetString("nogroup::name", "d"), "d");
    // Only the getters resolve paths.
    EXPECT_EQ(data.Has("player::name"), 0);
}

TEST(TData, CopyIsDeepForRecordsAndSharedForArrays) {
    auto nested = TData::Create();
    nested->AddString("a", "1");
    auto array = std::make_shared<TObjectArray>("TData");
    TData data;
    data.Add("nested", nested).Add("list", array);
    // The nested record is copied, so later changes to it stay out of the copy. The array is the
    // same shared object.
    auto copy = data.Copy();
    nested->AddString("a", "2");
    EXPECT_EQ(copy->GetString("nested::a"), "1");
    EXPECT_EQ(copy->Get("list"), array);
}

TEST(TData, JoiningAndAppending) {
    TData target;
    // A null source joins nothing and returns 0.
    EXPECT_EQ(TData::JoinData(nullptr, &target), 0);
    EXPECT_EQ(target.Count(), 0u);
    auto first = TData::Create();
    first->AddString("a", "1").AddString("b", "1");
    auto second = TData::Create();
    second->AddString("B", "2");
    // Null sets are skipped and later sets overwrite earlier keys ("B" replaces "b"). The call
    // returns 1.
    EXPECT_EQ(target.AppendDataSets({first, nullptr, second}), 1);
    EXPECT_EQ(target.GetString("a"), "1");
    EXPECT_EQ(target.GetString("b"), "2");
    TData other;
    target.AppendTo(&other);
    EXPECT_EQ(other.Count(), 2u);
    // Remove matches the key case-insensitively and returns the removed value.
    EXPECT_EQ(target.Remove("A")->ToString(), "1");
    EXPECT_EQ(target.Has("a"), 0);
}

TEST(TData, DifferenceKeepsWhatTheSecondRecordAddsOrChanges) {
    auto a = TData::Create();
    a->AddString("same", "1").AddString("changed", "old").AddString("onlyA", "x").AddNumber("num", 1);
    auto b = TData::Create();
    b->AddString("same", "1").AddString("changed", "new").AddString("onlyB", "y").AddNumber("num", 2);
    // The difference keeps entries of b that are new or whose text changed. Entries only in a are
    // left out.
    auto diff = TData::GetDataDifference(a.get(), b.get());
    EXPECT_EQ(diff->GetString("changed"), "new");
    EXPECT_EQ(diff->GetString("onlyB"), "y");
    EXPECT_EQ(diff->Has("same"), 0);
    EXPECT_EQ(diff->Has("onlyA"), 0);
    // Two values that are not texts never count as different.
    EXPECT_EQ(diff->Has("num"), 0);
    // Against null every entry of b is kept, all 4.
    EXPECT_EQ(b->GetDifferenceTo(nullptr)->Count(), 4u);
}

TEST(TData, DumpIndentsNestedRecordsAndArrays) {
    auto inner = TData::Create();
    inner->AddString("k", "v");
    auto list = std::make_shared<TObjectArray>();
    // In the dump each array item gets its own line under the array's key and null items are
    // skipped. Nested records are indented with "|  " and followed by a blank line.
    list->items = {TText::Create("one"), nullptr, TText::Create("two")};
    TData data;
    data.Add("inner", inner).Add("list", list).Add("none", nullptr);
    EXPECT_EQ(data.ToString(), "TData\n"
                               "|- inner = TData\n"
                               "|  |- k = v\n"
                               "|  '-------\n"
                               "\n"
                               "|- list = one\n"
                               "|- list = two\n"
                               "|- none = NULL\n"
                               "'-------\n");
}

TEST(TDoubleData, SerializedFormsRoundTrip) {
    struct Case {
        double value;
        const char* text;
    } cases[] = {
        {3.0, "3"}, {0.5, "0.50000000000000000"}, {-12.0, "-12"}, {1e300, "1.0000000000000001e+300"}};
    for (const Case& c : cases) {
        TDoubleData number(c.value);
        EXPECT_EQ(number.SerializeTDoubleDataToString(), c.text);
        TDoubleData back;
        back.DeSerializeTDoubleDataFromString(number.SerializeTDoubleDataToString());
        EXPECT_EQ(back.value, c.value);
    }
}

} // namespace
