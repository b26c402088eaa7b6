#pragma once

#include <memory>

class TMatchSession;

// What the in-game screen does in each simulation update and each frame of
// a match, so the screen stays a thin shell around it.
namespace MatchScreen {

// F5 quick-saves the session's match, F8 loads the quick save into a new
// session that takes `session`'s place (and this update's); then the
// match's update: its clock, the windows and the HUD, the match itself
// with the player's controls giving the human's orders; Escape opens the
// in-game menu, and the same press is ignored for 200 ms.
void Update(std::shared_ptr<TMatchSession>& session);
// The galaxy with the player's controls, the HUD, and "PAUSED" while paused.
void Render(TMatchSession& session);

} // namespace MatchScreen
