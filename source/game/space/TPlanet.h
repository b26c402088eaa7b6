#pragma once

#include "framework/base/TClassBuilder.h"
#include "framework/base/TObject.h"
#include "framework/geometry/TVec2D.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TGame;
class TMatch;
class TRectangle;
class TPlayer;
class TShip;
class TSpawnShipsCommand;

// The unit of ownership in a match. A planet belongs to a player or to
// nobody (owner 0) and holds a population, a missile store with a capacity,
// uncollected research points and a queue of ship launches. Every update an
// owned planet grows, researches and refills on three countdowns driven by
// the game delta time, and its queued launch commands release their ships.
// Arriving ships reinforce it or kill one defender each; emptied, it falls
// to nobody, and the next attacker to land takes it. Each change of owner
// is told to the match (TGame::OnPlanetSetOwner). The owner's factors come
// from the match's game, which the questions that need them are given.
//
// The per-player counters `incomingShips` and `incomingMissiles` hold the
// total at index 0 and player p at index p. They have at least 7 entries
// and grow with the players of the match (the rebels of a six-player match
// are player 7); a player ID beyond them only counts into the total.
class TPlanet : public TObject {
    ORBIVANE_CLASS(TPlanet, TObject)
public:
    TPlanet();

    // The square of side `size` centred on the position, made on first use
    // (integer halving); without a position an empty rectangle, not kept.
    virtual std::shared_ptr<TRectangle> GetArea();
    // The same square, computed afresh (nothing kept).
    TRectangle Area() const;
    // Sets the position (made if missing) to the integers x, y.
    virtual void SetPosition(int32_t x, int32_t y);
    // 0 without owner or population; else the owner's growth factor, times
    // 1.2 unless the population is exactly 1.
    virtual float GetPopulationGrowthRate(const TGame& game) const;
    virtual int32_t GetPopulation() const;
    virtual int32_t GetMissileCount() const;
    virtual int32_t GetMissileLimit() const;
    // The capacity has reached the game's cap.
    virtual bool IsMissileMaxReached(const TGame& game) const;
    virtual float GetResearchPoints() const;
    // The owner's research factor (1 without owner).
    virtual float GetResearchRate(const TGame& game) const;
    // The owner's missile refill factor (1 without owner).
    virtual float GetMissileRefillRate(const TGame& game) const;
    // Missiles of that player heading here (0 for an ID without an entry).
    virtual int32_t GetIncomingMissilesCount(int32_t playerID) const;
    // Missiles of all players but the excluded ones (empty: the total).
    virtual int32_t GetIncomingMissilesCount(const std::vector<int32_t>& excludedPlayerIDs) const;
    // Ships of that player heading here (0 for an ID without an entry).
    virtual int32_t GetIncomingShipCountByPlayer(int32_t playerID) const;
    // Ships of all players but the excluded ones (empty: the total).
    virtual int32_t GetIncomingShipCount(const std::vector<int32_t>& excludedPlayerIDs) const;
    // Ships a send order takes: min(population, limit) / 2; limit -1 = none.
    virtual int32_t GetShipCount(int32_t limit = -1) const;
    // The owner's ship speed truncated (0 without owner).
    virtual int32_t GetShipSpeed(const TGame& game) const;
    // Changes the owner: growth countdown back to 1.0, launch queue dropped,
    // the match told (statistics, listeners). 1 when the owner was already
    // that one (nothing happens), else 0.
    virtual int32_t SetOwner(TMatch& match, int32_t newOwnerID);
    // Queues a launch of min(amount, population - 1) ships (within the
    // playfield's ship budget) and gives up that population at once; nothing
    // below 2 population. 1 when queued.
    virtual int32_t SpawnShips(TMatch& match, int32_t amount, int32_t targetPlanetID, float spawnInterval);
    // Launches one ship: tells the target, then the playfield makes it. Result 0.
    virtual int32_t SpawnShip(TMatch& match, int32_t targetPlanetID);
    // Fires one missile from the store at a ship (or planet): tells the
    // target, then the playfield makes it. Nothing with an empty store. Result 0.
    virtual int32_t SpawnMissile(TMatch& match, int32_t targetShipID, int32_t targetPlanetID);
    // Seconds per research tick: 1.0 / the research rate.
    virtual float GetEarnResearchPointsRate(const TGame& game) const;
    // lastResearchPoints * GetEarnResearchPointsRate().
    virtual float GetResearchPointsProductionRate(const TGame& game) const;
    // One research tick: 0.1 * LogisticalInfluence_Euler(population / 500, 5, 1)
    // more points. Result 0.
    virtual int32_t EarnResearchPoints();
    // Adds to the store up to the capacity (a store above it is cut down).
    // 0 when the store equals the capacity, else 1.
    virtual int32_t RefillMissiles(int32_t amount);
    // The owner collects: lastResearchPoints = researchPoints, researchPoints = 0.
    virtual void OnCollectResearchPoints();
    // A ship of that player now heads here. Result 1.
    virtual int32_t OnTargetedByShip(int32_t playerID, int32_t sourcePlanetID);
    // A missile of that player now heads here. Result 1.
    virtual int32_t OnTargetedByMissile(int32_t playerID, int32_t sourcePlanetID);
    // No effect. Result 0.
    virtual int32_t OnMissileApproaching(int32_t missileID, int32_t missileOwnerID, TObject* missile);
    // Missile defence against a ship passing by: see OnShipApproaching.
    virtual int32_t OnShipFlyBy(TMatch& match, int32_t shipID, int32_t shipOwnerID, TShip* ship);
    // Missile defence: fires one missile at an enemy ship unless the store
    // is empty or this planet already fired at that ship. Result 0.
    virtual int32_t OnShipApproaching(TMatch& match, int32_t shipID, int32_t shipOwnerID, TShip* ship);
    // A ship of that player lands: reinforces an own planet, otherwise kills
    // one defender; an emptied planet falls to nobody and a planet of 0 (or
    // less) goes to the attacker.
    virtual void OnShipArrives(TMatch& match, int32_t playerID);
    // A missile hits: one population less (not below 0); an emptied planet
    // falls to nobody. Never conquers.
    virtual void OnMissileArrives(TMatch& match, int32_t missileID, int32_t playerID);
    // A ship of that player heading here was shot down on its way: only the
    // incoming counts go down (never below 0).
    virtual void OnShipDestroyed(int32_t playerID);
    // Gives the per-player counters at least `count` entries.
    virtual void EnsurePlayerSlots(int32_t count);
    // One simulation update: the three countdowns of an owned planet, then the launch queue.
    virtual void Update(TMatch& match);

    int32_t ID = 0;
    std::string name;
    int32_t ownerID = 0;
    std::shared_ptr<TVec2D> position = std::make_shared<TVec2D>();
    std::shared_ptr<TRectangle> area;
    int32_t size = 9;
    // Where a savegame keeps the human's hover and selection of this planet
    // (1 or 0): the savegame writes them from the player's seat and reads
    // them back into it; the match itself never reads them.
    int32_t hovered = 0;
    int32_t selected = 0;
    float researchPoints = 0.0f;
    float lastResearchPoints = 0.0f;
    double nextResearchTimer;
    std::vector<std::shared_ptr<TSpawnShipsCommand>> spawnShipsQueue;
    int32_t shipHarborCount = 1;
    std::vector<int32_t> incomingShips;
    std::vector<int32_t> incomingMissiles;
    int32_t missiles = 0;
    int32_t missilesLimit = 0;
    double nextMissileRefillTimer;
    int32_t population = 0;
    float populationGrowthRate = 1.1f;
    double nextPopulationGrowthTimer;

    // The number of entries of a new planet's per-player counters.
    static constexpr int32_t PLAYER_SLOTS = 7;

    // The owner among the game's players, or null.
    TPlayer* Owner(const TGame& game) const;
};
