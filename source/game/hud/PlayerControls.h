#pragma once

// The human player's mouse control of the galaxy: hovering, clicking and
// rubber-band selection of planets, sending ships, and the drawing of the
// band. Update runs once per simulation update (also while paused), Render
// at the end of the galaxy's frame.
namespace PlayerControls {

void Update();
void Render();
// Answers the game's HUD and control hooks with the HUD of the program and these controls.
void InstallHooks();

} // namespace PlayerControls
