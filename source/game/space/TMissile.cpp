/*
 * Missile behaviour on top of the spacecraft movement: arrival hands the hit to the playfield,
 * approach notifies the target, and updates regularly end a missile whose ship is gone.
 */
#include "game/space/TMissile.h"

#include "game/rules/TMatch.h"
#include "game/space/TPlanet.h"
#include "game/space/TShip.h"
#include "game/space/TSpace.h"

ORBIVANE_DEFINE_CLASS(TMissile, [](TClassBuilder<TMissile>& c) {
    c.Field("targetShipID", &TMissile::targetShipID);
    c.Field("_targetCheckTurns", &TMissile::_targetCheckTurns);
})

void TMissile::ArriveTarget(TMatch& match) {
    if (TSpace* space = match.space.get()) {
        space->MissileArrived(match, *this, targetPlanetID, targetShipID);
    }
    TSpacecraft::ArriveTarget(match);
}

void TMissile::ApproachTarget(TMatch& match) {
    TSpace* space = match.space.get();
    if (!space) {
        return;
    }
    // A planet found under targetPlanetID takes precedence; the ship is told only when there is
    // none.
    if (auto planet = space->GetPlanet(targetPlanetID)) {
        planet->OnMissileApproaching(ID, ownerID, this);
    } else if (auto ship = space->GetShip(targetShipID)) {
        ship->OnMissileApproaching(ID, ownerID, this);
    }
}

void TMissile::Update(TMatch& match) {
    const int32_t turns = _targetCheckTurns;
    _targetCheckTurns -= 1;
    // The check runs when the counter, before its decrement, was 1 or less. Counting down from 10,
    // that is every tenth update. A missing playfield counts as a missing ship.
    if (turns <= 1) {
        if (targetShipID > 0 && targetPosition) {
            TSpace* space = match.space.get();
            if (!space || !space->GetShip(targetShipID)) {
                // The ship landed or was destroyed: end without effect.
                ArriveTarget(match);
            }
        }
        _targetCheckTurns = 10;
    }
    TSpacecraft::Update(match);
}
