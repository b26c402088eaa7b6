/*
 * Fingerprints the whole session, not just the match. Now folds the match, the current screen's
 * name, the open message windows, the human's selection, the view offset, the clock and the
 * settings into one TMatchChecksum. Describe spells out the same parts as one readable trace line.
 * Both read the match through Shown, so before any match has been shown they sum a freshly made
 * match with no seat instead of failing. The order of the Add calls is part of the sum, so a
 * recording and its replay agree only when both sum in this same order.
 */
#include "app/SessionChecksum.h"

#include "framework/base/TClassInfo.h"
#include "framework/geometry/TVec2D.h"
#include "framework/screens/TScreen.h"
#include "framework/screens/TScreenManager.h"
#include "framework/settings/TGameConfig.h"
#include "framework/settings/TPlayerProfile.h"
#include "game/hud/TMatchSession.h"
#include "game/rules/TMatch.h"
#include "game/rules/TMatchChecksum.h"
#include "game/rules/TMatchPrinter.h"
#include "game/screens/GameScreens.h"
#include "game/screens/TScreen_InGame.h"
#include "game/space/TPlanet.h"
#include "game/space/TSpace.h"
#include "game/windows/TMessageWindow.h"
#include "game/windows/TMessageWindowCollection.h"

namespace SessionChecksum {

namespace {

// The match the in-game screen shows or showed last, with the human's
// seat; before the first match a fresh match without a seat.
struct Shown {
    std::shared_ptr<TMatch> match;
    // Null when there is no session; both callers then treat the selection as empty.
    const TSelection* seat = nullptr;

    Shown() {
        const auto screen = GameScreens::InGame();
        // The inner expression yields null when there is no in-game screen, so the else branch
        // also covers a screen that has no session.
        if (const auto& session = screen ? screen->Session() : nullptr) {
            match = session->match;
            seat = &session->selection;
        } else {
            match = std::make_shared<TMatch>();
        }
    }
};

} // namespace

std::string ScreenName() {
    const auto screen = TScreenManager::GetInstance().GetCurrent();
    return screen ? screen->GetName() : std::string();
}

std::string Describe() {
    std::string line = "session screen=" + ScreenName() + " windows=";
    const auto& windows = MessageWindows().windows;
    for (size_t i = 0; i < windows.size(); ++i) {
        // A null slot in the window stack is written as "none", so the trace still shows how many
        // windows are stacked.
        line += (i ? "," : "") + (windows[i] ? windows[i]->GetClassInfo().name : std::string("none"));
    }
    line += " selected=";
    const Shown shown;
    const TSpace* space = shown.match->space.get();
    if (space) {
        const std::vector<int32_t> selected = shown.seat ? shown.seat->planetIDs : std::vector<int32_t>();
        for (size_t i = 0; i < selected.size(); ++i) {
            line += (i ? "," : "") + std::to_string(selected[i]);
        }
        // The view is printed only when an offset exists; Now sums a null offset through AddVec
        // instead.
        if (space->viewOffset) {
            line += " view=" + TMatchPrinter::Exact(space->viewOffset->x) + "," +
                    TMatchPrinter::Exact(space->viewOffset->y);
        }
    }
    const TGameConfig& config = GameConfig();
    line += " paused=" + std::to_string(shown.match->clock.paused) +
            " speed=" + TMatchPrinter::Exact(shown.match->clock.speedFactor);
    line += " settings=" + std::to_string(config.screenWidth) + "x" + std::to_string(config.screenHeight) +
            "," + std::to_string(config.renderer) + "," + std::to_string(config.fullscreen) + "," +
            std::to_string(config.volumeSFX) + "," + std::to_string(config.volumeMusic) + "," +
            std::to_string(config.fleetShare) + "," + std::to_string(config.colourVision) + "," +
            (config.playerProfile ? config.playerProfile->name : std::string());
    // The match part is the same checksum text the match alone gets, so a trace can tell whether
    // the match or one of the parts beside it differs.
    return line + " match=" + TMatchChecksum::OfMatch(*shown.match, shown.seat);
}

std::string Now() {
    const Shown shown;
    TMatchChecksum sum;
    sum.AddMatch(*shown.match, shown.seat);
    sum.AddText(ScreenName());
    const auto& windows = MessageWindows().windows;
    // The count goes in before the window texts, so the number of windows is part of the sum on
    // its own.
    sum.AddLong(static_cast<int64_t>(windows.size()));
    for (const auto& window : windows) {
        // A null slot adds three empty texts, so every window contributes exactly three entries.
        sum.AddText(window ? window->GetClassInfo().name : std::string());
        sum.AddText(window ? window->caption : std::string());
        sum.AddText(window ? window->screenLimit : std::string());
    }
    const TSpace* space = shown.match->space.get();
    if (space) {
        const std::vector<int32_t> selected = shown.seat ? shown.seat->planetIDs : std::vector<int32_t>();
        // The selection is summed as a count and then the IDs in order, so the same planets
        // selected in a different order give a different sum.
        sum.AddLong(static_cast<int64_t>(selected.size()));
        for (const int32_t id : selected) {
            sum.AddInt(id);
        }
        sum.AddVec(space->viewOffset.get());
    } else {
        // A real selection count is never negative, so a match without space cannot sum like one
        // with an empty selection.
        sum.AddLong(-1);
    }
    sum.AddInt(shown.match->clock.paused);
    sum.AddFloat(shown.match->clock.speedFactor);
    const TGameConfig& config = GameConfig();
    // These are the same settings, in the same order, that Describe prints under "settings=".
    for (const int32_t value :
         {config.screenWidth, config.screenHeight, config.renderer, config.fullscreen, config.volumeSFX,
          config.volumeMusic, config.fleetShare, config.colourVision}) {
        sum.AddInt(value);
    }
    sum.AddText(config.playerProfile ? config.playerProfile->name : std::string());
    return sum.GetText();
}

} // namespace SessionChecksum
