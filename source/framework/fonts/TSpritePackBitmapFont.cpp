/*
 * Makes a bitmap font whose glyphs are cut from one sprite sheet in the registry. AnalyzeImage
 * splits the sheet at columns with every pixel's top byte zero and gives each piece the next byte
 * of glyphString. LoadCharsFromSource then makes one sprite per mapped glyph over that piece of
 * the sheet. Text is uppercased before drawing. Create sets the fields, makes a sprite pack named
 * after uniqueID, and calls InitFont.
 */
#include "framework/fonts/TSpritePackBitmapFont.h"

#include "framework/base/TTextCase.h"
#include "framework/log/TLogger.h"
#include "framework/resources/RegistryLookups.h"
#include "framework/sprites/TSprite.h"
#include "framework/sprites/TSpritePack.h"
#include "platform/TPlatform.h"

ORBIVANE_DEFINE_CLASS(TSpritePackBitmapFont, [](TClassBuilder<TSpritePackBitmapFont>& c) {
    c.Field("imgGlyphCount", &TSpritePackBitmapFont::imgGlyphCount);
    c.Field("spriteKey", &TSpritePackBitmapFont::spriteKey);
    c.Field("glyphString", &TSpritePackBitmapFont::glyphString);
})

std::shared_ptr<TSpritePackBitmapFont>
TSpritePackBitmapFont::Create(const std::string& name, const std::string& spriteKey, int32_t size,
                              int32_t style, int32_t fixedCharWidth, float charWidthModifier) {
    auto font = std::make_shared<TSpritePackBitmapFont>();
    font->initFields(name, spriteKey, size, style, fixedCharWidth, charWidthModifier);
    font->spriteKey = spriteKey;
    font->FImageFont = Platform().GetImageFont();
    font->spriteSet = TSpritePack::Create(nullptr, font->uniqueID + "_charmap");
    font->InitFont(nullptr);
    return font;
}

std::shared_ptr<TSprite> TSpritePackBitmapFont::sheet() const {
    // A stand-in that is no sprite: a missing sheet gives null, not the
    // registry's default picture.
    static const TObjectPtr missing = std::make_shared<TObject>();
    return GetSpriteFromRegistry(spriteKey, missing);
}

int32_t TSpritePackBitmapFont::AnalyzeImage() {
    // Set to 30 whatever the sheet holds.
    imgGlyphCount = 30;
    const auto sprite = sheet();
    const auto pixels = sprite ? sprite->GetPixmap(-1) : nullptr;
    int32_t number = 0;
    if (pixels) {
        const int32_t width = pixels->Width(), height = pixels->Height();
        int32_t start = 0;
        const auto endGlyph = [&](int32_t glyphWidth) {
            const auto code = static_cast<size_t>(number) < glyphString.size()
                                  ? static_cast<int32_t>(
                                        static_cast<unsigned char>(glyphString[static_cast<size_t>(number)]))
                                  : 0;
            resizeChars(code);
            auto glyph = std::make_shared<TBitmapFontChar>();
            glyph->Init(nullptr, static_cast<float>(start), 0, static_cast<float>(glyphWidth), GLYPH_HEIGHT,
                        static_cast<float>(glyphWidth + 1));
            chars[static_cast<size_t>(code)] = glyph;
            ++number;
        };
        for (int32_t column = 0; column < width; ++column) {
            bool empty = true;
            for (int32_t row = 0; row < height && empty; ++row) {
                // A column counts as empty only when every pixel's top byte is 0.
                empty = (pixels->ReadPixel(column, row) >> 24) == 0;
            }
            if (empty) {
                // For a width of 10 with columns 3 and 7 empty, the glyphs are columns 0-2, then
                // 4-6, then 8-9 (the last through the final-column branch). Two empty columns in a
                // row yield a zero-width glyph that still uses up a character.
                endGlyph(column - start);
                start = column + 1;
            } else if (column == width - 1) {
                endGlyph(column - start + 1);
            }
        }
    }
    auto space = std::make_shared<TBitmapFontChar>();
    space->Init(nullptr, 0, 0, 2, GLYPH_HEIGHT, 4.0f);
    // The space always gets its own fixed cell, replacing any glyph mapped to it.
    chars[' '] = space;
    displaceY = 0;
    return number;
}

void TSpritePackBitmapFont::LoadCharsFromSource(TImageFont*) {
    const auto sprite = sheet();
    // Without a sheet or its parent, no glyph sprites can be made. The space glyph is still set
    // up.
    if (!sprite || !sprite->parent) {
        TLogger::Log("TSpritePackBitmapFont.LoadCharsFromSource",
                     "Font \"" + FName + "\": the glyph sheet \"" + spriteKey + "\" is missing.",
                     LOG_ERROR | LOG_LOADING);
        AnalyzeImage();
        return;
    }
    const int32_t found = AnalyzeImage();
    if (found < static_cast<int32_t>(glyphString.size())) {
        TLogger::Log("TSpritePackBitmapFont.LoadCharsFromSource",
                     "Font \"" + FName + "\": the glyph sheet \"" + spriteKey + "\" has " +
                         std::to_string(found) + " glyphs for " + std::to_string(glyphString.size()) +
                         " characters; the characters without a glyph are left out.",
                     LOG_WARNING | LOG_LOADING);
    }
    if (charsSprites.size() < chars.size()) {
        // Makes sure every glyph code also indexes a sprite slot.
        charsSprites.resize(chars.size());
    }
    for (int32_t number = 0; number < found && static_cast<size_t>(number) < glyphString.size(); ++number) {
        const auto code =
            static_cast<size_t>(static_cast<unsigned char>(glyphString[static_cast<size_t>(number)]));
        const auto& glyph = chars[code];
        if (!glyph) {
            continue;
        }
        // The sprite covers the glyph's columns, from the sheet's top edge down GLYPH_HEIGHT
        // pixels.
        const TRectangle area(sprite->area->GetX() + glyph->area->GetX(), sprite->area->GetY(),
                              glyph->area->GetW(), GLYPH_HEIGHT);
        auto glyphSprite = std::make_shared<TSprite>();
        glyphSprite->Init(sprite->parent, std::to_string(code), &area, nullptr, 0, nullptr,
                          static_cast<int32_t>(code));
        charsSprites[code] = std::move(glyphSprite);
        // Zeroed because the sprite already starts at the glyph. __draw adds this x as a drawing
        // offset.
        glyph->area->SetX(0);
    }
}

TVec2D TSpritePackBitmapFont::__draw(const std::string& text, float x, float y, const TColor* color,
                                     int32_t doDraw, TBitmapFontStyle& fontStyle) {
    // Uppercased, so lowercase letters use the uppercase glyphs.
    return TBitmapFont::__draw(TTextCase::Upper(text), x, y, color, doDraw, fontStyle);
}
