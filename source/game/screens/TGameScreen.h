#pragma once

#include "framework/screens/TScreen.h"

#include <string>

// The base of the menu screens: F8 loads the quick save from any menu.
// It draws nothing of its own.
class TGameScreen : public TScreen {
    ORBIVANE_CLASS(TGameScreen, TScreen)
public:
    void Render() override {}
    void Update() override { QuickLoad(); }

    // Updates the message windows living on the screen. While one stays
    // open it is modal: the result is true and the screen's own widgets
    // (GUI state `guiState`) let go of the pointer; the screen then takes
    // no clicks, hovers or keys of its own in this update.
    static bool UpdateWindows(const std::string& screenName, const std::string& guiState);
    // Loads "savegames/quicksave.xml" when F8 was hit in this update.
    static void QuickLoad();
    // Fades from the current screen to the screen registered under that
    // name, as every menu changes screens (0.2 s, screen kept updating).
    static void FadeToNamed(const std::string& screenName);

    static constexpr int32_t KEY_QUICKLOAD = 119;
    static constexpr int32_t KEY_ESCAPE = 27;
    static constexpr float CHANGE_SECONDS = 0.2f;
    static constexpr const char* QUICKSAVE_FILE = "savegames/quicksave.xml";
};
