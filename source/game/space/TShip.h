#pragma once

#include "game/space/TSpacecraft.h"

#include <cstdint>

// A ship: one unit of population on its way from a source planet to a
// target planet. On arrival it reinforces or attacks the target (the space
// applies it); a missile can destroy it on the way. It remembers the last
// planet that fired at it, so a planet fires at most once at the same ship.
class TShip : public TSpacecraft {
    ORBIVANE_CLASS(TShip, TSpacecraft)
public:
    // Advances the crafts' counter, then takes the next ship number as ID.
    TShip();

    // Triggers "Ship.ArriveTarget", then the base arrival.
    void ArriveTarget() override;
    // Lets the target planet fire at an approaching enemy ship.
    void ApproachTarget() override;
    bool IsShip() const override { return true; }
    // A planet fired a missile at the ship. Result 1.
    virtual int32_t OnTargetedByMissile(int32_t playerID, int32_t planetID);
    // No effect. Result 0.
    virtual int32_t OnMissileApproaching(int32_t missileID, int32_t missileOwnerID, TObject* missile);
    // No effect (the space destroys the ship).
    virtual void OnMissileArrives(int32_t missileID, int32_t missileOwnerID, TObject* missile);

    int32_t targetedByPlanetID = -1;
    int32_t targetedByPlayerID = -1;

    // The ship counter, 0 at start, never reset.
    static inline int32_t lastID = 0;
};
