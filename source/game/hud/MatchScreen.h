#pragma once

// What the in-game screen does in each simulation update and each frame of
// a match, so the screen stays a thin shell around it.
namespace MatchScreen {

// F5 quick-saves, F8 quick-loads; then the game clock, the HUD, the match
// (with the player's controls); Escape opens the in-game menu, and the same
// press is ignored for 200 ms.
void Update();
// The galaxy with the player's controls, the HUD, and "PAUSED" while paused.
void Render();

// Where quick-saves go.
inline constexpr const char* QUICKSAVE_FILE = "savegames/quicksave.xml";

} // namespace MatchScreen
