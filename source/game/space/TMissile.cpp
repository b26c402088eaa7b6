#include "game/space/TMissile.h"

#include "framework/data/TData.h"
#include "framework/event/TEventSimple.h"
#include "framework/resources/TGameColorCollection.h"
#include "framework/time/Time.h"
#include "game/rules/TGame.h"
#include "game/space/TPlanet.h"
#include "game/space/TShip.h"
#include "game/space/TSpace.h"
#include "platform/TPlatform.h"

ORBIVANE_DEFINE_CLASS(TMissile, [](TClassBuilder<TMissile>& c) {
    c.Field("targetShipID", &TMissile::targetShipID);
    c.Field("_targetCheckTurns", &TMissile::_targetCheckTurns);
})

TMissile::TMissile() {
    ID = NextID(lastID);
}

void TMissile::ArriveTarget() {
    auto data = TData::Create();
    data->AddNumber(TData::SharedKey("sourcePlanetID"), sourcePlanetID);
    data->AddNumber(TData::SharedKey("targetPlanetID"), targetPlanetID);
    data->AddNumber(TData::SharedKey("targetShipID"), targetShipID);
    data->AddNumber(TData::SharedKey("ownerID"), ownerID);
    TEventSimple::Create("Missile.ArriveTarget", data, weak_from_this().lock())->Trigger();
    TSpacecraft::ArriveTarget();
}

void TMissile::ApproachTarget() {
    TSpace* space = Space();
    if (!space) {
        return;
    }
    if (auto planet = space->GetPlanet(targetPlanetID)) {
        planet->OnMissileApproaching(ID, ownerID, this);
    } else if (auto ship = space->GetShip(targetShipID)) {
        ship->OnMissileApproaching(ID, ownerID, this);
    }
}

void TMissile::Update() {
    const int32_t turns = _targetCheckTurns;
    _targetCheckTurns -= 1;
    if (turns <= 1) {
        if (targetShipID > 0 && targetPosition) {
            TSpace* space = Space();
            if (!space || !space->GetShip(targetShipID)) {
                // The ship landed or was destroyed: end without effect.
                ArriveTarget();
            }
        }
        _targetCheckTurns = 10;
    }
    TSpacecraft::Update();
}

void TMissile::Render(float ox, float oy) {
    if (!position) {
        return;
    }
    TPlatform& platform = Platform();
    if ((Time::GetAppTimeGone() / 150) % 2 != 0) {
        const auto& color = GameColorCollection().basePalette[15];
        platform.SetColor(color->r, color->g, color->b);
    } else {
        const auto& colors = Game().playerColors;
        if (ownerID >= 0 && static_cast<size_t>(ownerID) < colors.size() &&
            colors[static_cast<size_t>(ownerID)]) {
            const auto& color = colors[static_cast<size_t>(ownerID)];
            platform.SetColor(color->r, color->g, color->b);
        }
    }
    platform.DrawRect(static_cast<float>(position->GetIntX()) + ox,
                      static_cast<float>(position->GetIntY()) + oy, 1.0f, 1.0f);
    platform.SetColor(255, 255, 255);
}
