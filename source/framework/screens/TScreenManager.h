#pragma once

#include "framework/base/TClassBuilder.h"
#include "framework/base/TObject.h"

#include <map>
#include <memory>
#include <string>

class TScreen;

// Knows every screen by name (letter case ignored), the screen being shown,
// the target of the change of screen in progress and the exit screen: the
// first screen ever shown, where a change that names no screen goes. There
// is one manager; it is reached through GetInstance only.
class TScreenManager : public TObject {
    ORBIVANE_CLASS(TScreenManager, TObject)
public:
    static TScreenManager& GetInstance();

    // Registers the screen under `name`, or under its own name when `name`
    // is empty; a screen registered under the same name before is replaced.
    void Set(const std::shared_ptr<TScreen>& screen, const std::string& name);
    // The screen registered under the name, or null.
    std::shared_ptr<TScreen> Get(const std::string& name) const;
    // Shows the screen; the first screen ever shown also becomes the exit screen.
    void SetCurrent(const std::shared_ptr<TScreen>& screen);
    std::shared_ptr<TScreen> GetCurrent() const { return currentScreen; }
    void SetNext(const std::shared_ptr<TScreen>& screen) { nextScreen = screen; }
    std::shared_ptr<TScreen> GetNext() const { return nextScreen; }
    void SetExit(const std::shared_ptr<TScreen>& screen) { exitScreen = screen; }
    std::shared_ptr<TScreen> GetExit() const { return exitScreen; }
    // The current screen starts a change to the screen registered under
    // the name, over `seconds`, updating on; nothing without either screen.
    void FadeTo(const std::string& name, float seconds);
    // Forgets every screen, as at start-up.
    void Clear();
    // A screen asks the program to end after the current pass (a "Quit"
    // button); the main loop takes the request.
    void RequestQuit() { quitRequested = true; }
    // Whether a quit was requested; the request is used up.
    bool TakeQuitRequest() {
        const bool requested = quitRequested;
        quitRequested = false;
        return requested;
    }

    std::map<std::string, std::shared_ptr<TScreen>> screens;
    std::shared_ptr<TScreen> currentScreen;
    std::shared_ptr<TScreen> nextScreen;
    std::shared_ptr<TScreen> exitScreen;
    bool quitRequested = false;

private:
    TScreenManager() = default;
};
