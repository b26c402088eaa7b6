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
    // The playfield applies the arrival at the target, then the base arrival.
    void ArriveTarget(TMatch& match) override;
    // Lets the target planet fire at an approaching enemy ship.
    void ApproachTarget(TMatch& match) override;
    bool IsShip() const override { return true; }
    // A planet fired a missile at the ship. Result 1.
    virtual int32_t OnTargetedByMissile(int32_t playerID, int32_t planetID);
    // No effect. Result 0.
    virtual int32_t OnMissileApproaching(int32_t missileID, int32_t missileOwnerID, TObject* missile);
    // No effect (the space destroys the ship).
    virtual void OnMissileArrives(int32_t missileID, int32_t missileOwnerID, TObject* missile);

    int32_t targetedByPlanetID = -1;
    int32_t targetedByPlayerID = -1;
};
