#pragma once

#include "framework/screens/TScreen.h"

#include <string>

// The main menu as far as it exists yet: the title screen with the version
// text in its bottom right corner; F8 loads the quick save. It does not take
// Escape, so Escape here ends the game.
class TScreen_MainMenu : public TScreen {
    ORBIVANE_CLASS(TScreen_MainMenu, TScreen)
public:
    TScreen& Init(const std::string& newName) override;
    void PrepareStart() override;
    void Render() override;
    void Update() override;

    // The version text drawn under the title screen.
    std::string versionText;
};
