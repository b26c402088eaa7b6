/*
 * Tests how TBitmapFont turns a font face into glyphs. Each glyph gets an entry in chars and, when
 * it has ink, a sprite in charsSprites cut from the single charmap picture held by spriteSet. The
 * FontFixture supplies the TINY faces and the platform, whose current image font is the fallback
 * when a file does not load.
 */
#include "support/FontFixture.h"

#include "framework/image/TSpriteAtlas.h"
#include "framework/sprites/TSprite.h"
#include "framework/sprites/TSpritePack.h"
#include "platform/TImageFont.h"

#include <gtest/gtest.h>

namespace {

using BitmapFontTest = FontFixture;

TEST_F(BitmapFontTest, GlyphsOfTheFaceBecomeSpritesOfOneCharmap) {
    auto font = Tiny();
    EXPECT_EQ(font->displaceY, -5.0f); // the capitals' tops are 5 pixels above the baseline
    ASSERT_TRUE(font->chars['A']);
    // The glyph area is measured from the baseline, so its top sits at -5 for a 5-pixel capital.
    const TRectangle& a = *font->chars['A']->area;
    EXPECT_EQ(a.GetX(), 0.0f);
    EXPECT_EQ(a.GetY(), -5.0f);
    EXPECT_EQ(a.GetW(), 3.0f);
    EXPECT_EQ(a.GetH(), 5.0f);
    // The advance of 4 is one pixel more than the 3-pixel glyph width.
    EXPECT_EQ(font->chars['A']->charWidth, 4.0f);
    // The extra characters load at their own codes; the ellipsis is one.
    ASSERT_GT(font->chars.size(), 0x2026u);
    EXPECT_TRUE(font->chars[0x2026]);
    // Every glyph with ink has a sprite of glyph size plus the padding on
    // one shared picture.
    ASSERT_TRUE(font->charsSprites['A']);
    EXPECT_EQ(font->charsSprites['A']->area->GetW(), 4.0f);
    EXPECT_EQ(font->charsSprites['A']->parent, font->spriteSet);
    EXPECT_EQ(font->charsSprites['B']->parent, font->spriteSet);
    ASSERT_TRUE(font->spriteSet->image);
    EXPECT_EQ(font->spriteSet->image->Flags(), 0); // not smooth: unfiltered
    // The charmap holds the glyph's pixels at the sprite's place.
    auto pixels = font->spriteSet->image->Frame(0);
    const TRectangle& at = *font->charsSprites['H']->area;
    EXPECT_EQ(pixels->ReadPixel(at.GetIntX(), at.GetIntY()) >> 24, 255u);         // top-left of "H"
    EXPECT_EQ(pixels->ReadPixel(at.GetIntX() + 1, at.GetIntY()) >> 24, 0u);       // the gap
    EXPECT_EQ(pixels->ReadPixel(at.GetIntX() + 1, at.GetIntY() + 2) >> 24, 255u); // the bar
}

// A fixed width of 7 replaces the advance outright, while a width modifier of 1.5 scales the
// natural 4 to 6.
TEST_F(BitmapFontTest, FixedWidthAndWidthModifierSetTheAdvance) {
    EXPECT_EQ(TBitmapFont::Create("fixed", TINY, 10, 0, 7, 1.0f)->chars['A']->charWidth, 7.0f);
    EXPECT_EQ(TBitmapFont::Create("wide", TINY, 10, 0, -1, 1.5f)->chars['A']->charWidth, 6.0f);
}

// A missing file, an oversized size, a picture instead of a face and an empty URL must each fall
// back to the platform's current image font and still give an 'A' glyph. With no current font set,
// they fall back to the built-in one.
TEST_F(BitmapFontTest, FilesThatDoNotLoadFallBackToACurrentFont) {
    auto current = TImageFont::Load(TINY_BOLD, 10, 0);
    for (const auto& [url, size] : std::vector<std::pair<std::string, int>>{
             {"assets/fonts/missing.ttf", 10}, {TINY, 100000}, {"assets/gfx/font_pixel.png", 10}, {"", 10}}) {
        Platform().SetImageFont(current);
        auto font = TBitmapFont::Create("broken", url, size, 0, -1, 1.0f);
        EXPECT_EQ(font->FImageFont, current) << url;
        EXPECT_TRUE(font->chars['A']) << url;
        Platform().SetImageFont(nullptr);
        EXPECT_EQ(TBitmapFont::Create("broken", url, size, 0, -1, 1.0f)->FImageFont, TImageFont::Builtin())
            << url;
    }
}

// Hooks run in the order of their position number, not the order they were added. Hook 1 turns the
// advance 4 into 5, then hook 2 multiplies it by ten to give 50.
TEST_F(BitmapFontTest, GlyphHooksReplaceGlyphsInPositionOrder) {
    auto font = Tiny();
    std::vector<int> order;
    font->SetCharsEffectFunction(
        2,
        [&](TBitmapFont&, int32_t code, const auto& glyph, const TData*) {
            if (code == 'A') {
                order.push_back(2);
                glyph->charWidth *= 10;
            }
            return glyph;
        },
        nullptr);
    font->SetCharsEffectFunction(
        1,
        [&](TBitmapFont&, int32_t code, const auto& glyph, const TData*) {
            if (code == 'A') {
                order.push_back(1);
                glyph->charWidth += 1;
            }
            return glyph;
        },
        nullptr);
    // The hooks are applied when InitFont rebuilds the glyphs, not when they are set.
    font->InitFont(nullptr);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(font->chars['A']->charWidth, 50.0f);
}

// CreateCharmap must place every glyph rectangle inside the atlas with no two overlapping. More
// than 95 entries means the charmap holds more glyphs than the printable ASCII characters alone.
TEST_F(BitmapFontTest, CharmapAtlasHoldsEveryGlyphWithoutOverlap) {
    auto font = Tiny();
    auto atlas = font->CreateCharmap(1);
    std::vector<std::shared_ptr<TRectangle>> rects;
    for (const auto& [name, rect] : atlas->elements) {
        EXPECT_LE(rect->GetX2(), static_cast<float>(atlas->w)) << name;
        EXPECT_LE(rect->GetY2(), static_cast<float>(atlas->h)) << name;
        for (const auto& other : rects) {
            EXPECT_FALSE(rect->Intersects(other.get())) << name;
        }
        rects.push_back(rect);
    }
    EXPECT_GT(rects.size(), 95u);
}

} // namespace
