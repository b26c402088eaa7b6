/*
 * Sets up the game's checkbox: the base checkbox is created on this object, then its caption gets
 * the small bitmap font in white, and the box and tick get the game's sprite names.
 */
#include "game/gui/TGameGUICheckbox.h"

#include "framework/fonts/TBitmapFontManager.h"
#include "framework/geometry/TColor.h"
#include "framework/gui/TGUILabel.h"

ORBIVANE_DEFINE_CLASS(TGameGUICheckbox, [](TClassBuilder<TGameGUICheckbox>&) {})

std::shared_ptr<TGameGUICheckbox> TGameGUICheckbox::Create(const TVec2D* position, const TVec2D* dimension,
                                                           const std::string& text,
                                                           const std::string& limitState) {
    TGUICheckBox::Create(position, dimension, text, limitState);
    if (caption) {
        caption->valueEffectType = 0;
        caption->SetFont(GetBitmapFont("small"));
        caption->color = TColor::clWhite->Copy();
    }
    // Assigned after the base Create, so these names replace any the base set-up gave.
    spriteName = "gui.button.small";
    checkedSpriteName = "gui.checkbox.sign";
    return std::static_pointer_cast<TGameGUICheckbox>(Self());
}
