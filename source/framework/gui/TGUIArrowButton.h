#pragma once

#include "framework/gui/TGUISpriteButton.h"

#include <memory>
#include <string>

// A sprite button showing an arrow: "gfx_gui_icon_arrow" followed by
// "Left", "Up", "Right" or "Down".
class TGUIArrowButton : public TGUISpriteButton {
    ORBIVANE_CLASS(TGUIArrowButton, TGUISpriteButton)
public:
    std::shared_ptr<TGUIArrowButton> Create(const TVec2D* position, const TVec2D* dimension,
                                            const std::string& newDirection, const std::string& limitState);
    std::shared_ptr<TSprite> _GetSprite() override;
    // Any letter case; a word that is no direction means "Left".
    void SetDirection(const std::string& newDirection);

    std::string direction;
};
