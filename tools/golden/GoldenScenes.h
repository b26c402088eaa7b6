#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TMatchSession;

// One picture of the golden-image check: a name (the stored file is
// "<name>.png") and a function that draws it into the 320 x 200 designed
// area of a cleared frame. Scenes draw through the game's own code, so a
// change in how anything looks shows up as a changed picture.
struct TGoldenScene {
    std::string name;
    std::function<void()> draw;
};

// Every scene, in the order they are checked.
const std::vector<TGoldenScene>& GoldenScenes();

// The watched match of seed 7 with four players, paused, with the HUD
// complete and no window open: the human's first planet selected by the
// start, the info-panel doors fully open, the pointer over no button, the
// clock at 00:00 and "PAUSED" at the top left; the application clock starts
// afresh, so selection marks show their first phase. Draw it with
// MatchScreen::Render(session).
std::shared_ptr<TMatchSession> PreparePausedMatch();

// Loads what the scenes draw with (the asset tree, the fonts) once the
// window is open. False, with a message on standard error, when that fails.
bool PrepareGoldenResources();
