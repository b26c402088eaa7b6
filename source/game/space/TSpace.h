#pragma once

#include "framework/base/TClassBuilder.h"
#include "framework/base/TObject.h"
#include "game/space/TCraftMap.h"
#include "game/space/TPlanetGrid.h"

#include <cstdint>
#include <memory>
#include <vector>

class TBackgroundStar;
class TData;
class TEventBase;
class TMatch;
class TMissile;
class TPlanet;
class TRandom;
class TRectangle;
class TShip;
class TVec2D;

// The playfield of one match: a width x height rectangle holding the
// planets (indexed by ID), the ships and missiles in flight (by ID, updated
// in ascending ID order), the background stars and the scrollable view onto
// it. It creates crafts when planets launch them, moves them every update,
// applies their arrivals and removes them, and answers the questions of the
// rules, the computer players and the HUD. Each match (TMatch) owns its
// playfield; the operations that need more of the match are given it.
class TSpace : public TObject {
    ORBIVANE_CLASS(TSpace, TObject)
public:
    // A new, empty playfield.
    TSpace();
    // Where the view is shown on the virtual screen; updates the scroll limits.
    virtual int32_t SetScreenArea(int32_t x, int32_t y, int32_t w, int32_t h);
    // Offsets from 0 to the playfield size minus the screen area size; clamps the view again.
    virtual int32_t UpdateScrollLimits();
    // 100 stars spread over the playfield. Result 0.
    virtual int32_t InitBackgroundStars(TRandom& random);
    // A map galaxy from planet records (name, x/y or x2/y2, population,
    // owner, missiles, missilesLimit, researchPoints). Result 0.
    virtual int32_t Init(TRandom& random, const std::vector<std::shared_ptr<TData>>& planetRecords,
                         int32_t playerCount, int32_t newWidth, int32_t newHeight);
    // A random galaxy: planetCount planets of size 11 with generated names
    // and random positions, populations 5 to 10, one start planet of 8 per
    // player (a change of owner, told to the match). Result 0.
    virtual int32_t InitRandom(TMatch& match, int32_t playerCount, int32_t planetCount, int32_t newWidth,
                               int32_t newHeight);
    // Moves the view by (dx, dy), each sum truncated. Result 0.
    virtual int32_t ScrollView(float dx, float dy);
    // Centres the view on the first planet of the player; the second
    // argument has no effect. The planet, or null when the player owns none.
    virtual std::shared_ptr<TPlanet> ScrollToPlayerPlanet(int32_t playerID, int32_t unused);
    // Sets the view offset, clamped to the scroll limits. Result 0.
    virtual int32_t ScrollViewTo(float x, float y);
    // Screen coordinate to space coordinate (truncated).
    virtual int32_t ScreenXToLocal(float sx) const;
    virtual int32_t ScreenYToLocal(float sy) const;
    // A moved copy of a screen position in space coordinates, and back.
    virtual std::shared_ptr<TVec2D> ScreenPosToLocal(const TVec2D& v) const;
    virtual std::shared_ptr<TVec2D> LocalPosToScreen(const TVec2D& v) const;
    // Every planet's population drawn from min..max in array order. Result 0.
    virtual int32_t RandomizePlanetPopulation(TRandom& random, int32_t min, int32_t max);
    // Gives each player the first free planets in array order, with that population. Result 0.
    virtual int32_t RandomizePlanetAssignments(TMatch& match, int32_t playerCount, int32_t planetsPerPlayer,
                                               int32_t population);
    // Ships in flight of that player; a negative or unknown ID gives the total.
    virtual int32_t GetShipCount(int32_t playerID) const;
    // Integer average population over the owned planets (onlyOwned) or all; 0 without planets.
    virtual int32_t GetAveragePlanetPopulation(int32_t onlyOwned) const;
    // A new array of the planets of that owner (0 = nobody), in array order.
    virtual std::vector<std::shared_ptr<TPlanet>> GetPlanets(int32_t ownerID) const;
    // The planet with that ID, or null.
    virtual std::shared_ptr<TPlanet> GetPlanet(int32_t id) const;
    // Planets of that owner; -1 (or an ID beyond the ship counters) counts all.
    virtual int32_t GetPlanetCount(int32_t ownerID) const;
    // Puts the ship in flight and counts it for its owner.
    virtual int32_t AddShip(const std::shared_ptr<TShip>& ship);
    // Takes the ship out of flight and out of the counts; nothing for an ID not in flight.
    virtual int32_t RemoveShip(int32_t id);
    virtual std::shared_ptr<TShip> GetShip(int32_t id) const;
    virtual int32_t AddMissile(const std::shared_ptr<TMissile>& missile);
    virtual int32_t RemoveMissile(int32_t id);
    virtual std::shared_ptr<TMissile> GetMissile(int32_t id) const;
    // Ships still allowed before the ship budget is reached: SHIP_BUDGET
    // less the ships in flight and those waiting in the planets' launch
    // queues (never below 0).
    virtual int32_t GetShipRoom() const;
    // The number of ships of a launch of `wanted` that fits the ship budget;
    // the first launch cut down in a match logs it (once), naming `who`.
    virtual int32_t FitShipBudget(int32_t wanted, const char* who);
    // Takes back into their crafts the positions that were read from a file
    // as vectors of their own and that nothing else shares (those of
    // missiles' target ships stay shared). Result: how many.
    virtual int32_t SettleCraftPositions();
    // Share of the planets owned by that player, 0 to 1 (0 without planets).
    virtual float GetDomination(int32_t playerID) const;
    // One simulation update: stars, missiles, ships, planets. Result 0.
    virtual int32_t Update(TMatch& match);
    // The index of the planets by where they lie; built only while the
    // crafts of an update move (empty otherwise).
    const TPlanetGrid& PlanetGrid() const { return _planetGrid; }

    // A planet of this playfield launches a ship to the target planet: the
    // ship starts at the planet (at a random offset of up to half its size)
    // with its owner's speed and is counted for its owner. Nothing for a
    // target that does not exist.
    virtual void LaunchShip(TMatch& match, const TPlanet& source, int32_t targetPlanetID);
    // A planet of this playfield fires a missile at a ship (or a planet,
    // when targetPlanetID is 0 or more), which follows its target.
    virtual void FireMissile(TMatch& match, const TPlanet& source, int32_t targetShipID,
                             int32_t targetPlanetID);
    // A ship has arrived: its target planet takes it, and it leaves the
    // playfield (also when its target no longer exists).
    virtual void ShipArrived(TMatch& match, const TShip& ship, int32_t targetPlanetID);
    // A missile has arrived: the planet or ship it was aimed at is hit, and
    // the missile leaves the playfield.
    virtual void MissileArrived(TMatch& match, const TMissile& missile, int32_t targetPlanetID,
                                int32_t targetShipID);
    // A pending event from a savegame ("Planet.SpawnShip",
    // "Planet.SpawnMissile", "Ship.ArriveTarget", "Missile.ArriveTarget")
    // takes effect, when its sender is a planet or craft of this playfield;
    // anything else is logged and dropped.
    virtual void Deliver(TMatch& match, const TEventBase& event);

    std::shared_ptr<TRectangle> screenArea;
    std::shared_ptr<TVec2D> viewOffset;
    int32_t width = 400;
    int32_t height = 300;
    int32_t minOffsetX = 0;
    int32_t maxOffsetX = 80;
    int32_t minOffsetY = 0;
    int32_t maxOffsetY = 100;
    std::vector<int32_t> _shipsAlive;
    std::vector<std::shared_ptr<TPlanet>> planets;
    TCraftMap<TMissile> missiles;
    TCraftMap<TShip> ships;
    std::vector<std::shared_ptr<TBackgroundStar>> backgroundStars;

    // The most planets a galaxy is generated with.
    static constexpr int32_t PLANETS_MAX = 1000;
    // The most ships in flight and waiting to be launched at any time: a
    // hostile map (a thousand planets of 99,999 sending everything at once)
    // would otherwise make a hundred million ships. Launches past it are cut
    // down or refused.
    static constexpr int32_t SHIP_BUDGET = 300000;

    // Where a savegame keeps the human's selection, in selection order: the
    // savegame writes it from the player's seat and reads it back into it;
    // the match itself never reads it.
    std::vector<std::shared_ptr<TPlanet>> selectedPlanets;

private:
    // The common start of Init and InitRandom: size, ship counters, stars, scroll limits.
    void initCommon(TRandom& random, int32_t playerCount, int32_t newWidth, int32_t newHeight);
    // Places planet i at random, keeping its distance to the planets before it.
    void placeRandomly(TRandom& random, TPlanet& planet, int32_t index);

    // Where the planets lie, built while the crafts of an update move.
    TPlanetGrid _planetGrid;
    // The ship budget has been logged in this match.
    bool _shipBudgetLogged = false;
};
