/*
 * Creates seven buttons in one column at x 89, which pause the match on Open and restore the pause
 * state on Close. While the menu is the active window, Update lets EnableOrDisableButtons adjust
 * the buttons and updates every button. It then acts on the first clicked button in a fixed order,
 * and each action ends the update. The right button or Escape close the menu whether or not it is
 * active. Otherwise the base Update runs.
 */
#include "game/windows/TMessageWindow_InGameMenu.h"

#include "framework/input/TKeyManager.h"
#include "framework/input/TMouseManager.h"
#include "game/gui/TGameGUIButton.h"
#include "game/screens/GameScreens.h"
#include "game/windows/TMessageWindowCollection.h"
#include "platform/TPlatform.h"

ORBIVANE_DEFINE_CLASS(TMessageWindow_InGameMenu, [](TClassBuilder<TMessageWindow_InGameMenu>&) {})

namespace {
constexpr const char* LIMIT = "MessageWindowInGameMenu";
constexpr float BUTTON_X = 89.0f;
constexpr float BUTTON_W = 80.0f;
constexpr float BUTTON_H = 17.0f;
} // namespace

TMessageWindow_InGameMenu::TMessageWindow_InGameMenu() {
    // The shared x, size and limit leave only y to vary. Gaps of 20 inside a group and 30 between
    // groups give three groups: continue and statistics, then load, save and settings, then main
    // menu and quit.
    const auto make = [](float y, const std::string& text) {
        return MakeButton(BUTTON_X, y, BUTTON_W, BUTTON_H, text, LIMIT);
    };
    buttonContinue = make(19, "Continue");
    buttonStatistics = make(39, "Game Statistics");
    buttonLoad = make(69, "Load Game");
    buttonSave = make(89, "Save Game");
    buttonSettings = make(109, "Settings");
    buttonBackToMainMenu = make(139, "Back to Main Menu");
    buttonQuit = make(159, "Quit");
}

// Destroy, Update and Render all walk this list, so a button added here is removed, updated and
// drawn with the others.
std::vector<std::shared_ptr<TGameGUIButton>> TMessageWindow_InGameMenu::allButtons() const {
    return {buttonContinue, buttonStatistics,     buttonLoad, buttonSave,
            buttonSettings, buttonBackToMainMenu, buttonQuit};
}

void TMessageWindow_InGameMenu::Destroy() {
    for (const auto& button : allButtons()) {
        RemoveWidget(button);
    }
    TMessageWindow::Destroy();
}

void TMessageWindow_InGameMenu::Open() {
    PauseGame();
}

void TMessageWindow_InGameMenu::Close() {
    RestorePause();
}

int32_t TMessageWindow_InGameMenu::Update() {
    TMessageWindowCollection& collection = MessageWindows();
    if (collection.IsActiveWindow(this)) {
        EnableOrDisableButtons();
        for (const auto& button : allButtons()) {
            UpdateWidget(button);
        }
        if (TakeClick(buttonContinue)) {
            // Continue returns to the match only by closing this window; nothing else is reset
            // here.
            CloseAndDestroy();
            return 1;
        }
        if (TakeClick(buttonQuit)) {
            GameScreens::Quit();
            return 1;
        }
        if (TakeClick(buttonBackToMainMenu)) {
            GameScreens::ChangeScreen("mainmenu", 0.2f);
            return 1;
        }
        // The session is locked once for the four windows that open over this menu, and a null
        // result is passed on unchanged.
        const auto shown = session.lock();
        if (TakeClick(buttonSettings)) {
            collection.OpenSettings(shown, -1);
            return 1;
        }
        if (TakeClick(buttonStatistics)) {
            collection.OpenGameStatsWindow(shown, 0);
            return 1;
        }
        if (TakeClick(buttonLoad)) {
            collection.OpenLoadMenu(shown, -1);
            return 1;
        }
        if (TakeClick(buttonSave)) {
            collection.OpenSaveMenu(shown, -1);
            return 1;
        }
    }
    // This check lies outside the active-window block, so a right click or Escape closes the menu
    // even while a window it opened lies above it.
    if (RightOrEscapeHit()) {
        // Escape is cleared and blocked for 200, and mouse key 2 is reset after the close, so the
        // press that closed the menu is not read again this frame.
        KeyManager().resetKey(KEY_ESCAPE);
        KeyManager().blockKey(KEY_ESCAPE, 200);
        CloseAndDestroy();
        MouseManager().ResetKey(2);
        return 1;
    }
    return TMessageWindow::Update();
}

void TMessageWindow_InGameMenu::Render(float x, float y) {
    TMessageWindow::Render(x, y);
    for (const auto& button : allButtons()) {
        DrawWidget(button);
    }
}
