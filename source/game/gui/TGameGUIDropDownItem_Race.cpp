/*
 * Draws a race list entry. When the entry's extra gives a race, its square is drawn at the left
 * and the name starts 6 pixels further right; with race 0 only the name is drawn.
 */
#include "game/gui/TGameGUIDropDownItem_Race.h"

#include "framework/fonts/TBitmapFont.h"
#include "framework/fonts/TBitmapFontManager.h"
#include "framework/geometry/TColor.h"
#include "framework/geometry/TVec2D.h"
#include "framework/gui/GUISprites.h"
#include "game/gui/RaceSquare.h"

#include <algorithm>

ORBIVANE_DEFINE_CLASS(TGameGUIDropDownItem_Race, [](TClassBuilder<TGameGUIDropDownItem_Race>&) {})

void TGameGUIDropDownItem_Race::DrawValue() {
    const int32_t race = RaceOfExtra(GetExtra().get());
    const float x = GetScreenX(), y = GetScreenY();
    if (race != 0) {
        DrawRaceSquare(race, x + 2, y + 3);
    }
    const auto font = GetBitmapFont("small");
    if (!font) {
        return;
    }
    TGUIDrawScope scope(GetScreenAlpha());
    const float textX = x + 2 + (race != 0 ? 6.0f : 0.0f);
    // The block loses 4 pixels of width, floored at 0, so a very narrow entry never gets a
    // negative width.
    font->drawBlock(value, textX, y, std::max(0.0f, GetScreenWidth() - 4), GetScreenHeight(),
                    ALIGN_LEFT_CENTER.get(), valueColor.get());
}
