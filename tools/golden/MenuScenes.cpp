/*
 * Builds a menu screen from a clean state, feeds it pointer updates and draws it. A TMenuPlayer's
 * constructor resets the screen manager, the GUI and the mouse, seeds the random numbers with 7,
 * registers the screens and prepares the named one. Step moves the pointer in designed coordinates
 * and runs one mouse, GUI and screen update. Render draws whatever screen the manager reports as
 * current. The static held flag is shared by every player, so a button one scene leaves down is
 * released by the next constructor.
 */
#include "MenuScenes.h"

#include "app/TMain.h"
#include "framework/base/Random.h"
#include "framework/graphics/TGraphicsManager.h"
#include "framework/gui/TGUIManager.h"
#include "framework/input/TMouseManager.h"
#include "framework/screens/TScreen.h"
#include "framework/screens/TScreenFaderClosingRects.h"
#include "framework/screens/TScreenManager.h"
#include "game/gui/TGameGUIDropDown.h"
#include "game/maps/TCampaignCollection.h"
#include "game/rules/MatchState.h"
#include "game/screens/GameScreens.h"
#include "game/screens/TScreen_SkirmishMenu.h"
#include "platform/TPlatform.h"

#include <climits>
#include <memory>
#include <string>

namespace {

// The four screens made afresh from seed 7 on a fresh GUI, one of them shown.
class TMenuPlayer {
public:
    explicit TMenuPlayer(const std::string& screen) {
        // The title screen and the campaign list are made once and kept across scenes; later
        // players reuse them.
        if (!TMain::titleScreen) {
            TMain::titleScreen = TMain::CreateTitleScreen();
        }
        if (CampaignCollection().campaigns.empty()) {
            CampaignCollection().LoadCampaignsInDirectory("assets/maps");
        }
        TGraphicsManager::GetInstance().SetDesignedResolution(320, 200);
        // Screens, GUI and mouse state from an earlier scene are dropped, so each picture depends
        // only on the steps of its own scene.
        TScreenManager::GetInstance().Clear();
        TGUIManager::ResetInstance();
        MouseManager() = TMouseManager();
        // Steps run within microseconds of the real clock: no click sequence closes, no press is long.
        MouseManager()._doubleClickTime = INT32_MAX;
        MouseManager()._longClickTime = INT32_MAX;
        // The platform still reports a button pressed by an earlier player, so it is released here
        // before the fresh mouse manager reads any input.
        if (held) {
            Platform().InjectMouseButton(1, false);
            held = false;
        }
        // The seed comes before Register, so the screens made there draw the same random numbers
        // on every run.
        SeedRand(7);
        GameScreens::Register("v1.0 Build \"golden\"");
        TScreenManager::GetInstance().Get(screen)->PrepareStart();
    }
    // One simulation update with the pointer at the designed position (x, y).
    void Step(float x, float y, bool down) {
        TPlatform& platform = Platform();
        // Designed coordinates are scaled to the real window and truncated: x 136 gives 136 on a
        // 320-wide window and 408 on a 960-wide one.
        platform.InjectMouseMove(
            static_cast<int>(x * static_cast<float>(platform.GraphicsWidth()) / 320.0f),
            static_cast<int>(y * static_cast<float>(platform.GraphicsHeight()) / 200.0f));
        // A button event is injected only on a change, so repeated steps with the same state add
        // no extra press or release.
        if (down != held) {
            platform.InjectMouseButton(1, down);
            held = down;
        }
        // The mouse is updated first so the GUI and the screen see this step's pointer; screen
        // updates run between StartUpdates and EndUpdates.
        MouseManager().Update();
        GUIManager().StartUpdates();
        TScreenManager::GetInstance().GetCurrent()->Update();
        GUIManager().EndUpdates();
    }
    void Render() { TScreenManager::GetInstance().GetCurrent()->Render(); }

private:
    static inline bool held = false;
};

void DrawMainMenu() {
    TMenuPlayer player("mainmenu");
    // The second identical step runs with the pointer already at its place from the first.
    player.Step(136, 168, false);
    player.Step(136, 168, false);
    player.Render();
}

// CPU 1's race list opened (as a click on it does), the pointer over its first race.
void DrawSkirmishRaceList() {
    TMenuPlayer player("skirmishmenu");
    const auto menu =
        std::dynamic_pointer_cast<TScreen_SkirmishMenu>(TScreenManager::GetInstance().Get("skirmishmenu"));
    // The list is opened directly instead of by a click; index 1 is CPU 1's selector.
    menu->guiRaceSelect[1]->SetOpen(true);
    player.Step(92, 93, false);
    player.Step(92, 93, false);
    player.Render();
}

void DrawCampaignMenu() {
    TMenuPlayer player("campaignmenu");
    player.Step(60, 41, false);
    player.Step(60, 41, false);
    player.Render();
}

void DrawClosingRectsHalf() {
    TMenuPlayer player("mainmenu");
    // One step with the pointer at the bottom-left corner, then the menu is drawn under the fader.
    player.Step(0, 199, false);
    player.Render();
    TScreenFaderClosingRects rects;
    // Started with 1.0 and then given timeGone 0.5, the rectangles are drawn half way closed.
    rects.Start(1.0f, 1, 1);
    rects.timeGone = 0.5f;
    rects.Render();
}

} // namespace

// The push order is the check order, and each name is also the stored file name.
void AppendMenuScenes(std::vector<TGoldenScene>& scenes) {
    scenes.push_back({"menu_main", DrawMainMenu});
    scenes.push_back({"menu_skirmish_races", DrawSkirmishRaceList});
    scenes.push_back({"menu_campaign", DrawCampaignMenu});
    scenes.push_back({"closing_rects_half", DrawClosingRectsHalf});
}
