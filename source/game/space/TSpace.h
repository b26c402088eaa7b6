#pragma once

#include "framework/base/TClassBuilder.h"
#include "framework/base/TObject.h"
#include "framework/event/TEventListenerLink.h"
#include "game/space/TCraftMap.h"
#include "game/space/TPlanetGrid.h"

class TEventSimple;

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class TBackgroundStar;
class TData;
class TEventBase;
class TMissile;
class TPlanet;
class TRectangle;
class TShip;
class TVec2D;

// The playfield of one match: a width x height rectangle holding the
// planets (indexed by ID), the ships and missiles in flight (by ID, updated
// in ascending ID order), the background stars, the player's planet
// selection and the scrollable view onto it. It creates crafts when planets
// launch them, moves them every update, applies their arrivals and removes
// them, and answers the questions of the rules, the computer players and
// the HUD. The game makes a new one for every match and keeps it as the
// current space (Space()); the event handlers always act on that one.
class TSpace : public TObject {
    ORBIVANE_CLASS(TSpace, TObject)
public:
    // A new, empty playfield; the first one ever made registers the
    // launch and arrival handlers on the event bus.
    TSpace();

    // A separate class-wide instance made on first use (the match does not use it).
    static std::shared_ptr<TSpace> GetInstance();
    // Where the view is shown on the virtual screen; updates the scroll limits.
    virtual int32_t SetScreenArea(int32_t x, int32_t y, int32_t w, int32_t h);
    // Offsets from 0 to the playfield size minus the screen area size; clamps the view again.
    virtual int32_t UpdateScrollLimits();
    // 100 stars spread over the playfield. Result 0.
    virtual int32_t InitBackgroundStars();
    // A map galaxy from planet records (name, x/y or x2/y2, population,
    // owner, missiles, missilesLimit, researchPoints). Result 0.
    virtual int32_t Init(const std::vector<std::shared_ptr<TData>>& planetRecords, int32_t playerCount,
                         int32_t newWidth, int32_t newHeight);
    // A random galaxy: planetCount planets of size 11 with generated names
    // and random positions, populations 5 to 10, one start planet of 8 per player. Result 0.
    virtual int32_t InitRandom(int32_t playerCount, int32_t planetCount, int32_t newWidth, int32_t newHeight);
    // Moves the view by (dx, dy), each sum truncated. Result 0.
    virtual int32_t ScrollView(float dx, float dy);
    // Centres the view on the first planet of the player (selecting it when
    // select is non-zero); the second argument has no effect.
    virtual int32_t ScrollToPlayerPlanet(int32_t playerID, int32_t unused, int32_t select);
    // Sets the view offset, clamped to the scroll limits. Result 0.
    virtual int32_t ScrollViewTo(float x, float y);
    // Screen coordinate to space coordinate (truncated).
    virtual int32_t ScreenXToLocal(float sx) const;
    virtual int32_t ScreenYToLocal(float sy) const;
    // A moved copy of a screen position in space coordinates, and back.
    virtual std::shared_ptr<TVec2D> ScreenPosToLocal(const TVec2D& v) const;
    virtual std::shared_ptr<TVec2D> LocalPosToScreen(const TVec2D& v) const;
    // Every planet's population drawn from min..max in array order. Result 0.
    virtual int32_t RandomizePlanetPopulation(int32_t min, int32_t max);
    // Gives each player the first free planets in array order, with that population. Result 0.
    virtual int32_t RandomizePlanetAssignments(int32_t playerCount, int32_t planetsPerPlayer,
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
    // Index of the planet in the selection, or -1.
    virtual int32_t GetSelectedPlanetIndex(int32_t id) const;
    virtual bool IsSelectedPlanet(int32_t id) const;
    virtual int32_t AddSelectedPlanetByID(int32_t id);
    // Adds the planet to the selection (once) and opens the HUD's slider.
    virtual int32_t AddSelectedPlanet(const std::shared_ptr<TPlanet>& planet);
    // Selects every planet in the rectangle owned by ownerID (any owner when negative). Result 1.
    virtual int32_t AddSelectedPlanets(const TRectangle* rect, int32_t ownerID);
    // Removes the planet from the selection; the slider closes when it becomes empty.
    // 1 if it was selected, else 0.
    virtual int32_t DeselectPlanet(int32_t id);
    // Empties the selection and closes the slider. Result 1.
    virtual int32_t DeselectPlanets();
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
    virtual int32_t Update();
    // The index of the planets by where they lie; built only while the
    // crafts of an update move (empty otherwise).
    const TPlanetGrid& PlanetGrid() const { return _planetGrid; }
    // Draws the match into the screen area. Result 0.
    virtual int32_t Render();

    // "Ship.ArriveTarget": applies the arrival at the target and removes the ship.
    static int onShipArrivesTarget(const std::shared_ptr<TEventBase>& event);
    // "Missile.ArriveTarget": applies the hit and removes the missile.
    static int onMissileArrivesTarget(const std::shared_ptr<TEventBase>& event);
    // "Planet.SpawnShip": creates the launched ship.
    static int onPlanetSpawnsShip(const std::shared_ptr<TEventBase>& event);
    // "Planet.SpawnMissile": creates the fired missile.
    static int onPlanetSpawnsMissile(const std::shared_ptr<TEventBase>& event);

    std::shared_ptr<TRectangle> screenArea;
    std::shared_ptr<TVec2D> viewOffset;
    int32_t width = 400;
    int32_t height = 300;
    int32_t minOffsetX = 0;
    int32_t maxOffsetX = 80;
    int32_t minOffsetY = 0;
    int32_t maxOffsetY = 100;
    std::vector<std::shared_ptr<TPlanet>> selectedPlanets;
    std::vector<int32_t> _shipsAlive;
    std::vector<std::shared_ptr<TPlanet>> planets;
    TCraftMap<TMissile> missiles;
    TCraftMap<TShip> ships;
    std::vector<std::shared_ptr<TBackgroundStar>> backgroundStars;

    static inline std::vector<TEventListenerLinkPtr> _eventListeners;
    static inline int32_t _initDone = 0;
    static inline std::shared_ptr<TSpace> _instance;

    // The most planets a galaxy is generated with.
    static constexpr int32_t PLANETS_MAX = 1000;
    // The most ships in flight and waiting to be launched at any time: a
    // hostile map (a thousand planets of 99,999 sending everything at once)
    // would otherwise make a hundred million ships. Launches past it are cut
    // down or refused.
    static constexpr int32_t SHIP_BUDGET = 300000;

    // The spare event of a planet trigger (a literal: compared by address),
    // which TEventSimple::Recycle reuses while nobody keeps it: a launch
    // sends one event per ship. Null when eight triggers are taken.
    std::shared_ptr<TEventSimple>* SpareEvent(const char* trigger);

private:
    // The common start of Init and InitRandom: size, ship counters, stars, scroll limits.
    void initCommon(int32_t playerCount, int32_t newWidth, int32_t newHeight);
    // Places planet i at random, keeping its distance to the planets before it.
    void placeRandomly(TPlanet& planet, int32_t index);
    // Registers the four handlers (once, and again should the bus have forgotten them).
    static void registerListeners();

    // Where the planets lie, built while the crafts of an update move.
    TPlanetGrid _planetGrid;
    // The ship budget has been logged in this match.
    bool _shipBudgetLogged = false;
    struct Spare {
        const char* trigger = nullptr;
        std::shared_ptr<TEventSimple> event;
    };
    std::array<Spare, 8> _spareEvents;
};

// The playfield of the current match; null before the first match.
TSpace* Space();
// The same as a shared pointer.
std::shared_ptr<TSpace> GetSpaceInstance();
// Makes the space the current one (every new match, and loading a savegame).
void SetSpace(std::shared_ptr<TSpace> space);
