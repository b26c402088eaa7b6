#pragma once

#include "game/screens/TGameScreen.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TBackgroundStarsPanel;
class TEventBase;
class TEventListenerLink;
class TGameGUIButton;

// The main menu: the title screen over the star field, the version and
// credit line, and six buttons (campaign, load, random game, skirmish,
// settings, quit). It does not take Escape, so Escape here ends the game.
class TScreen_MainMenu : public TGameScreen {
    ORBIVANE_CLASS(TScreen_MainMenu, TGameScreen)
public:
    TScreen& Init(const std::string& newName) override;
    // Shows the menu; after a won map the campaign button reads
    // "Continue\nCampaign" from then on; the menu music starts unless music plays.
    void PrepareStart() override;
    void Kill() override;
    // Runs `afterFadeIn` once, when set.
    void RunAfterFadeIn() override;
    void Render() override;
    void Update() override;
    int32_t onButtonClick(const std::shared_ptr<TEventBase>& event);
    // A match of 2 to 6 races with a drawn number of planets; nothing while the menu fades.
    void StartRandomGame();

    std::shared_ptr<TGameGUIButton> guiStartCampaignButton;
    std::shared_ptr<TGameGUIButton> guiStartRandomButton;
    std::shared_ptr<TGameGUIButton> guiSkirmishButton;
    std::shared_ptr<TGameGUIButton> guiLoadButton;
    std::shared_ptr<TGameGUIButton> guiSettingsButton;
    std::shared_ptr<TGameGUIButton> guiQuitButton;
    std::shared_ptr<TBackgroundStarsPanel> backgroundStarsPanel;
    std::string lsScreenKey = "MAINMENU";
    // The version text; the credit line follows it.
    std::string versionText;
    std::vector<std::shared_ptr<TEventListenerLink>> _eventListeners;
    // What to do once the menu has faded in the next time (a start from the command line).
    std::function<void()> afterFadeIn;

    static constexpr const char* CREDIT = " BY THE ORBIVANE TEAM";
};
