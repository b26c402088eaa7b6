#pragma once

#include <cstdint>

// The race of a drop-down entry's extra (its number as text; 0 without).
class TObject;
int32_t RaceOfExtra(const TObject* extra);
// The 4 x 4 square of race r at (x, y) over its dark shadow one pixel lower
// (palette 0); a race without colour draws nobody's. The colour is white
// again afterwards.
void DrawRaceSquare(int32_t race, float x, float y);
