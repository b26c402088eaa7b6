/*
 * Gives the framework drop-down the game's look. The constructor writes the base classes' default
 * sprite, overlay and minimum size, and Create sets the font, colours, text effect and list
 * placement before the base Create builds the widget with them.
 */
#include "game/gui/TGameGUIDropDown.h"

#include "framework/fonts/TBitmapFontManager.h"
#include "framework/geometry/TColor.h"
#include "framework/geometry/TVec2D.h"

ORBIVANE_DEFINE_CLASS(TGameGUIDropDown, [](TClassBuilder<TGameGUIDropDown>&) {})

TGameGUIDropDown::TGameGUIDropDown() {
    TGUIDropDown::defaultSpriteName = "gui.input";
    TGUIDropDown::defaultOverlaySpriteName = "gui.icon.arrowDown";
    TGUIinput::minDimension = std::make_shared<TVec2D>(18.0f, 12.0f);
    // This is where the value text starts inside the field; the race drop-down replaces it to make
    // room for its square.
    valueDisplacement = std::make_shared<TVec2D>(2.0f, 4.0f);
}

std::shared_ptr<TGUIinput> TGameGUIDropDown::Create(const TVec2D* position, const TVec2D* dimension,
                                                    const std::string& text, int32_t length,
                                                    const std::string& limitState) {
    SetFont(GetBitmapFont("small"));
    color = TColor::clWhite->Copy();
    editColor = TColor::clBlack->Copy();
    textEffectAmount = 0.0f;
    textEffectType = 0;
    listOffsetY = -3;
    listHeight = 30;
    spriteName = "gui.input";
    return TGUIDropDown::Create(position, dimension, text, length, limitState);
}
