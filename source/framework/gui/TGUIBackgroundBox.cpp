/*
 * Draws a background by stretching a registry sprite over the widget's screen rectangle, using its
 * own alpha factor and an optional tint. Padding comes from an explicitly set _padding, else from
 * the sprite's nine-patch content border, else from the base widget. Create registers the box with
 * the GUI manager at z-index 0 and makes it unclickable.
 */
#include "framework/gui/TGUIBackgroundBox.h"

#include "framework/geometry/TColor.h"
#include "framework/geometry/TRectangle.h"
#include "framework/gui/GUISprites.h"
#include "framework/gui/TGUIManager.h"
#include "framework/sprites/TSprite.h"
#include "platform/TPlatform.h"

ORBIVANE_DEFINE_CLASS(TGUIBackgroundBox, [](TClassBuilder<TGUIBackgroundBox>& c) {
    c.Field("spriteAlpha", &TGUIBackgroundBox::spriteAlpha);
    c.Field("spriteBaseName", &TGUIBackgroundBox::spriteBaseName);
    c.Field("spriteTintColor", &TGUIBackgroundBox::spriteTintColor);
})

std::shared_ptr<TGUIBackgroundBox> TGUIBackgroundBox::Create(const TVec2D* position, const TVec2D* dimension,
                                                             const std::string& limitState) {
    CreateBase(position, dimension, limitState);
    zIndex = 0;
    setOption(WOPT_CLICKABLE, false);
    auto self = std::static_pointer_cast<TGUIBackgroundBox>(Self());
    GUIManager().Add(self);
    return self;
}

std::shared_ptr<TRectangle> TGUIBackgroundBox::GetPadding() {
    // Explicit padding always wins over the sprite's border.
    if (_padding) {
        return _padding;
    }
    const auto background = GetSprite();
    return background ? background->GetNinePatchContentBorder() : TGUIobject::GetPadding();
}

std::shared_ptr<TSprite> TGUIBackgroundBox::GetSprite() {
    // Passing `this` as watcher marks the box changed once the real sprite replaces the
    // placeholder, so padding from its content border is applied.
    return GUISprites::Cached(sprite, spriteBaseName, this);
}

void TGUIBackgroundBox::DrawBackground() {
    const auto background = GetSprite();
    if (!background) {
        return;
    }
    // The scope's alpha is the widget's screen alpha times spriteAlpha, e.g. 0.5 × 0.8 = 0.4 of
    // the saved alpha. The tint is set inside the scope, so it is undone afterwards.
    TGUIDrawScope scope(GetScreenAlpha() * spriteAlpha);
    if (spriteTintColor) {
        Platform().SetColor(spriteTintColor->r, spriteTintColor->g, spriteTintColor->b);
    }
    background->DrawArea(GetScreenX(), GetScreenY(), GetScreenWidth(), GetScreenHeight());
}
