#pragma once

#include "framework/base/TClassBuilder.h"
#include "framework/base/TObject.h"

#include <cstdint>
#include <memory>

class TMatch;

// One pending send order of a planet: releases its ships one at a time, a
// fixed number of game milliseconds apart, once the planet has started it.
// The population has already left the planet when the order was queued.
class TSpawnShipsCommand : public TObject {
    ORBIVANE_CLASS(TSpawnShipsCommand, TObject)
public:
    // Sets the fields; created at game time `now`; started at once when
    // startNow is non-zero. Returns the command.
    virtual TSpawnShipsCommand& Init(int64_t now, int32_t newAmount, int32_t newSourcePlanetID,
                                     int32_t newTargetPlanetID, float newSpawnInterval, int32_t startNow);
    virtual bool IsStarted() const;
    // No ships left to release.
    virtual bool IsFinished() const;
    // Starts the releases from game time `now` (once). Result 1.
    virtual int32_t Start(int64_t now);
    // Releases every ship whose due time the match's game time has passed
    // (strictly). Result 0 before the start, else 1.
    virtual int32_t Update(TMatch& match);
    // Releases one ship from the source planet (counted even when the planet
    // is missing) and moves the due time on by the interval.
    virtual void SpawnShip(TMatch& match);
    // Returns the ships not yet released to the source planet, one arrival each.
    virtual void Abort(TMatch& match);

    int32_t amount = 0;
    int64_t createdTime = 0;
    int64_t nextSpawnTime = -1;
    float spawnInterval = 0.0f;
    int32_t sourcePlanetID = 0;
    int32_t targetPlanetID = 0;
};
