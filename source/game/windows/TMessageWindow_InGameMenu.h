#pragma once

#include "game/windows/TMessageWindow.h"

// The in-game menu: continue, statistics, load, save, settings, back to
// the main menu, quit. It pauses the match while open; its buttons act only
// while it is the active window.
class TMessageWindow_InGameMenu : public TMessageWindow {
    ORBIVANE_CLASS(TMessageWindow_InGameMenu, TMessageWindow)
public:
    TMessageWindow_InGameMenu();

    void Destroy() override;
    void Open() override;
    void Close() override;
    int32_t Update() override;
    void Render(float x, float y) override;
    virtual void EnableOrDisableButtons() {}

    std::shared_ptr<TGameGUIButton> buttonContinue;
    std::shared_ptr<TGameGUIButton> buttonSettings;
    std::shared_ptr<TGameGUIButton> buttonStatistics;
    std::shared_ptr<TGameGUIButton> buttonBackToMainMenu;
    std::shared_ptr<TGameGUIButton> buttonQuit;
    std::shared_ptr<TGameGUIButton> buttonLoad;
    std::shared_ptr<TGameGUIButton> buttonSave;

private:
    std::vector<std::shared_ptr<TGameGUIButton>> allButtons() const;
};
