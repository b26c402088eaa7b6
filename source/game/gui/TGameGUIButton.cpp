/*
 * Specialises the framework button: Create gives the caption the pixel font and sets the button
 * sprite, SetIcon loads an icon and moves the caption past it, and each draw picks the caption
 * font from the button's state. A click calls the handler before the base click handling, whose
 * result is returned.
 */
#include "game/gui/TGameGUIButton.h"

#include "framework/fonts/TBitmapFont.h"
#include "framework/fonts/TBitmapFontManager.h"
#include "framework/geometry/TColor.h"
#include "framework/geometry/TRectangle.h"
#include "framework/geometry/TVec2D.h"
#include "framework/gui/TGUILabel.h"
#include "framework/resources/RegistryLookups.h"
#include "framework/sprites/TSprite.h"
#include "platform/TPlatform.h"

ORBIVANE_DEFINE_CLASS(TGameGUIButton, [](TClassBuilder<TGameGUIButton>&) {})

namespace {
constexpr int32_t CAPTION_FONT_SIZE = 4;
}

std::shared_ptr<TGameGUIButton> TGameGUIButton::Create(const TVec2D* position, const TVec2D* dimension,
                                                       const std::string& text,
                                                       const std::string& limitState) {
    // The base set-up runs on this object first, so the caption, font and sprite set below replace
    // its values; the result is this object cast back from Self().
    TGUIButton::Create(position, dimension, text, limitState);
    if (caption) {
        caption->valueEffectType = 0;
        caption->SetFont(GetBitmapFont("pixelfont", CAPTION_FONT_SIZE));
    }
    spriteName = "button";
    return std::static_pointer_cast<TGameGUIButton>(Self());
}

void TGameGUIButton::SetIcon(const std::string& name, float x, float) {
    iconSprite = GetSpriteFromRegistry(name);
    const float iconW = iconSprite ? static_cast<float>(iconSprite->GetWidth(false)) : 0.0f;
    // Example: a 12-pixel-wide icon with x -1 gives a caption offset of 14; the y argument is
    // ignored and the vertical offset is always -1.
    SetCaptionOffset((x == -1.0f ? iconW : x) + 2.0f, -1.0f);
    RepositionCaption();
}

int32_t TGameGUIButton::onClick(const std::shared_ptr<TEventBase>& event) {
    if (_onClickHandler) {
        _onClickHandler();
    }
    return TGUIButton::onClick(event);
}

void TGameGUIButton::DrawBackground() {
    Platform().SetAlpha(1.0f);
    TGUIButton::DrawBackground();
}

void TGameGUIButton::DrawButtonContent(const TVec2D& position) {
    const bool pressed = state == ".active";
    if (iconSprite) {
        // While pressed, the icon moves one pixel right and down to look pushed in.
        const float shift = pressed ? 1.0f : 0.0f;
        iconSprite->Draw(GetScreenX() + 7.0f + shift, GetScreenY() + GetScreenHeight() * 0.5f - 1.0f + shift,
                         -1, ALIGN_CENTER_CENTER.get(), 1.0f);
    }
    if (caption) {
        std::string fontName = "pixelfont.yellow";
        if (!IsEnabled()) {
            fontName = "pixelfont.gray";
        } else if (state == ".hover" || pressed) {
            fontName = "pixelfont";
        }
        // The font is chosen again on every draw because the state and enabledness can change
        // between frames.
        caption->SetFont(GetBitmapFont(fontName, CAPTION_FONT_SIZE));
        caption->color = TColor::clWhite->Copy();
    }
    TGUIButton::DrawButtonContent(position);
}
