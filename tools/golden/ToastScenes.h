#pragma once

#include "GoldenScenes.h"

#include <vector>

// Three toasts in the top-left corner over the watched match of seed 7 (two
// with a life time at known progress, one without), and the statistics
// window over the same match after five minutes of play, charting the
// planets won.
void AppendToastScenes(std::vector<TGoldenScene>& scenes);
