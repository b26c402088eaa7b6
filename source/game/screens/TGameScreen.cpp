#include "game/screens/TGameScreen.h"

#include "framework/input/TKeyManager.h"
#include "framework/screens/TScreenManager.h"
#include "game/hud/THud.h"
#include "game/rules/TGame.h"

ORBIVANE_DEFINE_CLASS(TGameScreen, NoMembers<TGameScreen>)

void TGameScreen::QuickLoad() {
    if (KeyManager().isHit(KEY_QUICKLOAD)) {
        Game().LoadGame(QUICKSAVE_FILE);
    }
}

void TGameScreen::FadeToNamed(const std::string& screenName) {
    TScreenManager& manager = TScreenManager::GetInstance();
    const auto current = manager.GetCurrent();
    const auto target = manager.Get(screenName);
    if (current && target) {
        current->FadeToScreen(target, CHANGE_SECONDS, 1);
    }
}

void TGameScreen::ResetHud() {
    Hud().Reset();
}
