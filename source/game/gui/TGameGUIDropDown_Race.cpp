/*
 * Before the base draws the chosen value, the text start moves to 8 pixels for a race (2 without).
 * The square is drawn afterwards, 4 by 5 into the field, so it sits on top.
 */
#include "game/gui/TGameGUIDropDown_Race.h"

#include "framework/geometry/TVec2D.h"
#include "framework/gui/TGUIListItem.h"
#include "game/gui/RaceSquare.h"

ORBIVANE_DEFINE_CLASS(TGameGUIDropDown_Race, [](TClassBuilder<TGameGUIDropDown_Race>&) {})

void TGameGUIDropDown_Race::DrawContent() {
    const int32_t race = selectedEntry ? RaceOfExtra(selectedEntry->GetExtra().get()) : 0;
    valueDisplacement = std::make_shared<TVec2D>(race != 0 ? 8.0f : 2.0f, 4.0f);
    TGameGUIDropDown::DrawContent();
    if (race != 0) {
        DrawRaceSquare(race, GetScreenX() + 4, GetScreenY() + 5);
    }
}
