#pragma once

#include "framework/base/TClassBuilder.h"
#include "framework/base/TObject.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TAI;
class TGame;
class TMatch;
class TPlanet;
class TTechTree;

// One participant of a match: the human, a computer player or the rebels.
// Its race and its tech tree scale its research, collection, ship speed,
// population growth and missile refill; it collects research points from
// its planets every few seconds into a pool capped at 20, sends half the
// population of its planets as ships on command, and drives its computer
// player when it has one. Its state only moves from alive to lost or won.
class TPlayer : public TObject {
    ORBIVANE_CLASS(TPlayer, TObject)
public:
    static constexpr int32_t COLLECT_RESEARCH_POINTS_TIME = 5;
    static constexpr int32_t TECH_POINTS_MAX = 20;
    static constexpr int32_t RESEARCH_POINTS_MAX = 20;
    static constexpr int32_t PLAYERSTATE_ALIVE = 0;
    static constexpr int32_t PLAYERSTATE_LOST = 1;
    static constexpr int32_t PLAYERSTATE_WON = 2;

    TPlayer();
    // A player with that ID and the defaults.
    static std::shared_ptr<TPlayer> New(int32_t playerID);

    // The state is PLAYERSTATE_ALIVE.
    virtual bool IsAlive() const;
    // Takes the race: its name from the game and its factors (races 1 to 4
    // set factors; the others keep the current ones). Result 0.
    virtual int32_t SetRace(const TGame& game, int32_t newRaceID);
    // difficulty = value clamped to 1..300 (as a float, then truncated); the
    // computer player, if any, gets the same. Result 0.
    virtual int32_t SetDifficulty(int32_t value);
    // Tech factor * 7 * race factor; planets launch at its truncation.
    virtual float GetShipSpeed() const;
    // The race's research factor (the tech tree has no branch for it).
    virtual float GetResearchRateMod() const;
    // Tech factor * race factor of missile refill.
    virtual float GetMissileRefillRateMod() const;
    // Tech factor * race factor of research collection.
    virtual float GetCollectResearchPointsRateMod() const;
    // Tech factor * race factor of population growth.
    virtual float GetPopulationGrowthRateMod() const;
    // Sum of the production rates of the player's planets, clamped to 0..20, truncated.
    virtual int32_t GetResearchPointsProductionRate(const TMatch& match) const;
    // Moves the uncollected points of every own planet into the pool
    // (capped at 20); returns the collected sum truncated.
    virtual int32_t CollectResearchPoints(TMatch& match);
    // SpawnShipsFromPlanet for every non-null entry, results summed; -1 for an empty array.
    virtual int32_t SpawnShipsFromPlanets(TMatch& match, const std::vector<std::shared_ptr<TPlanet>>& planets,
                                          int32_t targetPlanetID);
    // Sends half the planet's population (integer halving) to the target,
    // released over about 100 ms of game time; -1 if the planet is not the
    // player's. Returns the number of ships ordered. Players send through
    // an order (TOrder::SEND), which comes here.
    virtual int32_t SpawnShipsFromPlanet(TMatch& match, const std::shared_ptr<TPlanet>& planet,
                                         int32_t targetPlanetID);
    // A send order with a share of each planet's ships (percent, 0 to 100):
    // at the designed 50 % exactly SpawnShipsFromPlanets; otherwise that
    // share of each planet's ships, rounded down, released the same way. A
    // planet always keeps its last ship.
    int32_t SpawnShareFromPlanets(TMatch& match, const std::vector<std::shared_ptr<TPlanet>>& planets,
                                  int32_t targetPlanetID, float sharePercent);
    // The ships an order of `sharePercent` takes from a planet of `population`
    // (never its last ship; 0 for an empty planet; a share outside 0 to 100
    // is held there, one that is not a number counts as 0).
    static int32_t ShipsForShare(int32_t population, float sharePercent);
    virtual std::shared_ptr<TTechTree> GetTechTree() const;
    // The share of all planets the player owns, 0 to 1.
    virtual float GetSpaceDominationPercentage(const TMatch& match) const;
    // Sum of the populations of the player's planets (ships in flight not counted).
    virtual int32_t GetTotalPopulation(const TMatch& match) const;
    // The pool truncated.
    virtual int32_t GetResearchPoints() const;
    // GetResearchPoints() / 20.
    virtual float GetResearchPointsPercentage() const;
    // One update: the collection countdown, then the computer player.
    // Result 1 with a computer player, else 0.
    virtual int32_t Update(TMatch& match);

    int32_t playerID = 0;
    int32_t difficulty = 100;
    int32_t raceID = 0;
    float raceResearchRateMod = 1.0f;
    float raceCollectResearchPointsRateMod = 1.0f;
    float raceShipSpeedMod = 1.0f;
    float racePopulationGrowthRateMod = 1.0f;
    float raceMissileRefillRateMod = 1.0f;
    int32_t state = PLAYERSTATE_ALIVE;
    int32_t isObserving = 0;
    std::string name;
    std::shared_ptr<TAI> AI;
    std::shared_ptr<TTechTree> techTree;
    float researchPoints = 0.0f;
    double nextCollectResearchPointsTimer = 5.0;

private:
    // The tech tree, or a new one's levels when there is none.
    const TTechTree& tree() const;
    // Queues `amount` ships of the planet to the target, released over about
    // 100 ms of game time; returns `amount`.
    int32_t orderShips(TMatch& match, TPlanet& planet, int32_t amount, int32_t targetPlanetID);
};
