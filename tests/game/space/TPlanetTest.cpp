/*
 * Tests a planet's timers per update (population growth, research, missile refill), its ship
 * sending and its harbor queue. It also covers conquest by ships and missiles, owner changes and
 * their events, incoming counts per player, defence missiles and the cached area. Each
 * planet.Update(*match) advances one fixed step, which these tests take as 1/30 s. Several tests
 * push the growth timer out to 1000 so only the part under test changes. Others set
 * match->clock.gameMillisecs by hand to drive the harbor's spawn times.
 */
#include "game/space/TPlanet.h"

#include "framework/geometry/TRectangle.h"
#include "game/players/TTechTree.h"
#include "game/space/TMissile.h"
#include "game/space/TShip.h"
#include "game/space/TSpawnShipsCommand.h"
#include "support/GameFixture.h"
#include "support/MatchEvents.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace {

// Planets of a small playfield with two players of race 5 (no race factors).
class TPlanetTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // Both players are race 5, which carries no race factors, so growth and research show
        // their base rates.
        AddPlayers({5, 5});
        // This builds the two-player space. Each test adds its own planets with AddPlanet(x, y,
        // owner, population).
        MakeSpace(2);
    }

    // Runs planet updates of one fixed step each until the population
    // changes; returns their number (0 when it never changed in `limit`).
    int32_t updatesUntilGrowth(TPlanet& planet, int32_t limit) {
        // Counts from 1, so a result of 30 means the 30th update. A change in either direction
        // stops the loop.
        const int32_t before = planet.population;
        for (int32_t i = 1; i <= limit; ++i) {
            planet.Update(*match);
            if (planet.population != before) {
                return i;
            }
        }
        return 0;
    }
};

// The rate is the owner's racePopulationGrowthRateMod, multiplied by 1.2 once the population is
// above 1. That gives 1.05 at population 1 and 1.05 * 1.2 at population 2. No population, or no
// owner, gives 0.
TEST_F(TPlanetTest, GrowthRateIsTheOwnersFactorTimesOnePointTwoAboveOne) {
    auto planet = AddPlanet(50, 50, 1, 1);
    game().GetPlayer(1)->racePopulationGrowthRateMod = 1.05f;
    EXPECT_EQ(planet->GetPopulationGrowthRate(game()), 1.05f);
    planet->population = 2;
    EXPECT_EQ(planet->GetPopulationGrowthRate(game()), 1.05f * 1.2f);
    planet->population = 0;
    EXPECT_EQ(planet->GetPopulationGrowthRate(game()), 0.0f);
    planet->population = 5;
    planet->ownerID = 0;
    EXPECT_EQ(planet->GetPopulationGrowthRate(game()), 0.0f);
}

TEST_F(TPlanetTest, OnePopulationUnitPerSecondAtFactorOne) {
    // Population 1 grows at rate 1: the countdown of 1.0 runs out on the 30th update of 1/30 s.
    auto planet = AddPlanet(50, 50, 1, 1);
    // At 1/30 s per update the countdown of 1.0 runs out on update 30. The population goes from 1
    // to 2 and the timer restarts at 1.0.
    EXPECT_EQ(updatesUntilGrowth(*planet, 100), 30);
    EXPECT_EQ(planet->population, 2);
    EXPECT_EQ(planet->nextPopulationGrowthTimer, 1.0);
    // From 2 on the rate is 1.2: 25 updates of 0.04.
    const int32_t next = updatesUntilGrowth(*planet, 100);
    // At rate 1.2 each update takes 1.2/30 = 0.04 off the timer, so 1.0/0.04 = 25 updates.
    // Rounding in the float sums may need a 26th.
    EXPECT_GE(next, 25);
    EXPECT_LE(next, 26);
}

TEST_F(TPlanetTest, ResearchTicksEverySecondWithSaturatingAmounts) {
    auto planet = AddPlanet(50, 50, 1, 100);
    planet->EarnResearchPoints();
    // Population 100 earns about 0.0627 per tick and 500 earns about 0.0989. Five times the
    // population brings well under twice the points, and population 0 earns nothing.
    EXPECT_NEAR(planet->researchPoints, 0.0627, 0.0001);
    planet->researchPoints = 0.0f;
    planet->population = 500;
    planet->EarnResearchPoints();
    EXPECT_NEAR(planet->researchPoints, 0.0989, 0.0001);
    planet->researchPoints = 0.0f;
    planet->population = 0;
    planet->EarnResearchPoints();
    EXPECT_EQ(planet->researchPoints, 0.0f);

    planet->population = 100;
    // Growth is pushed out so only research runs. The first 29 updates earn nothing; the 30th
    // completes the second, adds one amount and resets the timer to 1.0.
    planet->nextPopulationGrowthTimer = 1000.0;
    for (int32_t i = 0; i < 29; ++i) {
        planet->Update(*match);
    }
    EXPECT_EQ(planet->researchPoints, 0.0f);
    planet->Update(*match);
    EXPECT_NEAR(planet->researchPoints, 0.0627, 0.0001);
    EXPECT_EQ(planet->nextResearchTimer, 1.0);
}

TEST_F(TPlanetTest, MissileRefillRestartsFasterWithLargerCapacity) {
    auto planet = AddPlanet(50, 50, 1, 10);
    planet->missilesLimit = 10;
    // The nearly spent refill timer runs out in the first update and adds one missile. It restarts
    // at 4 * 0.98^missilesLimit seconds; with a limit of 10 that is 4 * 0.817 ≈ 3.268.
    planet->nextMissileRefillTimer = 0.001;
    planet->Update(*match);
    EXPECT_EQ(planet->missiles, 1);
    EXPECT_NEAR(planet->nextMissileRefillTimer, 3.268, 0.001);
    EXPECT_DOUBLE_EQ(planet->nextMissileRefillTimer, 4.0 * std::pow(0.98, 10.0));
}

TEST_F(TPlanetTest, RefillStopsAtTheCapacityAndCutsAStoreAboveIt) {
    auto planet = AddPlanet(50, 50, 1, 10);
    planet->missilesLimit = 2;
    planet->missiles = 2;
    // With a cap of 2, the store ends at 2 whether it started at 2, above the cap or below it. The
    // result is 1 when the store changed and 0 when it did not, even when 5 missiles were asked
    // for from 0.
    EXPECT_EQ(planet->RefillMissiles(1), 0);
    planet->missiles = 3;
    EXPECT_EQ(planet->RefillMissiles(1), 1);
    EXPECT_EQ(planet->missiles, 2);
    planet->missiles = 0;
    EXPECT_EQ(planet->RefillMissiles(5), 1);
    EXPECT_EQ(planet->missiles, 2);
}

TEST_F(TPlanetTest, NothingMovesWhilePaused) {
    auto planet = AddPlanet(50, 50, 1, 10);
    planet->missilesLimit = 5;
    // While the clock is paused, 300 updates (10 s at the fixed step) change no population,
    // research, missiles or growth timer.
    match->clock.paused = 1;
    for (int32_t i = 0; i < 300; ++i) {
        planet->Update(*match);
    }
    EXPECT_EQ(planet->population, 10);
    EXPECT_EQ(planet->researchPoints, 0.0f);
    EXPECT_EQ(planet->missiles, 0);
    EXPECT_EQ(planet->nextPopulationGrowthTimer, 1.0);
}

TEST_F(TPlanetTest, APlanetOfNobodyHasNoTimersButRunsItsQueue) {
    auto target = AddPlanet(200, 50, 2, 5);
    auto planet = AddPlanet(50, 50, 0, 10);
    planet->missilesLimit = 5;
    planet->spawnShipsQueue.push_back(std::make_shared<TSpawnShipsCommand>());
    // The command is put in the queue directly, not through SpawnShips.
    planet->spawnShipsQueue[0]->Init(0, 1, planet->ID, target->ID, 10.0f, 0);
    // Over 200 updates a planet with owner 0 gets no growth, research or refill.
    for (int32_t i = 0; i < 200; ++i) {
        planet->Update(*match);
    }
    EXPECT_EQ(planet->population, 10);
    EXPECT_EQ(planet->missiles, 0);
    EXPECT_EQ(planet->researchPoints, 0.0f);
    // Once the game clock moves to 5 ms the queued command releases its ship. The queue is then
    // empty and one ship is in space.
    match->clock.gameMillisecs = 5;
    planet->Update(*match);
    EXPECT_TRUE(planet->spawnShipsQueue.empty());
    EXPECT_EQ(space()->ships.size(), 1u);
}

TEST_F(TPlanetTest, APlanetNeverSendsItsLastUnit) {
    auto target = AddPlanet(200, 50, 2, 5);
    auto planet = AddPlanet(50, 50, 1, 1);
    // Population 1 can send nothing and queues nothing. Population 2 sends one unit and keeps one.
    EXPECT_EQ(planet->SpawnShips(*match, 1, target->ID, 10.0f), 0);
    EXPECT_TRUE(planet->spawnShipsQueue.empty());
    planet->population = 2;
    EXPECT_EQ(planet->SpawnShips(*match, 1, target->ID, 10.0f), 1);
    EXPECT_EQ(planet->population, 1);
    planet->population = 5;
    // Asking for 50 of 5 queues 4 and leaves 1 at home. The result is still 1, one queued command,
    // not the number of ships.
    EXPECT_EQ(planet->SpawnShips(*match, 50, target->ID, 10.0f), 1);
    EXPECT_EQ(planet->spawnShipsQueue.back()->amount, 4);
    EXPECT_EQ(planet->population, 1);
    planet->population = 5;
    // A negative amount queues nothing and takes no population.
    EXPECT_EQ(planet->SpawnShips(*match, -3, target->ID, 10.0f), 0);
    EXPECT_EQ(planet->population, 5);
    EXPECT_EQ(planet->GetShipCount(-1), 2);
    EXPECT_EQ(planet->GetShipCount(3), 1);
}

TEST_F(TPlanetTest, ConquestTakesTwoStepsAndFriendsReinforce) {
    auto planet = AddPlanet(50, 50, 1, 1);
    MatchEvents events(*match);
    // A ship of the owner itself adds a unit instead of attacking.
    planet->OnShipArrives(*match, 1);
    EXPECT_EQ(planet->population, 2);
    planet->population = 1;
    // A hostile ship takes the last unit and leaves the planet to nobody. The next hostile ship
    // takes it with population 1, so a conquest fires two owner events: 1 to 0, then 0 to 2.
    planet->OnShipArrives(*match, 2);
    EXPECT_EQ(planet->ownerID, 0);
    EXPECT_EQ(planet->population, 0);
    planet->OnShipArrives(*match, 2);
    EXPECT_EQ(planet->ownerID, 2);
    EXPECT_EQ(planet->population, 1);
    ASSERT_EQ(events.owners.size(), 2u);
    EXPECT_EQ(events.owners[0].oldOwner, 1);
    EXPECT_EQ(events.owners[0].newOwner, 0);
    EXPECT_EQ(events.owners[1].oldOwner, 0);
    EXPECT_EQ(events.owners[1].newOwner, 2);

    // A map planet below 0 goes to the first attacker with 1 - p.
    auto low = AddPlanet(120, 50, 1, -2);
    // Population -2 turns into 1 - (-2) = 3 for attacker 2.
    low->OnShipArrives(*match, 2);
    EXPECT_EQ(low->ownerID, 2);
    EXPECT_EQ(low->population, 3);
}

TEST_F(TPlanetTest, AMissileKillsOneUnitAndNeverConquers) {
    auto planet = AddPlanet(50, 50, 1, 1);
    MatchEvents events(*match);
    // A missile kills the last unit and the planet falls to nobody. The second missile finds an
    // empty planet with no owner and changes nothing, so only the loss is announced.
    planet->OnMissileArrives(*match, 1, 2);
    EXPECT_EQ(planet->population, 0);
    EXPECT_EQ(planet->ownerID, 0);
    planet->OnMissileArrives(*match, 2, 2);
    EXPECT_EQ(planet->population, 0);
    EXPECT_EQ(planet->ownerID, 0);
    ASSERT_EQ(events.owners.size(), 1u); // lost once, never won
    EXPECT_EQ(events.owners[0].newOwner, 0);
}

// A change of owner is told to the match's listeners with the planet
// itself, after it took place; the statistics of both owners count it.
TEST_F(TPlanetTest, SetOwnerAnnouncesChangesOnly) {
    auto planet = AddPlanet(50, 50, 1, 6);
    struct Listener : TMatchListener {
        const TPlanet* planet = nullptr;
        int32_t ownerSeen = -9;
        void OnPlanetOwnerChanged(TMatch&, const TPlanet& changed, int32_t, int32_t) override {
            planet = &changed;
            ownerSeen = changed.ownerID;
        }
    } listener;
    match->Subscribe(&listener);
    MatchEvents events(*match);
    // Setting the owner the planet already has returns 1 and announces nothing. A real change
    // returns 0.
    EXPECT_EQ(planet->SetOwner(*match, 1), 1);
    EXPECT_TRUE(events.owners.empty());
    // These values are set away from their defaults to show what a change of owner resets. Growth
    // goes back to 1.0, research keeps 0.4 and the queue is dropped. The 3 units SpawnShips took
    // from the population of 6 are not given back.
    planet->nextPopulationGrowthTimer = 0.3;
    planet->nextResearchTimer = 0.4;
    planet->SpawnShips(*match, 3, 1, 10.0f);
    EXPECT_EQ(planet->SetOwner(*match, 2), 0);
    ASSERT_EQ(events.owners.size(), 1u);
    EXPECT_EQ(events.owners[0].oldOwner, 1);
    EXPECT_EQ(events.owners[0].newOwner, 2);
    EXPECT_EQ(events.owners[0].planetID, 1);
    EXPECT_EQ(listener.planet, planet.get());
    // The listener sees owner 2 on the planet itself, so the change takes place before listeners
    // are told.
    EXPECT_EQ(listener.ownerSeen, 2);
    EXPECT_EQ(game().GetPlayerGameStats(1)->planetsLost, 1);
    EXPECT_EQ(game().GetPlayerGameStats(2)->planetsWon, 1);
    EXPECT_EQ(planet->nextPopulationGrowthTimer, 1.0);
    EXPECT_EQ(planet->nextResearchTimer, 0.4);
    EXPECT_TRUE(planet->spawnShipsQueue.empty());
    EXPECT_EQ(planet->population, 3);
    match->Unsubscribe(&listener);
}

TEST_F(TPlanetTest, TheHarborRunsOneCommandAtATime) {
    auto target = AddPlanet(200, 50, 2, 5);
    auto planet = AddPlanet(50, 50, 1, 20);
    // Growth is pushed out so the population stays at what the two SpawnShips calls leave.
    planet->nextPopulationGrowthTimer = 1000.0;
    planet->SpawnShips(*match, 2, target->ID, 10.0f);
    planet->SpawnShips(*match, 3, target->ID, 10.0f);
    match->clock.gameMillisecs = 100;
    // The head command starts at 100 ms; the second command waits behind it.
    planet->Update(*match);
    // The first command started at 100 and releases once 100 is passed.
    EXPECT_FALSE(planet->spawnShipsQueue[1]->IsStarted());
    match->clock.gameMillisecs = 105;
    planet->Update(*match);
    EXPECT_EQ(space()->ships.size(), 1u);
    EXPECT_FALSE(planet->spawnShipsQueue[1]->IsStarted());
    match->clock.gameMillisecs = 115;
    // By 115 ms the first command has released its two ships and is removed. The second stays
    // unstarted until the next update.
    planet->Update(*match);
    // The first is done and dropped; the second starts only at the next update.
    ASSERT_EQ(planet->spawnShipsQueue.size(), 1u);
    EXPECT_EQ(planet->spawnShipsQueue[0]->amount, 3);
    EXPECT_FALSE(planet->spawnShipsQueue[0]->IsStarted());
    match->clock.gameMillisecs = 200;
    planet->Update(*match);
    // The second command takes the clock of the update that starts it (200) as its next spawn
    // time. By 300 all five ships are out and counted as incoming for player 1 at the target.
    EXPECT_EQ(planet->spawnShipsQueue[0]->nextSpawnTime, 200);
    match->clock.gameMillisecs = 300;
    planet->Update(*match);
    EXPECT_TRUE(planet->spawnShipsQueue.empty());
    EXPECT_EQ(space()->ships.size(), 5u);
    EXPECT_EQ(target->GetIncomingShipCountByPlayer(1), 5);
}

TEST_F(TPlanetTest, IncomingCountsKeepTotalsAndNeverGoBelowZero) {
    auto planet = AddPlanet(50, 50, 1, 5);
    planet->OnTargetedByShip(2, 3);
    planet->OnTargetedByShip(3, 3);
    planet->OnTargetedByMissile(2, 3);
    // Two ships target the planet, from players 2 and 3, and one missile from player 2. Each call
    // adds to the total and to the sender's own entry.
    EXPECT_EQ(planet->GetIncomingShipCount({}), 2);
    EXPECT_EQ(planet->GetIncomingShipCountByPlayer(2), 1);
    EXPECT_EQ(planet->GetIncomingShipCount({2}), 1);
    EXPECT_EQ(planet->GetIncomingShipCount({2, 3}), 0);
    EXPECT_EQ(planet->GetIncomingMissilesCount(2), 1);
    EXPECT_EQ(planet->GetIncomingMissilesCount(std::vector<int32_t>{}), 1);
    planet->OnShipArrives(*match, 4);
    planet->OnShipArrives(*match, 4);
    planet->OnShipArrives(*match, 4);
    // Three arrivals against two targetings leave the total at 0, not -1. Arrivals from player 4
    // leave player 2's own entry untouched.
    EXPECT_EQ(planet->GetIncomingShipCount({}), 0);
    EXPECT_EQ(planet->GetIncomingShipCountByPlayer(2), 1);
    planet->OnMissileArrives(*match, 1, 2);
    planet->OnMissileArrives(*match, 2, 2);
    // Two missile arrivals against one targeting stop at 0 both for player 2 and for the total.
    EXPECT_EQ(planet->GetIncomingMissilesCount(2), 0);
    EXPECT_EQ(planet->GetIncomingMissilesCount(std::vector<int32_t>{}), 0);
}

TEST_F(TPlanetTest, PlayerSevenGetsItsOwnCountsOnceTheArraysGrow) {
    auto planet = AddPlanet(50, 50, 1, 5);
    // The per-player arrays start with 7 entries, indices 0 to 6, so player 7 has no entry yet.
    ASSERT_EQ(planet->incomingShips.size(), 7u);
    // Without an entry only the total counts.
    planet->OnTargetedByShip(7, 2);
    EXPECT_EQ(planet->GetIncomingShipCount({}), 1);
    EXPECT_EQ(planet->GetIncomingShipCountByPlayer(7), 0);
    // This grows both arrays, for ships and for missiles, to 8. A smaller request, such as 3,
    // never shrinks them.
    planet->EnsurePlayerSlots(8);
    planet->OnTargetedByShip(7, 2);
    EXPECT_EQ(planet->GetIncomingShipCountByPlayer(7), 1);
    EXPECT_EQ(planet->GetIncomingShipCount({1}), 1);
    EXPECT_EQ(planet->incomingMissiles.size(), 8u);
    planet->EnsurePlayerSlots(3);
    EXPECT_EQ(planet->incomingShips.size(), 8u);
}

TEST_F(TPlanetTest, DefenceFiresOncePerShipAtEnemiesOnly) {
    auto planet = AddPlanet(50, 50, 1, 5);
    planet->missiles = 3;
    auto enemy = std::make_shared<TShip>();
    enemy->ID = match->crafts.NextShip();
    enemy->ownerID = 2;
    enemy->position = std::make_shared<TVec2D>(60.0f, 50.0f);
    space()->AddShip(enemy);
    auto friendly = std::make_shared<TShip>();
    friendly->ID = match->crafts.NextShip();
    friendly->ownerID = 1;
    friendly->position = std::make_shared<TVec2D>(60.0f, 60.0f);
    space()->AddShip(friendly);

    // A friendly ship is never fired at, even with missiles in store.
    planet->OnShipApproaching(*match, friendly->ID, 1, friendly.get());
    EXPECT_EQ(planet->missiles, 3);
    // With a null ship pointer the enemy is still fired at: one missile is spent and aimed at that
    // ship's ID and position. The ship is marked as targeted by this planet and its owner.
    planet->OnShipApproaching(*match, enemy->ID, 2, nullptr);
    EXPECT_EQ(planet->missiles, 2);
    EXPECT_EQ(enemy->targetedByPlanetID, planet->ID);
    EXPECT_EQ(enemy->targetedByPlayerID, 1);
    ASSERT_EQ(space()->missiles.size(), 1u);
    EXPECT_EQ(space()->missiles.begin()->second->targetShipID, enemy->ID);
    EXPECT_EQ(space()->missiles.begin()->second->targetPosition, enemy->position);
    // The ship is already marked by this planet, so a fly-by fires no second missile.
    planet->OnShipFlyBy(*match, enemy->ID, 2, enemy.get());
    EXPECT_EQ(planet->missiles, 2);
    // An ID with no ship in space fires nothing.
    planet->OnShipApproaching(*match, 9999, 2, nullptr);
    EXPECT_EQ(planet->missiles, 2);
    planet->missiles = 0;
    // With the mark cleared, only the empty store stops a launch.
    enemy->targetedByPlanetID = -1;
    planet->OnShipApproaching(*match, enemy->ID, 2, enemy.get());
    EXPECT_EQ(space()->missiles.size(), 1u);
}

TEST_F(TPlanetTest, AreaIsMadeOnceWithIntegerHalving) {
    auto planet = AddPlanet(50, 40, 1, 5);
    // The planet has size 11 at (50, 40). In integers 11/2 = 5, so the corner is at (45, 35) and
    // the width is 11.
    auto area = planet->GetArea();
    EXPECT_EQ(area->GetX(), 45.0f);
    EXPECT_EQ(area->GetY(), 35.0f);
    EXPECT_EQ(area->GetW(), 11.0f);
    // GetArea makes the rectangle once: after a move it returns the same object, still at the old
    // corner.
    planet->SetPosition(100, 100);
    EXPECT_EQ(planet->GetArea(), area);
    EXPECT_EQ(planet->GetArea()->GetX(), 45.0f);
    TPlanet loose;
    loose.position = nullptr;
    // A planet without a position gets a rectangle of width zero, which is not kept in area.
    EXPECT_EQ(loose.GetArea()->GetW(), 0.0f);
    EXPECT_EQ(loose.area, nullptr);
}

TEST_F(TPlanetTest, MissileCapIsTheGamesLimit) {
    auto planet = AddPlanet(50, 40, 1, 5);
    planet->missilesLimit = 49;
    // The cap is reached when missilesLimit is at least the game's missilesPerPlanetLimit, which
    // is 50 here. Raising the game's limit to 60 lifts the cap.
    EXPECT_FALSE(planet->IsMissileMaxReached(game()));
    planet->missilesLimit = 50;
    EXPECT_TRUE(planet->IsMissileMaxReached(game()));
    game().missilesPerPlanetLimit = 60;
    EXPECT_FALSE(planet->IsMissileMaxReached(game()));
}

} // namespace
