/*
 * Draws a button from an optional background sprite, chosen by the widget's `state`, and an icon
 * sprite centred on top. Both sprites are found by name and cached. A new icon name drops the
 * cached icon, and a background whose resolved name changes triggers Resize. Resize keeps the
 * button at least as large as the background's nine-patch borders. The `spriteButtonOptions` bits
 * decide in which states the background is drawn.
 */
#include "framework/gui/TGUISpriteButton.h"

#include "framework/base/TNumber.h"
#include "framework/geometry/TRectangle.h"
#include "framework/geometry/TVec2D.h"
#include "framework/gui/GUISprites.h"
#include "framework/gui/TGUIManager.h"
#include "framework/sprites/TSprite.h"

#include <algorithm>

ORBIVANE_DEFINE_CLASS(TGUISpriteButton, [](TClassBuilder<TGUISpriteButton>& c) {
    c.Field("spriteBaseName", &TGUISpriteButton::spriteBaseName);
    c.Field("spriteButtonBaseName", &TGUISpriteButton::spriteButtonBaseName);
    c.Field("spriteButtonOptions", &TGUISpriteButton::spriteButtonOptions);
})

std::shared_ptr<TGUISpriteButton> TGUISpriteButton::Create(const TVec2D* position, const TVec2D* dimension,
                                                           const std::string& iconName,
                                                           const std::string& limitState) {
    CreateBase(position, dimension, limitState);
    SetSpriteName(iconName);
    // The icon name is kept only in `spriteBaseName`, and the text value is left empty.
    value.clear();
    auto self = std::static_pointer_cast<TGUISpriteButton>(Self());
    GUIManager().Add(self);
    return self;
}

void TGUISpriteButton::Resize(float w, float h) {
    // A side of zero or less keeps the current size, so Resize(0, 0) only applies the border
    // minimum again.
    float width = w > 0 ? w : rect->GetW();
    float height = h > 0 ? h : rect->GetH();
    const auto plain =
        spriteButtonBaseName.empty() ? nullptr : GUISprites::Cached(_plainButtonSprite, spriteButtonBaseName);
    // The state sprite is preferred, and the plain background sprite is the fallback.
    if (const auto background = buttonSprite ? buttonSprite : plain) {
        const auto border = background->GetNinePatchBorderDimension();
        // For example, borders of 8 left and 8 right make the width at least 16.
        width = std::max(width, border->GetLeft() + border->GetRight());
        height = std::max(height, border->GetTop() + border->GetBottom());
    }
    TGUIobject::Resize(width, height);
}

void TGUISpriteButton::SetSpriteButtonOption(int32_t option, bool enable) {
    // The option is a bit mask: enabling ORs it in, and disabling clears those bits.
    spriteButtonOptions = enable ? (spriteButtonOptions | option) : (spriteButtonOptions & ~option);
}

void TGUISpriteButton::SetSprite(const std::shared_ptr<TSprite>& icon) {
    sprite = icon;
    // The name follows the sprite, so _GetSprite finds the same one. A null icon clears both.
    spriteBaseName = icon ? icon->GetName() : "";
}

void TGUISpriteButton::SetSpriteName(const std::string& name) {
    // The cached sprite is dropped only when the name actually changes, so the same name keeps the
    // loaded sprite.
    if (name != spriteBaseName) {
        spriteBaseName = name;
        sprite = nullptr;
    }
}

std::shared_ptr<TSprite> TGUISpriteButton::_GetButtonSprite() {
    if (spriteButtonBaseName.empty()) {
        return nullptr;
    }
    const auto plain = GUISprites::Cached(_plainButtonSprite, spriteButtonBaseName);
    std::shared_ptr<TSprite> variant;
    // The variant cache here is a fresh local, so the state lookup runs on every call.
    const auto resolved = GUISprites::Variant(variant, spriteButtonBaseName, state, plain);
    if (resolved && (!buttonSprite || buttonSprite->GetName() != resolved->GetName())) {
        buttonSprite = resolved;
        // Only a change of resolved name resizes, which applies the new sprite's border minimum.
        Resize(0, 0);
    }
    return resolved;
}

std::shared_ptr<TSprite> TGUISpriteButton::_GetSprite() {
    return GUISprites::Cached(sprite, spriteBaseName);
}

void TGUISpriteButton::DrawContent() {
    TGUIDrawScope scope(GetScreenAlpha());
    const float x = GetScreenX();
    const float y = GetScreenY();
    // Any state other than ".active" or ".hover" uses the normal option.
    const int32_t option = state == ".active"  ? SHOW_BUTTON_ACTIVE
                           : state == ".hover" ? SHOW_BUTTON_HOVER
                                               : SHOW_BUTTON_NORMAL;
    if (HasSpriteButtonOption(option)) {
        if (const auto background = _GetButtonSprite()) {
            background->DrawArea(x, y, rect->GetW(), rect->GetH());
        }
    }
    if (const auto icon = _GetSprite()) {
        // The icon is centred on the button's midpoint, cut to whole pixels: a width of 45 puts
        // the centre at 22.
        icon->Draw(x + static_cast<float>(TNumber::TruncInt(rect->GetW() * 0.5)),
                   y + static_cast<float>(TNumber::TruncInt(rect->GetH() * 0.5)), -1,
                   ALIGN_CENTER_CENTER.get(), 1.0f);
    }
}
