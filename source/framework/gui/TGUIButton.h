#pragma once

#include "framework/gui/TGUIobject.h"

#include <cstdint>
#include <memory>
#include <string>

class TColor;
class TGUILabel;
class TSprite;

// A nine-patch button with a centred caption. Its sprite has variants for
// the state (".hover", ".active") and ".disabled", each falling back to the
// plain sprite; a pressed button without its own ".active" sprite is drawn
// one pixel right and down, and the caption always moves with the press.
// A click fires "guibutton.OnClick" with the click's data.
//
// A button of dimension (-1, -1) takes the sprite's height and keeps width
// -1 until a width or a width mode is given; with AUTO_SIZE_MODE_TEXT the
// width is the caption's text width + 8.
class TGUIButton : public TGUIobject {
    ORBIVANE_CLASS(TGUIButton, TGUIobject)
public:
    static constexpr int32_t AUTO_SIZE_MODE_NONE = 0;
    static constexpr int32_t AUTO_SIZE_MODE_TEXT = 1;
    static constexpr int32_t AUTO_SIZE_MODE_SPRITE = 2;

    std::shared_ptr<TGUIButton> Create(const TVec2D* position, const TVec2D* dimension,
                                       const std::string& text, const std::string& limitState);
    void SetTypeFont(const std::shared_ptr<TBitmapFont>& font) override { _typeDefaultFont = font; }
    std::shared_ptr<TBitmapFont> GetTypeFont() const override { return _typeDefaultFont; }
    int32_t onClick(const std::shared_ptr<TEventBase>& event) override;
    std::string GetValue() const override;
    void SetValue(const std::string& text) override;
    void SetAppearanceChanged(bool changed) override;
    int32_t onStatusAppearanceChange() override;
    void Resize(float w, float h) override;
    void DrawContent() override;
    void Update() override;
    // Fits the caption into the button, or into `captionArea` when set.
    virtual void RepositionCaption();
    void SetAutoSizeMode(int32_t widthMode, int32_t heightMode);
    // The sprite of `spriteName`, watching the placeholder.
    std::shared_ptr<TSprite> GetSprite();
    virtual void SetCaption(const std::string& text, const std::shared_ptr<TColor>& textColor = nullptr);
    void SetCaptionOffset(float x, float y);
    // Class-wide: the caption colour of buttons given none (a copy).
    static void SetTypeCaptionColor(const TColor* textColor);
    std::string GetSpriteName() const { return spriteName; }
    void SetCaptionAlign(float x, float y);
    virtual void DrawButtonContent(const TVec2D& position);

    int32_t manualState = 0;
    std::string spriteName = "gfx_gui_button.default";
    std::shared_ptr<TSprite> _sprite;
    std::shared_ptr<TGUILabel> caption;
    std::shared_ptr<TRectangle> captionArea;
    int32_t autoSizeModeWidth = AUTO_SIZE_MODE_NONE;
    int32_t autoSizeModeHeight = AUTO_SIZE_MODE_NONE;

    static inline std::shared_ptr<TBitmapFont> _typeDefaultFont;
    static inline std::shared_ptr<TColor> _typeDefaultCaptionColor;

protected:
    // The sprite for the state (and ".disabled"), falling back to the plain one.
    std::shared_ptr<TSprite> stateSprite(const std::string& baseName, const std::shared_ptr<TSprite>& plain);
    std::shared_ptr<TSprite> _stateSprite;
};
