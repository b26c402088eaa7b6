/*
 * Owns the game's single hook table and centres text, preferring the drawText hook and falling
 * back to the platform font.
 */
#include "game/TGameHooks.h"

#include "platform/TPlatform.h"

#include <cmath>

ORBIVANE_DEFINE_CLASS(TGameHooks, NoMembers<TGameHooks>)

TGameHooks& GameHooks() {
    static TGameHooks hooks;
    return hooks;
}

void DrawCenteredText(const std::string& font, const std::string& text, float x, float y, float w, float h) {
    const auto& drawText = GameHooks().drawText;
    // An empty hook, or one returning false because the font is missing, falls through to the
    // platform font.
    if (drawText && drawText(font, text, x, y, w, h)) {
        return;
    }
    TPlatform& platform = Platform();
    const float textX = x + std::floor((w - platform.TextWidth(text)) * 0.5f);
    const float textY = y + std::floor((h - platform.TextHeight(text)) * 0.5f);
    platform.DrawText(text, textX, textY);
}
