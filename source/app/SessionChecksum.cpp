#include "app/SessionChecksum.h"

#include "framework/base/TClassInfo.h"
#include "framework/geometry/TVec2D.h"
#include "framework/screens/TScreen.h"
#include "framework/screens/TScreenManager.h"
#include "framework/settings/TGameConfig.h"
#include "framework/settings/TPlayerProfile.h"
#include "game/rules/TMatchChecksum.h"
#include "game/rules/TMatchPrinter.h"
#include "game/space/TPlanet.h"
#include "game/space/TSpace.h"
#include "game/time/GameTime.h"
#include "game/windows/TMessageWindow.h"
#include "game/windows/TMessageWindowCollection.h"

namespace SessionChecksum {

std::string ScreenName() {
    const auto screen = TScreenManager::GetInstance().GetCurrent();
    return screen ? screen->GetName() : std::string();
}

std::string Describe() {
    std::string line = "session screen=" + ScreenName() + " windows=";
    const auto& windows = MessageWindows().windows;
    for (size_t i = 0; i < windows.size(); ++i) {
        line += (i ? "," : "") + (windows[i] ? windows[i]->GetClassInfo().name : std::string("none"));
    }
    line += " selected=";
    const TSpace* space = Space();
    if (space) {
        for (size_t i = 0; i < space->selectedPlanets.size(); ++i) {
            const auto& planet = space->selectedPlanets[i];
            line += (i ? "," : "") + std::to_string(planet ? planet->ID : -1);
        }
        if (space->viewOffset) {
            line += " view=" + TMatchPrinter::Exact(space->viewOffset->x) + "," +
                    TMatchPrinter::Exact(space->viewOffset->y);
        }
    }
    const TGameConfig& config = GameConfig();
    line += " paused=" + std::to_string(GameTime::paused) +
            " speed=" + TMatchPrinter::Exact(GameTime::speedFactor);
    line += " settings=" + std::to_string(config.screenWidth) + "x" + std::to_string(config.screenHeight) +
            "," + std::to_string(config.renderer) + "," + std::to_string(config.fullscreen) + "," +
            std::to_string(config.volumeSFX) + "," + std::to_string(config.volumeMusic) + "," +
            std::to_string(config.fleetShare) + "," + std::to_string(config.colourVision) + "," +
            (config.playerProfile ? config.playerProfile->name : std::string());
    return line + " match=" + TMatchChecksum::OfCurrentMatch();
}

std::string Now() {
    TMatchChecksum sum;
    sum.AddMatch();
    sum.AddText(ScreenName());
    const auto& windows = MessageWindows().windows;
    sum.AddLong(static_cast<int64_t>(windows.size()));
    for (const auto& window : windows) {
        sum.AddText(window ? window->GetClassInfo().name : std::string());
        sum.AddText(window ? window->caption : std::string());
        sum.AddText(window ? window->screenLimit : std::string());
    }
    const TSpace* space = Space();
    if (space) {
        sum.AddLong(static_cast<int64_t>(space->selectedPlanets.size()));
        for (const auto& planet : space->selectedPlanets) {
            sum.AddInt(planet ? planet->ID : -1);
        }
        sum.AddVec(space->viewOffset.get());
    } else {
        sum.AddLong(-1);
    }
    sum.AddInt(GameTime::paused);
    sum.AddFloat(GameTime::speedFactor);
    const TGameConfig& config = GameConfig();
    for (const int32_t value :
         {config.screenWidth, config.screenHeight, config.renderer, config.fullscreen, config.volumeSFX,
          config.volumeMusic, config.fleetShare, config.colourVision}) {
        sum.AddInt(value);
    }
    sum.AddText(config.playerProfile ? config.playerProfile->name : std::string());
    return sum.GetText();
}

} // namespace SessionChecksum
