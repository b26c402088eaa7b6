#include "framework/geometry/TVec2DSlot.h"

#include "framework/geometry/TVec2DValue.h"
#include "framework/persistence/TPersist.h"
#include "framework/persistence/TXMLPersistenceBuilder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// Two vectors a craft holds in place and a third one that shares the first,
// as a missile shares the position of its target ship.
class TSlotProbe : public TObject {
    ORBIVANE_CLASS(TSlotProbe, TObject)
public:
    TVec2DSlot at;
    TVec2DValue from;
    std::shared_ptr<TVec2D> follows;
};

// The same fields as plain shared vectors, the way they were held before.
class TSharedProbe : public TObject {
    ORBIVANE_CLASS(TSharedProbe, TObject)
public:
    std::shared_ptr<TVec2D> at;
    std::shared_ptr<TVec2D> from;
    std::shared_ptr<TVec2D> follows;
};

ORBIVANE_DEFINE_CLASS(TSlotProbe, [](TClassBuilder<TSlotProbe>& c) {
    c.Field("at", &TSlotProbe::at);
    c.Field("from", &TSlotProbe::from);
    c.Field("follows", &TSlotProbe::follows);
})

ORBIVANE_DEFINE_CLASS(TSharedProbe, [](TClassBuilder<TSharedProbe>& c) {
    c.Field("at", &TSharedProbe::at);
    c.Field("from", &TSharedProbe::from);
    c.Field("follows", &TSharedProbe::follows);
})

namespace {

TEST(TVec2DSlot, AVectorInPlaceMovesOutWhenSharedAndStaysOneVector) {
    TVec2DSlot slot;
    EXPECT_FALSE(slot);
    EXPECT_EQ(slot.get(), nullptr);
    EXPECT_EQ(slot.Share(), nullptr);
    slot.Emplace(3.5f, -2.0f);
    ASSERT_TRUE(slot);
    EXPECT_TRUE(slot.IsInPlace());
    EXPECT_EQ(slot->x, 3.5f);
    EXPECT_EQ((*slot).y, -2.0f);

    const std::shared_ptr<TVec2D> shared = slot;
    ASSERT_NE(shared, nullptr);
    EXPECT_FALSE(slot.IsInPlace());
    EXPECT_EQ(slot, shared);
    EXPECT_EQ(shared->x, 3.5f);
    EXPECT_EQ(shared->y, -2.0f);
    // Moving the slot's vector moves the shared one, and the other way round.
    slot->AddXY(1.0f, 1.0f);
    EXPECT_EQ(shared->x, 4.5f);
    shared->SetY(7.0f);
    EXPECT_EQ(slot->y, 7.0f);
    // Shared again: the same vector.
    EXPECT_EQ(slot.Share(), shared);
    // The sharer keeps it when the slot lets go.
    slot.Reset();
    EXPECT_FALSE(slot);
    EXPECT_EQ(shared.use_count(), 1);
    EXPECT_EQ(shared->x, 4.5f);
}

TEST(TVec2DSlot, AGivenVectorIsSharedAndNullEmptiesTheSlot) {
    TVec2DSlot slot;
    slot.Emplace(1.0f, 1.0f);
    auto given = std::make_shared<TVec2D>(8.0f, 9.0f);
    slot = given;
    EXPECT_EQ(slot.get(), given.get());
    EXPECT_FALSE(slot.IsInPlace());
    given->SetX(10.0f);
    EXPECT_EQ(slot->x, 10.0f);
    EXPECT_NE(slot, std::make_shared<TVec2D>(10.0f, 9.0f));
    slot = nullptr;
    EXPECT_EQ(slot, nullptr);
    EXPECT_EQ(given.use_count(), 1);
    slot = std::shared_ptr<TVec2D>();
    EXPECT_FALSE(slot);
    // Placed again after sharing: in place, and the old sharer keeps its own.
    slot = given;
    slot.Emplace(2.0f, 3.0f);
    EXPECT_TRUE(slot.IsInPlace());
    EXPECT_EQ(given->x, 10.0f);
}

TEST(TVec2DSlot, SettlingTakesBackOnlyAVectorNobodyElseHolds) {
    TVec2DSlot slot;
    auto held = std::make_shared<TVec2D>(5.0f, 6.0f);
    slot = held;
    slot.Settle();
    EXPECT_FALSE(slot.IsInPlace());
    EXPECT_EQ(slot.get(), held.get());
    held.reset();
    slot.Settle();
    ASSERT_TRUE(slot.IsInPlace());
    EXPECT_EQ(slot->x, 5.0f);
    EXPECT_EQ(slot->y, 6.0f);
    TVec2DSlot empty;
    empty.Settle();
    EXPECT_FALSE(empty);
}

TEST(TVec2DValue, KeepsACopyOrNothing) {
    TVec2DValue value;
    EXPECT_FALSE(value);
    EXPECT_EQ(value.Copy(), nullptr);
    auto given = std::make_shared<TVec2D>(1.25f, -4.0f);
    value = given;
    given->SetX(100.0f);
    ASSERT_TRUE(value);
    EXPECT_EQ(value->x, 1.25f);
    EXPECT_EQ(value->y, -4.0f);
    const auto copy = value.Copy();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, given);
    EXPECT_EQ(copy->x, 1.25f);
    value = nullptr;
    EXPECT_FALSE(value);
    EXPECT_EQ(value->x, 0.0f);
    value.Set(0.0f, 0.0f);
    EXPECT_TRUE(value);
}

class TVec2DSlotPersistTest : public ::testing::Test {
protected:
    static std::vector<std::string> Classes() {
        std::vector<std::string> classes = TPersist::FrameworkClasses();
        classes.push_back("TSlotProbe");
        classes.push_back("TSharedProbe");
        return classes;
    }
    // The document of the object with its class name replaced by PROBE.
    static std::string Written(const TObjectPtr& object) {
        return renamed(TXMLPersistenceBuilder().Build()->SerializeToString(object),
                       object->GetClassInfo().name, PROBE);
    }
    template <class T>
    static std::shared_ptr<T> ReadBack(const std::string& text, const char* className) {
        return ObjectAs<T>(
            TXMLPersistenceBuilder().Build()->DeSerialize(renamed(text, PROBE, className), Classes()));
    }

private:
    static constexpr const char* PROBE = "ProbeClass";
    static std::string renamed(std::string text, const std::string& from, const std::string& to) {
        for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
            text.replace(at, from.size(), to);
        }
        return text;
    }
};

// The fields are written as the shared vectors were: a vector in place as a
// vector object, the sharer as a reference to it, the value as an object of
// its own; and each kind of probe reads the other's document.
TEST_F(TVec2DSlotPersistTest, TheDocumentIsTheOneOfSharedVectors) {
    struct Case {
        const char* name;
        bool shareAt;
        bool hasFrom;
    };
    for (const Case& c : {Case{"in place, followed", true, true}, Case{"in place alone", false, true},
                          Case{"without a launch point", true, false}}) {
        SCOPED_TRACE(c.name);
        auto slots = std::make_shared<TSlotProbe>();
        slots->at.Emplace(12.5f, -3.0f);
        auto shared = std::make_shared<TSharedProbe>();
        shared->at = std::make_shared<TVec2D>(12.5f, -3.0f);
        if (c.hasFrom) {
            slots->from.Set(1.0f, 2.0f);
            shared->from = std::make_shared<TVec2D>(1.0f, 2.0f);
        }
        if (c.shareAt) {
            slots->follows = slots->at;
            shared->follows = shared->at;
        }
        const std::string written = Written(slots);
        EXPECT_EQ(written, Written(shared));
        EXPECT_EQ(written.find("ref=") != std::string::npos, c.shareAt) << written;

        // Read back as slots: the follower shares the slot's vector again.
        const auto read = ReadBack<TSlotProbe>(written, "TSlotProbe");
        ASSERT_NE(read, nullptr);
        ASSERT_TRUE(read->at);
        EXPECT_EQ(read->at->x, 12.5f);
        EXPECT_EQ(read->at->y, -3.0f);
        EXPECT_EQ(read->follows != nullptr, c.shareAt);
        if (c.shareAt) {
            EXPECT_EQ(read->at, read->follows);
        }
        EXPECT_EQ(static_cast<bool>(read->from), c.hasFrom);
        EXPECT_EQ(read->from->y, c.hasFrom ? 2.0f : 0.0f);
        EXPECT_EQ(Written(read), written);

        // Read back as shared vectors: the same graph.
        const auto old = ReadBack<TSharedProbe>(written, "TSharedProbe");
        ASSERT_NE(old, nullptr);
        EXPECT_EQ(old->at == old->follows, c.shareAt);
        EXPECT_EQ(Written(old), written);
    }
}

// Writing lends the vector in place: it stays where it is.
TEST_F(TVec2DSlotPersistTest, WritingLeavesTheVectorInPlace) {
    auto slots = std::make_shared<TSlotProbe>();
    slots->at.Emplace(1.0f, 2.0f);
    const TVec2D* before = slots->at.get();
    Written(slots);
    EXPECT_TRUE(slots->at.IsInPlace());
    EXPECT_EQ(slots->at.get(), before);
    // An object the slot's field cannot hold is refused.
    const TFieldInfo* field = TSlotProbe::StaticClass().FindField("at");
    ASSERT_NE(field, nullptr);
    EXPECT_FALSE(field->setObject(*slots, std::make_shared<TSharedProbe>()));
    EXPECT_TRUE(slots->at.IsInPlace());
    EXPECT_TRUE(field->setObject(*slots, nullptr));
    EXPECT_FALSE(slots->at);
}

} // namespace
