#pragma once

#include "framework/sprites/TSprite.h"

// A sprite of a game sprite pack (drawn from the palette-mapped picture).
class TGameSprite : public TSprite {
    ORBIVANE_CLASS(TGameSprite, TSprite)
public:
    TGameSprite() = default;
};
