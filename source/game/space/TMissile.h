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
    // Advances the crafts' counter, then takes the next missile number as ID.
    TMissile();

    // Triggers "Missile.ArriveTarget", then the base arrival.
    void ArriveTarget() override;
    // Tells the target planet or ship (no effect on either).
    void ApproachTarget() override;
    // Every tenth update checks that the target ship still exists (else it
    // arrives at once, without effect), then the movement step.
    void Update() override;
    // One pixel, blinking between palette entry 15 and the owner's colour.
    void Render(float ox, float oy) override;

    int32_t targetShipID = -1;
    int32_t _targetCheckTurns = 10;

    // The missile counter, 0 at start, never reset.
    static inline int32_t lastID = 0;
};
