#include "game/time/GameTime.h"

#include "framework/time/TDeltaTimer.h"
#include "framework/time/Time.h"
#include "support/NullPlatformFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

// The game clock on the null platform's fake clock, reset for every test.
class GameTimeTest : public NullPlatformFixture {
protected:
    void SetUp() override {
        NullPlatformFixture::SetUp();
        GameTime::Reset();
        TDeltaTimer::GetInstance().SetUpdateRate(30);
    }
    void TearDown() override {
        GameTime::Reset();
        NullPlatformFixture::TearDown();
    }

    // Moves the fake clock and runs one game clock update.
    void updateAt(int32_t ms) {
        SetClock(ms);
        GameTime::Update();
    }
};

TEST_F(GameTimeTest, ResetGivesTheStartValues) {
    GameTime::gameMillisecs = 1234;
    GameTime::speedFactor = 3;
    GameTime::paused = 1;
    GameTime::lastGameMillisecsUpdate = 99;
    GameTime::Reset();
    EXPECT_EQ(GameTime::GetTimeGone(), 0);
    EXPECT_EQ(GameTime::speedFactor, 1.0f);
    EXPECT_EQ(GameTime::paused, 0);
    EXPECT_EQ(GameTime::lastGameMillisecsUpdate, -1);
}

TEST_F(GameTimeTest, TheFirstUpdateOnlyNotesTheRealTime) {
    GameTime::speedFactor = 2;
    updateAt(1000);
    EXPECT_EQ(GameTime::GetTimeGone(), 0);
    EXPECT_EQ(GameTime::lastGameMillisecsUpdate, Time::MilliSecsLong());
    updateAt(1040);
    EXPECT_EQ(GameTime::GetTimeGone(), 80);
    updateAt(1080);
    EXPECT_EQ(GameTime::GetTimeGone(), 160);
}

TEST_F(GameTimeTest, FollowsTheFixedStepTimesAtSpeedOne) {
    // Updates at floor(k * 1000 / 30) ms: the game time after update k is that minus 33.
    for (int32_t k = 1; k <= 300; ++k) {
        const int32_t now = k * 1000 / 30;
        updateAt(now);
        ASSERT_EQ(GameTime::GetTimeGone(), now - 33) << "update " << k;
    }
}

TEST_F(GameTimeTest, FractionsOfAMillisecondAreDroppedEveryUpdate) {
    GameTime::speedFactor = 1.5f;
    updateAt(0);
    for (const int32_t at : {33, 66, 99}) {
        updateAt(at);
    }
    EXPECT_EQ(GameTime::GetTimeGone(), 3 * 49); // 49.5 each time, not 148
}

TEST_F(GameTimeTest, PausingStopsBothClocks) {
    updateAt(0);
    updateAt(100);
    EXPECT_EQ(GameTime::GetTimeGone(), 100);
    GameTime::paused = 1;
    EXPECT_EQ(GetGameDeltaTime(), 0.0f);
    updateAt(300);
    updateAt(500);
    EXPECT_EQ(GameTime::GetTimeGone(), 100);
    SetClock(520);
    EXPECT_EQ(GameTime::MilliSecs(), GameTime::lastGameMillisecsUpdate);
    // Unpausing does not add the paused real time.
    GameTime::paused = 0;
    updateAt(540);
    EXPECT_EQ(GameTime::GetTimeGone(), 140);
}

TEST_F(GameTimeTest, NoTimeWithoutRealTimeGone) {
    updateAt(200);
    updateAt(250);
    updateAt(250);
    EXPECT_EQ(GameTime::GetTimeGone(), 50);
    // A last update in the future (a clock going back) adds nothing.
    GameTime::lastGameMillisecsUpdate = Time::MilliSecsLong() + 5000;
    updateAt(300);
    EXPECT_EQ(GameTime::GetTimeGone(), 50);
    updateAt(310);
    EXPECT_EQ(GameTime::GetTimeGone(), 60);
}

TEST_F(GameTimeTest, MilliSecsRunsOnBetweenUpdates) {
    SetClock(1000);
    const int64_t realNow = Time::MilliSecsLong();
    EXPECT_EQ(GameTime::MilliSecs(), realNow); // no update yet: starts from now
    EXPECT_EQ(GameTime::lastGameMillisecsUpdate, realNow);
    GameTime::speedFactor = 2;
    updateAt(1100);
    const int64_t last = GameTime::lastGameMillisecsUpdate;
    SetClock(1130);
    EXPECT_EQ(GameTime::MilliSecs(), last + 60);
    EXPECT_EQ(GameTime::lastGameMillisecsUpdate, last); // reading does not update
}

TEST_F(GameTimeTest, DamagedSpeedsNeverBreakTheClock) {
    updateAt(0);
    GameTime::speedFactor = std::numeric_limits<float>::quiet_NaN();
    updateAt(100);
    EXPECT_EQ(GameTime::GetTimeGone(), 0);
    GameTime::speedFactor = std::numeric_limits<float>::infinity();
    GameTime::paused = 1;
    updateAt(200); // infinity * 0 is no number: nothing added
    EXPECT_EQ(GameTime::GetTimeGone(), 0);
    GameTime::paused = 0;
    updateAt(300);
    updateAt(400);
    EXPECT_EQ(GameTime::GetTimeGone(), std::numeric_limits<int64_t>::max());
    SetClock(450);
    EXPECT_EQ(GameTime::MilliSecs(), std::numeric_limits<int64_t>::max());
}

TEST_F(GameTimeTest, GameDeltaTimeScalesTheFixedStep) {
    const float step = TDeltaTimer::GetInstance().GetDelta();
    EXPECT_EQ(step, 1.0f / 30.0f);
    struct Case {
        float speed;
        int32_t paused;
        float expected;
    } cases[] = {{1, 0, step}, {2, 0, 2 * step}, {3, 0, 0.1f}, {3, 1, 0.0f}, {1, 1, 0.0f}};
    for (const Case& c : cases) {
        GameTime::speedFactor = c.speed;
        GameTime::paused = c.paused;
        EXPECT_FLOAT_EQ(GetGameDeltaTime(), c.expected) << c.speed << " " << c.paused;
    }
}

} // namespace
