#include "game/hud/MatchScreen.h"

#include "framework/input/TKeyManager.h"
#include "game/hud/FleetShare.h"
#include "game/hud/THud.h"
#include "game/rules/MatchState.h"
#include "game/rules/TGame.h"
#include "game/windows/TMessageWindowCollection.h"
#include "platform/TPlatform.h"

namespace MatchScreen {

void Update() {
    TKeyManager& keys = KeyManager();
    if (keys.isHit(KEY_F5)) {
        Game().SaveGame(QUICKSAVE_FILE);
    } else if (keys.isHit(KEY_F8)) {
        Game().LoadGame(QUICKSAVE_FILE);
    }
    MatchState::RunUpdate([] {
        MessageWindows().Update("ingame");
        Hud().Update();
    });
    if (keys.isHit(KEY_ESCAPE)) {
        Hud().OpenIngameMenu();
        keys.resetKey(KEY_ESCAPE);
        keys.blockKey(KEY_ESCAPE, 200);
    }
}

void Render() {
    Game().Render();
    Hud().Render();
    FleetShare::Render();
    MessageWindows().Render("ingame");
    if (Game().IsPaused()) {
        TPlatform& platform = Platform();
        platform.SetColor(255, 255, 255);
        platform.SetAlpha(1.0f);
        platform.DrawText("PAUSED", 5, 8);
    }
}

} // namespace MatchScreen
