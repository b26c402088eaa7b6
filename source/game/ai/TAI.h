#pragma once

#include "framework/base/TClassBuilder.h"
#include "framework/base/TObject.h"

#include <cstdint>
#include <memory>
#include <vector>

class TMatch;
class TPlanet;
class TRandom;

// The decision maker of a computer-controlled player (the rebels
// included). On a game-time rhythm set by its difficulty it spends the
// player's research points (one tech-tree level per branch, or missile
// capacity for its planets), then picks one target planet and sends fleets
// to it from the planets that can spare ships. Its choices come from four
// character traits drawn from the match's generator when the player is
// created. It acts only through orders (TOrder: send, missile, research),
// checked and applied by the match as the human's are.
class TAI : public TObject {
    ORBIVANE_CLASS(TAI, TObject)
public:
    // Draws the traits in this order: riskyness 1..5, expansiveness 1..5,
    // populationAttractionMod 0.9..1.5 and distanceAttractionMod 1.2..2.0
    // in steps of 0.1 (four draws).
    virtual void RandomizeCharacter(TRandom& random);
    // difficulty = value clamped to 1..300 (as a float, then truncated). Result 0.
    virtual int32_t SetDifficulty(int32_t value);
    // Game milliseconds between two thinks: trunc(600 * 0.92^(difficulty * 3 / 100)),
    // 598 at difficulty 1, 467 at 100, 283 at 300.
    virtual int32_t GetTickInterval() const;
    // The population the planet keeps at home: a fifth of the average
    // planet population (4 to 25), shrunk by 0.9 per point of riskyness, at
    // least 1, half as much again on the home planet; truncated.
    virtual int32_t GetPlanetPopulationMinimum(int32_t planetID) const;
    // 1.5 for a player this one is at war with, else 1.0.
    virtual float GetEnemyMod(int32_t playerID) const;
    // 1 if the player is in inWarWithPlayerIDs, else 0.
    virtual int32_t IsInWarWithPlayer(int32_t playerID) const;
    // Picks the most attractive planet not its own and, when its planets
    // can spare more ships than the target's population plus a margin,
    // sends fleets to it. 1 when a target was chosen (sent or not), 0 when
    // there is no player, no planet, nothing to spare or nothing to attack.
    virtual int32_t SendShipsToAPlanet(TMatch& match);
    // Buys at most one level per branch (growth, ship speed, collection,
    // refill, in this order) that the points cover. 1 if anything was
    // bought or the tree is complete, else 0.
    virtual int32_t HandleTechtree(TMatch& match);
    // Spends the research points (half of them with a production rate of
    // 2 or more) on missile capacity for randomly drawn own planets. Result 1.
    virtual int32_t HandlePlanetaryUpgrades(TMatch& match);
    // Once per game update: thinks when the next think is due (research,
    // then an attack). Result 0.
    virtual int32_t Update(TMatch& match);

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
