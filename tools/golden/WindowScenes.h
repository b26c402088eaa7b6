#pragma once

#include "GoldenScenes.h"

#include <vector>

// The message windows over the paused match of seed 7 (PreparePausedMatch):
// the level start window while its portraits shuffle and once they settled,
// the in-game menu, the load window over fixture slot summaries, a simple
// message with palette markup, the Knowledge Hub and the settings window.
void AppendWindowScenes(std::vector<TGoldenScene>& scenes);
