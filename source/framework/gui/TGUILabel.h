#pragma once

#include "framework/gui/TGUIobject.h"

#include <cstdint>
#include <memory>
#include <string>

class TColor;
class TSprite;

// A text, optionally with a sprite beside, above or below it. The text is
// laid out in the widget's rectangle less `contentDisplacement` on each
// side and aligned by `contentPosition`; its measured size is cached until
// the text, font, size or mode change.
class TGUILabel : public TGUIobject {
    ORBIVANE_CLASS(TGUILabel, TGUIobject)
public:
    static constexpr int32_t MODE_TEXT_ONLY = 0;
    static constexpr int32_t MODE_SPRITE_ONLY = 1;
    static constexpr int32_t MODE_SPRITE_LEFT_OF_TEXT = 2;
    static constexpr int32_t MODE_SPRITE_RIGHT_OF_TEXT = 3;
    static constexpr int32_t MODE_SPRITE_LEFT_OF_TEXT2 = 4;
    static constexpr int32_t MODE_SPRITE_RIGHT_OF_TEXT2 = 5;
    static constexpr int32_t MODE_SPRITE_LEFT_OF_TEXT3 = 6;
    static constexpr int32_t MODE_SPRITE_RIGHT_OF_TEXT3 = 7;
    static constexpr int32_t MODE_SPRITE_ABOVE_TEXT = 8;
    static constexpr int32_t MODE_SPRITE_BELOW_TEXT = 9;
    // Pixels between sprite and text in the side-by-side and stacked modes.
    static constexpr float SPRITE_GAP = 2.0f;

    TGUILabel();

    // Left aligned, vertically centred; the colour is kept, not copied.
    std::shared_ptr<TGUILabel> Create(const TVec2D* position, const std::string& text,
                                      const std::shared_ptr<TColor>& textColor,
                                      const std::string& limitState);
    void SetTypeFont(const std::shared_ptr<TBitmapFont>& font) override { _typeDefaultFont = font; }
    std::shared_ptr<TBitmapFont> GetTypeFont() const override { return _typeDefaultFont; }
    void SetFont(const std::shared_ptr<TBitmapFont>& font) override;
    void SetValue(const std::string& text) override;
    int32_t onStatusAppearanceChange() override;
    void Resize(float w, float h) override;
    void DrawContent() override;
    void SetContentDisplacement(const TVec2D* displacement);
    void SetValueColor(const TColor* textColor);
    void SetValueEffect(int32_t type, float special);
    void SetSpriteName(const std::string& name);
    std::string GetSpriteName() const { return spriteName; }
    void SetSprite(const std::shared_ptr<TSprite>& sprite);
    std::shared_ptr<TSprite> GetSprite();
    void SetValueSpriteMode(int32_t mode);
    // The size of the text (and sprite, in the modes that add it), cached.
    TVec2D GetValueDimension();

    std::shared_ptr<TVec2D> contentDisplacement;
    std::shared_ptr<TColor> color;
    int32_t valueEffectType = 1;
    float valueEffectSpecial = 1.0f;
    std::shared_ptr<TVec2D> _valueDimensionCache;
    std::string spriteName;
    std::shared_ptr<TSprite> _sprite;
    int32_t valueSpriteMode = MODE_TEXT_ONLY;

    static inline std::shared_ptr<TBitmapFont> _typeDefaultFont;

private:
    // The text into the box (x, y, w, h) with the label's alignment and effect.
    void drawText(float x, float y, float w, float h);
};
