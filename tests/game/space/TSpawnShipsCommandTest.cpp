/*
 * Tests a planet's send order, which Init fills and Start or an immediate start sets running. Each
 * Update on the match clock launches every ship whose due time lies strictly before the game time,
 * adding the interval to the due time in float. The fixture's source planet belongs to player 1
 * and its target to player 2, and MatchEvents records launches. A missing source still uses up a
 * ship, and Abort hands unreleased ships back to the source.
 */
#include "game/space/TSpawnShipsCommand.h"

#include "support/GameFixture.h"
#include "support/MatchEvents.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

class TSpawnShipsCommandTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        AddPlayers({5, 5});
        MakeSpace(2);
        source = AddPlanet(30, 30, 1, 20);
        target = AddPlanet(200, 100, 2, 5);
        events = std::make_unique<MatchEvents>(*match);
    }
    void TearDown() override {
        // Dropped before the fixture tears the match down, since the recorder was built on that
        // match.
        events = nullptr;
        GameFixture::TearDown();
    }

    // The ships launched so far.
    int32_t launches() const { return static_cast<int32_t>(events->launched.size()); }

    std::shared_ptr<TPlanet> source;
    std::shared_ptr<TPlanet> target;
    std::unique_ptr<MatchEvents> events;
};

TEST_F(TSpawnShipsCommandTest, InitSetsTheFieldsAndTheCreationTime) {
    TSpawnShipsCommand command;
    // A last argument of 0 leaves the order unstarted, so the Update at 5000 launches nothing.
    command.Init(777, 5, 1, 2, 20.0f, 0);
    EXPECT_EQ(command.amount, 5);
    EXPECT_EQ(command.sourcePlanetID, 1);
    EXPECT_EQ(command.targetPlanetID, 2);
    EXPECT_EQ(command.spawnInterval, 20.0f);
    EXPECT_EQ(command.createdTime, 777);
    EXPECT_FALSE(command.IsStarted());
    match->clock.gameMillisecs = 5000;
    EXPECT_EQ(command.Update(*match), 0);
    EXPECT_EQ(launches(), 0);
    TSpawnShipsCommand now;
    // A last argument of 1 starts the order at once, due at its creation time 777.
    now.Init(777, 1, 1, 2, 20.0f, 1);
    EXPECT_EQ(now.nextSpawnTime, 777);
    // A planet's send order is created at the match's game time.
    match->clock.gameMillisecs = 1234;
    ASSERT_EQ(source->SpawnShips(*match, 3, target->ID, 10.0f), 1);
    EXPECT_EQ(source->spawnShipsQueue.back()->createdTime, 1234);
    EXPECT_FALSE(source->spawnShipsQueue.back()->IsStarted());
}

TEST_F(TSpawnShipsCommandTest, ShipsLeaveAtTheFirstUpdateStrictlyAfterEachDueTime) {
    TSpawnShipsCommand command;
    command.Init(0, 5, source->ID, target->ID, 20.0f, 0);
    EXPECT_EQ(command.Start(1000), 1);
    EXPECT_EQ(command.nextSpawnTime, 1000);
    // Update times and the launches expected after each.
    const std::vector<std::pair<int64_t, int32_t>> steps = {{1000, 0}, {1001, 1}, {1020, 1}, {1021, 2},
                                                            {1040, 2}, {1079, 4}, {1080, 4}, {1081, 5}};
    for (const auto& [time, expected] : steps) {
        match->clock.gameMillisecs = time;
        command.Update(*match);
        EXPECT_EQ(launches(), expected) << time;
    }
    EXPECT_TRUE(command.IsFinished());
    EXPECT_EQ(command.Start(2000), 1);
    // Five ships at 20 ms from 1000 leave the due time at 1100; a second Start does not reset it.
    EXPECT_EQ(command.nextSpawnTime, 1100); // started once only
}

TEST_F(TSpawnShipsCommandTest, AllOverdueShipsLeaveInOneUpdate) {
    TSpawnShipsCommand command;
    // Started at 0 with interval 25, the due times 0, 25, 50 and 75 all lie before 500.
    command.Init(0, 4, source->ID, target->ID, 25.0f, 1);
    match->clock.gameMillisecs = 500;
    command.Update(*match);
    EXPECT_EQ(launches(), 4);
    EXPECT_EQ(command.amount, 0);
    EXPECT_EQ(space()->ships.size(), 4u);
}

TEST_F(TSpawnShipsCommandTest, TheDueTimeAdvancesInSinglePrecision) {
    TSpawnShipsCommand command;
    command.Init(0, 3, source->ID, target->ID, 33.0f, 0);
    command.Start(16777216);
    command.SpawnShip(*match);
    // 16777216 + 33 is not a float: the sum rounds to 16777248.
    EXPECT_EQ(command.nextSpawnTime, 16777248);
}

TEST_F(TSpawnShipsCommandTest, AMissingSourceStillCountsTheShip) {
    TSpawnShipsCommand command;
    // No planet 99 exists, yet the amount drops and the due time moves from 0 to 10.
    command.Init(0, 2, 99, target->ID, 10.0f, 1);
    command.SpawnShip(*match);
    EXPECT_EQ(command.amount, 1);
    EXPECT_EQ(launches(), 0);
    EXPECT_EQ(command.nextSpawnTime, 10);
}

TEST_F(TSpawnShipsCommandTest, AbortReturnsTheShipsNotYetReleased) {
    source->population = 4;
    TSpawnShipsCommand command;
    command.Init(0, 3, source->ID, target->ID, 10.0f, 0);
    // Three unreleased ships go back: population 4 becomes 7 while amount stays 3.
    command.Abort(*match);
    EXPECT_EQ(source->population, 7);
    EXPECT_EQ(command.amount, 3);
    TSpawnShipsCommand lost;
    lost.Init(0, 3, 99, target->ID, 10.0f, 0);
    lost.Abort(*match);
    EXPECT_EQ(source->population, 7);
}

} // namespace
