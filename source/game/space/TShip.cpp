/*
 * Handles the two moments of a ship's flight that the space reports. On approach, the target
 * planet decides whether to fire at the ship. On arrival, the space applies the ship to its target
 * and removes it before the base arrival runs. A planet that fires records itself and its owner in
 * the ship.
 */
#include "game/space/TShip.h"

#include "game/rules/TMatch.h"
#include "game/space/TPlanet.h"
#include "game/space/TSpace.h"

ORBIVANE_DEFINE_CLASS(TShip, [](TClassBuilder<TShip>& c) {
    c.Field("targetedByPlanetID", &TShip::targetedByPlanetID);
    c.Field("targetedByPlayerID", &TShip::targetedByPlayerID);
})

void TShip::ArriveTarget(TMatch& match) {
    // The space makes the planet reinforce or attack and takes the ship out of the map first; the
    // base arrival follows.
    if (TSpace* space = match.space.get()) {
        space->ShipArrived(match, *this, targetPlanetID);
    }
    TSpacecraft::ArriveTarget(match);
}

void TShip::ApproachTarget(TMatch& match) {
    // Target 0 names no planet, so there is nobody to warn.
    if (targetPlanetID == 0) {
        return;
    }
    TSpace* space = match.space.get();
    if (!space) {
        return;
    }
    if (auto planet = space->GetPlanet(targetPlanetID)) {
        planet->OnShipApproaching(match, ID, ownerID, this);
    }
}

int32_t TShip::OnTargetedByMissile(int32_t playerID, int32_t planetID) {
    // Kept so the planet's missile defence can see that it already fired at this ship.
    targetedByPlanetID = planetID;
    targetedByPlayerID = playerID;
    return 1;
}

int32_t TShip::OnMissileApproaching(int32_t /*missileID*/, int32_t /*missileOwnerID*/, TObject* /*missile*/) {
    return 0;
}

void TShip::OnMissileArrives(int32_t /*missileID*/, int32_t /*missileOwnerID*/, TObject* /*missile*/) {}
