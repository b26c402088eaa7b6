/*
 * An entry of the game's drop-down lists. Create sets the small font and black text before the
 * base Create and resizes the rectangle afterwards. DrawBackground fills the entry with a palette
 * colour picked by its state, then restores the platform colour.
 */
#include "game/gui/TGameGUIDropDownItem.h"

#include "framework/fonts/TBitmapFontManager.h"
#include "framework/geometry/TColor.h"
#include "framework/geometry/TRectangle.h"
#include "framework/geometry/TVec2D.h"
#include "framework/resources/TGameColor.h"
#include "framework/resources/TGameColorCollection.h"
#include "platform/TPlatform.h"

ORBIVANE_DEFINE_CLASS(TGameGUIDropDownItem, [](TClassBuilder<TGameGUIDropDownItem>&) {})

std::shared_ptr<TGUIListItem> TGameGUIDropDownItem::Create(const TVec2D* position, const TVec2D* dimension,
                                                           const std::string& text) {
    SetFont(GetBitmapFont("small"));
    valueColor = TColor::clBlack->Copy();
    TGUIDropDownItem::Create(position, dimension, text);
    // Set after the base Create, so this size is the one the entry keeps.
    rect->SetWH(80, 10);
    return std::static_pointer_cast<TGUIListItem>(Self());
}

void TGameGUIDropDownItem::DrawBackground() {
    const auto& palette = GameColorCollection().basePalette;
    // Hover wins over selection. Entry 0 means neither and draws nothing, as does a palette too
    // short for the entry or an empty slot.
    const size_t entry = IsHovered() ? 1 : IsSelected() ? 11 : 0;
    if (entry == 0 || entry >= palette.size() || !palette[entry]) {
        return;
    }
    TPlatform& platform = Platform();
    // The current colour is saved so the palette colour set for the fill does not carry into later
    // drawing.
    int r = 255, g = 255, b = 255;
    platform.GetColor(r, g, b);
    palette[entry]->setRGB();
    platform.DrawRect(GetScreenX(), GetScreenY(), GetScreenWidth(), GetScreenHeight());
    platform.SetColor(r, g, b);
}
