/*
 * Keeps screens in a map keyed by the upper-cased name, so Set and Get match in any letter case,
 * and holds the current, next and exit screens. SetCurrent makes the first non-null screen shown
 * the exit screen while none is set. FadeTo asks the current screen to start the change to a
 * registered one.
 */
#include "framework/screens/TScreenManager.h"

#include "framework/base/TTextCase.h"
#include "framework/screens/TScreen.h"

ORBIVANE_DEFINE_CLASS(TScreenManager, [](TClassBuilder<TScreenManager>& c) {
    c.Field("currentScreen", &TScreenManager::currentScreen);
    c.Field("nextScreen", &TScreenManager::nextScreen);
    c.Field("exitScreen", &TScreenManager::exitScreen);
})

TScreenManager& TScreenManager::GetInstance() {
    static const std::shared_ptr<TScreenManager> instance(new TScreenManager());
    return *instance;
}

void TScreenManager::Set(const std::shared_ptr<TScreen>& screen, const std::string& name) {
    if (!screen) {
        return;
    }
    // An empty name falls back to the screen's own name; "menu" and "MENU" land on the same entry,
    // and the later Set replaces the earlier screen.
    screens[TTextCase::Upper(name.empty() ? screen->GetName() : name)] = screen;
}

std::shared_ptr<TScreen> TScreenManager::Get(const std::string& name) const {
    const auto found = screens.find(TTextCase::Upper(name));
    return found == screens.end() ? nullptr : found->second;
}

void TScreenManager::SetCurrent(const std::shared_ptr<TScreen>& screen) {
    if (screen && !currentScreen && !exitScreen) {
        exitScreen = screen;
    }
    currentScreen = screen;
}

void TScreenManager::FadeTo(const std::string& name, float seconds) {
    const auto target = Get(name);
    if (currentScreen && target) {
        currentScreen->FadeToScreen(target, seconds, 1);
    }
}

void TScreenManager::Clear() {
    screens.clear();
    currentScreen = nullptr;
    nextScreen = nullptr;
    exitScreen = nullptr;
    // Clear also drops a pending quit request.
    quitRequested = false;
}
