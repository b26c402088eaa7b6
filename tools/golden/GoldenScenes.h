#pragma once

#include <functional>
#include <string>
#include <vector>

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

// Loads what the scenes draw with (the asset tree, the fonts) once the
// window is open. False, with a message on standard error, when that fails.
bool PrepareGoldenResources();
