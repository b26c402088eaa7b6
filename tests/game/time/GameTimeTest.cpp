#include "game/time/GameTime.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

// One match's clock, fed the real times of its updates as the match's
// update gives them.
class GameTimeTest : public ::testing::Test {
protected:
    GameTime clock;
};

TEST_F(GameTimeTest, ResetGivesTheStartValues) {
    clock.gameMillisecs = 1234;
    clock.speedFactor = 3;
    clock.paused = 1;
    clock.lastGameMillisecsUpdate = 99;
    clock.step = 0.02f;
    clock.Reset();
    EXPECT_EQ(clock.GetTimeGone(), 0);
    EXPECT_EQ(clock.speedFactor, 1.0f);
    EXPECT_EQ(clock.paused, 0);
    EXPECT_EQ(clock.lastGameMillisecsUpdate, -1);
    EXPECT_EQ(clock.step, 0.02f); // the main loop's step is not the match's to reset
}

TEST_F(GameTimeTest, TheFirstUpdateOnlyNotesTheRealTime) {
    clock.speedFactor = 2;
    clock.Update(1000);
    EXPECT_EQ(clock.GetTimeGone(), 0);
    EXPECT_EQ(clock.lastGameMillisecsUpdate, 1000);
    clock.Update(1040);
    EXPECT_EQ(clock.GetTimeGone(), 80);
    clock.Update(1080);
    EXPECT_EQ(clock.GetTimeGone(), 160);
}

TEST_F(GameTimeTest, FollowsTheFixedStepTimesAtSpeedOne) {
    // Updates at floor(k * 1000 / 30) ms: the game time after update k is that minus 33.
    for (int32_t k = 1; k <= 300; ++k) {
        const int32_t now = k * 1000 / 30;
        clock.Update(now);
        ASSERT_EQ(clock.GetTimeGone(), now - 33) << "update " << k;
    }
}

TEST_F(GameTimeTest, FractionsOfAMillisecondAreDroppedEveryUpdate) {
    clock.speedFactor = 1.5f;
    clock.Update(0);
    for (const int32_t at : {33, 66, 99}) {
        clock.Update(at);
    }
    EXPECT_EQ(clock.GetTimeGone(), 3 * 49); // 49.5 each time, not 148
}

TEST_F(GameTimeTest, PausingStopsBothClocks) {
    clock.Update(0);
    clock.Update(100);
    EXPECT_EQ(clock.GetTimeGone(), 100);
    clock.paused = 1;
    EXPECT_EQ(clock.Delta(), 0.0f);
    clock.Update(300);
    clock.Update(500);
    EXPECT_EQ(clock.GetTimeGone(), 100);
    EXPECT_EQ(clock.MilliSecs(520), clock.lastGameMillisecsUpdate);
    // Unpausing does not add the paused real time.
    clock.paused = 0;
    clock.Update(540);
    EXPECT_EQ(clock.GetTimeGone(), 140);
}

TEST_F(GameTimeTest, NoTimeWithoutRealTimeGone) {
    clock.Update(200);
    clock.Update(250);
    clock.Update(250);
    EXPECT_EQ(clock.GetTimeGone(), 50);
    // A last update in the future (a clock going back) adds nothing.
    clock.lastGameMillisecsUpdate = 250 + 5000;
    clock.Update(300);
    EXPECT_EQ(clock.GetTimeGone(), 50);
    clock.Update(310);
    EXPECT_EQ(clock.GetTimeGone(), 60);
}

TEST_F(GameTimeTest, MilliSecsRunsOnBetweenUpdates) {
    EXPECT_EQ(clock.MilliSecs(1000), 1000);       // no update yet: starts from now
    EXPECT_EQ(clock.lastGameMillisecsUpdate, -1); // reading does not update
    clock.speedFactor = 2;
    clock.Update(1100);
    EXPECT_EQ(clock.MilliSecs(1130), 1100 + 60);
    EXPECT_EQ(clock.lastGameMillisecsUpdate, 1100); // reading does not update
}

TEST_F(GameTimeTest, DamagedSpeedsNeverBreakTheClock) {
    clock.Update(0);
    clock.speedFactor = std::numeric_limits<float>::quiet_NaN();
    clock.Update(100);
    EXPECT_EQ(clock.GetTimeGone(), 0);
    clock.speedFactor = std::numeric_limits<float>::infinity();
    clock.paused = 1;
    clock.Update(200); // infinity * 0 is no number: nothing added
    EXPECT_EQ(clock.GetTimeGone(), 0);
    clock.paused = 0;
    clock.Update(300);
    clock.Update(400);
    EXPECT_EQ(clock.GetTimeGone(), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(clock.MilliSecs(450), std::numeric_limits<int64_t>::max());
}

TEST_F(GameTimeTest, DeltaScalesTheFixedStep) {
    // A new clock has the step of 30 updates per second.
    const float step = clock.step;
    EXPECT_EQ(step, 1.0f / 30.0f);
    struct Case {
        float speed;
        int32_t paused;
        float expected;
    } cases[] = {{1, 0, step}, {2, 0, 2 * step}, {3, 0, 0.1f}, {3, 1, 0.0f}, {1, 1, 0.0f}};
    for (const Case& c : cases) {
        clock.speedFactor = c.speed;
        clock.paused = c.paused;
        EXPECT_FLOAT_EQ(clock.Delta(), c.expected) << c.speed << " " << c.paused;
    }
    clock.speedFactor = 2;
    clock.paused = 0;
    clock.step = 0.05f;
    EXPECT_FLOAT_EQ(clock.Delta(), 0.1f);
}

// Two clocks are two matches: one's updates, speed and pause never move the other.
TEST_F(GameTimeTest, ClocksOfTwoMatchesAreIndependent) {
    GameTime other;
    clock.speedFactor = 3;
    clock.Update(0);
    other.Update(0);
    clock.Update(100);
    other.paused = 1;
    other.Update(100);
    EXPECT_EQ(clock.GetTimeGone(), 300);
    EXPECT_EQ(other.GetTimeGone(), 0);
    EXPECT_EQ(other.speedFactor, 1.0f);
    EXPECT_EQ(clock.paused, 0);
}

} // namespace
