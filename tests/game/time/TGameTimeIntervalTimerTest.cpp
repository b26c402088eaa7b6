#include "game/time/TGameTimeIntervalTimer.h"

#include "framework/base/TClassRegistry.h"
#include "framework/time/Time.h"
#include "game/time/GameTime.h"
#include "support/NullPlatformFixture.h"

#include <gtest/gtest.h>

namespace {

// A match clock the timers run on, updated at the null platform's fake time.
class GameTimeIntervalTimerTest : public NullPlatformFixture {
protected:
    // Moves the fake clock and runs one game clock update there.
    void updateAt(int32_t ms) {
        SetClock(ms);
        clock.Update(Time::MilliSecsLong());
    }

    GameTime clock;
};

TEST_F(GameTimeIntervalTimerTest, MeasuresOnTheGameScaledClock) {
    updateAt(1000);
    clock.speedFactor = 2;
    auto timer = TGameTimeIntervalTimer::Create(&clock, 1000);
    EXPECT_EQ(timer->clock, &clock);
    EXPECT_EQ(timer->timer, clock.lastGameMillisecsUpdate);
    SetClock(1250);
    EXPECT_FALSE(timer->isExpired()); // 500 game ms
    EXPECT_TRUE(timer->reachedHalftime());
    SetClock(1500);
    EXPECT_TRUE(timer->isExpired()); // 1000 game ms after 500 real ms
}

TEST_F(GameTimeIntervalTimerTest, StandsStillWhilePausedUntilTheNextUpdate) {
    updateAt(1000);
    TGameTimeIntervalTimer timer;
    timer.clock = &clock;
    EXPECT_EQ(&timer.Init(300, 100), &timer);
    clock.paused = 1;
    SetClock(9000);
    EXPECT_FALSE(timer.doAction());
    EXPECT_FALSE(timer.isExpired());
    // Each update brings the clock back to the real time of that update.
    clock.Update(Time::MilliSecsLong());
    EXPECT_TRUE(timer.isExpired());
    timer.reset();
    clock.paused = 0;
    SetClock(9301);
    EXPECT_TRUE(timer.doAction());
    EXPECT_FALSE(timer.isExpired());
    SetClock(9400);
    EXPECT_TRUE(timer.isExpired());
}

TEST_F(GameTimeIntervalTimerTest, WithoutAClockRunsOnTheRealTime) {
    updateAt(1000);
    clock.speedFactor = 3;
    auto timer = TGameTimeIntervalTimer::Create(nullptr, 1000);
    EXPECT_EQ(timer->timer, 1000);
    SetClock(1500);
    EXPECT_FALSE(timer->isExpired()); // the match's speed does not reach it
    SetClock(2000);
    EXPECT_TRUE(timer->isExpired());
}

TEST_F(GameTimeIntervalTimerTest, IsDescribedAsAnIntervalTimer) {
    const TClassInfo* info = TClassRegistry::GetInstance().Find("TGameTimeIntervalTimer");
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->DerivesFrom(TIntervalTimer::StaticClass()));
    ASSERT_TRUE(info->create);
    EXPECT_NE(ObjectAs<TGameTimeIntervalTimer>(info->create()), nullptr);
}

} // namespace
