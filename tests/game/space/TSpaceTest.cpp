/*
 * Exercises TSpace, the playfield of planets, ships, missiles and background stars, on a
 * GameFixture match with two players of race 5. Its space comes from MakeSpace(2) and is the same
 * object as match->space. Planets come from the fixture's AddPlanet, numbered 1, 2, 3 in the order
 * added. Ships come either from a planet's SpawnShip, which draws a launch offset, counts
 * statistics and tells the match's listeners, or from Fly, which sets every field by hand. The
 * pending-event cases share one space, so each expectation includes the effects of the cases
 * before it.
 */
#include "game/space/TSpace.h"

#include "framework/data/TData.h"
#include "framework/event/TEventSimple.h"
#include "framework/geometry/TRectangle.h"
#include "game/players/TGameStats.h"
#include "game/rules/TGame.h"
#include "game/space/TBackgroundStar.h"
#include "game/space/TMissile.h"
#include "game/space/TPlanet.h"
#include "game/space/TShip.h"
#include "game/space/TSpawnShipsCommand.h"
#include "support/GameFixture.h"
#include "support/MatchEvents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <utility>
#include <vector>

namespace {

class TSpaceTest : public GameFixture {
protected:
    // Players are added before the space is made, and the space is kept here so that Fly and the
    // tests reach the same object the match updates.
    void SetUp() override {
        GameFixture::SetUp();
        AddPlayers({5, 5});
        space = MakeSpace(2);
    }

    // A ship of `owner` in flight from `source` to `target`.
    std::shared_ptr<TShip> Fly(int32_t owner, const std::shared_ptr<TPlanet>& source,
                               const std::shared_ptr<TPlanet>& target) {
        // Fly fills in a ship the way a planet launch would, without the random launch offset, so
        // tests can place ships exactly.
        auto ship = std::make_shared<TShip>();
        // NextShip advances the match's ship counter and its common craft counter, as a planet
        // launch does.
        ship->ID = match->crafts.NextShip();
        ship->ownerID = owner;
        ship->sourcePlanetID = source->ID;
        ship->targetPlanetID = target->ID;
        // A copy, not the planet's own vector: moving the ship must not drag its source planet
        // along.
        ship->position = source->position->Copy();
        // Shared with the target planet, as SpawnShip does (checked in the launch test), so the
        // ship follows that planet's own position object.
        ship->targetPosition = target->position;
        ship->speed = 7.0f;
        space->AddShip(ship);
        return ship;
    }

    // Reassigned per case in the budget test; until then it is the space SetUp made.
    std::shared_ptr<TSpace> space;
};

TEST_F(TSpaceTest, ANewSpaceHasTheDefaults) {
    // A default-built TSpace, apart from the fixture's, shows the sizes and offset limits used
    // before any SetScreenArea call.
    TSpace fresh;
    EXPECT_EQ(fresh.width, 400);
    EXPECT_EQ(fresh.height, 300);
    EXPECT_EQ(fresh.maxOffsetX, 80);
    EXPECT_EQ(fresh.maxOffsetY, 100);
    EXPECT_EQ(fresh.viewOffset->x, 0.0f);
    EXPECT_EQ(fresh.screenArea, nullptr);
    EXPECT_TRUE(fresh.planets.empty());
    EXPECT_TRUE(fresh.ships.empty());
    EXPECT_TRUE(fresh.missiles.empty());
    EXPECT_TRUE(fresh.backgroundStars.empty());
    // A new playfield is nobody's: the match's stays the match's.
    EXPECT_EQ(match->space, space);
}

TEST_F(TSpaceTest, PlanetsAreFoundByIDAndByOwner) {
    AddPlanet(30, 30, 1, 4);
    AddPlanet(90, 30, 2, 6);
    AddPlanet(150, 30, 1, 8);
    AddPlanet(210, 30, 0, 3);
    // IDs run 1 to 4, so 0 and 5 find nothing and GetPlanet(3) is the third planet added, with
    // population 8.
    EXPECT_EQ(space->GetPlanet(0), nullptr);
    EXPECT_EQ(space->GetPlanet(5), nullptr);
    EXPECT_EQ(space->GetPlanet(3)->population, 8);
    const auto own = space->GetPlanets(1);
    ASSERT_EQ(own.size(), 2u);
    EXPECT_EQ(own[0]->ID, 1);
    EXPECT_EQ(own[1]->ID, 3);
    EXPECT_EQ(space->GetPlanets(0).size(), 1u);
    EXPECT_EQ(space->GetPlanetCount(1), 2);
    EXPECT_EQ(space->GetPlanetCount(0), 1);
    // Owner -1 counts every planet.
    EXPECT_EQ(space->GetPlanetCount(-1), 4);
    // An ID beyond the ship counters counts every planet.
    EXPECT_EQ(space->GetPlanetCount(3), 4);
    // Argument 0 gives the average over all four planets rather than owner 0's single planet of 3:
    // (4+6+8+3)/4 = 5.25 comes back as 5, while owner 1 gives (4+8)/2 = 6.
    EXPECT_EQ(space->GetAveragePlanetPopulation(0), 5);
    EXPECT_EQ(space->GetAveragePlanetPopulation(1), 6);
    // Owner 1 holds 2 of the 4 planets, so its share is 0.5.
    EXPECT_FLOAT_EQ(space->GetDomination(1), 0.5f);
}

TEST_F(TSpaceTest, DominationIsAShareOfThePlanetsAndZeroWithoutPlanets) {
    // With no planets both the share and the average come out 0 instead of dividing by zero.
    EXPECT_EQ(space->GetDomination(1), 0.0f);
    EXPECT_EQ(space->GetAveragePlanetPopulation(0), 0);
    for (int32_t i = 0; i < 12; ++i) {
        AddPlanet(20 + i * 10, 30, i < 3 ? 1 : 0, 5);
    }
    // The first 3 of the 12 planets belong to player 1: 3/12 = 0.25.
    EXPECT_FLOAT_EQ(space->GetDomination(1), 0.25f);
}

TEST_F(TSpaceTest, ShipCountsFollowAddAndRemove) {
    auto a = AddPlanet(30, 30, 1, 4);
    auto b = AddPlanet(90, 30, 2, 6);
    auto first = Fly(1, a, b);
    Fly(1, a, b);
    Fly(2, b, a);
    EXPECT_EQ(space->GetShipCount(1), 2);
    EXPECT_EQ(space->GetShipCount(2), 1);
    EXPECT_EQ(space->GetShipCount(-1), 3);
    // Owner 9 has no player, yet like -1 it counts all three ships.
    EXPECT_EQ(space->GetShipCount(9), 3);
    EXPECT_EQ(space->GetShip(first->ID), first);
    // RemoveShip returns how many ships it took out, 1 here and 0 below for an ID already removed
    // or never used.
    EXPECT_EQ(space->RemoveShip(first->ID), 1);
    EXPECT_EQ(space->GetShipCount(1), 1);
    EXPECT_EQ(space->GetShipCount(-1), 2);
    // A ship no longer in flight changes no count.
    EXPECT_EQ(space->RemoveShip(first->ID), 0);
    EXPECT_EQ(space->RemoveShip(123456), 0);
    EXPECT_EQ(space->GetShipCount(-1), 2);
    EXPECT_EQ(space->GetShipCount(1), 1);
    EXPECT_EQ(space->GetShip(first->ID), nullptr);
}

TEST_F(TSpaceTest, ViewAndScreenCoordinatesConvertBothWays) {
    space->width = 518;
    space->height = 370;
    // maxOffsetX = 518 - 259 = 259 and maxOffsetY = 370 - 185 = 185: the playfield size less the
    // view size.
    space->SetScreenArea(0, 7, 259, 185);
    EXPECT_EQ(space->maxOffsetX, 259);
    EXPECT_EQ(space->maxOffsetY, 185);
    // y = 400 is clamped to maxOffsetY 185.
    space->ScrollViewTo(100.0f, 400.0f);
    EXPECT_EQ(space->viewOffset->x, 100.0f);
    EXPECT_EQ(space->viewOffset->y, 185.0f);
    // x goes from 100 - 150.7 = -50.7 and is clamped to 0; y goes from 185 + 2.9 and is clamped
    // back to 185.
    space->ScrollView(-150.7f, 2.9f);
    EXPECT_EQ(space->viewOffset->x, 0.0f);
    EXPECT_EQ(space->viewOffset->y, 185.0f);
    space->ScrollViewTo(30.0f, 20.0f);
    // X adds the view offset: 10.5 + 30 = 40.5, returned as the integer 40. Y also subtracts the
    // area's top of 7: 10 - 7 + 20 = 23.
    EXPECT_EQ(space->ScreenXToLocal(10.5f), 40);
    EXPECT_EQ(space->ScreenYToLocal(10.0f), 23);
    const TVec2D v(12.5f, 80.25f);
    // The vector form keeps fractions: x = 12.5 + 30 = 42.5 and y = 80.25 - 7 + 20 = 93.25.
    const auto local = space->ScreenPosToLocal(v);
    EXPECT_EQ(local->x, 42.5f);
    EXPECT_EQ(local->y, 93.25f);
    // LocalPosToScreen undoes ScreenPosToLocal exactly for these values.
    const auto back = space->ScreenPosToLocal(*space->LocalPosToScreen(v));
    EXPECT_EQ(back->x, v.x);
    EXPECT_EQ(back->y, v.y);
}

TEST_F(TSpaceTest, APlayfieldNoWiderThanTheViewCannotScroll) {
    space->width = 259;
    space->height = 150;
    space->SetScreenArea(0, 7, 259, 185);
    // A width equal to the view width leaves no horizontal scroll range: 259 - 259 = 0.
    EXPECT_EQ(space->minOffsetX, 0);
    EXPECT_EQ(space->maxOffsetX, 0);
    // A view larger than the playfield shifts it by the difference.
    EXPECT_EQ(space->maxOffsetY, -35);
    // Both axes end at their fixed values: x at 0, y at -35.
    space->ScrollViewTo(50.0f, 50.0f);
    EXPECT_EQ(space->viewOffset->x, 0.0f);
    EXPECT_EQ(space->viewOffset->y, -35.0f);
}

TEST_F(TSpaceTest, ScrollingToThePlayersFirstPlanetCentresOnIt) {
    space->width = 518;
    space->height = 370;
    space->SetScreenArea(0, 7, 259, 185);
    AddPlanet(30, 30, 2, 4);
    auto first = AddPlanet(300, 200, 1, 4);
    AddPlanet(400, 300, 1, 4);
    // The first planet of player 1 in the planet list (ID 2) is returned and centred. The offset
    // is its position less half the view, taken as integers: 259 / 2 = 129 and 185 / 2 = 92.
    EXPECT_EQ(space->ScrollToPlayerPlanet(1, -1), first);
    EXPECT_EQ(space->viewOffset->x, 300.0f - 129.0f);
    EXPECT_EQ(space->viewOffset->y, 200.0f - 92.0f);
    // A player with no planet gets nullptr, and the view stays where it was.
    EXPECT_EQ(space->ScrollToPlayerPlanet(5, -1), nullptr);
    EXPECT_EQ(space->viewOffset->x, 300.0f - 129.0f);
}

TEST_F(TSpaceTest, ALaunchCreatesAShipFollowingTheTargetsOwnPosition) {
    auto source = AddPlanet(50, 50, 1, 10);
    auto target = AddPlanet(150, 100, 2, 5);
    MatchEvents events(*match);
    // Launching goes through the planet, so the ship's ID, statistics, event and incoming count
    // all come from SpawnShip itself.
    source->SpawnShip(*match, target->ID);
    ASSERT_EQ(space->ships.size(), 1u);
    const auto ship = space->ships.begin()->second;
    // Its ID is the match's next ship number; the match's listeners hear of it.
    EXPECT_EQ(ship->ID, 1);
    EXPECT_EQ(match->crafts.ship, 1);
    EXPECT_EQ(match->crafts.craft, 1);
    EXPECT_EQ(events.launched, std::vector<int32_t>{ship->ID});
    EXPECT_EQ(ship->ownerID, 1);
    EXPECT_EQ(ship->sourcePlanetID, source->ID);
    EXPECT_EQ(ship->targetPlanetID, target->ID);
    EXPECT_EQ(ship->targetPosition, target->position);
    EXPECT_EQ(ship->speed, 7.0f);
    // The launch position lies within 5 units of the source planet's centre on each axis.
    EXPECT_LE(std::abs(ship->position->x - 50.0f), 5.0f);
    EXPECT_LE(std::abs(ship->position->y - 50.0f), 5.0f);
    EXPECT_EQ(ship->sourcePosition->x, ship->position->x);
    // Same value, distinct object: the start point is not moved when the ship flies.
    EXPECT_NE(ship->sourcePosition, ship->position);
    EXPECT_EQ(game().GetPlayerGameStats(1)->shipsStarted, 1);
    EXPECT_EQ(target->GetIncomingShipCountByPlayer(1), 1);
    // A launch at a planet that does not exist creates nothing and takes no ID.
    source->SpawnShip(*match, 77);
    EXPECT_EQ(space->ships.size(), 1u);
    EXPECT_EQ(match->crafts.ship, 1);
    EXPECT_EQ(events.launched.size(), 1u);
}

TEST_F(TSpaceTest, TheLaunchOffsetIsDrawnXFirstFromTheSeededGenerator) {
    auto source = AddPlanet(50, 50, 1, 10);
    auto target = AddPlanet(150, 100, 2, 5);
    match->random.Seed(99);
    // A copy of the generator taken after seeding predicts the launch's two draws, x first, then
    // y, each in [-5, 5].
    TRandom byHand = match->random;
    const int32_t rx = byHand.Range(-5, 5);
    const int32_t ry = byHand.Range(-5, 5);
    const TRandom program = ProgramRandom();
    source->SpawnShip(*match, target->ID);
    const auto ship = space->ships.begin()->second;
    EXPECT_EQ(ship->position->x, 50.0f + static_cast<float>(rx));
    EXPECT_EQ(ship->position->y, 50.0f + static_cast<float>(ry));
    // The match's generator took those two draws; the program's took none.
    EXPECT_TRUE(match->random == byHand);
    EXPECT_TRUE(ProgramRandom() == program);
}

TEST_F(TSpaceTest, AShipWithoutATargetPlanetIsStillRemovedOnArrival) {
    auto source = AddPlanet(50, 50, 1, 10);
    auto target = AddPlanet(150, 100, 2, 5);
    auto ship = Fly(1, source, target);
    // 42 is no planet of this space, yet arrival must still take the ship out of the space and out
    // of its owner's count.
    ship->targetPlanetID = 42;
    ship->ArriveTarget(*match);
    EXPECT_TRUE(space->ships.empty());
    EXPECT_EQ(space->GetShipCount(1), 0);
    // No planet is hit, so the real target's population stays at 5.
    EXPECT_EQ(target->population, 5);
}

TEST_F(TSpaceTest, AShotDownShipNoLongerCountsAsIncoming) {
    auto source = AddPlanet(50, 50, 1, 10);
    auto target = AddPlanet(150, 100, 2, 5);
    auto defender = AddPlanet(100, 150, 2, 5);
    // The defender needs at least one missile to fire.
    defender->missiles = 1;
    source->SpawnShip(*match, target->ID);
    const auto ship = space->ships.begin()->second;
    EXPECT_EQ(target->GetIncomingShipCountByPlayer(1), 1);
    // A missile aimed at the ship (planet ID -1). Its arrival removes both crafts, clears the ship
    // from the target's incoming count, and credits owner 2 with one missile started and one ship
    // hit.
    defender->SpawnMissile(*match, ship->ID, -1);
    ASSERT_EQ(space->missiles.size(), 1u);
    const auto missile = space->missiles.begin()->second;
    missile->ArriveTarget(*match);
    EXPECT_TRUE(space->ships.empty());
    EXPECT_TRUE(space->missiles.empty());
    EXPECT_EQ(target->GetIncomingShipCountByPlayer(1), 0);
    EXPECT_EQ(target->GetIncomingShipCount({}), 0);
    EXPECT_EQ(game().GetPlayerGameStats(2)->shipsHit, 1);
    EXPECT_EQ(game().GetPlayerGameStats(2)->missilesStarted, 1);
    EXPECT_EQ(space->GetShipCount(1), 0);
}

// A launched ship holds its position itself; the missile fired at it shares
// it from then on, follows it, and keeps the last position when the ship is
// gone (without keeping the ship).
TEST_F(TSpaceTest, AMissileAtAShipFollowsItsPositionAndKeepsTheLastOne) {
    auto source = AddPlanet(50, 50, 1, 10);
    auto target = AddPlanet(150, 100, 2, 5);
    auto defender = AddPlanet(100, 150, 2, 5);
    defender->missiles = 1;
    source->SpawnShip(*match, target->ID);
    auto ship = space->ships.begin()->second;
    // Before any missile aims at it, the ship's position is held in place. Afterwards it is shared
    // with the missile's target position, and its value does not change.
    EXPECT_TRUE(ship->position.IsInPlace());
    const float launchX = ship->position->x;
    defender->SpawnMissile(*match, ship->ID, -1);
    ASSERT_EQ(space->missiles.size(), 1u);
    const auto missile = space->missiles.begin()->second;
    EXPECT_EQ(missile->targetPosition, ship->position);
    EXPECT_FALSE(ship->position.IsInPlace());
    EXPECT_EQ(ship->position->x, launchX);
    ship->position->AddX(4.0f);
    EXPECT_EQ(missile->targetPosition->x, launchX + 4.0f);
    // A weak reference shows that the ship object itself is freed while the missile still holds
    // its last position.
    const std::weak_ptr<TShip> gone = ship;
    space->RemoveShip(ship->ID);
    ship.reset();
    EXPECT_TRUE(gone.expired());
    ASSERT_NE(missile->targetPosition, nullptr);
    EXPECT_EQ(missile->targetPosition->x, launchX + 4.0f);
    // It ends without effect within ten updates.
    for (int32_t i = 0; i < 10 && !space->missiles.empty(); ++i) {
        space->Update(*match);
    }
    EXPECT_TRUE(space->missiles.empty());
    EXPECT_EQ(game().GetPlayerGameStats(2)->shipsHit, 0);
}

TEST_F(TSpaceTest, APlanetOfNobodyFiresWithoutStatisticsForPlayerZero) {
    auto source = AddPlanet(50, 50, 1, 10);
    auto target = AddPlanet(150, 100, 2, 5);
    // Owner 0 marks a planet of nobody; it has two missiles to fire.
    auto neutral = AddPlanet(100, 150, 0, 5);
    neutral->missiles = 2;
    source->SpawnShip(*match, target->ID);
    const auto ship = space->ships.begin()->second;
    // The fly-by alone makes the neutral planet fire one missile at the passing ship.
    neutral->OnShipFlyBy(*match, ship->ID, 1, ship.get());
    ASSERT_EQ(space->missiles.size(), 1u);
    // Held here: its arrival removes it from the space.
    const auto missile = space->missiles.begin()->second;
    missile->ArriveTarget(*match);
    EXPECT_TRUE(space->ships.empty());
    // Neither player is credited with the neutral planet's shot or hit.
    for (int32_t id = 1; id <= 2; ++id) {
        EXPECT_EQ(game().GetPlayerGameStats(id)->shipsHit, 0);
        EXPECT_EQ(game().GetPlayerGameStats(id)->missilesStarted, 0);
    }
}

TEST_F(TSpaceTest, AMissileAtAPlanetHitsIt) {
    auto source = AddPlanet(50, 50, 1, 10);
    auto target = AddPlanet(150, 100, 2, 5);
    source->missiles = 1;
    // Ship ID -1 aims the missile at a planet. It shares the planet's position and flies at speed
    // 20.
    source->SpawnMissile(*match, -1, target->ID);
    ASSERT_EQ(space->missiles.size(), 1u);
    EXPECT_EQ(target->GetIncomingMissilesCount(1), 1);
    const auto missile = space->missiles.begin()->second;
    EXPECT_EQ(missile->targetPosition, target->position);
    EXPECT_EQ(missile->speed, 20.0f);
    missile->ArriveTarget(*match);
    // A missile hit costs the planet one population: 5 to 4.
    EXPECT_EQ(target->population, 4);
    EXPECT_EQ(target->GetIncomingMissilesCount(1), 0);
    EXPECT_EQ(game().GetPlayerGameStats(1)->planetsHit, 1);
    EXPECT_TRUE(space->missiles.empty());
}

TEST_F(TSpaceTest, CraftsRemovedDuringTheWalkAreSkippedSafely) {
    auto source = AddPlanet(50, 50, 1, 10);
    auto target = AddPlanet(150, 100, 2, 50);
    std::vector<std::shared_ptr<TShip>> fleet;
    for (int32_t i = 0; i < 5; ++i) {
        // Source and target are the same planet, so each ship starts on its target and arrives on
        // its first update.
        fleet.push_back(Fly(1, target, target));
    }
    // A missile that destroys the third ship during the missile walk.
    auto missile = std::make_shared<TMissile>();
    missile->ID = match->crafts.NextMissile();
    missile->ownerID = 2;
    missile->targetShipID = fleet[2]->ID;
    // The missile starts on the third ship's position, so it arrives during the same update.
    missile->position = fleet[2]->position->Copy();
    missile->targetPosition = fleet[2]->position;
    space->AddMissile(missile);
    space->Update(*match);
    // The four others arrive, one defender each.
    EXPECT_TRUE(space->ships.empty());
    EXPECT_TRUE(space->missiles.empty());
    // 50 - 4 = 46: four ships land, each taking one population, and the shot-down third ship never
    // lands.
    EXPECT_EQ(target->population, 46);
    EXPECT_EQ(space->GetShipCount(-1), 0);
    (void)source;
}

TEST_F(TSpaceTest, UpdateRunsStarsCraftsAndPlanets) {
    space->width = 259;
    space->height = 185;
    // Stars are drawn from the match's generator over the 259 by 185 playfield.
    space->InitBackgroundStars(match->random);
    auto planet = AddPlanet(50, 50, 1, 1);
    const float before = space->backgroundStars[0]->animTime;
    for (int32_t i = 0; i < 30; ++i) {
        space->Update(*match);
    }
    // Thirty updates are enough for the planet to grow from 1 to 2, so Update reaches the planets
    // as well as the stars.
    EXPECT_EQ(planet->population, 2);
    EXPECT_NE(space->backgroundStars[0]->animTime, before);
}

// Savegames of earlier versions hold the launch and arrival events that were
// queued when they were written; the next update of the loaded match makes
// them take effect, when their sender is a planet or craft of its
// playfield. Anything else is dropped with a log line.
TEST_F(TSpaceTest, PendingEventsOfASavegameTakeEffectFromTheirOwnSendersOnly) {
    auto source = AddPlanet(50, 50, 1, 10);
    auto target = AddPlanet(150, 100, 2, 5);
    auto defender = AddPlanet(100, 150, 2, 5);
    auto inFlight = Fly(1, source, target);
    // Same ID and owner as `source`, but not in this space, so its launch event must be dropped.
    auto stranger = std::make_shared<TPlanet>(); // a planet of no playfield, same ID
    stranger->ID = source->ID;
    stranger->ownerID = 1;
    // Packs the target planet and ship IDs into a TData payload, under the names the launch and
    // arrival events read, and attaches the sender.
    const auto event = [](const char* trigger, const TObjectPtr& sender, int32_t targetPlanetID,
                          int32_t targetShipID) {
        auto data = TData::Create();
        data->AddNumber("targetPlanetID", targetPlanetID);
        data->AddNumber("targetShipID", targetShipID);
        return TEventSimple::Create(trigger, data, sender);
    };
    struct Case {
        const char* name;
        std::shared_ptr<TEventSimple> event;
        size_t ships;
        size_t missiles;
        int32_t targetPopulation;
    };
    // Without a missile the defender could not act on the "missile fired" case.
    defender->missiles = 1;
    // The cases run in order over one space. The launch takes ship ID 2 after Fly took 1; the
    // arrival lands the Fly ship, so population goes from 5 to 4; the missile event then aims at
    // ship 2; the stranger's and the unknown event change nothing.
    const Case cases[] = {
        {"a launch", event("Planet.SpawnShip", source, target->ID, -1), 2, 0, 5},
        {"a launch by a stranger", event("Planet.SpawnShip", stranger, target->ID, -1), 2, 0, 5},
        {"an arrival", event("Ship.ArriveTarget", inFlight, target->ID, -1), 1, 0, 4},
        {"a missile fired", event("Planet.SpawnMissile", defender, -1, 2), 1, 1, 4},
        {"an unknown event", event("Planet.Explode", source, target->ID, -1), 1, 1, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        match->pendingEvents.push_back(c.event);
        // One step of the match handles the queued event, and every event leaves the queue whether
        // it took effect or not.
        Step();
        EXPECT_TRUE(match->pendingEvents.empty());
        EXPECT_EQ(space->ships.size(), c.ships);
        EXPECT_EQ(space->missiles.size(), c.missiles);
        EXPECT_EQ(target->population, c.targetPopulation);
    }
}

} // namespace

namespace {

// Launches are held to the ship budget, counting the ships in flight and
// those waiting in every launch queue: an order or a relief fleet that fits
// is untouched, a larger one is cut down to the room left (the rest of the
// population stays home), and none is made without room.
TEST_F(TSpaceTest, LaunchesAreHeldToTheShipBudget) {
    // Worked case {30, 40, 30}: 30 places left, an order of 40 sends 30, so population drops from
    // 1000 to 970 and the room to 0.
    struct Case {
        int32_t room;
        int32_t order;
        int32_t sent;
    };
    const Case cases[] = {{100, 40, 40}, {100, 100, 100}, {30, 40, 30}, {0, 40, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.room);
        // A fresh space per case, so the ships and queues of one case do not eat into the next
        // case's room.
        space = MakeSpace(2);
        auto home = AddPlanet(50, 50, 1, 1000);
        auto waiting = AddPlanet(150, 50, 2, 5);
        auto target = AddPlanet(100, 120, 2, 5);
        // Two ships in flight; the rest of the budget less the room waits in a queue.
        game().StartSolarSupport(*match, 2, 2, target->ID);
        ASSERT_EQ(space->ships.size(), 2u);
        auto queued = std::make_shared<TSpawnShipsCommand>();
        // The queued command holds the budget less the 2 flying ships and the wanted room, so
        // GetShipRoom comes out exactly at c.room.
        queued->Init(0, TSpace::SHIP_BUDGET - 2 - c.room, waiting->ID, target->ID, 10.0f, 0);
        waiting->spawnShipsQueue.push_back(queued);
        ASSERT_EQ(space->GetShipRoom(), c.room);

        // SpawnShips returns 1 when it sends any ships and 0 when there is no room.
        EXPECT_EQ(home->SpawnShips(*match, c.order, target->ID, 10.0f), c.sent > 0 ? 1 : 0);
        EXPECT_EQ(home->population, 1000 - c.sent);
        EXPECT_EQ(space->GetShipRoom(), c.room - c.sent);

        // Home's order waits in this queue rather than flying. Clearing it gives its room back, so
        // the relief fleet below meets the same room and sends the same count.
        home->spawnShipsQueue.clear();
        game().StartSolarSupport(*match, c.order, 1, target->ID);
        EXPECT_EQ(space->ships.size(), 2u + static_cast<size_t>(c.sent));
    }
}

} // namespace
