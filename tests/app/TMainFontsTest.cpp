/*
 * Checks the fonts TMain sets up: the caption bitmap fonts built from the UI sprite sheets, the
 * bitmap font MatchView uses for centred match texts, and the tiny face used for the platform's
 * plain text. The fixture resets the font manager singleton around each test. It also clears the
 * platform image font afterwards, so fonts from one test never reach another.
 */
#include "app/TMain.h"
#include "framework/fonts/TBitmapFontManager.h"
#include "framework/fonts/TSpritePackBitmapFont.h"
#include "framework/sprites/TSpritePack.h"
#include "game/players/TPlayer.h"
#include "game/rules/TGame.h"
#include "game/space/TPlanet.h"
#include "game/view/MatchView.h"
#include "platform/TImageFont.h"
#include "support/RegistryFixture.h"

#include <gtest/gtest.h>

namespace {

class TMainFontsTest : public RegistryFixture {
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
};

TEST_F(TMainFontsTest, CaptionFontsHaveEveryGlyphOfTheirSheets) {
    // LoadFromXML returns 1 here when the UI resources load, and CreatePixelFonts builds its fonts
    // from those sheets.
    ASSERT_EQ(TRegistryLoader::Create()->LoadFromXML("config/resources/gfx_ui.xml", 1), 1);
    TMain::CreatePixelFonts();
    for (const std::string name : {"pixelfont", "pixelfont.yellow", "pixelfont.gray"}) {
        auto font = std::dynamic_pointer_cast<TSpritePackBitmapFont>(GetBitmapFont(name, 4, 0));
        ASSERT_TRUE(font) << name;
        EXPECT_FLOAT_EQ(font->lineHeightModifier, 1.4f);
        // Every character in glyphString needs both a glyph entry and a sprite. The cast to
        // unsigned char keeps bytes above 127 at indices 128 to 255 instead of negative ones.
        for (char c : font->glyphString) {
            EXPECT_TRUE(font->chars[static_cast<unsigned char>(c)]) << name << " lacks " << c;
            EXPECT_TRUE(font->charsSprites[static_cast<unsigned char>(c)]) << name << " lacks " << c;
        }
        EXPECT_GT(font->GetWidth("Start Game"), 20.0f) << name;
        // The expected 12 is two lines of height 4 plus two line gaps of 2.
        EXPECT_EQ(font->GetHeight("New\nCampaign"), 4.0f + 2 * 2 + 4.0f) << name; // ceil(0.4 x 4) twice
    }
}

TEST_F(TMainFontsTest, MatchTextsAreCentredInTheNamedBitmapFont) {
    // The font is registered under "small", the name DrawCenteredText looks up below.
    auto small = GetBitmapFontManager().Add("small", "assets/fonts/pzim3x5_fixed.ttf", 10, 0, true, -1, 1.0f);
    MatchView::DrawCenteredText("small", "12", 100, 50, 20, 10);
    std::vector<TDrawCall> glyphs;
    for (const auto& call : null->calls) {
        // No text may reach the platform's own text drawing. Only sub-image draws count as glyphs,
        // one for each character of "12".
        ASSERT_NE(call.kind, TDrawCall::TEXT); // not the platform's plain text
        if (call.kind == TDrawCall::SUB_IMAGE_RECT) {
            glyphs.push_back(call);
        }
    }
    ASSERT_EQ(glyphs.size(), 2u);
    EXPECT_EQ(glyphs[0].image, small->spriteSet->image.get());
    EXPECT_EQ(glyphs[0].x, 106.0f); // (20 - 8) / 2 in
    // The y value 52 is 50 + (10 - 5) / 2, truncated.
    EXPECT_EQ(glyphs[0].y, 52.0f);  // the 5-pixel digits centred in 10
}

TEST_F(TMainFontsTest, PlainTextUsesTheTinyFace) {
    // LoadImageFont must hand the platform the 3x5 face at size 10.
    TMain::LoadImageFont();
    ASSERT_TRUE(Platform().GetImageFont());
    EXPECT_EQ(Platform().GetImageFont()->Path(), "assets/fonts/pzim3x5_fixed.ttf");
    EXPECT_EQ(Platform().GetImageFont()->Size(), 10);
}

} // namespace
