#pragma once

#include "framework/screens/TScreen.h"

#include <string>

// The running match: every update advances the match by one step with the
// HUD and the player's controls, every frame draws the galaxy, the HUD and
// "PAUSED" while the match is paused (MatchScreen). Escape opens the
// in-game menu (for now: back to the main menu).
class TScreen_InGame : public TScreen {
    ORBIVANE_CLASS(TScreen_InGame, TScreen)
public:
    TScreen& Init(const std::string& newName) override;
    void PrepareStart() override;
    void Kill() override;
    void Render() override;
    void Update() override;
};
