#pragma once

#include "GoldenScenes.h"

#include <vector>

// The menus, seeded 7 and played update by update: the main menu with a
// button hovered, the skirmish menu with a race list open, the campaign
// menu with a map hovered, and the closing rectangles half way over the
// main menu.
void AppendMenuScenes(std::vector<TGoldenScene>& scenes);
