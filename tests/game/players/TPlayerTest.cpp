/*
 * Checks player behaviour: race factors, combined rate modifiers, difficulty, research point
 * collection on a timer, and sending ships from planets either by halves or by a percentage share.
 * GameFixture supplies the match, players and planets, and SetUpSending builds the common
 * two-player layout for the sending tests. Results of the sending calls are sums in which each own
 * planet adds its ship count and each foreign planet subtracts one. The tests therefore check both
 * the totals and the planets' remaining population and spawn queues.
 */
#include "game/players/TPlayer.h"

#include "game/ai/TAI.h"
#include "game/players/TTechTree.h"
#include "game/rules/TOrder.h"
#include "game/space/TSpawnShipsCommand.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

class TPlayerTest : public GameFixture {
protected:
    // Two players; player 1's planet, player 2's and a free target between them.
    struct Sending {
        std::shared_ptr<TPlanet> own, foreign, target;
    };
    // The own and foreign planets start with population 10, the neutral target with 3.
    Sending SetUpSending() {
        AddPlayers({5, 5});
        MakeSpace(2);
        Sending made;
        made.own = AddPlanet(30, 30, 1, 10);
        made.foreign = AddPlanet(90, 30, 2, 10);
        made.target = AddPlanet(150, 30, 0, 3);
        return made;
    }
};

struct RaceCase {
    int32_t race;
    std::string name;
    float research, collect, shipSpeed, growth, refill;
};

TEST_F(TPlayerTest, SetRaceGivesNameAndFactors) {
    const RaceCase cases[] = {
        {1, "Credtopus", 1.05f, 1.0f, 1.0f, 1.0f, 1.0f}, {2, "Aquaxian", 0.95f, 1.05f, 1.05f, 1.0f, 1.0f},
        {3, "Blyshyn", 1.05f, 1.0f, 1.0f, 0.95f, 1.0f},  {4, "Pinkz'ac", 1.075f, 0.9f, 0.95f, 1.05f, 1.02f},
        {5, "Yobots", 1.0f, 1.0f, 1.0f, 1.0f, 1.0f},     {6, "Orantex", 1.0f, 1.0f, 1.0f, 1.0f, 1.0f},
        {7, "Unknown", 1.0f, 1.0f, 1.0f, 1.0f, 1.0f},
    };
    for (const RaceCase& c : cases) {
        SCOPED_TRACE(c.race);
        // A fresh player per race matters here: races without factors keep what was set before, so
        // only a new player shows the neutral 1.0 values.
        auto player = TPlayer::New(1);
        player->SetRace(game(), c.race);
        EXPECT_EQ(player->raceID, c.race);
        EXPECT_EQ(player->name, c.name);
        EXPECT_EQ(player->raceResearchRateMod, c.research);
        EXPECT_EQ(player->raceCollectResearchPointsRateMod, c.collect);
        EXPECT_EQ(player->raceShipSpeedMod, c.shipSpeed);
        EXPECT_EQ(player->racePopulationGrowthRateMod, c.growth);
        EXPECT_EQ(player->raceMissileRefillRateMod, c.refill);
    }
}

TEST_F(TPlayerTest, RacesWithoutFactorsKeepTheEarlierOnes) {
    auto player = TPlayer::New(1);
    player->SetRace(game(), 4);
    // Race 5 changes the name but keeps the research and refill factors that race 4 set.
    player->SetRace(game(), 5);
    EXPECT_EQ(player->name, "Yobots");
    EXPECT_EQ(player->raceResearchRateMod, 1.075f);
    EXPECT_EQ(player->raceMissileRefillRateMod, 1.02f);
    player->SetRace(game(), 1);
    // Race 1 does not touch the missile refill factor.
    EXPECT_EQ(player->raceMissileRefillRateMod, 1.02f);
    player->SetRace(game(), 0);
    EXPECT_EQ(player->name, "Unknown");
    // Race IDs 0 and 12 are outside the known races and give the name Unknown, while the factors
    // stay where race 1 left them.
    player->SetRace(game(), 12);
    EXPECT_EQ(player->name, "Unknown");
    EXPECT_EQ(player->raceResearchRateMod, 1.05f);
}

TEST_F(TPlayerTest, ShipSpeedCombinesTechAndRaceAndPlanetsTruncateIt) {
    AddPlayers({2});
    MakeSpace(1);
    auto planet = AddPlanet(50, 50, 1, 10);
    auto player = game().GetPlayer(1);
    // Race 2 has a ship speed factor of 1.05, so the base of 7 becomes 7.35, which the planet
    // truncates to 7.
    EXPECT_FLOAT_EQ(player->GetShipSpeed(), 7.35f);
    EXPECT_EQ(planet->GetShipSpeed(game()), 7);
    player->techTree->SetShipSpeedLevel(10, 0);
    EXPECT_FLOAT_EQ(player->GetShipSpeed(), 1.65f * 7.0f * 1.05f);
    // At tech level 10 the speed is 1.65 * 7 * 1.05 = 12.1275, which the planet truncates to 12.
    EXPECT_EQ(planet->GetShipSpeed(game()), 12);
}

TEST_F(TPlayerTest, RateModsMultiplyTechAndRaceFactors) {
    auto player = TPlayer::New(1);
    player->SetRace(game(), 4);
    player->techTree->SetMissileRefillRateLevel(1, 0);
    player->techTree->SetPopulationGrowthRateLevel(1, 0);
    player->techTree->SetCollectResearchPointsRateLevel(1, 0);
    // Level 1 in each rate branch is multiplied by race 4's factor: 1.072 * 1.02 for refill, 1.01
    // * 1.05 for growth, and 1.01 * 0.9 for collection.
    EXPECT_FLOAT_EQ(player->GetMissileRefillRateMod(), 1.072f * 1.02f);
    EXPECT_FLOAT_EQ(player->GetPopulationGrowthRateMod(), 1.01f * 1.05f);
    EXPECT_FLOAT_EQ(player->GetCollectResearchPointsRateMod(), 1.01f * 0.9f);
    // Research speed has no tech branch.
    EXPECT_EQ(player->GetResearchRateMod(), 1.075f);
    // Without a tech tree, only the race factor applies to the base ship speed of 7.
    player->techTree = nullptr;
    EXPECT_FLOAT_EQ(player->GetShipSpeed(), 7.0f * 0.95f);
}

TEST_F(TPlayerTest, SetDifficultyClampsAndReachesTheComputerPlayer) {
    auto player = TPlayer::New(2);
    player->AI = std::make_shared<TAI>();
    // Each pair is the requested and the stored difficulty; values are held between 1 and 300.
    const int32_t cases[][2] = {{0, 1}, {-40, 1}, {150, 150}, {300, 300}, {301, 300}, {5000, 300}};
    for (const auto& c : cases) {
        player->SetDifficulty(c[0]);
        EXPECT_EQ(player->difficulty, c[1]) << c[0];
        // The held value is passed on to the computer player as well.
        EXPECT_EQ(player->AI->difficulty, c[1]) << c[0];
    }
}

TEST_F(TPlayerTest, CollectingMovesPlanetPointsIntoAPoolCappedAtTwenty) {
    AddPlayers({5, 5});
    MakeSpace(2);
    auto a = AddPlanet(30, 30, 1, 10);
    auto b = AddPlanet(90, 30, 2, 10);
    auto c = AddPlanet(150, 30, 1, 10);
    a->researchPoints = 0.7f;
    b->researchPoints = 3.0f;
    c->researchPoints = 0.5f;
    auto player = game().GetPlayer(1);
    player->researchPoints = 19.5f;
    // Planets a and c hold 0.7 + 0.5 = 1.2 points, which would bring the pool from 19.5 to 20.7,
    // but the pool is capped at 20.
    EXPECT_EQ(player->CollectResearchPoints(*match), 1);
    EXPECT_EQ(player->researchPoints, 20.0f);
    EXPECT_EQ(a->researchPoints, 0.0f);
    // Collected planets are emptied and record what they gave in lastResearchPoints.
    EXPECT_EQ(a->lastResearchPoints, 0.7f);
    EXPECT_EQ(c->lastResearchPoints, 0.5f);
    // Another player's planet keeps its points.
    EXPECT_EQ(b->researchPoints, 3.0f);
    EXPECT_EQ(player->GetResearchPoints(), 20);
    // A pool of 20 is full, so the percentage is 1.
    EXPECT_FLOAT_EQ(player->GetResearchPointsPercentage(), 1.0f);
}

TEST_F(TPlayerTest, ProductionRateSumsThePlanetsClampedAndTruncated) {
    AddPlayers({5});
    MakeSpace(1);
    auto a = AddPlanet(30, 30, 1, 10);
    auto b = AddPlanet(90, 30, 1, 10);
    a->lastResearchPoints = 1.5f;
    b->lastResearchPoints = 1.7f;
    // The production rate sums lastResearchPoints: 1.5 + 1.7 = 3.2, truncated to 3.
    EXPECT_EQ(game().GetPlayer(1)->GetResearchPointsProductionRate(*match), 3);
    b->lastResearchPoints = 40.0f;
    // A sum of 1.5 + 40 goes past the cap and is held at 20.
    EXPECT_EQ(game().GetPlayer(1)->GetResearchPointsProductionRate(*match), 20);
    // Total population adds both planets' 10.
    EXPECT_EQ(game().GetPlayer(1)->GetTotalPopulation(*match), 20);
}

TEST_F(TPlayerTest, TheCollectionCountdownRestartsWithoutOvershoot) {
    AddPlayers({5});
    MakeSpace(1);
    auto planet = AddPlanet(30, 30, 1, 10);
    planet->researchPoints = 2.0f;
    auto player = game().GetPlayer(1);
    player->nextCollectResearchPointsTimer = 0.01;
    // A timer of 0.01 runs out within one update, collecting the planet's 2 points.
    EXPECT_EQ(player->Update(*match), 0);
    EXPECT_EQ(player->researchPoints, 2.0f);
    // The countdown restarts at exactly 5.0, not at 5.0 minus the overshoot.
    EXPECT_EQ(player->nextCollectResearchPointsTimer, 5.0);

    // While paused the countdown stands still.
    match->clock.paused = 1;
    player->Update(*match);
    EXPECT_EQ(player->nextCollectResearchPointsTimer, 5.0);
    match->clock.paused = 0;
    // 150 updates of 1/30 s collect exactly once more at factor 1.
    planet->researchPoints = 1.0f;
    int32_t collections = 0;
    for (int32_t i = 0; i < 151; ++i) {
        player->Update(*match);
        // The timer reads exactly 5.0 only right after a collection, so this line counts
        // collections.
        if (player->nextCollectResearchPointsTimer == 5.0) {
            ++collections;
        }
    }
    EXPECT_EQ(collections, 1);
    EXPECT_EQ(player->researchPoints, 3.0f);
}

TEST_F(TPlayerTest, UpdateReportsAComputerPlayer) {
    auto player = TPlayer::New(1);
    EXPECT_EQ(player->Update(*match), 0);
    player->AI = std::make_shared<TAI>();
    // Update answers 1 once a computer player is attached.
    EXPECT_EQ(player->Update(*match), 1);
}

TEST_F(TPlayerTest, SendingTakesHalfThePopulationAtEvenIntervals) {
    AddPlayers({5, 5});
    MakeSpace(2);
    auto target = AddPlanet(200, 100, 2, 5);
    auto nine = AddPlanet(30, 30, 1, 9);
    auto three = AddPlanet(30, 90, 1, 3);
    auto one = AddPlanet(30, 150, 1, 1);
    auto player = game().GetPlayer(1);

    // Half of 9 rounds down to 4 ships, queued with an interval of 100 / 4 = 25, which leaves 5 on
    // the planet.
    EXPECT_EQ(player->SpawnShipsFromPlanet(*match, nine, target->ID), 4);
    ASSERT_EQ(nine->spawnShipsQueue.size(), 1u);
    EXPECT_EQ(nine->spawnShipsQueue[0]->amount, 4);
    EXPECT_EQ(nine->spawnShipsQueue[0]->spawnInterval, 25.0f);
    EXPECT_EQ(nine->population, 5);

    EXPECT_EQ(player->SpawnShipsFromPlanet(*match, three, target->ID), 1);
    // A single ship from population 3 gets the interval 100 / 1 = 100.
    EXPECT_EQ(three->spawnShipsQueue[0]->spawnInterval, 100.0f);
    EXPECT_EQ(three->population, 2);

    // Population 1: no ship, and no interval computed from a division by zero.
    EXPECT_EQ(player->SpawnShipsFromPlanet(*match, one, target->ID), 0);
    EXPECT_TRUE(one->spawnShipsQueue.empty());
    EXPECT_EQ(one->population, 1);

    // A planet owned by someone else, or no planet at all, gives -1.
    EXPECT_EQ(player->SpawnShipsFromPlanet(*match, target, nine->ID), -1);
    EXPECT_EQ(player->SpawnShipsFromPlanet(*match, nullptr, nine->ID), -1);
}

TEST_F(TPlayerTest, SendingFromSeveralPlanetsAddsUpTheResults) {
    const auto [own, foreign, target] = SetUpSending();
    auto player = game().GetPlayer(1);
    // The own planet sends 5 of its 10 and the foreign planet counts -1, giving 4, so the null
    // entry adds nothing.
    EXPECT_EQ(player->SpawnShipsFromPlanets(*match, {own, foreign, nullptr}, target->ID), 4);
    EXPECT_EQ(own->population, 5);
    EXPECT_EQ(foreign->population, 10);
    // An empty list gives -1.
    EXPECT_EQ(player->SpawnShipsFromPlanets(*match, {}, target->ID), -1);
}

TEST_F(TPlayerTest, DominationIsTheShareOfPlanets) {
    AddPlayers({5});
    MakeSpace(1);
    AddPlanet(30, 30, 1, 10);
    AddPlanet(90, 30, 0, 10);
    AddPlanet(150, 30, 0, 10);
    AddPlanet(210, 30, 0, 10);
    // One planet out of four is a domination of 0.25.
    EXPECT_FLOAT_EQ(game().GetPlayer(1)->GetSpaceDominationPercentage(*match), 0.25f);
    EXPECT_TRUE(game().GetPlayer(1)->IsAlive());
}

TEST_F(TPlayerTest, AShareTakesItsPartOfEachPlanetButNeverTheLastShip) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Each row is population, share in percent, and ships sent: the share's part of the population
    // rounded down, never more than population - 1. For example, 7 * 33.3% = 2.331 gives 2. Shares
    // below 0 or NaN, and populations below 2, give 0. A population of 2147483647 at 50% gives
    // 1073741823 without overflowing, and at 100% it keeps one ship back.
    struct Case {
        int32_t population;
        float share;
        int32_t ships;
    } cases[] = {
        {10, 50.0f, 5},
        {10, 0.0f, 0},
        {10, 100.0f, 9},
        {10, 150.0f, 9},
        {10, -5.0f, 0},
        {10, nan, 0},
        {7, 33.3f, 2},
        {1, 100.0f, 0},
        {0, 50.0f, 0},
        {-3, 50.0f, 0},
        {2147483647, 100.0f, 2147483646},
        {2147483647, 50.0f, 1073741823},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TPlayer::ShipsForShare(c.population, c.share), c.ships) << c.population << " " << c.share;
    }
}

TEST_F(TPlayerTest, SendingAShareQueuesItFromOwnPlanetsAndCountsForeignOnesAsMinusOne) {
    const auto [own, foreign, target] = SetUpSending();
    auto player = game().GetPlayer(1);
    // 30% of 10 is 3 ships, queued with interval trunc(100 / 3) = 33. The foreign planet subtracts
    // 1, and the null entry adds nothing.
    EXPECT_EQ(player->SpawnShareFromPlanets(*match, {own, foreign, nullptr}, target->ID, 30.0f), 3 - 1);
    EXPECT_EQ(own->population, 7);
    ASSERT_EQ(own->spawnShipsQueue.size(), 1u);
    EXPECT_EQ(own->spawnShipsQueue[0]->amount, 3);
    EXPECT_EQ(own->spawnShipsQueue[0]->spawnInterval, 33.0f);
    EXPECT_EQ(foreign->population, 10);
    // The designed half goes the way of the plain send order (halving, foreign planets -1 each too).
    EXPECT_EQ(player->SpawnShareFromPlanets(*match, {own, foreign}, target->ID, TOrder::SHARE_HALF), 3 - 1);
    // Half of the remaining 7 is 3 ships, which leaves 4.
    EXPECT_EQ(own->population, 4);
    // No planets at all gives -1.
    EXPECT_EQ(player->SpawnShareFromPlanets(*match, {}, target->ID, 30.0f), -1);
}

} // namespace
