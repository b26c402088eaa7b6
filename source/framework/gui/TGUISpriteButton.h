#pragma once

#include "framework/gui/TGUIobject.h"

#include <cstdint>
#include <memory>
#include <string>

class TSprite;

// A round nine-patch button with an icon centred on it. The background has
// variants for the state and is shown in the states `spriteButtonOptions`
// names; the button is never smaller than the background's borders.
class TGUISpriteButton : public TGUIobject {
    ORBIVANE_CLASS(TGUISpriteButton, TGUIobject)
public:
    static constexpr int32_t SHOW_BUTTON_NORMAL = 1;
    static constexpr int32_t SHOW_BUTTON_HOVER = 2;
    static constexpr int32_t SHOW_BUTTON_ACTIVE = 4;

    std::shared_ptr<TGUISpriteButton> Create(const TVec2D* position, const TVec2D* dimension,
                                             const std::string& iconName, const std::string& limitState);
    void Resize(float w, float h) override;
    void DrawContent() override;
    bool HasSpriteButtonOption(int32_t option) const { return (spriteButtonOptions & option) != 0; }
    void SetSpriteButtonOption(int32_t option, bool enable);
    // Null clears the icon and its name.
    void SetSprite(const std::shared_ptr<TSprite>& icon);
    void SetSpriteName(const std::string& name);
    // The background for the state; null without a background name.
    virtual std::shared_ptr<TSprite> _GetButtonSprite();
    // The icon.
    virtual std::shared_ptr<TSprite> _GetSprite();

    std::shared_ptr<TSprite> sprite;
    std::shared_ptr<TSprite> buttonSprite;
    std::string spriteBaseName;
    std::string spriteButtonBaseName = "gfx_gui_button.round";
    int32_t spriteButtonOptions = SHOW_BUTTON_NORMAL | SHOW_BUTTON_HOVER | SHOW_BUTTON_ACTIVE;

private:
    std::shared_ptr<TSprite> _plainButtonSprite;
};
