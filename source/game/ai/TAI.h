#pragma once

#include "framework/base/TClassBuilder.h"
#include "framework/base/TObject.h"

#include <cstdint>
#include <memory>
#include <vector>

class TPlanet;

// The decision maker of a computer-controlled player (the rebels
// included): its character traits, its difficulty and its bookkeeping
// between thinks. The traits are drawn from the seeded generator when the
// player is created, so the order of those draws is part of a galaxy's
// set-up. The thinking itself (research spending and attacks on a
// game-time rhythm) comes with the computer-player rules; until then
// Update does nothing.
class TAI : public TObject {
    ORBIVANE_CLASS(TAI, TObject)
public:
    // Draws the traits in this order: riskyness 1..5, expansiveness 1..5,
    // populationAttractionMod 0.9..1.5 and distanceAttractionMod 1.2..2.0
    // in steps of 0.1 (four draws).
    virtual void RandomizeCharacter();
    // difficulty = value clamped to 1..300 (as a float, then truncated). Result 0.
    virtual int32_t SetDifficulty(int32_t value);
    // One think per game update when due. Not yet: the computer player's
    // rules land with their own issue, and until then this does nothing.
    // Result 0.
    virtual int32_t Update();

    int32_t playerID = 0;
    int32_t difficulty = 0;
    int32_t homePlanetID = -1;
    int32_t riskyness = 0;
    int32_t expansiveness = 0;
    float distanceAttractionMod = 2.0f;
    float populationAttractionMod = 1.2f;
    int32_t nemesisPlayerID = -1;
    std::vector<int32_t> inWarWithPlayerIDs;
    int32_t lastResearchPointUsageType = 0;
    int64_t nextTickTime = 0;
    std::vector<std::shared_ptr<TPlanet>> _planets;
    int32_t _averagePlanetPopulation = 0;
};
