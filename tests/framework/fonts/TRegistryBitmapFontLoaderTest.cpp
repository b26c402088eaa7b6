#include "framework/fonts/TBitmapFont.h"
#include "framework/fonts/TBitmapFontManager.h"
#include "framework/fonts/TSpritePackBitmapFont.h"
#include "framework/resources/RegistryLookups.h"
#include "framework/sprites/TSprite.h"
#include "framework/sprites/TSpritePack.h"
#include "platform/TImageFont.h"
#include "support/DrawCalls.h"
#include "support/RegistryFixture.h"

#include <gtest/gtest.h>

namespace {

class FontLoadingTest : public RegistryFixture {
protected:
    void SetUp() override {
        RegistryFixture::SetUp();
        TBitmapFontManager::ResetInstance();
    }
    void TearDown() override {
        TBitmapFontManager::ResetInstance();
        Platform().SetImageFont(nullptr);
        RegistryFixture::TearDown();
    }
    // Registers a sheet sprite whose columns are given left to right: '#'
    // a column with ink, '.' an empty one.
    std::shared_ptr<TSprite> Sheet(const std::string& columns) {
        auto image = TImage::Create(static_cast<int>(columns.size()), 4, 1, 0);
        auto pixels = image->LockFrame(0);
        for (size_t x = 0; x < columns.size(); ++x) {
            if (columns[x] == '#') {
                pixels->WritePixel(static_cast<int>(x), static_cast<int>(x % 4), 0xFFFFFFFFu);
            }
        }
        auto sheet = std::make_shared<TSprite>();
        sheet->InitFromImage(image, "sheet", 1);
        GetRegistry().Set("sheet", sheet);
        return sheet;
    }
    std::vector<TDrawCall> GlyphDraws() const { return CallsOfKind(*null, TDrawCall::SUB_IMAGE_RECT); }
};

TEST_F(FontLoadingTest, FontElementsEnterTheManagerWithTheirFlags) {
    CopyFromRepository("assets/fonts/pzim3x5_fixed.ttf", "fonts/tiny.ttf");
    Write("fonts.xml", R"(<resources>
  <bitmapfont name="Default" url="fonts/tiny.ttf" size="10" flags="NOSMOOTH" default="1" lineHeightModifier="1.3"/>
  <bitmapfont name="small" url="fonts/tiny.ttf" size="10" flags=" boldfont , NoSmooth" default="1"/>
  <bitmapfont name="smooth" url="fonts/tiny.ttf" size="12" flags="ITALICFONT"/>
  <bitmapfonts>
    <bitmapfont name="huge" url="fonts/tiny.ttf" size="100000" flags="NOSMOOTH"/>
    <other name="skipped" url="fonts/tiny.ttf"/>
  </bitmapfonts>
  <bitmapfont name="nourl"/>
  <bitmapfont name="outside" url="../tiny.ttf"/>
</resources>)");
    ASSERT_EQ(TRegistryLoader::Create()->LoadFromXML("fonts.xml", 1), 1);
    TBitmapFontManager& manager = GetBitmapFontManager();
    auto base = manager.Get("default", -1, -1);
    ASSERT_TRUE(base);
    EXPECT_EQ(base->FStyle, 0);
    EXPECT_EQ(base->FFile, "fonts/tiny.ttf");
    EXPECT_FLOAT_EQ(base->lineHeightModifier, 1.3f);
    EXPECT_EQ(manager.baseFont, base);
    EXPECT_EQ(manager.Get("small", 10, 1), manager.baseFontBold);
    EXPECT_EQ(manager.fonts.at("smooth_12_6"), manager.Get("smooth", 12, 2));
    // The plain default font's face becomes current once loading has ended.
    EXPECT_NE(Platform().GetImageFont(), base->FImageFont);
    EXPECT_TRUE(manager.ApplyPendingImageFont());
    EXPECT_EQ(Platform().GetImageFont(), base->FImageFont);
    // A hostile size still gives a font (from a stand-in face) on the loader thread.
    ASSERT_TRUE(manager.fonts.count("huge_100000_0"));
    EXPECT_TRUE(manager.fonts.at("huge_100000_0")->chars['A']);
    EXPECT_FALSE(manager.fonts.count("skipped"));
    // No url, or a url leaving the tree: that resource fails alone.
    EXPECT_EQ(TRegistryUnloadedResourceCollection::GetInstance().GetFailedCount(), 2);
}

TEST_F(FontLoadingTest, SheetFontsCutGlyphsAtEmptyColumnsAndDrawInCapitals) {
    // "A" 3 wide, "B" 1 wide, "C" 2 wide, then 27 glyphs 1 wide, the last
    // ending at the sheet's last column: 30 glyphs where 41 are expected.
    std::string columns = "###.#.##";
    for (int i = 0; i < 27; ++i) {
        columns += ".#";
    }
    Sheet(columns);
    auto font = TSpritePackBitmapFont::Create("pixels", "sheet", 4, 0, -1, 1.0f);
    GetBitmapFontManager().AddFont(font);
    EXPECT_EQ(font->chars['B']->charWidth, 2.0f);
    EXPECT_EQ(font->chars[' ']->charWidth, 4.0f);
    EXPECT_TRUE(font->chars['3']);  // the 30th glyph
    EXPECT_FALSE(font->chars['4']); // no glyph on the sheet: left out
    EXPECT_FALSE(font->chars['?']);
    const TVec2D size = font->draw("ab c|4", 10, 20);
    const auto draws = GlyphDraws();
    ASSERT_EQ(draws.size(), 3u); // "|" and "4" have no glyph and no "?" stands in
    const float xs[] = {10, 14, 20}, sources[] = {0, 4, 6};
    for (size_t i = 0; i < draws.size(); ++i) {
        EXPECT_EQ(draws[i].x, xs[i]) << i;
        EXPECT_EQ(draws[i].sx, sources[i]) << i;
        EXPECT_EQ(draws[i].y, 20.0f) << i;
        EXPECT_EQ(draws[i].image, GetSpriteFromRegistry("sheet")->parent->image.get()) << i; // one batch
    }
    EXPECT_EQ(size.x, 13.0f); // 4 + 2 + the space 4 + 3
}

TEST_F(FontLoadingTest, ASheetFontWithoutItsSheetDrawsOnlySpaces) {
    auto font = TSpritePackBitmapFont::Create("pixels", "nothing-here", 4, 0, -1, 1.0f);
    GetBitmapFontManager().AddFont(font);
    EXPECT_EQ(font->GetWidth("A B"), 4.0f);
    font->draw("A B", 0, 0);
    EXPECT_TRUE(GlyphDraws().empty());
}

} // namespace
