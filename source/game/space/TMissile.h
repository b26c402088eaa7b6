#pragma once

#include "game/space/TSpacecraft.h"

#include <cstdint>

// A missile fired by a planet's defence at a ship (the rules fire only at
// ships; a missile aimed at a planet would hit it too). It follows the
// ship's position, destroys it on arrival, and ends without effect when the
// ship has landed or was destroyed before it (checked every tenth update).
class TMissile : public TSpacecraft {
    ORBIVANE_CLASS(TMissile, TSpacecraft)
public:
    // The playfield applies the hit, then the base arrival.
    void ArriveTarget(TMatch& match) override;
    // Tells the target planet or ship (no effect on either).
    void ApproachTarget(TMatch& match) override;
    // Every tenth update checks that the target ship still exists (else it
    // arrives at once, without effect), then the movement step.
    void Update(TMatch& match) override;

    int32_t targetShipID = -1;
    int32_t _targetCheckTurns = 10;
};
