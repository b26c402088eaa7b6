#include "game/space/TSpawnShipsCommand.h"

#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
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
        launches = CountEvents("Planet.SpawnShip");
    }

    std::shared_ptr<TPlanet> source;
    std::shared_ptr<TPlanet> target;
    std::shared_ptr<int32_t> launches;
};

TEST_F(TSpawnShipsCommandTest, InitSetsTheFieldsAndTheCreationTime) {
    GameTime::gameMillisecs = 777;
    TSpawnShipsCommand command;
    command.Init(5, 1, 2, 20.0f, 0);
    EXPECT_EQ(command.amount, 5);
    EXPECT_EQ(command.sourcePlanetID, 1);
    EXPECT_EQ(command.targetPlanetID, 2);
    EXPECT_EQ(command.spawnInterval, 20.0f);
    EXPECT_EQ(command.createdTime, 777);
    EXPECT_FALSE(command.IsStarted());
    EXPECT_EQ(command.Update(), 0);
    EXPECT_EQ(*launches, 0);
    TSpawnShipsCommand now;
    now.Init(1, 1, 2, 20.0f, 1);
    EXPECT_EQ(now.nextSpawnTime, 777);
}

TEST_F(TSpawnShipsCommandTest, ShipsLeaveAtTheFirstUpdateStrictlyAfterEachDueTime) {
    TSpawnShipsCommand command;
    command.Init(5, source->ID, target->ID, 20.0f, 0);
    GameTime::gameMillisecs = 1000;
    EXPECT_EQ(command.Start(), 1);
    EXPECT_EQ(command.nextSpawnTime, 1000);
    // Update times and the launches expected after each.
    const std::vector<std::pair<int64_t, int32_t>> steps = {{1000, 0}, {1001, 1}, {1020, 1}, {1021, 2},
                                                            {1040, 2}, {1079, 4}, {1080, 4}, {1081, 5}};
    for (const auto& [time, expected] : steps) {
        GameTime::gameMillisecs = time;
        command.Update();
        EXPECT_EQ(*launches, expected) << time;
    }
    EXPECT_TRUE(command.IsFinished());
    EXPECT_EQ(command.Start(), 1);
}

TEST_F(TSpawnShipsCommandTest, AllOverdueShipsLeaveInOneUpdate) {
    TSpawnShipsCommand command;
    command.Init(4, source->ID, target->ID, 25.0f, 1);
    GameTime::gameMillisecs = 500;
    command.Update();
    EXPECT_EQ(*launches, 4);
    EXPECT_EQ(command.amount, 0);
    EXPECT_EQ(Space()->ships.size(), 4u);
}

TEST_F(TSpawnShipsCommandTest, TheDueTimeAdvancesInSinglePrecision) {
    TSpawnShipsCommand command;
    command.Init(3, source->ID, target->ID, 33.0f, 0);
    GameTime::gameMillisecs = 16777216;
    command.Start();
    command.SpawnShip();
    // 16777216 + 33 is not a float: the sum rounds to 16777248.
    EXPECT_EQ(command.nextSpawnTime, 16777248);
}

TEST_F(TSpawnShipsCommandTest, AMissingSourceStillCountsTheShip) {
    TSpawnShipsCommand command;
    command.Init(2, 99, target->ID, 10.0f, 1);
    command.SpawnShip();
    EXPECT_EQ(command.amount, 1);
    EXPECT_EQ(*launches, 0);
    EXPECT_EQ(command.nextSpawnTime, 10);
}

TEST_F(TSpawnShipsCommandTest, AbortReturnsTheShipsNotYetReleased) {
    source->population = 4;
    TSpawnShipsCommand command;
    command.Init(3, source->ID, target->ID, 10.0f, 0);
    command.Abort();
    EXPECT_EQ(source->population, 7);
    EXPECT_EQ(command.amount, 3);
    TSpawnShipsCommand lost;
    lost.Init(3, 99, target->ID, 10.0f, 0);
    lost.Abort();
    EXPECT_EQ(source->population, 7);
}

} // namespace
