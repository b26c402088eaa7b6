/*
 * Static helpers every menu screen shares. They work on the message windows, the GUI manager, the
 * key manager and the screen manager.
 */
#include "game/screens/TGameScreen.h"

#include "framework/gui/TGUIManager.h"
#include "framework/input/TKeyManager.h"
#include "framework/screens/TScreenManager.h"
#include "game/screens/GameScreens.h"
#include "game/windows/TMessageWindowCollection.h"

ORBIVANE_DEFINE_CLASS(TGameScreen, NoMembers<TGameScreen>)

bool TGameScreen::UpdateWindows(const std::string& screenName, const std::string& guiState) {
    TMessageWindowCollection& windows = MessageWindows();
    windows.Update(screenName);
    // The windows are updated before the test, so a window closed in this update no longer blocks
    // the screen.
    if (!windows.HasOpenWindowOn(screenName)) {
        return false;
    }
    GUIManager().ReleasePointer(guiState);
    return true;
}

void TGameScreen::QuickLoad() {
    if (KeyManager().isHit(KEY_QUICKLOAD)) {
        GameScreens::LoadMatch(QUICKSAVE_FILE);
    }
}

void TGameScreen::FadeToNamed(const std::string& screenName) {
    TScreenManager& manager = TScreenManager::GetInstance();
    const auto current = manager.GetCurrent();
    const auto target = manager.Get(screenName);
    // Nothing happens when no screen is current or when the name is not registered.
    if (current && target) {
        current->FadeToScreen(target, CHANGE_SECONDS, 1);
    }
}
