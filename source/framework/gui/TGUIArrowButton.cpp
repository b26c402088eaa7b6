/*
 * Makes an arrow button from a sprite button whose sprite name is a base name followed by a
 * direction word. The word is normalised from any letter case, and a new direction drops the
 * cached sprite.
 */
#include "framework/gui/TGUIArrowButton.h"

#include "framework/base/TTextCase.h"
#include "framework/gui/GUISprites.h"

ORBIVANE_DEFINE_CLASS(TGUIArrowButton, [](TClassBuilder<TGUIArrowButton>& c) {
    c.Field("direction", &TGUIArrowButton::direction);
})

std::shared_ptr<TGUIArrowButton> TGUIArrowButton::Create(const TVec2D* position, const TVec2D* dimension,
                                                         const std::string& newDirection,
                                                         const std::string& limitState) {
    // The arrow's base name is passed to the sprite button's Create.
    TGUISpriteButton::Create(position, dimension, "gfx_gui_icon_arrow", limitState);
    SetDirection(newDirection);
    return std::static_pointer_cast<TGUIArrowButton>(Self());
}

std::shared_ptr<TSprite> TGUIArrowButton::_GetSprite() {
    // For example, direction "Up" asks for the base name followed by "Up".
    return GUISprites::Cached(sprite, spriteBaseName + direction);
}

void TGUIArrowButton::SetDirection(const std::string& newDirection) {
    const std::string upper = TTextCase::Upper(newDirection);
    if (upper == "UP") {
        direction = "Up";
    } else if (upper == "RIGHT") {
        direction = "Right";
    } else if (upper == "DOWN") {
        direction = "Down";
    } else {
        // An empty or unknown word falls through to "Left".
        direction = "Left";
    }
    // The cache is cleared so the next _GetSprite fetches the sprite for the new direction.
    sprite = nullptr;
}
