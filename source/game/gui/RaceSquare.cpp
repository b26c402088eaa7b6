/*
 * Helpers for drop-down entries that show a player race: the race number parsed from an entry's
 * text extra, and a small square in the race's colour drawn over a shadow in palette colour 0.
 */
#include "game/gui/RaceSquare.h"

#include "framework/base/TNumber.h"
#include "framework/data/TText.h"
#include "framework/resources/TGameColor.h"
#include "framework/resources/TGameColorCollection.h"
#include "framework/settings/TGameConfig.h"
#include "game/rules/TGame.h"
#include "platform/TPlatform.h"

int32_t RaceOfExtra(const TObject* extra) {
    const auto* text = dynamic_cast<const TText*>(extra);
    return text ? TNumber::ParseInt(text->value) : 0;
}

void DrawRaceSquare(int32_t race, float x, float y) {
    TPlatform& platform = Platform();
    const auto& palette = GameColorCollection().basePalette;
    if (!palette.empty() && palette[0]) {
        palette[0]->setRGB();
    }
    // The shadow goes first, one pixel lower, so the coloured square drawn next covers all of it
    // but its bottom row.
    platform.DrawRect(x, y + 1, 4, 4);
    // The palette the settings choose now (a running match follows it too).
    const auto colors = TGame::RaceColours(GameConfig().colourVision != 0);
    if (race >= 0 && static_cast<size_t>(race) < colors.size() && colors[static_cast<size_t>(race)]) {
        colors[static_cast<size_t>(race)]->setRGB();
    } else if (!colors.empty() && colors[0]) {
        colors[0]->setRGB();
    }
    platform.DrawRect(x, y, 4, 4);
    platform.SetColor(255, 255, 255);
}
