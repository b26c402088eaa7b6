#pragma once

#include "framework/gui/TGUIobject.h"

#include <memory>
#include <string>

class TColor;
class TSprite;

// A nine-patch background stretched over the widget; its padding is the
// sprite's content border unless one is set. It takes no clicks.
class TGUIBackgroundBox : public TGUIobject {
    ORBIVANE_CLASS(TGUIBackgroundBox, TGUIobject)
public:
    std::shared_ptr<TGUIBackgroundBox> Create(const TVec2D* position, const TVec2D* dimension,
                                              const std::string& limitState);
    std::shared_ptr<TRectangle> GetPadding() override;
    void DrawContent() override {}
    void DrawBackground() override;
    // The sprite of `spriteBaseName`, watching the placeholder.
    std::shared_ptr<TSprite> GetSprite();

    std::shared_ptr<TSprite> sprite;
    float spriteAlpha = 1.0f;
    std::string spriteBaseName = "gfx_gui_panel";
    std::shared_ptr<TColor> spriteTintColor;
};
