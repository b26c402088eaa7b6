/*
 * Builds a bitmap font from an image font. Create picks the image font, falling back to the
 * platform's current font and then to a builtin one. InitFont loads the glyphs into `chars`,
 * indexed by character code, runs the registered effect functions over them, packs them into a
 * sprite atlas and draws them into one charmap image with a sprite for each glyph. These steps
 * depend on that order: the atlas is sized from `chars`, and the sprites are keyed by the codes
 * written into the atlas element names.
 */
#include "framework/fonts/TBitmapFont.h"

#include "framework/base/TNumber.h"
#include "framework/base/TUtf8.h"
#include "framework/data/TData.h"
#include "framework/fonts/TBitmapFontManager.h"
#include "framework/image/ImageHelper.h"
#include "framework/image/TSpriteAtlas.h"
#include "framework/log/TLogger.h"
#include "framework/sprites/TSprite.h"
#include "framework/sprites/TSpritePack.h"
#include "platform/TImageFont.h"
#include "platform/TPlatform.h"

#include <algorithm>

// Registers the setting fields under their names; the loaded glyphs, sprites and effect functions
// are not among them.
ORBIVANE_DEFINE_CLASS(TBitmapFont, [](TClassBuilder<TBitmapFont>& c) {
    c.Field("FName", &TBitmapFont::FName);
    c.Field("FFile", &TBitmapFont::FFile);
    c.Field("FSize", &TBitmapFont::FSize);
    c.Field("FStyle", &TBitmapFont::FStyle);
    c.Field("MaxSigns", &TBitmapFont::MaxSigns);
    c.Field("glyphCount", &TBitmapFont::glyphCount);
    c.Field("ExtraChars", &TBitmapFont::ExtraChars);
    c.Field("uniqueID", &TBitmapFont::uniqueID);
    c.Field("displaceY", &TBitmapFont::displaceY);
    c.Field("lineHeightModifier", &TBitmapFont::lineHeightModifier);
    c.Field("spaceWidthModifier", &TBitmapFont::spaceWidthModifier);
    c.Field("charWidthModifier", &TBitmapFont::charWidthModifier);
    c.Field("fixedCharWidth", &TBitmapFont::fixedCharWidth);
    c.Field("tabWidth", &TBitmapFont::tabWidth);
    c.Field("drawAtFixedPoints", &TBitmapFont::drawAtFixedPoints);
})

// "€", "…", "“", "”", "„", "«", "»", "▲", "▼", "◀", "▶", "■".
const std::string TBitmapFont::DEFAULT_EXTRA_CHARS = "\u20AC\u2026\u201C\u201D\u201E\u00AB\u00BB\u25B2\u25BC"
                                                     "\u25C0\u25B6\u25A0";

namespace {
// Codes whose glyphs set displaceY: the capitals and what follows them up to "^".
constexpr int32_t CAPITALS_FIRST = 65;
constexpr int32_t CAPITALS_LAST = 94;

// An array grown so that `code` is an index of it.
template <class T>
void growFor(std::vector<T>& array, int32_t code) {
    if (code < 0) {
        return;
    }
    const size_t length = array.size();
    if (static_cast<size_t>(code) >= length) {
        // The array grows a third of its length past the code: length 9 and code 10 give 10 + 3 +
        // 1 = 14 slots, so rising codes do not resize at every step.
        array.resize(static_cast<size_t>(code) + length / 3 + 1);
    }
}
} // namespace

void TBitmapFont::initFields(const std::string& name, const std::string& url, int32_t size, int32_t style,
                             int32_t newFixedCharWidth, float newCharWidthModifier) {
    FName = name;
    FFile = url;
    FSize = size;
    FStyle = style;
    // Joins the four values with "_": "ui", "f.ttf", 12 and 0 give "ui_f.ttf_12_0"; it also names
    // the charmap sprite pack.
    uniqueID = name + "_" + url + "_" + std::to_string(size) + "_" + std::to_string(style);
    fixedCharWidth = newFixedCharWidth;
    charWidthModifier = newCharWidthModifier;
}

std::shared_ptr<TBitmapFont> TBitmapFont::Create(const std::string& name, const std::string& url,
                                                 int32_t size, int32_t style, int32_t fixedCharWidth,
                                                 float charWidthModifier) {
    auto font = std::make_shared<TBitmapFont>();
    font->initFields(name, url, size, style, fixedCharWidth, charWidthModifier);
    // Only the bold, italic and smooth bits of the style reach the image font loader.
    font->FImageFont = TImageFont::Load(url, size, style & (FLAG_BOLD | FLAG_ITALIC | FLAG_SMOOTH));
    if (!font->FImageFont) {
        // An empty url falls back silently; a named file that failed is logged.
        if (!url.empty()) {
            TLogger::Log("TBitmapFont.Create",
                         "Font \"" + url + "\" at size " + std::to_string(size) + " could not be loaded (" +
                             TImageFont::LastError() + "); the current font stands in.",
                         LOG_WARNING | LOG_LOADING);
        }
        font->FImageFont = Platform().GetImageFont();
    }
    // Reached when the platform has no current font either; the builtin font is the last fallback.
    if (!font->FImageFont) {
        TLogger::Log("TBitmapFont.Create", "TBitmapFont.Create: font \"" + url + "\" not found.", LOG_ERROR);
        font->FImageFont = TImageFont::Builtin();
    }
    // The pack exists before InitFont because CreateCharmapImage hangs every glyph sprite under
    // it.
    font->spriteSet = TSpritePack::Create(nullptr, font->uniqueID + "_charmap");
    font->InitFont(nullptr);
    return font;
}

void TBitmapFont::SetCharsEffectFunction(int32_t index, CharsEffectFunc func, std::shared_ptr<TData> config) {
    // Indexes count from 1: index 3 fills slot 2 of both arrays, growing them to 3 when needed; an
    // index below 1 is ignored, and a repeated index replaces its slot.
    if (index < 1) {
        return;
    }
    const auto size = static_cast<size_t>(index);
    if (_charsEffectFunc.size() < size) {
        _charsEffectFunc.resize(size);
    }
    if (_charsEffectFuncConfig.size() < size) {
        _charsEffectFuncConfig.resize(size);
    }
    _charsEffectFunc[size - 1] = std::move(func);
    _charsEffectFuncConfig[size - 1] = std::move(config);
}

void TBitmapFont::ApplyCharsEffect(const TData* config) {
    // The functions run in slot order on each present glyph, each getting the glyph the one before
    // returned; a slot's own config takes precedence over `config`.
    for (size_t code = 0; code < chars.size(); ++code) {
        if (!chars[code]) {
            continue;
        }
        for (size_t i = 0; i < _charsEffectFunc.size(); ++i) {
            if (!_charsEffectFunc[i]) {
                continue;
            }
            const TData* own = i < _charsEffectFuncConfig.size() ? _charsEffectFuncConfig[i].get() : nullptr;
            chars[code] =
                _charsEffectFunc[i](*this, static_cast<int32_t>(code), chars[code], own ? own : config);
        }
    }
}

std::shared_ptr<TBitmapFont> TBitmapFont::GetVariant(int32_t size, int32_t style) {
    // -1 keeps this font's size or style; the manager supplies the font for the result.
    return GetBitmapFontManager().Get(FName, size == -1 ? FSize : size, style == -1 ? FStyle : style);
}

void TBitmapFont::InitFont(const TData* config) {
    // Effects work on the loaded glyphs, and the atlas is sized from the glyphs after the effects;
    // padding 1 adds one pixel to each glyph's width and height there.
    LoadCharsFromSource(nullptr);
    ApplyCharsEffect(config);
    CreateCharmapImage(CreateCharmap(1).get());
}

void TBitmapFont::LoadExtendedCharacters() {
    // MaxSigns -1 makes LoadCharsFromSource try every code below the glyph count, and the whole
    // font is rebuilt.
    MaxSigns = -1;
    InitFont(nullptr);
}

bool TBitmapFont::loadChar(TImageFont& source, int32_t code, bool updateDisplace) {
    // A code that maps to no glyph index in range, or to a glyph that cannot be loaded, leaves its
    // slot as it was.
    const int32_t index = source.CharToGlyph(code);
    // Indexes run from 0 to glyphCount - 1.
    if (index < 0 || index >= glyphCount) {
        return false;
    }
    const TImageGlyph* glyph = source.LoadGlyph(index);
    if (!glyph) {
        return false;
    }
    // Only codes in the capitals range, and only during the main pass, lower displaceY to the
    // smallest glyph y seen.
    if (updateDisplace && code >= CAPITALS_FIRST && code <= CAPITALS_LAST) {
        displaceY = std::min(displaceY, static_cast<float>(glyph->y));
    }
    resizeChars(code);
    // A fixed width of 1 or more replaces the measured advance; otherwise an advance of 10 with
    // charWidthModifier 1.2 gives 12.
    const float advance =
        fixedCharWidth >= 1 ? static_cast<float>(fixedCharWidth) : glyph->advance * charWidthModifier;
    auto fontChar = std::make_shared<TBitmapFontChar>();
    fontChar->Init(glyph->image, static_cast<float>(glyph->x), static_cast<float>(glyph->y),
                   static_cast<float>(glyph->width), static_cast<float>(glyph->height), advance);
    chars[static_cast<size_t>(code)] = std::move(fontChar);
    return true;
}

void TBitmapFont::LoadCharsFromSource(TImageFont* source) {
    TImageFont* from = source ? source : FImageFont.get();
    if (!from) {
        return;
    }
    // glyphCount is taken from the source in use, and loadChar bounds glyph indexes by it.
    glyphCount = from->GlyphCount();
    if (ExtraChars.empty()) {
        ExtraChars = DEFAULT_EXTRA_CHARS;
    }
    // Loops run over character codes, not glyph indexes: 0 up to MaxSigns - 1, or up to glyphCount
    // - 1 when MaxSigns is -1. A code loaded here and listed again in ExtraChars is loaded a
    // second time, replacing the first.
    const int32_t last = MaxSigns == -1 ? glyphCount : MaxSigns;
    for (int32_t code = 0; code < last; ++code) {
        loadChar(*from, code, true);
    }
    // The extra characters are loaded without changing displaceY.
    for (char32_t extra : TUtf8::Decode(ExtraChars)) {
        loadChar(*from, static_cast<int32_t>(extra), false);
    }
}

void TBitmapFont::resizeChars(int32_t code) {
    growFor(chars, code);
}

void TBitmapFont::resizeCharsSprites(int32_t code) {
    growFor(charsSprites, code);
}

std::shared_ptr<TSpriteAtlas> TBitmapFont::CreateCharmap(int32_t padding) {
    // The atlas starts at 64 by 64; each element is named by the decimal code so
    // CreateCharmapImage can map it back.
    auto atlas = TSpriteAtlas::Create(64, 64);
    for (size_t code = 0; code < chars.size(); ++code) {
        const auto& glyph = chars[code];
        if (!glyph) {
            continue;
        }
        // Sizes are truncated after padding: a glyph 7.6 wide with padding 1 takes 8.
        atlas->AddElement(std::to_string(code),
                          TNumber::TruncInt(glyph->area->GetW() + static_cast<float>(padding)),
                          TNumber::TruncInt(glyph->area->GetH() + static_cast<float>(padding)));
    }
    return atlas;
}

void TBitmapFont::CreateCharmapImage(const TSpriteAtlas* atlas) {
    if (!atlas) {
        return;
    }
    TPixmap pixmap(atlas->w, atlas->h, _pixmapFormat);
    if (!spriteSet) {
        spriteSet = TSpritePack::Create(nullptr, uniqueID + "_charmap");
    }
    for (const auto& [elementName, rect] : atlas->elements) {
        // Names come from CreateCharmap, so parsing gives back the code; an element without a
        // loaded glyph and image is skipped.
        const int32_t code = TNumber::ParseInt(elementName);
        if (code < 0 || static_cast<size_t>(code) >= chars.size() || !chars[static_cast<size_t>(code)] ||
            !chars[static_cast<size_t>(code)]->img) {
            continue;
        }
        const TImage* glyphImage = chars[static_cast<size_t>(code)]->img.get();
        // The glyph is drawn at its atlas rectangle, and its sprite gets the same rectangle, so
        // sprite and charmap pixels line up.
        ImageHelper::DrawImageOnImage(glyphImage, &pixmap, rect->GetIntX(), rect->GetIntY());
        resizeCharsSprites(code);
        auto sprite = std::make_shared<TSprite>();
        // Its parent is the charmap pack; the pack's own list is left out, so
        // thousands of glyphs need no name checks against each other.
        sprite->Init(spriteSet, elementName, rect.get(), nullptr, 0, nullptr, code);
        charsSprites[static_cast<size_t>(code)] = std::move(sprite);
    }
    // The image is made once every glyph is drawn, with a flag chosen by IsSmooth().
    spriteSet->image = TImage::FromPixmap(pixmap, IsSmooth() ? -1 : 0);
}
