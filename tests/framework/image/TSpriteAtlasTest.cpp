/*
 * Exercises TSpriteAtlas, which places named rectangles through its packer and grows w and h when
 * an element does not fit, with each side capped at MAX_SIDE. The tests cover power-of-two
 * rounding, the order in which sides grow, explicit resizing, repacking in name order, refusal of
 * elements that cannot fit, a run of 256 glyph-sized rectangles, reflection metadata, and outline
 * drawing on the null platform.
 */
#include "framework/image/TSpriteAtlas.h"
#include "support/NullPlatformFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

TEST(TSpriteAtlas, NextPowerOfTwoIsAboveTheValueAndCapped) {
    struct Case {
        int32_t value, result;
    };
    // The result is strictly above the value: 64 gives 128, values at or below 0 give 1, and
    // anything from 1 << 30 upward is held at 1 << 30.
    for (const Case& c : {Case{-5, 1}, Case{0, 1}, Case{1, 2}, Case{63, 64}, Case{64, 128}, Case{65, 128},
                          Case{(1 << 29) + 1, 1 << 30}, Case{1 << 30, 1 << 30},
                          Case{std::numeric_limits<int32_t>::max(), 1 << 30}}) {
        EXPECT_EQ(TSpriteAtlas::nextPow2(c.value), c.result) << c.value;
    }
}

TEST(TSpriteAtlas, GrowsTheWidthFirstThenTheSmallerSide) {
    auto atlas = TSpriteAtlas::Create(64, 64);
    // A width of 100 does not fit in 64, so only the width doubles to 128. The 64×64 element then
    // fits below, at y 10, only once the smaller side (the height) grows to 128.
    const auto wide = atlas->AddElement("a", 100, 10);
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(atlas->w, 128);
    EXPECT_EQ(atlas->h, 64);
    EXPECT_EQ(wide->SerializeTRectangleToString(), "0,0,100,10");

    const auto square = atlas->AddElement("b", 64, 64);
    ASSERT_NE(square, nullptr);
    EXPECT_EQ(atlas->w, 128);
    EXPECT_EQ(atlas->h, 128);
    EXPECT_EQ(square->SerializeTRectangleToString(), "0,10,64,64");
    EXPECT_EQ(atlas->elements.at("a")->SerializeTRectangleToString(), "0,0,100,10");
}

TEST(TSpriteAtlas, IncreaseSizeTakesExplicitSizesWithinTheCap) {
    TSpriteAtlas atlas;
    // Explicit sizes are taken as given rather than rounded, and the packer is reset to one free
    // rectangle of that size.
    EXPECT_EQ(atlas.IncreaseSize(300, 20), 1);
    EXPECT_EQ(atlas.w, 300);
    EXPECT_EQ(atlas.h, 20);
    EXPECT_EQ(atlas.packer->ToString(), "rect : 0 0 300 20");
    EXPECT_EQ(atlas.IncreaseSize(0, 0), 1); // height is smaller
    // With no size asked for, the smaller side grows to the next power of two, so 20 becomes 32.
    EXPECT_EQ(atlas.h, 32);
    // A width beyond the cap is held at MAX_SIDE; once both sides are at the cap, IncreaseSize
    // returns 0.
    EXPECT_EQ(atlas.IncreaseSize(100000, 5), 1);
    EXPECT_EQ(atlas.w, TSpriteAtlas::MAX_SIDE);
    EXPECT_EQ(atlas.IncreaseSize(TSpriteAtlas::MAX_SIDE, TSpriteAtlas::MAX_SIDE), 1);
    EXPECT_EQ(atlas.IncreaseSize(0, 0), 0);
}

TEST(TSpriteAtlas, RepackPlacesElementsInNameOrder) {
    auto atlas = TSpriteAtlas::Create(32, 8);
    atlas->AddElement("b", 8, 8);
    atlas->AddElement("a", 8, 8);
    EXPECT_EQ(atlas->elements.at("b")->GetX(), 0.0f);
    EXPECT_EQ(atlas->elements.at("a")->GetX(), 8.0f);
    // After the repack, "a" moves to x 0 and "b" follows at x 8.
    EXPECT_EQ(atlas->Repack(), 1);
    EXPECT_EQ(atlas->elements.at("a")->GetX(), 0.0f);
    EXPECT_EQ(atlas->elements.at("b")->GetX(), 8.0f);
}

TEST(TSpriteAtlas, ElementsThatCanNeverFitAreRefused) {
    auto atlas = TSpriteAtlas::Create(64, 64);
    EXPECT_EQ(atlas->AddElement("huge", TSpriteAtlas::MAX_SIDE + 1, 1), nullptr);
    EXPECT_EQ(atlas->AddElement("negative", -1, 5), nullptr);
    EXPECT_EQ(atlas->AddElement("big font", 1000000, 1000000), nullptr);
    // Refused elements leave no entry and do not grow the atlas, yet a zero-size element is
    // accepted.
    EXPECT_TRUE(atlas->elements.empty());
    EXPECT_EQ(atlas->w, 64);
    EXPECT_EQ(atlas->h, 64);
    EXPECT_NE(atlas->AddElement("empty", 0, 0), nullptr);
}

TEST(TSpriteAtlas, AFullAtlasRefusesAndKeepsItsLayout) {
    auto atlas = TSpriteAtlas::Create(4096, TSpriteAtlas::MAX_SIDE);
    ASSERT_NE(atlas->AddElement("a", 4096, TSpriteAtlas::MAX_SIDE), nullptr);
    // Needs the whole capped atlas, which "a" already half fills.
    EXPECT_EQ(atlas->AddElement("b", TSpriteAtlas::MAX_SIDE, TSpriteAtlas::MAX_SIDE), nullptr);
    EXPECT_EQ(atlas->w, 4096);
    EXPECT_EQ(atlas->h, TSpriteAtlas::MAX_SIDE);
    EXPECT_EQ(atlas->elements.count("b"), 0u);
    EXPECT_EQ(atlas->packer->pack(1, 1), nullptr); // "a" still occupies the old packer

    // The atlas widens to MAX_SIDE and places c at x 4096, to the right of a, whose rectangle is
    // kept.
    const auto c = atlas->AddElement("c", 10, 10);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(atlas->w, TSpriteAtlas::MAX_SIDE);
    EXPECT_EQ(c->GetX(), 4096.0f);
    EXPECT_EQ(atlas->elements.at("a")->SerializeTRectangleToString(), "0,0,4096,8192");
    EXPECT_EQ(atlas->AddElement("d", TSpriteAtlas::MAX_SIDE, 1), nullptr);
}

TEST(TSpriteAtlas, ManyGlyphsNeverOverlapAndStayInside) {
    auto atlas = TSpriteAtlas::Create(64, 64);
    for (int code = 32; code < 288; ++code) {
        // Widths range from 3 to 15 and heights from 5 to 15, fixed for each code.
        const int32_t w = 3 + code * 7 % 13;
        const int32_t h = 5 + code * 5 % 11;
        ASSERT_NE(atlas->AddElement(std::to_string(code), w, h), nullptr) << code;
    }
    EXPECT_EQ(atlas->elements.size(), 256u);
    // x & (x − 1) is 0 only for powers of two or 0, so growth through AddElement from 64 keeps
    // both sides powers of two.
    EXPECT_EQ(atlas->w & (atlas->w - 1), 0);
    EXPECT_EQ(atlas->h & (atlas->h - 1), 0);
    std::vector<std::shared_ptr<TRectangle>> rects;
    for (const auto& [name, rect] : atlas->elements) {
        EXPECT_GE(rect->GetX(), 0.0f);
        EXPECT_GE(rect->GetY(), 0.0f);
        EXPECT_LE(rect->GetX2(), static_cast<float>(atlas->w)) << name;
        EXPECT_LE(rect->GetY2(), static_cast<float>(atlas->h)) << name;
        // Each rectangle is checked against all earlier ones, so every pair is tested once.
        for (const auto& other : rects) {
            EXPECT_FALSE(rect->Intersects(other.get())) << name;
        }
        rects.push_back(rect);
    }
}

TEST(TSpriteAtlas, DescribedWithItsElementsInDeclarationOrder) {
    std::string fields;
    for (const TFieldInfo* f : TSpriteAtlas::StaticClass().AllFields()) {
        fields += f->name + ":" + f->typeName + " ";
    }
    // Fields are listed in declaration order, with the packer included as a described field.
    EXPECT_EQ(fields, "elements:TStringMap w:Int h:Int packer:TSpritePacker ");
}

class TSpriteAtlasDrawing : public NullPlatformFixture {};

TEST_F(TSpriteAtlasDrawing, DrawOutlinesTheAtlasAndEachElement) {
    auto atlas = TSpriteAtlas::Create(16, 16);
    atlas->AddElement("x", 4, 4);
    atlas->AddElement("y", 8, 2);
    null->calls.clear();
    atlas->Draw(10, 20);
    // Four lines per rectangle: the atlas outline plus the two elements gives 12.
    ASSERT_EQ(null->calls.size(), 12u);
    for (const TDrawCall& call : null->calls) {
        EXPECT_EQ(call.kind, TDrawCall::LINE);
    }
    // The first call is the top edge, from x 10 to 10 + 16 = 26; the second ends at y 20 + 16 =
    // 36.
    EXPECT_EQ(null->calls[0].x, 10.0f);
    EXPECT_EQ(null->calls[0].y, 20.0f);
    EXPECT_EQ(null->calls[0].x2, 26.0f);
    EXPECT_EQ(null->calls[1].y2, 36.0f);
    // Calls from index 4 outline the first element at the draw offset, whose next edge sits 4
    // pixels right, at x 14.
    EXPECT_EQ(null->calls[4].x, 10.0f);
    EXPECT_EQ(null->calls[5].x, 14.0f);
}

} // namespace
