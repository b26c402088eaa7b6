/*
 * Tests image fonts built from font files at a pixel size with style flags. The tests map
 * character codes to glyph indexes, load glyphs with their metrics and pictures, and compare bold,
 * italic and smooth variants. They also cover load failures with a reason, text measurement and
 * layout with '?' as the fallback, the built-in font, text measured by the null platform, and
 * glyphs loaded from several threads. glyphOf chains the code-to-index lookup and the glyph load,
 * returning null for an unmapped code.
 */
#include "platform/TImageFont.h"
#include "platform/TNullPlatform.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

// The game's own 3 x 5 pixel face (4-pixel advance, exact at size 10) and
// its real bold companion (5 x 5 on a 6-pixel advance, marked bold).
const std::string TINY = "assets/fonts/pzim3x5_fixed.ttf";
const std::string TINY_BOLD = "assets/fonts/orbivane_3x5_bold.ttf";

const TImageGlyph* glyphOf(TImageFont& font, int code) {
    const int index = font.CharToGlyph(code);
    // CharToGlyph returns −1 for an unmapped code, and that becomes a null glyph here instead of a
    // load.
    return index < 0 ? nullptr : font.LoadGlyph(index);
}

// Every alpha value of the glyph's picture is 0 or 255.
bool isMonochrome(const TImageGlyph& glyph) {
    auto pixels = glyph.image->Frame(0);
    for (int y = 0; y < pixels->Height(); ++y) {
        for (int x = 0; x < pixels->Width(); ++x) {
            // The top byte of the read pixel is taken as the alpha value.
            const uint32_t alpha = pixels->ReadPixel(x, y) >> 24;
            if (alpha != 0 && alpha != 255) {
                return false;
            }
        }
    }
    return true;
}

TEST(ImageFont, CapitalsAreThreeByFiveAboveTheBaseline) {
    auto font = TImageFont::Load(TINY, 10, 0);
    ASSERT_TRUE(font) << TImageFont::LastError();
    EXPECT_GT(font->GlyphCount(), 95);
    const TImageGlyph* h = glyphOf(*font, 'H');
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->width, 3);
    EXPECT_EQ(h->height, 5);
    EXPECT_EQ(h->y, -5); // the bitmap's top is 5 pixels above the baseline
    EXPECT_FLOAT_EQ(h->advance, 4.0f);
    ASSERT_TRUE(h->image);
    EXPECT_EQ(h->image->Flags(), 0); // drawn unfiltered
    EXPECT_TRUE(isMonochrome(*h));
    // The space has an advance but no picture.
    const TImageGlyph* space = glyphOf(*font, ' ');
    ASSERT_NE(space, nullptr);
    EXPECT_FALSE(space->image);
    // The space is still four pixels wide, the same advance as a letter.
    EXPECT_FLOAT_EQ(space->advance, 4.0f);
}

TEST(ImageFont, UnmappedCodesAndIndexesOutsideTheFace) {
    auto font = TImageFont::Load(TINY, 10, 0);
    ASSERT_TRUE(font);
    EXPECT_EQ(font->CharToGlyph(0x4E00), -1); // a CJK ideograph the face lacks
    EXPECT_EQ(font->CharToGlyph(-5), -1);
    EXPECT_EQ(font->LoadGlyph(-1), nullptr);
    EXPECT_EQ(font->LoadGlyph(font->GlyphCount()), nullptr); // one past the last glyph
    EXPECT_NE(font->LoadGlyph(font->GlyphCount() - 1), nullptr);
}

TEST(ImageFont, BoldIsSynthesisedOnlyForFacesThatAreNotBold) {
    auto plain = TImageFont::Load(TINY, 10, 0);
    auto synthetic = TImageFont::Load(TINY, 10, IMAGEFONT_BOLD);
    auto realPlain = TImageFont::Load(TINY_BOLD, 10, 0);
    auto realBold = TImageFont::Load(TINY_BOLD, 10, IMAGEFONT_BOLD);
    ASSERT_TRUE(plain && synthetic && realPlain && realBold);
    const TImageGlyph* h = glyphOf(*synthetic, 'H');
    ASSERT_NE(h, nullptr);
    // Synthetic bold widens the 3-pixel "H" to 4 and its advance from 4 to 5.
    EXPECT_EQ(h->width, glyphOf(*plain, 'H')->width + 1);
    EXPECT_FLOAT_EQ(h->advance, 5.0f);
    EXPECT_TRUE(isMonochrome(*h));
    // The bold face is drawn as it is, not emboldened a second time.
    EXPECT_EQ(glyphOf(*realBold, 'H')->width, glyphOf(*realPlain, 'H')->width);
    EXPECT_FLOAT_EQ(glyphOf(*realBold, 'H')->advance, glyphOf(*realPlain, 'H')->advance);
}

TEST(ImageFont, ItalicSlantsAndSmoothGlyphsAreFiltered) {
    auto upright = TImageFont::Load(TINY, 10, 0);
    auto italic = TImageFont::Load(TINY, 10, IMAGEFONT_ITALIC);
    auto smooth = TImageFont::Load(TINY, 10, IMAGEFONT_SMOOTH);
    ASSERT_TRUE(upright && italic && smooth);
    // Slanted, the top of "H" sits a pixel further right than its foot.
    EXPECT_EQ(glyphOf(*italic, 'H')->width, glyphOf(*upright, 'H')->width + 1);
    // The italic "H" is transparent at its top-left pixel because its top row is shifted right.
    // The upright "H" is opaque there.
    EXPECT_EQ(glyphOf(*italic, 'H')->image->Frame(0)->ReadPixel(0, 0) >> 24, 0u);
    EXPECT_EQ(glyphOf(*upright, 'H')->image->Frame(0)->ReadPixel(0, 0) >> 24, 255u);
    const TImageGlyph* h = glyphOf(*smooth, 'H');
    ASSERT_TRUE(h && h->image);
    // Smooth glyphs carry the filtered and mipmapped flags, where the plain face has none.
    EXPECT_EQ(h->image->Flags(), FILTEREDIMAGE | MIPMAPPEDIMAGE);
}

TEST(ImageFont, BadFilesAndSizesFailWithAReason) {
    const struct {
        std::string path;
        int size;
    } cases[] = {
        {"assets/fonts/no_such_font.ttf", 10},
        {"assets/fonts", 10},              // a directory
        {"assets/gfx/font_pixel.png", 10}, // not a font
        {TINY, 0},
        {TINY, -3},
        {TINY, 100000},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(TImageFont::Load(c.path, c.size, 0)) << c.path << " at " << c.size;
        EXPECT_FALSE(TImageFont::LastError().empty()) << c.path << " at " << c.size;
    }
    // MAX_SIZE itself is accepted, while 100000 is rejected.
    EXPECT_TRUE(TImageFont::Load(TINY, TImageFont::MAX_SIZE, 0));
}

TEST(ImageFont, PlainTextUsesTheQuestionMarkForMissingCharacters) {
    auto font = TImageFont::Load(TINY, 10, 0);
    ASSERT_TRUE(font);
    // The widest line, "AB", is two 4-pixel advances. Two lines are twice the line height.
    EXPECT_FLOAT_EQ(font->TextWidth("AB\nC"), 8.0f);
    EXPECT_FLOAT_EQ(font->TextHeight("AB\nC"), 2.0f * static_cast<float>(font->LineHeight()));
    const auto placed = font->Layout("A\xE4\xB8\x80\xFF"); // "A", an ideograph, a stray byte
    // The multi-byte ideograph counts as one character and the stray byte as another, so three
    // glyphs are placed.
    ASSERT_EQ(placed.size(), 3u);
    const TImageGlyph* question = glyphOf(*font, '?');
    EXPECT_EQ(placed[1].glyph, question);
    EXPECT_EQ(placed[2].glyph, question);
    // The fallback glyph sits at the pen position after "A", 4, plus the '?' glyph's own x offset.
    EXPECT_FLOAT_EQ(placed[1].x, 4.0f + static_cast<float>(question->x));
    // The top of "A" lies five pixels above the baseline, which is at the ascent.
    EXPECT_FLOAT_EQ(placed[0].y, static_cast<float>(font->Ascent() - 5));
}

TEST(ImageFont, TheBuiltinFontIsAlwaysThere) {
    auto font = TImageFont::Builtin();
    ASSERT_TRUE(font);
    // Each call returns the same font object.
    EXPECT_EQ(font, TImageFont::Builtin());
    const TImageGlyph* minus = glyphOf(*font, '-');
    ASSERT_TRUE(minus && minus->image);
    EXPECT_EQ(minus->height, 5);
    EXPECT_EQ(minus->image->Frame(0)->ReadPixel(1, 2) >> 24, 255u); // the middle row
    EXPECT_EQ(minus->image->Frame(0)->ReadPixel(1, 1) >> 24, 0u);
    EXPECT_FALSE(glyphOf(*font, ' ')->image);
    EXPECT_EQ(font->CharToGlyph(0xE4), -1);
    // "Score" is five 4-pixel advances. Two lines measure 12, a line height of 6.
    EXPECT_FLOAT_EQ(font->TextWidth("Score"), 20.0f);
    EXPECT_FLOAT_EQ(font->TextHeight("a\nb"), 12.0f);
}

TEST(ImageFont, PlatformTextIsMeasuredInTheCurrentImageFont) {
    TNullPlatform platform;
    auto font = TImageFont::Load(TINY_BOLD, 10, 0);
    ASSERT_TRUE(font);
    platform.SetImageFont(font);
    platform.DrawText("PAUSED", 5, 8);
    ASSERT_EQ(platform.calls.size(), 1u);
    EXPECT_FLOAT_EQ(platform.calls[0].w, font->TextWidth("PAUSED"));
    EXPECT_FLOAT_EQ(platform.calls[0].w, 36.0f); // six characters on a 6-pixel advance
    EXPECT_FLOAT_EQ(platform.calls[0].h, static_cast<float>(font->LineHeight()));
}

TEST(ImageFont, GlyphsRenderFromSeveralThreads) {
    auto a = TImageFont::Load(TINY, 10, 0);
    auto b = TImageFont::Load(TINY_BOLD, 10, 0);
    ASSERT_TRUE(a && b);
    auto renderAll = [](TImageFont* font) {
        for (int i = 0; i < font->GlyphCount(); ++i) {
            font->LoadGlyph(i);
        }
    };
    // Two threads load glyphs of the same font at once while a third loads the other font.
    std::thread first(renderAll, a.get()), second(renderAll, b.get()), third(renderAll, a.get());
    first.join();
    second.join();
    third.join();
    EXPECT_EQ(glyphOf(*a, 'H')->width, 3);
}

} // namespace
