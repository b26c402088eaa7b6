#pragma once

#include "framework/screens/TScreen.h"

#include <string>

// The running match: every update advances the match by one step, every
// frame draws the galaxy, and "PAUSED" while the match is paused. Escape
// goes back to the main menu.
class TScreen_InGame : public TScreen {
    ORBIVANE_CLASS(TScreen_InGame, TScreen)
public:
    TScreen& Init(const std::string& newName) override;
    void PrepareStart() override;
    void Kill() override;
    void Render() override;
    void Update() override;

    // How long Escape stays blocked after it was taken, so the same press
    // does not act twice.
    static constexpr int32_t ESCAPE_BLOCK_MS = 200;
};
