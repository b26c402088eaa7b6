#pragma once

#include "framework/fonts/TBitmapFont.h"
#include "framework/fonts/TBitmapFontManager.h"
#include "framework/sprites/TSpritePack.h"
#include "support/DrawCalls.h"
#include "support/NullPlatformFixture.h"

#include <string>
#include <vector>

// A null platform and an empty font manager for one test. `Tiny()` adds the
// game's 3 x 5 pixel face (capitals 5 pixels high, 4-pixel advance) as
// the font "small".
class FontFixture : public NullPlatformFixture {
protected:
    static inline const std::string TINY = "assets/fonts/pzim3x5_fixed.ttf";
    static inline const std::string TINY_BOLD = "assets/fonts/orbivane_3x5_bold.ttf";

    void SetUp() override {
        NullPlatformFixture::SetUp();
        TBitmapFontManager::ResetInstance();
    }
    void TearDown() override {
        TBitmapFontManager::ResetInstance();
        TBitmapFont::drawToPixmap = nullptr;
        NullPlatformFixture::TearDown();
    }
    std::shared_ptr<TBitmapFont> Tiny() {
        return GetBitmapFontManager().Add("small", TINY, 10, 0, true, -1, 1.0f);
    }
    // The glyph draws recorded so far (sprite draws from a charmap).
    std::vector<TDrawCall> GlyphDraws() const { return CallsOfKind(*null, TDrawCall::SUB_IMAGE_RECT); }
    std::vector<float> GlyphXs() const {
        std::vector<float> xs;
        for (const TDrawCall& call : GlyphDraws()) {
            xs.push_back(call.x);
        }
        return xs;
    }
};
