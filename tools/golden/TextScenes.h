#pragma once

#include "GoldenScenes.h"

#include <vector>

// The scenes of text: a text block with markup, wrapping and ellipsis, and
// button captions in the pixel fonts.
void AppendTextScenes(std::vector<TGoldenScene>& scenes);
