#include "game/ai/TAI.h"

#include "framework/base/Random.h"
#include "game/players/TTechTree.h"
#include "game/rules/TOrder.h"
#include "game/space/TShip.h"
#include "game/space/TSpawnShipsCommand.h"
#include "support/GameFixture.h"
#include "support/MatchEvents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

TEST(TAI, ANewComputerPlayerHasTheInitialValues) {
    TAI ai;
    EXPECT_EQ(ai.playerID, 0);
    EXPECT_EQ(ai.difficulty, 0);
    EXPECT_EQ(ai.homePlanetID, -1);
    EXPECT_EQ(ai.distanceAttractionMod, 2.0f);
    EXPECT_EQ(ai.populationAttractionMod, 1.2f);
    EXPECT_EQ(ai.nemesisPlayerID, -1);
    EXPECT_EQ(ai.nextTickTime, 0);
}

TEST(TAI, TheCharacterTakesFourDrawsInOrder) {
    for (int32_t seed = 1; seed <= 50; ++seed) {
        TRandom byHand;
        byHand.Seed(seed);
        const int32_t risk = byHand.Range(1, 5);
        const int32_t expansion = byHand.Range(1, 5);
        const int32_t population = byHand.Range(0, 6);
        const int32_t distance = byHand.Range(0, 8);
        const uint32_t next = byHand.Next32();
        TRandom random;
        random.Seed(seed);
        TAI ai;
        ai.RandomizeCharacter(random);
        EXPECT_EQ(ai.riskyness, risk);
        EXPECT_EQ(ai.expansiveness, expansion);
        EXPECT_FLOAT_EQ(ai.populationAttractionMod, 0.9f + 0.1f * static_cast<float>(population));
        EXPECT_FLOAT_EQ(ai.distanceAttractionMod, 1.2f + 0.1f * static_cast<float>(distance));
        EXPECT_GE(ai.populationAttractionMod, 0.9f - 1e-6f);
        EXPECT_LE(ai.distanceAttractionMod, 2.0f + 1e-6f);
        EXPECT_EQ(random.Next32(), next);
    }
}

TEST(TAI, DifficultyIsClampedAndSetsTheThinkInterval) {
    // {value given, difficulty kept, milliseconds between thinks}
    const int32_t cases[][3] = {{-5, 1, 598},    {0, 1, 598},     {1, 1, 598},
                                {50, 50, 529},   {100, 100, 467}, {200, 200, 363},
                                {300, 300, 283}, {301, 300, 283}, {100000, 300, 283}};
    TAI ai;
    for (const auto& c : cases) {
        SCOPED_TRACE(c[0]);
        EXPECT_EQ(ai.SetDifficulty(c[0]), 0);
        EXPECT_EQ(ai.difficulty, c[1]);
        EXPECT_EQ(ai.GetTickInterval(), c[2]);
    }
}

TEST(TAI, EnemyModRaisesPlayersAtWar) {
    TAI ai;
    ai.inWarWithPlayerIDs = {3, 5};
    EXPECT_EQ(ai.IsInWarWithPlayer(3), 1);
    EXPECT_EQ(ai.IsInWarWithPlayer(4), 0);
    EXPECT_EQ(ai.GetEnemyMod(5), 1.5f);
    EXPECT_EQ(ai.GetEnemyMod(0), 1.0f);
}

TEST(TAI, TheReserveFollowsAveragePopulationRiskAndHome) {
    struct Case {
        int32_t average, riskyness;
        bool home;
        int32_t reserve;
    };
    // base = average * 0.2 held to 4..25; times 0.9^riskyness, at least 1; home * 1.5.
    const Case cases[] = {
        {0, 1, false, 3},    // 4 * 0.9 = 3.6
        {0, 1, true, 5},     // 3.6 * 1.5 = 5.4
        {0, 5, false, 2},    // 4 * 0.59049
        {50, 3, false, 7},   // 10 * 0.729
        {50, 3, true, 10},   // 7.29 * 1.5 = 10.935
        {200, 1, false, 22}, // 25 (capped) * 0.9
        {200, 1, true, 33},  // 22.5 * 1.5
        {1000, 0, true, 37}, // 25 * 1.5: the largest reserve
        {0, 20, false, 1},   // 4 * 0.12 raised to 1
        {0, 20, true, 1},    // 1 * 1.5
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.average << " " << c.riskyness << " " << c.home);
        TAI ai;
        ai._averagePlanetPopulation = c.average;
        ai.riskyness = c.riskyness;
        ai.homePlanetID = 4;
        EXPECT_EQ(ai.GetPlanetPopulationMinimum(c.home ? 4 : 9), c.reserve);
    }
}

// A small playfield: player 1 (the human), player 2 (the computer player
// under test), player 3 (another computer player). Races without factors.
class TAITest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        AddPlayers({5, 6, 5});
        MakeSpace(3, 400, 300);
        ai = std::make_shared<TAI>();
        ai->playerID = 2;
        ai->riskyness = 5;
        ai->populationAttractionMod = 1.2f;
        ai->distanceAttractionMod = 2.0f;
        ai->SetDifficulty(100);
        game().GetPlayer(2)->AI = ai;
    }

    // The planets of player 2 and an average population for the reserves,
    // as a think would refresh them.
    void Refresh(int32_t average = 0) {
        ai->_planets = space()->GetPlanets(2);
        ai->_averagePlanetPopulation = average;
    }

    // Target of the launch commands queued on the planet (0 when none), and their amounts.
    static int32_t TargetOf(const std::shared_ptr<TPlanet>& planet) {
        return planet->spawnShipsQueue.empty() ? 0 : planet->spawnShipsQueue.front()->targetPlanetID;
    }
    static std::vector<int32_t> Amounts(const std::shared_ptr<TPlanet>& planet) {
        std::vector<int32_t> amounts;
        for (const auto& command : planet->spawnShipsQueue) {
            amounts.push_back(command->amount);
        }
        return amounts;
    }

    std::shared_ptr<TAI> ai;
};

TEST_F(TAITest, WithoutPlanetsNothingIsSentButResearchIsStillSpent) {
    AddPlanet(100, 100, 3, 50);
    AddPlanet(200, 100, 0, 5);
    auto player = game().GetPlayer(2);
    player->researchPoints = 4.0f;
    Refresh();
    EXPECT_EQ(ai->SendShipsToAPlanet(*match), 0);
    EXPECT_EQ(ai->Update(*match), 0);
    EXPECT_EQ(ai->homePlanetID, -1);
    // One level in each branch, 1 point each.
    EXPECT_EQ(player->researchPoints, 0.0f);
    EXPECT_EQ(player->GetTechTree()->GetTotalProgress(), 0.1f);
    EXPECT_EQ(ai->lastResearchPointUsageType, 1);
    EXPECT_TRUE(space()->GetPlanet(1)->spawnShipsQueue.empty());
}

TEST_F(TAITest, WithoutAPlayerNothingHappens) {
    ai->playerID = 9;
    AddPlanet(100, 100, 9, 50);
    AddPlanet(200, 100, 0, 5);
    ai->_planets = space()->GetPlanets(9);
    EXPECT_EQ(ai->SendShipsToAPlanet(*match), 0);
    EXPECT_EQ(ai->HandleTechtree(*match), 0);
    EXPECT_EQ(ai->HandlePlanetaryUpgrades(*match), 1);
    EXPECT_TRUE(space()->GetPlanet(1)->spawnShipsQueue.empty());
}

TEST_F(TAITest, PlanetsAtOrBelowTheirReserveDoNotAttack) {
    // Reserve 2 (average 0, riskyness 5): a surplus of 1 spares no ship.
    auto own = AddPlanet(100, 100, 2, 3);
    auto other = AddPlanet(130, 100, 2, 2);
    AddPlanet(200, 100, 0, 0);
    Refresh();
    EXPECT_EQ(ai->GetPlanetPopulationMinimum(own->ID), 2);
    EXPECT_EQ(ai->SendShipsToAPlanet(*match), 0);
    EXPECT_TRUE(own->spawnShipsQueue.empty());
    EXPECT_TRUE(other->spawnShipsQueue.empty());
    // One more population spares one ship, and an empty target needs only that.
    own->population = 4;
    EXPECT_EQ(ai->SendShipsToAPlanet(*match), 1);
    EXPECT_EQ(TargetOf(own), 3);
    EXPECT_EQ(Amounts(own), std::vector<int32_t>{2});
}

TEST_F(TAITest, TheAttackMarginShrinksWithRiskyness) {
    struct Case {
        int32_t riskyness, population;
        bool attacks;
    };
    // Target population 10. Riskyness 1: reserve 3, margin 3, so more than 13
    // ships to spare, (population - 3) / 2 >= 14. Riskyness 5: reserve 2,
    // margin 0, more than 10 ships, (population - 2) / 2 >= 11. Riskyness 2
    // and 3 keep a margin of 1 (reserves 3 and 2), riskyness 4 none (reserve 2).
    const Case cases[] = {{1, 30, false}, {1, 31, true},  {2, 26, false}, {2, 27, true},  {3, 25, false},
                          {3, 26, true},  {4, 23, false}, {4, 24, true},  {5, 23, false}, {5, 24, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.riskyness << " " << c.population);
        space()->planets.clear();
        auto own = AddPlanet(100, 100, 2, c.population);
        auto target = AddPlanet(160, 100, 3, 10);
        ai->riskyness = c.riskyness;
        Refresh();
        EXPECT_EQ(ai->SendShipsToAPlanet(*match), 1);
        if (c.attacks) {
            EXPECT_EQ(TargetOf(own), target->ID);
            // Half the population, in one launch: that is already enough.
            EXPECT_EQ(Amounts(own), std::vector<int32_t>{c.population / 2});
            EXPECT_EQ(own->population, c.population - c.population / 2);
        } else {
            EXPECT_TRUE(own->spawnShipsQueue.empty());
            EXPECT_EQ(own->population, c.population);
        }
    }
}

TEST_F(TAITest, FreePlanetsScoreSixteenTimesHigherAndTiesGoToTheEarlierPlanet) {
    struct Case {
        bool freeFirst;
        int32_t freePopulation;
        bool expectFree;
    };
    // Both targets lie 50 units from the source. The owned planet has
    // population 1; a free planet of population 16 scores exactly as much
    // (16 / 16), so the earlier of the two wins.
    const Case cases[] = {{true, 15, true},   {false, 15, true}, {true, 16, true},
                          {false, 16, false}, {true, 17, false}, {false, 17, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.freeFirst << " " << c.freePopulation);
        space()->planets.clear();
        auto own = AddPlanet(100, 100, 2, 200);
        std::shared_ptr<TPlanet> free;
        std::shared_ptr<TPlanet> owned;
        if (c.freeFirst) {
            free = AddPlanet(150, 100, 0, c.freePopulation);
            owned = AddPlanet(50, 100, 3, 1);
        } else {
            owned = AddPlanet(150, 100, 3, 1);
            free = AddPlanet(50, 100, 0, c.freePopulation);
        }
        Refresh();
        EXPECT_EQ(ai->SendShipsToAPlanet(*match), 1);
        EXPECT_EQ(TargetOf(own), c.expectFree ? free->ID : owned->ID);
    }
}

TEST_F(TAITest, EqualPlanetsGoToTheEarlierOneWhateverTheirPlace) {
    for (const bool swapped : {false, true}) {
        SCOPED_TRACE(swapped);
        space()->planets.clear();
        auto own = AddPlanet(200, 150, 2, 100);
        AddPlanet(swapped ? 200 : 240, swapped ? 110 : 150, 0, 7);
        AddPlanet(swapped ? 240 : 200, swapped ? 150 : 110, 0, 7);
        Refresh();
        EXPECT_EQ(ai->SendShipsToAPlanet(*match), 1);
        EXPECT_EQ(TargetOf(own), 2);
    }
}

TEST_F(TAITest, ShipsOnTheirWayChangeTheTargetsWorth) {
    struct Case {
        int32_t ownIncoming, ownerIncoming;
        int32_t expectedTarget;
    };
    // Planets 2 and 3 are free, population 10, at the same distance. Our own
    // ships heading to planet 3 lower its worth by 0.75 each; when that
    // drops below 0 the worth is the number of ships instead. Ships of the
    // owner heading there count 0.9 each for an owned planet, but planet 3
    // has no owner, so only the 0.75 rule applies to them too.
    const Case cases[] = {{0, 0, 2}, {12, 0, 3}, {13, 0, 3}, {20, 0, 2}, {0, 12, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ownIncoming << " " << c.ownerIncoming);
        space()->planets.clear();
        auto own = AddPlanet(200, 150, 2, 100);
        AddPlanet(260, 150, 0, 10);
        auto watched = AddPlanet(140, 150, 0, 10);
        for (int32_t i = 0; i < c.ownIncoming; ++i) {
            watched->OnTargetedByShip(2, 1);
        }
        for (int32_t i = 0; i < c.ownerIncoming; ++i) {
            watched->OnTargetedByShip(3, 1);
        }
        Refresh();
        EXPECT_EQ(ai->SendShipsToAPlanet(*match), 1);
        EXPECT_EQ(TargetOf(own), c.expectedTarget);
    }
}

TEST_F(TAITest, ReinforcementsOfTheOwnerMakeAPlanetHarder) {
    // Two planets of player 3, population 10, at the same distance. Four
    // ships of the owner heading to the first raise it to trunc(10 + 3.6) = 13,
    // then they count against it at 0.75 each: trunc(13 - 3) = 10. So eight
    // make it 10 + 7.2 = 17, minus 6 = 11: the second planet is preferred.
    for (const int32_t reinforcements : {4, 8}) {
        SCOPED_TRACE(reinforcements);
        space()->planets.clear();
        auto own = AddPlanet(200, 150, 2, 100);
        auto first = AddPlanet(260, 150, 3, 10);
        auto second = AddPlanet(140, 150, 3, 10);
        for (int32_t i = 0; i < reinforcements; ++i) {
            first->OnTargetedByShip(3, 1);
        }
        Refresh();
        EXPECT_EQ(ai->SendShipsToAPlanet(*match), 1);
        EXPECT_EQ(TargetOf(own), reinforcements == 4 ? first->ID : second->ID);
    }
}

TEST_F(TAITest, PlanetsAtWarAttractMore) {
    // The planet at war (population 12) counts 1.5 times: as attractive as
    // a planet of population 8 of a player at peace. It beats one of 11 but
    // not one of 7.
    for (const int32_t otherPopulation : {11, 7}) {
        SCOPED_TRACE(otherPopulation);
        space()->planets.clear();
        auto own = AddPlanet(200, 150, 2, 100);
        auto peaceful = AddPlanet(260, 150, 1, otherPopulation);
        auto atWar = AddPlanet(140, 150, 3, 12);
        ai->inWarWithPlayerIDs = {3};
        Refresh();
        EXPECT_EQ(ai->SendShipsToAPlanet(*match), 1);
        EXPECT_EQ(TargetOf(own), otherPopulation == 11 ? atWar->ID : peaceful->ID);
    }
}

TEST_F(TAITest, TheDispatchStopsWhenTheFirstSourceCannotSend) {
    // Reserve 3 (riskyness 1). The weak planet spares one ship (population
    // 5) but holds less than twice its reserve, so it never launches.
    ai->riskyness = 1;
    for (const bool weakFirst : {true, false}) {
        SCOPED_TRACE(weakFirst);
        space()->planets.clear();
        std::shared_ptr<TPlanet> weak;
        std::shared_ptr<TPlanet> strong;
        if (weakFirst) {
            weak = AddPlanet(100, 100, 2, 5);
            strong = AddPlanet(120, 100, 2, 100);
        } else {
            strong = AddPlanet(120, 100, 2, 100);
            weak = AddPlanet(100, 100, 2, 5);
        }
        auto target = AddPlanet(200, 100, 3, 10);
        Refresh();
        EXPECT_EQ(ai->SendShipsToAPlanet(*match), 1);
        EXPECT_TRUE(weak->spawnShipsQueue.empty());
        if (weakFirst) {
            EXPECT_TRUE(strong->spawnShipsQueue.empty());
            EXPECT_EQ(strong->population, 100);
        } else {
            EXPECT_EQ(TargetOf(strong), target->ID);
            EXPECT_EQ(Amounts(strong), std::vector<int32_t>{50});
        }
    }
}

TEST_F(TAITest, AStrongFirstSourceLaunchesAgainInTheNextPass) {
    // Reserve 3. The first planet spares 18, four weak planets 1 each: 22
    // to spare against 18 + 3 needed. The first pass sends 20 (only the
    // first planet can launch), 1 still needed; the second pass sends 10.
    ai->riskyness = 1;
    auto strong = AddPlanet(100, 100, 2, 40);
    std::vector<std::shared_ptr<TPlanet>> weak;
    for (int32_t i = 0; i < 4; ++i) {
        weak.push_back(AddPlanet(130 + 20 * i, 100, 2, 5));
    }
    auto target = AddPlanet(200, 200, 3, 18);
    Refresh();
    EXPECT_EQ(ai->SendShipsToAPlanet(*match), 1);
    EXPECT_EQ(Amounts(strong), (std::vector<int32_t>{20, 10}));
    EXPECT_EQ(TargetOf(strong), target->ID);
    EXPECT_EQ(strong->population, 10);
    for (const auto& planet : weak) {
        EXPECT_TRUE(planet->spawnShipsQueue.empty());
    }
}

TEST_F(TAITest, TheDispatchMovesOnToEverySourceUntilEnoughIsSent) {
    // Reserve 2 (riskyness 5, no margin): three sources of 20 spare 9 each,
    // 27 in all; a target of 25 takes more than 25 ships: 10 + 10 + 10 in
    // the first pass.
    std::vector<std::shared_ptr<TPlanet>> sources;
    for (int32_t i = 0; i < 3; ++i) {
        sources.push_back(AddPlanet(100 + 20 * i, 100, 2, 20));
    }
    auto target = AddPlanet(200, 200, 0, 25);
    Refresh();
    EXPECT_EQ(ai->SendShipsToAPlanet(*match), 1);
    for (const auto& source : sources) {
        EXPECT_EQ(Amounts(source), std::vector<int32_t>{10});
        EXPECT_EQ(TargetOf(source), target->ID);
    }
}

TEST_F(TAITest, ARiskynessOfZeroFromADamagedSaveNeverAttacks) {
    // 3.0 / 0 is no number of ships: the margin is the largest Int and the
    // sum with the target's population does not overflow.
    ai->riskyness = 0;
    auto own = AddPlanet(100, 100, 2, 100000);
    AddPlanet(200, 100, 0, std::numeric_limits<int32_t>::max());
    AddPlanet(300, 100, 0, 1);
    Refresh();
    EXPECT_EQ(ai->SendShipsToAPlanet(*match), 1);
    EXPECT_TRUE(own->spawnShipsQueue.empty());
}

TEST_F(TAITest, TheTechTreeBuysOneLevelPerBranchInAFixedOrder) {
    struct Case {
        float points;
        int32_t growthLevel;
        int32_t result;
        int32_t growth, speed, collection, refill;
        float left;
    };
    // Level 1 costs 1 in every branch; growth level 4 costs 7.
    const Case cases[] = {
        {0.0f, 0, 0, 0, 0, 0, 0, 0.0f}, {0.9f, 0, 0, 0, 0, 0, 0, 0.9f}, {1.5f, 0, 1, 1, 0, 0, 0, 0.5f},
        {2.0f, 0, 1, 1, 1, 0, 0, 0.0f}, {3.0f, 0, 1, 1, 1, 1, 0, 0.0f}, {20.0f, 0, 1, 1, 1, 1, 1, 16.0f},
        {6.0f, 3, 1, 3, 1, 1, 1, 3.0f}, {7.0f, 3, 1, 4, 0, 0, 0, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.points << " " << c.growthLevel);
        auto player = game().GetPlayer(2);
        player->techTree = std::make_shared<TTechTree>();
        player->techTree->populationGrowthLevel = c.growthLevel;
        player->researchPoints = c.points;
        EXPECT_EQ(ai->HandleTechtree(*match), c.result);
        EXPECT_EQ(player->techTree->populationGrowthLevel, c.growth);
        EXPECT_EQ(player->techTree->shipSpeedLevel, c.speed);
        EXPECT_EQ(player->techTree->collectResearchPointsRateLevel, c.collection);
        EXPECT_EQ(player->techTree->missileRefillRateLevel, c.refill);
        EXPECT_FLOAT_EQ(player->researchPoints, c.left);
    }
}

TEST_F(TAITest, ACompleteTechTreeBuysNothingAndCountsAsDone) {
    auto player = game().GetPlayer(2);
    auto& tree = *player->techTree;
    tree.shipSpeedLevel = tree.populationGrowthLevel = tree.collectResearchPointsRateLevel =
        tree.missileRefillRateLevel = 10;
    player->researchPoints = 20.0f;
    EXPECT_EQ(ai->HandleTechtree(*match), 1);
    EXPECT_EQ(player->researchPoints, 20.0f);
    // With one branch below its maximum, that branch is bought.
    tree.missileRefillRateLevel = 9;
    EXPECT_EQ(ai->HandleTechtree(*match), 1);
    EXPECT_EQ(tree.missileRefillRateLevel, 10);
    EXPECT_EQ(player->researchPoints, 0.0f);
}

TEST_F(TAITest, MissileCapacityIsBoughtForRandomOwnPlanets) {
    auto first = AddPlanet(100, 100, 2, 10);
    auto full = AddPlanet(150, 100, 2, 10);
    auto second = AddPlanet(200, 100, 2, 10);
    AddPlanet(250, 100, 3, 10);
    full->missilesLimit = game().missilesPerPlanetLimit;
    auto player = game().GetPlayer(2);
    player->researchPoints = 7.5f;
    Refresh();
    // Seven draws of the match's generator over the two planets below the cap, in this order.
    match->random.Seed(99);
    TRandom byHand = match->random;
    std::vector<int32_t> picks;
    for (int32_t i = 0; i < 7; ++i) {
        picks.push_back(byHand.Range(0, 1));
    }
    const uint32_t next = byHand.Next32();
    EXPECT_EQ(ai->HandlePlanetaryUpgrades(*match), 1);
    int32_t firstCount = 0;
    for (const int32_t pick : picks) {
        firstCount += pick == 0 ? 1 : 0;
    }
    EXPECT_EQ(first->missilesLimit, firstCount);
    EXPECT_EQ(second->missilesLimit, 7 - firstCount);
    EXPECT_EQ(full->missilesLimit, game().missilesPerPlanetLimit);
    EXPECT_FLOAT_EQ(player->researchPoints, 0.5f);
    EXPECT_EQ(game().GetPlayerGameStats(2)->missilesBought, 7);
    EXPECT_EQ(match->random.Next32(), next);
}

TEST_F(TAITest, AHighProductionRateHalvesTheMissileBudget) {
    auto own = AddPlanet(100, 100, 2, 10);
    auto player = game().GetPlayer(2);
    player->researchPoints = 9.0f;
    Refresh();
    // Production rate 1: the whole budget of 9.
    own->lastResearchPoints = 1.5f;
    EXPECT_EQ(player->GetResearchPointsProductionRate(*match), 1);
    ai->HandlePlanetaryUpgrades(*match);
    EXPECT_EQ(own->missilesLimit, 9);
    EXPECT_EQ(player->researchPoints, 0.0f);
    // Production rate 2: half of 9, rounded down.
    own->lastResearchPoints = 2.0f;
    player->researchPoints = 9.0f;
    ai->HandlePlanetaryUpgrades(*match);
    EXPECT_EQ(own->missilesLimit, 13);
    EXPECT_EQ(player->researchPoints, 5.0f);
}

TEST_F(TAITest, RefusedPurchasesStillUseUpTheirTurns) {
    auto own = AddPlanet(100, 100, 2, 10);
    own->missilesLimit = game().missilesPerPlanetLimit - 1;
    auto player = game().GetPlayer(2);
    player->researchPoints = 5.0f;
    Refresh();
    match->random.Seed(7);
    TRandom byHand = match->random;
    for (int32_t i = 0; i < 5; ++i) {
        byHand.Range(0, 0);
    }
    const uint32_t next = byHand.Next32();
    EXPECT_EQ(ai->HandlePlanetaryUpgrades(*match), 1);
    EXPECT_EQ(own->missilesLimit, game().missilesPerPlanetLimit);
    EXPECT_EQ(player->researchPoints, 4.0f);
    EXPECT_EQ(match->random.Next32(), next);
    // Every planet at the cap: no draws at all.
    match->random.Seed(7);
    const TRandom before = match->random;
    EXPECT_EQ(ai->HandlePlanetaryUpgrades(*match), 1);
    EXPECT_TRUE(match->random == before);
}

TEST_F(TAITest, ThinksFollowTheGameClockAndStopWhilePaused) {
    auto home = AddPlanet(100, 100, 2, 3);
    AddPlanet(200, 100, 3, 3);
    ai->SetDifficulty(300);
    std::vector<int64_t> thinks;
    int64_t due = ai->nextTickTime;
    for (int32_t i = 0; i < 60; ++i) {
        Step();
        if (ai->nextTickTime != due) {
            thinks.push_back(match->clock.GetTimeGone());
            EXPECT_EQ(ai->nextTickTime, match->clock.GetTimeGone() + 283);
            due = ai->nextTickTime;
        }
    }
    // Game time runs from 0 to 1967 ms over 60 updates: a think every 283
    // ms, each at the first update at or after its due time.
    ASSERT_GE(thinks.size(), 6u);
    EXPECT_EQ(thinks[0], 0);
    for (size_t i = 1; i < thinks.size(); ++i) {
        EXPECT_GE(thinks[i], thinks[i - 1] + 283);
        EXPECT_LT(thinks[i], thinks[i - 1] + 283 + 34);
    }
    EXPECT_EQ(ai->homePlanetID, home->ID);
    match->clock.paused = 1;
    const int64_t pausedAt = match->clock.GetTimeGone();
    Step(60);
    EXPECT_EQ(match->clock.GetTimeGone(), pausedAt);
    EXPECT_EQ(ai->nextTickTime, due);
}

TEST_F(TAITest, TheHomePlanetIsKeptAfterItIsLost) {
    auto home = AddPlanet(100, 100, 2, 3);
    auto later = AddPlanet(150, 100, 2, 3);
    AddPlanet(200, 100, 3, 3);
    ai->Update(*match);
    EXPECT_EQ(ai->homePlanetID, home->ID);
    // Average population 3: base 4, times 0.9^5, times 1.5 at home.
    EXPECT_EQ(ai->GetPlanetPopulationMinimum(home->ID), 3);
    EXPECT_EQ(ai->GetPlanetPopulationMinimum(later->ID), 2);
    home->ownerID = 3;
    match->clock.gameMillisecs = ai->nextTickTime;
    ai->Update(*match);
    EXPECT_EQ(ai->_planets.size(), 1u);
    EXPECT_EQ(ai->_planets[0], later);
    EXPECT_EQ(ai->homePlanetID, home->ID);
}

TEST_F(TAITest, ResearchAlternatesBetweenTechTreeAndMissiles) {
    auto own = AddPlanet(100, 100, 2, 3);
    AddPlanet(200, 100, 3, 3);
    auto player = game().GetPlayer(2);
    // Think 1: the tech tree buys; think 2: missiles; think 3: the tech tree again.
    player->researchPoints = 2.0f;
    ai->Update(*match);
    EXPECT_EQ(player->techTree->populationGrowthLevel, 1);
    EXPECT_EQ(player->techTree->shipSpeedLevel, 1);
    EXPECT_EQ(ai->lastResearchPointUsageType, 1);
    player->researchPoints = 3.0f;
    match->clock.gameMillisecs = ai->nextTickTime;
    ai->Update(*match);
    EXPECT_EQ(own->missilesLimit, 3);
    EXPECT_EQ(ai->lastResearchPointUsageType, 0);
    // Nothing to buy (no points): the tech tree stays the choice.
    player->researchPoints = 0.0f;
    match->clock.gameMillisecs = ai->nextTickTime;
    ai->Update(*match);
    EXPECT_EQ(ai->lastResearchPointUsageType, 0);
    // One point: growth level 2 costs 2, ship speed level 2 costs 1.
    player->researchPoints = 1.0f;
    match->clock.gameMillisecs = ai->nextTickTime;
    ai->Update(*match);
    EXPECT_EQ(player->techTree->populationGrowthLevel, 1);
    EXPECT_EQ(player->techTree->shipSpeedLevel, 2);
    EXPECT_EQ(player->techTree->collectResearchPointsRateLevel, 0);
    EXPECT_EQ(ai->lastResearchPointUsageType, 1);
}

TEST_F(TAITest, TheRebelsOfASixPlayerMatchPlayThroughTheSameOperations) {
    NewMatch(5);
    game().InitNewRandomGame(*match, 6, 30, -1, -1);
    game().Start(*match);
    game().StartRebels(*match);
    auto rebels = game().GetPlayer(7);
    ASSERT_TRUE(rebels && rebels->AI);
    struct Launches : TMatchListener {
        int32_t ofRebels = 0;
        void OnShipLaunched(TMatch&, const TShip& ship) override { ofRebels += ship.ownerID == 7 ? 1 : 0; }
    } launches;
    match->Subscribe(&launches);
    MatchEvents events(*match);
    Step(30 * 20);
    match->Unsubscribe(&launches);
    EXPECT_GT(launches.ofRebels, 0);
    EXPECT_GT(game().GetPlayerGameStats(7)->shipsStarted, 0);
    // They act through orders, as every player does.
    const bool rebelOrders = std::any_of(events.orders.begin(), events.orders.end(),
                                         [](const TOrder& order) { return order.playerID == 7; });
    EXPECT_TRUE(rebelOrders);
}

// A computer player changes its match only through orders of its own
// player, each passing the match's check: research levels, then the send
// order of its attack.
TEST_F(TAITest, AComputerPlayerActsThroughOrdersOfItsPlayer) {
    auto own = AddPlanet(100, 100, 2, 30);
    auto target = AddPlanet(200, 100, 3, 3);
    game().GetPlayer(2)->researchPoints = 2.0f;
    MatchEvents events(*match);
    ai->Update(*match);
    ASSERT_EQ(events.orders.size(), 3u);
    for (const TOrder& order : events.orders) {
        EXPECT_EQ(order.playerID, 2);
    }
    EXPECT_EQ(events.orders[0].kind, TOrder::Kind::RESEARCH);
    EXPECT_EQ(events.orders[0].branch, TOrder::RESEARCH_GROWTH);
    EXPECT_EQ(events.orders[1].kind, TOrder::Kind::RESEARCH);
    EXPECT_EQ(events.orders[1].branch, TOrder::RESEARCH_SHIP_SPEED);
    EXPECT_EQ(events.results[1], 1);
    EXPECT_EQ(events.orders[2].kind, TOrder::Kind::SEND);
    EXPECT_EQ(events.orders[2].planets, std::vector<int32_t>{own->ID});
    EXPECT_EQ(events.orders[2].target, target->ID);
    EXPECT_EQ(events.orders[2].share, TOrder::SHARE_HALF);
    EXPECT_EQ(events.results[2], 15);
    EXPECT_EQ(Amounts(own), std::vector<int32_t>{15});
}

} // namespace
