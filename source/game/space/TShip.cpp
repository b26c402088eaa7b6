#include "game/space/TShip.h"

#include "framework/data/TData.h"
#include "framework/event/TEventSimple.h"
#include "game/space/TPlanet.h"
#include "game/space/TSpace.h"

ORBIVANE_DEFINE_CLASS(TShip, [](TClassBuilder<TShip>& c) {
    c.Field("targetedByPlanetID", &TShip::targetedByPlanetID);
    c.Field("targetedByPlayerID", &TShip::targetedByPlayerID);
})

TShip::TShip() {
    ID = NextID(lastID);
}

void TShip::ArriveTarget() {
    auto data = TData::Create();
    data->AddNumber(TData::SharedKey("sourcePlanetID"), sourcePlanetID);
    data->AddNumber(TData::SharedKey("targetPlanetID"), targetPlanetID);
    data->AddNumber(TData::SharedKey("ownerID"), ownerID);
    TEventSimple::Create("Ship.ArriveTarget", data, weak_from_this().lock())->Trigger();
    TSpacecraft::ArriveTarget();
}

void TShip::ApproachTarget() {
    if (targetPlanetID == 0) {
        return;
    }
    TSpace* space = Space();
    if (!space) {
        return;
    }
    if (auto planet = space->GetPlanet(targetPlanetID)) {
        planet->OnShipApproaching(ID, ownerID, this);
    }
}

int32_t TShip::OnTargetedByMissile(int32_t playerID, int32_t planetID) {
    targetedByPlanetID = planetID;
    targetedByPlayerID = playerID;
    return 1;
}

int32_t TShip::OnMissileApproaching(int32_t /*missileID*/, int32_t /*missileOwnerID*/, TObject* /*missile*/) {
    return 0;
}

void TShip::OnMissileArrives(int32_t /*missileID*/, int32_t /*missileOwnerID*/, TObject* /*missile*/) {}
