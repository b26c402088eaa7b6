#include "game/rules/MatchState.h"

#include "framework/base/Random.h"
#include "game/ai/TAI.h"
#include "game/rules/TMatch.h"
#include "game/space/TSpawnShipsCommand.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using MatchStateTest = GameFixture;

// A seed of 0 or more gives the match a generator of its own; a negative
// seed continues the program's generator in the match, which gives it back
// when the match ends, so the menus and the match draw one sequence.
TEST_F(MatchStateTest, ANewMatchBeginsPausedAtItsRealTimeWithItsGenerator) {
    SeedRand(77);
    RandNext32();
    const TRandom program = ProgramRandom();

    const auto seeded = MatchState::BeginSetUp(5, 1234);
    EXPECT_EQ(seeded->realMillis, 1234);
    EXPECT_EQ(seeded->clock.paused, 1);
    EXPECT_EQ(seeded->clock.GetTimeGone(), 0);
    EXPECT_EQ(seeded->clock.step, 1.0f / 30.0f);
    TRandom five;
    five.Seed(5);
    EXPECT_TRUE(seeded->random == five);
    EXPECT_EQ(seeded->space, nullptr);

    const auto continued = MatchState::BeginSetUp(-1, 0);
    EXPECT_TRUE(continued->random == program);
    const uint32_t drawn = continued->random.Next32();
    // The match's draws leave the program's generator where it was ...
    EXPECT_TRUE(ProgramRandom() == program);
    // ... until the match gives the sequence back.
    MatchState::EndOfMatch(*continued);
    EXPECT_TRUE(ProgramRandom() == continued->random);
    TRandom reference = program;
    EXPECT_EQ(reference.Next32(), drawn);
    EXPECT_EQ(RandNext32(), reference.Next32());
}

TEST_F(MatchStateTest, PlayersWithoutAComputerPlayerGetOneDrawnFromTheMatch) {
    AddPlayers({1, 2, 3});
    auto own = std::make_shared<TAI>();
    own->playerID = 2;
    own->riskyness = 4;
    game().GetPlayer(2)->AI = own;
    game().GetPlayer(3)->SetDifficulty(250);
    match->random.Seed(61);
    TRandom byHand = match->random;
    TAI first;
    first.RandomizeCharacter(byHand);
    TAI third;
    third.RandomizeCharacter(byHand);

    MatchState::GiveComputerPlayers(*match);
    EXPECT_EQ(game().GetPlayer(2)->AI, own);
    EXPECT_EQ(own->riskyness, 4);
    for (const int32_t id : {1, 3}) {
        SCOPED_TRACE(id);
        const auto& ai = game().GetPlayer(id)->AI;
        ASSERT_NE(ai, nullptr);
        EXPECT_EQ(ai->playerID, id);
        EXPECT_EQ(ai->difficulty, 100);
        EXPECT_EQ(game().GetPlayer(id)->difficulty, 100);
        const TAI& expected = id == 1 ? first : third;
        EXPECT_EQ(ai->riskyness, expected.riskyness);
        EXPECT_EQ(ai->expansiveness, expected.expansiveness);
        EXPECT_EQ(ai->populationAttractionMod, expected.populationAttractionMod);
        EXPECT_EQ(ai->distanceAttractionMod, expected.distanceAttractionMod);
    }
    EXPECT_TRUE(match->random == byHand);
}

// The stress galaxy: every planet owned, each holding the stress population
// and sending half of it at another planet, as a player's order does.
TEST_F(MatchStateTest, TheStressGalaxyOwnsEveryPlanetAndLaunchesHalfOfEach) {
    MatchState::SetUpStressGalaxy(*match, 3, 40, 800, 600);
    ASSERT_NE(space(), nullptr);
    ASSERT_EQ(space()->planets.size(), 40u);
    EXPECT_EQ(game().players.size(), 3u);
    for (const auto& planet : space()->planets) {
        SCOPED_TRACE(planet->ID);
        EXPECT_GE(planet->ownerID, 1);
        EXPECT_LE(planet->ownerID, 3);
        EXPECT_EQ(planet->population, MatchState::STRESS_POPULATION / 2);
        ASSERT_EQ(planet->spawnShipsQueue.size(), 1u);
        const auto& command = *planet->spawnShipsQueue[0];
        EXPECT_EQ(command.amount, MatchState::STRESS_POPULATION / 2);
        EXPECT_NE(command.targetPlanetID, planet->ID);
        EXPECT_NE(space()->GetPlanet(command.targetPlanetID), nullptr);
    }
    // Every player owns a share of them.
    for (const int32_t id : {1, 2, 3}) {
        EXPECT_GE(space()->GetPlanetCount(id), 13);
    }
}

// One update: the real time is the match's, the clock advances, then what
// runs before the game (the screen's windows and HUD) sees the clock moved.
TEST_F(MatchStateTest, AnUpdateMovesTheClockBeforeTheGame) {
    AddPlayers({5});
    MakeSpace(1);
    AddPlanet(50, 50, 1, 5);
    MatchState::RunUpdate(*match, 1000);
    EXPECT_EQ(match->updates, 1);
    EXPECT_EQ(match->realMillis, 1000);
    EXPECT_EQ(match->clock.GetTimeGone(), 0);
    int64_t seen = -1;
    int32_t ordersGiven = 0;
    MatchState::RunUpdate(
        *match, 1100, [&] { seen = match->clock.GetTimeGone(); }, [&](TMatch&) { ++ordersGiven; });
    EXPECT_EQ(seen, 100);
    EXPECT_EQ(ordersGiven, 1);
    EXPECT_EQ(match->updates, 2);
    EXPECT_EQ(match->realMillis, 1100);
}

} // namespace
