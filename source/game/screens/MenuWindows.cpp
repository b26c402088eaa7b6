/*
 * Forwards the menus' message-window calls to the hooks in GameHooks(). Each hook is tested before
 * it is called, so the screens run even when no hooks are installed.
 */
#include "game/screens/MenuWindows.h"

#include "framework/log/TLogger.h"
#include "game/TGameHooks.h"

namespace MenuWindows {

void Update(const std::string& screenLimit) {
    if (GameHooks().updateMessageWindows) {
        GameHooks().updateMessageWindows(screenLimit);
    }
}

void Render(const std::string& screenLimit) {
    if (GameHooks().renderMessageWindows) {
        GameHooks().renderMessageWindows(screenLimit);
    }
}

void RemoveByScreenLimit(const std::string& screenLimit) {
    if (GameHooks().removeMessageWindows) {
        GameHooks().removeMessageWindows(screenLimit);
    }
}

void OpenSettings(int32_t x) {
    if (GameHooks().openSettingsWindow) {
        GameHooks().openSettingsWindow(x);
        return;
    }
    // Without a hook, an open request only writes a game debug log entry naming x.
    TLogger::Log("MenuWindows.OpenSettings", "Settings window requested at x=" + std::to_string(x) + ".",
                 LOG_GAME | LOG_DEBUG);
}

void OpenLoadMenu(int32_t x) {
    if (GameHooks().openLoadMenuWindow) {
        GameHooks().openLoadMenuWindow(x);
        return;
    }
    TLogger::Log("MenuWindows.OpenLoadMenu", "Load window requested at x=" + std::to_string(x) + ".",
                 LOG_GAME | LOG_DEBUG);
}

} // namespace MenuWindows
