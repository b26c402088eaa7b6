/*
 * Runs one queued send order through its life. Init fills the fields and may start the order at
 * once. Start sets the first due time if none is set. Each Update releases ships while the match's
 * game time is strictly past the due time, and SpawnShip moves that time on by the interval after
 * each release. Abort instead hands the unreleased ships back to the source planet. A due time of
 * -1 marks an order not yet started, which both IsStarted and the release loop depend on.
 */
#include "game/space/TSpawnShipsCommand.h"

#include "framework/base/TNumber.h"
#include "game/rules/TMatch.h"
#include "game/space/TPlanet.h"
#include "game/space/TSpace.h"

ORBIVANE_DEFINE_CLASS(TSpawnShipsCommand, [](TClassBuilder<TSpawnShipsCommand>& c) {
    c.Field("amount", &TSpawnShipsCommand::amount);
    c.Field("createdTime", &TSpawnShipsCommand::createdTime);
    c.Field("nextSpawnTime", &TSpawnShipsCommand::nextSpawnTime);
    c.Field("spawnInterval", &TSpawnShipsCommand::spawnInterval);
    c.Field("sourcePlanetID", &TSpawnShipsCommand::sourcePlanetID);
    c.Field("targetPlanetID", &TSpawnShipsCommand::targetPlanetID);
})

TSpawnShipsCommand& TSpawnShipsCommand::Init(int64_t now, int32_t newAmount, int32_t newSourcePlanetID,
                                             int32_t newTargetPlanetID, float newSpawnInterval,
                                             int32_t startNow) {
    amount = newAmount;
    sourcePlanetID = newSourcePlanetID;
    targetPlanetID = newTargetPlanetID;
    spawnInterval = newSpawnInterval;
    createdTime = now;
    // Any non-zero startNow makes the creation time the first due time; otherwise -1 leaves the
    // order waiting for Start.
    nextSpawnTime = startNow != 0 ? createdTime : -1;
    return *this;
}

bool TSpawnShipsCommand::IsStarted() const {
    return nextSpawnTime != -1;
}

bool TSpawnShipsCommand::IsFinished() const {
    return amount <= 0;
}

int32_t TSpawnShipsCommand::Start(int64_t now) {
    if (!IsStarted()) {
        nextSpawnTime = now;
    }
    return 1;
}

int32_t TSpawnShipsCommand::Update(TMatch& match) {
    if (!IsStarted()) {
        return 0;
    }
    const int64_t now = match.clock.GetTimeGone();
    // A jump in game time releases several ships in one update: with due time 1000, interval 250
    // and game time 1600, ships go at 1000, 1250 and 1500, and the loop stops at due time 1750.
    while (amount > 0 && now > nextSpawnTime) {
        SpawnShip(match);
    }
    return 1;
}

void TSpawnShipsCommand::SpawnShip(TMatch& match) {
    if (TSpace* space = match.space.get()) {
        if (auto source = space->GetPlanet(sourcePlanetID)) {
            source->SpawnShip(match, targetPlanetID);
        }
    }
    // The count drops even when no ship was made, so the loop in Update ends after at most amount
    // releases.
    amount -= 1;
    if (IsStarted()) {
        // The sum in single precision, then truncated.
        const float due = static_cast<float>(nextSpawnTime) + spawnInterval;
        nextSpawnTime = TNumber::TruncLong(due);
    }
}

void TSpawnShipsCommand::Abort(TMatch& match) {
    TSpace* space = match.space.get();
    std::shared_ptr<TPlanet> source = space ? space->GetPlanet(sourcePlanetID) : nullptr;
    // With no space or no planet of that ID, the unreleased ships are returned to no one.
    if (!source) {
        return;
    }
    // Each unreleased ship arrives for whoever owns the source planet now, which need not be the
    // player who gave the order.
    for (int32_t i = 0; i < amount; ++i) {
        source->OnShipArrives(match, source->ownerID);
    }
}
