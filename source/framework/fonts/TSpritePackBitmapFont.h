#pragma once

#include "framework/fonts/TBitmapFont.h"

// A pixel font cut from a sheet sprite of the registry: glyphs 4 pixels
// high, left to right in the order of `glyphString`, each followed by one
// fully transparent column. Text is drawn in capitals; markup is consumed
// but never obeyed (it is upper-cased too). A sheet with fewer glyphs than
// characters leaves the missing ones out (logged); they draw as "?" when
// that glyph exists, else as nothing.
class TSpritePackBitmapFont : public TBitmapFont {
    ORBIVANE_CLASS(TSpritePackBitmapFont, TBitmapFont)
public:
    static constexpr int32_t GLYPH_HEIGHT = 4;

    TSpritePackBitmapFont() = default;

    // A font over the registry sprite `spriteKey` (which is also its file).
    static std::shared_ptr<TSpritePackBitmapFont> Create(const std::string& name,
                                                         const std::string& spriteKey, int32_t size,
                                                         int32_t style, int32_t fixedCharWidth,
                                                         float charWidthModifier);
    // Glyph sprites on the sheet's own pack, so text draws from the sheet.
    void LoadCharsFromSource(TImageFont* source) override;
    // Finds the glyphs by the sheet's empty columns; the space is 2 pixels
    // wide with a 4-pixel advance. The number of glyphs found.
    virtual int32_t AnalyzeImage();
    // The text in capitals.
    TVec2D __draw(const std::string& text, float x, float y, const TColor* color, int32_t doDraw,
                  TBitmapFontStyle& fontStyle) override;

    int32_t imgGlyphCount = 0;
    std::string spriteKey;
    std::string glyphString = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789:.,!?";

private:
    std::shared_ptr<TSprite> sheet() const;
};
