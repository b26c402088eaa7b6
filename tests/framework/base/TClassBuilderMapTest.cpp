/*
 * Registers two small classes with the reflection builder and checks how their std::map fields are
 * exposed. An integer-keyed map of shared object pointers is described as TIntMap with its value
 * class attached, and a text-to-text map as TStringMap with none. getMap turns a map into parallel
 * key and value vectors in ascending key order. setMap writes such vectors back, but refuses
 * values that do not fit the field and then leaves the field as it was.
 */
#include "framework/base/TClassBuilder.h"
#include "framework/data/TText.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace {

// A class with the two kinds of map fields the game keeps: objects by
// integer ID, and texts by text key.
class TTestMapItem : public TObject {
    ORBIVANE_CLASS(TTestMapItem, TObject)
public:
    int32_t value = 0;
};

class TTestMapOwner : public TObject {
    ORBIVANE_CLASS(TTestMapOwner, TObject)
public:
    std::map<int32_t, std::shared_ptr<TTestMapItem>> items;
    std::map<std::string, std::string> notes;
};

} // namespace

// Each field is registered by name and member pointer, and its kind and type name follow from the
// member's type.
ORBIVANE_DEFINE_CLASS(TTestMapItem,
                      [](TClassBuilder<TTestMapItem>& c) { c.Field("value", &TTestMapItem::value); })

ORBIVANE_DEFINE_CLASS(TTestMapOwner, [](TClassBuilder<TTestMapOwner>& c) {
    c.Field("items", &TTestMapOwner::items);
    c.Field("notes", &TTestMapOwner::notes);
})

namespace {

TEST(TClassBuilderMap, MapFieldsAreDescribedAsIntegerAndTextMaps) {
    const TFieldInfo* items = TTestMapOwner::StaticClass().FindField("items");
    // Field lookup ignores case, since "NOTES" finds notes.
    const TFieldInfo* notes = TTestMapOwner::StaticClass().FindField("NOTES");
    ASSERT_NE(items, nullptr);
    ASSERT_NE(notes, nullptr);
    EXPECT_EQ(items->kind, EFieldKind::Map);
    EXPECT_EQ(items->typeName, "TIntMap");
    EXPECT_EQ(items->valueClass, &TTestMapItem::StaticClass());
    EXPECT_EQ(notes->kind, EFieldKind::Map);
    EXPECT_EQ(notes->typeName, "TStringMap");
    EXPECT_EQ(notes->valueClass, nullptr);
}

TEST(TClassBuilderMap, EntriesComeInAscendingKeyOrderAndRoundTrip) {
    TTestMapOwner owner;
    auto a = std::make_shared<TTestMapItem>();
    a->value = 5;
    owner.items[7] = a;
    // A null entry is kept, and it shows up as a null object at its key.
    owner.items[-2] = nullptr;
    // The keys are inserted out of order to show that getMap follows the map's ascending order.
    owner.notes["b"] = "second";
    owner.notes["a"] = "first";

    const TFieldInfo* items = TTestMapOwner::StaticClass().FindField("items");
    const TMapValue map = items->getMap(owner);
    // With integer keys, the keys go into integerKeys and the objects into objects, one per key in
    // the same order.
    EXPECT_FALSE(map.textKeys);
    EXPECT_EQ(map.integerKeys, (std::vector<int64_t>{-2, 7}));
    ASSERT_EQ(map.objects.size(), 2u);
    EXPECT_EQ(map.objects[0], nullptr);
    EXPECT_EQ(map.objects[1], a);

    TTestMapOwner copy;
    ASSERT_TRUE(items->setMap(copy, map));
    ASSERT_EQ(copy.items.size(), 2u);
    EXPECT_EQ(copy.items[7], a);

    const TFieldInfo* notes = TTestMapOwner::StaticClass().FindField("notes");
    const TMapValue texts = notes->getMap(owner);
    EXPECT_TRUE(texts.textKeys);
    // Text values are reported with kind String and held in texts, parallel to keyTexts.
    EXPECT_EQ(texts.valueKind, EFieldKind::String);
    EXPECT_EQ(texts.keyTexts, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(texts.texts, (std::vector<std::string>{"first", "second"}));
    ASSERT_TRUE(notes->setMap(copy, texts));
    EXPECT_EQ(copy.notes, owner.notes);
}

TEST(TClassBuilderMap, SettersRefuseWrongKeysValuesAndClasses) {
    TTestMapOwner owner;
    owner.items[1] = std::make_shared<TTestMapItem>();
    const TFieldInfo* items = TTestMapOwner::StaticClass().FindField("items");

    // Text keys for an integer-keyed map are refused.
    TMapValue textKeyed;
    textKeyed.textKeys = true;
    textKeyed.keyTexts = {"x"};
    textKeyed.objects = {std::make_shared<TTestMapItem>()};
    EXPECT_FALSE(items->setMap(owner, textKeyed));

    TMapValue wrongClass;
    wrongClass.integerKeys = {3};
    // An object of a class other than the field's value class is refused.
    wrongClass.objects = {std::make_shared<TText>()};
    EXPECT_FALSE(items->setMap(owner, wrongClass));

    // Key and value lists of different lengths are refused.
    TMapValue uneven;
    uneven.integerKeys = {3, 4};
    uneven.objects = {nullptr};
    EXPECT_FALSE(items->setMap(owner, uneven));

    // Refused values leave the field as it was.
    ASSERT_EQ(owner.items.size(), 1u);
    EXPECT_TRUE(owner.items.count(1));
}

} // namespace
