/*
 * Keeps the fleet share in the game's config. Set rounds and bounds any request and announces only
 * real changes with a toast. Update turns digit keys and wheel notches into Set calls. Render
 * shows the figure while it differs from the default, and Current is what send orders use.
 */
#include "game/hud/FleetShare.h"

#include "framework/input/TKeyManager.h"
#include "framework/input/TMouseManager.h"
#include "framework/resources/TGameColorCollection.h"
#include "framework/settings/TGameConfig.h"
#include "game/toasts/GameToasts.h"
#include "platform/TPlatform.h"

#include <algorithm>
#include <string>

namespace FleetShare {

namespace {

constexpr float TOAST_SECONDS = 1.5f;
// Where the figure stands: inside the playfield, clear of "PAUSED" at the top.
constexpr float FIGURE_X = 5.0f;
constexpr float FIGURE_Y = 184.0f;

int32_t bounded(int32_t percent) {
    const int32_t step = TGameConfig::FLEET_SHARE_STEP;
    // Clamping to 0..1000 first keeps the rounding small; it then rounds half up to a step
    // multiple before bounding to min and max. With a step of 10, 34 gives 30 and 35 gives 40.
    const int32_t rounded = (std::clamp(percent, 0, 1000) + step / 2) / step * step;
    return std::clamp(rounded, TGameConfig::FLEET_SHARE_MIN, TGameConfig::FLEET_SHARE_MAX);
}

} // namespace

int32_t Current() {
    return GameConfig().fleetShare;
}

void Set(int32_t percent) {
    const int32_t share = bounded(percent);
    // An unchanged share, such as a repeated key, writes nothing and shows no toast.
    if (share == GameConfig().fleetShare) {
        return;
    }
    GameConfig().fleetShare = share;
    const std::string text = share == TGameConfig::FLEET_SHARE_MAX
                                 ? "Orders send all ships but one."
                                 : "Orders send " + std::to_string(share) + " % of the ships.";
    GameToasts::Show("TOPLEFT", "Share " + std::to_string(share) + " %", "default",
                     GameColorCollection().basePalette[7].get(), text, "small", TOAST_SECONDS);
}

void Update(bool pointerOverPlayfield) {
    TKeyManager& keys = KeyManager();
    for (int32_t digit = 0; digit <= 9; ++digit) {
        // When several digit keys hit in one update, each is applied in the order 0 to 9, so the
        // last one wins.
        if (keys.isHit(KEY_0 + digit)) {
            Set(digit == 0 ? TGameConfig::FLEET_SHARE_MAX : digit * TGameConfig::FLEET_SHARE_STEP);
        }
    }
    const int32_t notches = MouseManager().GetScrollwheelMovement();
    if (pointerOverPlayfield && notches != 0) {
        // A negative movement is the wheel turned away from the player.
        const int32_t steps = std::clamp(-notches, -10, 10);
        Set(Current() + steps * TGameConfig::FLEET_SHARE_STEP);
    }
}

void Render() {
    const int32_t share = Current();
    if (share == TGameConfig::FLEET_SHARE_DEFAULT) {
        return;
    }
    TPlatform& platform = Platform();
    platform.SetColor(255, 255, 255);
    platform.SetAlpha(1.0f);
    platform.DrawText("SHARE " + std::to_string(share) + "%", FIGURE_X, FIGURE_Y);
}

} // namespace FleetShare
