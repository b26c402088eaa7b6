#pragma once

#include "GoldenScenes.h"

#include <vector>

// The widget gallery at rest, and with a slider dragged and a button held.
void AppendGalleryScenes(std::vector<TGoldenScene>& scenes);
