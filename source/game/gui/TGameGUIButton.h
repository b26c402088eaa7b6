#pragma once

#include "framework/gui/TGUIButton.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class TSprite;

// The game's button: the "button" sprite, its caption in the pixel font
// (yellow at rest, white while hovered or pressed, grey when disabled) and
// an optional icon at its left. A click runs `_onClickHandler` first.
class TGameGUIButton : public TGUIButton {
    ORBIVANE_CLASS(TGameGUIButton, TGUIButton)
public:
    std::shared_ptr<TGameGUIButton> Create(const TVec2D* position, const TVec2D* dimension,
                                           const std::string& caption, const std::string& limitState);
    // The caption moves right of the icon (x -1: the icon's width) by 2 pixels.
    virtual void SetIcon(const std::string& spriteName, float x, float y);
    int32_t onClick(const std::shared_ptr<TEventBase>& event) override;
    void DrawBackground() override;
    void DrawButtonContent(const TVec2D& position) override;

    std::function<int32_t()> _onClickHandler;
    std::shared_ptr<TSprite> iconSprite;
};
