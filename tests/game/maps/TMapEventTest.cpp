#include "game/maps/TMapEvent.h"

#include "framework/base/Random.h"
#include "game/space/TShip.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

class TMapEventTest : public GameFixture {};

TEST_F(TMapEventTest, AFixedTimeIsTakenAsItIs) {
    TMapEvent event;
    event.gameTime = 30000;
    EXPECT_EQ(event.GetTime(), 0);
    event.Reset();
    EXPECT_EQ(event.GetTime(), 30000);
    event.notifyDelay = -10000;
    EXPECT_EQ(event.GetNotifyTime(), 20000);
}

TEST_F(TMapEventTest, AnOpenTimeIsDrawnFromItsWindow) {
    TMapEvent event;
    event.gameTimeFrom = 120000;
    event.gameTimeTo = 60000;
    SeedRand(3);
    const int32_t expected = RandRange(60000, 120000);
    SeedRand(3);
    event.Reset();
    EXPECT_EQ(event.GetTime(), expected);
    EXPECT_GE(event.GetTime(), 60000);
    EXPECT_LE(event.GetTime(), 120000);
}

TEST_F(TMapEventTest, TypesRunIgnoringLetterCase) {
    AddPlayers({5, 5});
    auto space = MakeSpace(2);
    AddPlanet(50, 50, 1, 5);
    AddPlanet(150, 50, 0, 5);
    int32_t messages = 0;
    int32_t notes = 0;
    GameHooks().showMapMessage = [&](TMapEvent&) { ++messages; };
    GameHooks().notifyMapEvent = [&](TMapEvent&) { ++notes; };
    TMapEvent message;
    message.eventType = "MESSAGE";
    message.Execute();
    EXPECT_EQ(messages, 1);
    message.DoNotify();
    EXPECT_EQ(notes, 1);
    EXPECT_EQ(message.notifyDone, 1);

    TMapEvent support;
    support.eventType = "Support";
    support.amount = 3;
    support.Execute();
    // Without a player the human is supported.
    EXPECT_EQ(space->GetShipCount(1), 3);

    TMapEvent rebellion;
    rebellion.eventType = "rebellion";
    rebellion.Execute();
    EXPECT_EQ(Game().rebelsActivated, 1);
    EXPECT_EQ(space->planets[1]->ownerID, 3);

    TMapEvent unknown;
    unknown.eventType = "party";
    EXPECT_EQ(unknown.Execute(), 0);
}

} // namespace
