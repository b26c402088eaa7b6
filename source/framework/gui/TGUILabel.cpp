/*
 * Draws a label's text, alone or with a sprite in one of ten modes, inside its rectangle shrunk by
 * contentDisplacement on every side. Setters that change the text, font, size, sprite or mode
 * clear _valueDimensionCache, and GetValueDimension refills it on its next call. DrawContent picks
 * the sprite by mode and splits the box between sprite and text, drawing the text through
 * drawText. Create registers the label with the GUI manager.
 */
#include "framework/gui/TGUILabel.h"

#include "framework/fonts/TBitmapFont.h"
#include "framework/geometry/TColor.h"
#include "framework/geometry/TVec2D.h"
#include "framework/gui/GUISprites.h"
#include "framework/gui/TGUIManager.h"
#include "framework/sprites/TSprite.h"

#include <algorithm>

ORBIVANE_DEFINE_CLASS(TGUILabel, [](TClassBuilder<TGUILabel>& c) {
    c.Field("contentDisplacement", &TGUILabel::contentDisplacement);
    c.Field("color", &TGUILabel::color);
    c.Field("valueEffectType", &TGUILabel::valueEffectType);
    c.Field("valueEffectSpecial", &TGUILabel::valueEffectSpecial);
    c.Field("spriteName", &TGUILabel::spriteName);
    c.Field("valueSpriteMode", &TGUILabel::valueSpriteMode);
})

TGUILabel::TGUILabel() {
    // The defaults are no displacement and opaque black text.
    contentDisplacement = std::make_shared<TVec2D>(0.0f, 0.0f);
    color = TColor::Create(0, 0, 0, 1.0f);
}

std::shared_ptr<TGUILabel> TGUILabel::Create(const TVec2D* position, const std::string& text,
                                             const std::shared_ptr<TColor>& textColor,
                                             const std::string& limitState) {
    // No dimension is given here; the text is then left-aligned and vertically centred.
    CreateBase(position, nullptr, limitState);
    SetContentPosition(0.0f, 0.5f);
    SetValue(text);
    if (textColor) {
        color = textColor;
    }
    auto self = std::static_pointer_cast<TGUILabel>(Self());
    GUIManager().Add(self);
    return self;
}

void TGUILabel::SetFont(const std::shared_ptr<TBitmapFont>& font) {
    TGUIobject::SetFont(font);
    _valueDimensionCache = nullptr;
}

void TGUILabel::SetValue(const std::string& text) {
    TGUIobject::SetValue(text);
    _valueDimensionCache = nullptr;
}

int32_t TGUILabel::onStatusAppearanceChange() {
    _valueDimensionCache = nullptr;
    // Resize with -1 and -1 goes through the override below, which clears the cache again after
    // the base resize.
    Resize(-1, -1);
    return 0;
}

void TGUILabel::Resize(float w, float h) {
    TGUIobject::Resize(w, h);
    _valueDimensionCache = nullptr;
}

void TGUILabel::SetContentDisplacement(const TVec2D* displacement) {
    if (displacement) {
        // Values are copied into the existing vector, and a null pointer leaves it as it was.
        contentDisplacement->CopyFrom(displacement);
    }
}

void TGUILabel::SetValueColor(const TColor* textColor) {
    if (textColor) {
        // Unlike Create, this keeps a copy of the colour, not the caller's object.
        color = textColor->Copy();
    }
}

void TGUILabel::SetValueEffect(int32_t type, float special) {
    valueEffectType = type;
    valueEffectSpecial = special;
}

void TGUILabel::SetSpriteName(const std::string& name) {
    spriteName = name;
    _valueDimensionCache = nullptr;
}

void TGUILabel::SetSprite(const std::shared_ptr<TSprite>& sprite) {
    _sprite = sprite;
    // A null sprite also clears the name.
    spriteName = sprite ? sprite->GetName() : "";
    _valueDimensionCache = nullptr;
}

std::shared_ptr<TSprite> TGUILabel::GetSprite() {
    return GUISprites::Cached(_sprite, spriteName, this);
}

void TGUILabel::SetValueSpriteMode(int32_t mode) {
    valueSpriteMode = mode;
    _valueDimensionCache = nullptr;
}

TVec2D TGUILabel::GetValueDimension() {
    if (_valueDimensionCache) {
        return *_valueDimensionCache;
    }
    const auto font = GetFont();
    if (!font) {
        return TVec2D(0.0f, 0.0f);
    }
    // Side-by-side modes take the sprite's width from the room for text, and stacked modes its
    // height. Only modes 2, 3, 8 and 9 count here; modes 4 to 7 measure the text alone.
    float maxW = static_cast<float>(GetWidth());
    float maxH = static_cast<float>(GetHeight());
    const auto sprite = valueSpriteMode == MODE_TEXT_ONLY ? nullptr : GetSprite();
    const bool sideways = sprite && (valueSpriteMode == MODE_SPRITE_LEFT_OF_TEXT ||
                                     valueSpriteMode == MODE_SPRITE_RIGHT_OF_TEXT);
    const bool stacked =
        sprite && (valueSpriteMode == MODE_SPRITE_ABOVE_TEXT || valueSpriteMode == MODE_SPRITE_BELOW_TEXT);
    const float spriteW = sprite ? static_cast<float>(sprite->GetWidth(false)) : 0.0f;
    const float spriteH = sprite ? static_cast<float>(sprite->GetHeight(false)) : 0.0f;
    if (sideways) {
        maxW -= spriteW;
    }
    if (stacked) {
        maxH -= spriteH;
    }
    TVec2D size;
    const float textW = font->GetWidth(value);
    // Text that fits on one line keeps its own width. Otherwise, and whenever there is no positive
    // width, it is measured as a wrapped block. Width 100 with a 16-wide sprite beside leaves 84;
    // text 60 wide stays one line, and 76 is cached with the sprite added back.
    if (maxW > 0 && textW < maxW) {
        size.Init(textW, font->GetHeight(value));
    } else {
        size = font->GetBlockDimension(value, maxW, maxH, -1);
    }
    if (sideways) {
        size.x += spriteW;
    }
    if (stacked) {
        size.y += spriteH;
    }
    // A copy is cached so the returned value stays separate from it.
    _valueDimensionCache = size.Copy();
    return size;
}

void TGUILabel::drawText(float x, float y, float w, float h) {
    if (const auto font = GetFont()) {
        font->drawBlock(value, x, y, w, h, contentPosition.get(), color.get(), valueEffectType, 1,
                        valueEffectSpecial, 1, 0, -1);
    }
}

void TGUILabel::DrawContent() {
    TGUIDrawScope scope(GetScreenAlpha());
    const float dx = contentDisplacement->x;
    const float dy = contentDisplacement->y;
    const float x = GetScreenX() + dx;
    const float y = GetScreenY() + dy;
    // The displacement comes off both sides: width 100 with dx 5 gives x + 5 and w 90.
    const float w = GetScreenWidth() - 2 * dx;
    const float h = GetScreenHeight() - 2 * dy;
    // A sprite is only fetched in modes 1 to 9. Without one, mode 1 draws nothing and every other
    // mode draws the text alone.
    const auto sprite = valueSpriteMode >= MODE_SPRITE_ONLY && valueSpriteMode <= MODE_SPRITE_BELOW_TEXT
                            ? GetSprite()
                            : nullptr;
    if (!sprite) {
        if (valueSpriteMode != MODE_SPRITE_ONLY) {
            drawText(x, y, w, h);
        }
        return;
    }
    const float spriteW = static_cast<float>(sprite->GetWidth(false));
    const float spriteH = static_cast<float>(sprite->GetHeight(false));
    const float gapW = spriteW + SPRITE_GAP;
    const float gapH = spriteH + SPRITE_GAP;
    switch (valueSpriteMode) {
    case MODE_SPRITE_ONLY:
        // The sprite-only mode centres on the full widget and ignores the displacement.
        sprite->Draw(GetScreenX() + GetScreenWidth() * 0.5f, GetScreenY() + GetScreenHeight() * 0.5f, -1,
                     ALIGN_CENTER_CENTER.get());
        break;
    case MODE_SPRITE_LEFT_OF_TEXT:
    case MODE_SPRITE_LEFT_OF_TEXT2:
    case MODE_SPRITE_LEFT_OF_TEXT3:
        // The sprite is vertically centred at the left, and the text starts after the sprite and
        // the gap.
        sprite->Draw(x, y + h * 0.5f, -1, ALIGN_LEFT_CENTER.get());
        drawText(x + gapW, y, w - gapW, h);
        break;
    case MODE_SPRITE_RIGHT_OF_TEXT:
    case MODE_SPRITE_RIGHT_OF_TEXT2:
    case MODE_SPRITE_RIGHT_OF_TEXT3: {
        // The sprite follows the drawn text, measured no wider than its box: with w 90 and a
        // 16-wide sprite the box is 72, so text 40 wide puts the sprite at x + 42.
        drawText(x, y, w - gapW, h);
        const auto font = GetFont();
        const float textW = font ? std::min(font->GetWidth(value), w - gapW) : 0.0f;
        sprite->Draw(x + std::max(0.0f, textW) + SPRITE_GAP, y + h * 0.5f, -1, ALIGN_LEFT_CENTER.get());
        break;
    }
    case MODE_SPRITE_ABOVE_TEXT:
        // The sprite is top-centred and the text starts below it and the gap.
        sprite->Draw(x + w * 0.5f, y, -1, ALIGN_CENTER_TOP.get());
        drawText(x, y + gapH, w, h - gapH);
        break;
    default: // MODE_SPRITE_BELOW_TEXT
        drawText(x, y, w, h - gapH);
        // The sprite's top sits spriteH above the box's bottom, under text that was given h minus
        // the sprite and gap.
        sprite->Draw(x + w * 0.5f, y + h - spriteH, -1, ALIGN_CENTER_TOP.get());
        break;
    }
}
