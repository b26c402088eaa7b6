#include "game/time/TGameTimeIntervalTimer.h"

#include "framework/base/TClassRegistry.h"
#include "game/time/GameTime.h"
#include "support/NullPlatformFixture.h"

#include <gtest/gtest.h>

namespace {

class GameTimeIntervalTimerTest : public NullPlatformFixture {
protected:
    void SetUp() override {
        NullPlatformFixture::SetUp();
        GameTime::Reset();
    }
    void TearDown() override {
        GameTime::Reset();
        NullPlatformFixture::TearDown();
    }
};

TEST_F(GameTimeIntervalTimerTest, MeasuresOnTheGameScaledClock) {
    SetClock(1000);
    GameTime::Update();
    GameTime::speedFactor = 2;
    auto timer = TGameTimeIntervalTimer::Create(1000);
    EXPECT_EQ(timer->timer, GameTime::lastGameMillisecsUpdate);
    SetClock(1250);
    EXPECT_FALSE(timer->isExpired()); // 500 game ms
    EXPECT_TRUE(timer->reachedHalftime());
    SetClock(1500);
    EXPECT_TRUE(timer->isExpired()); // 1000 game ms after 500 real ms
}

TEST_F(GameTimeIntervalTimerTest, StandsStillWhilePausedUntilTheNextUpdate) {
    SetClock(1000);
    GameTime::Update();
    TGameTimeIntervalTimer timer;
    EXPECT_EQ(&timer.Init(300, 100), &timer);
    GameTime::paused = 1;
    SetClock(9000);
    EXPECT_FALSE(timer.doAction());
    EXPECT_FALSE(timer.isExpired());
    // Each update brings the clock back to the real time of that update.
    GameTime::Update();
    EXPECT_TRUE(timer.isExpired());
    timer.reset();
    GameTime::paused = 0;
    SetClock(9301);
    EXPECT_TRUE(timer.doAction());
    EXPECT_FALSE(timer.isExpired());
    SetClock(9400);
    EXPECT_TRUE(timer.isExpired());
}

TEST_F(GameTimeIntervalTimerTest, IsDescribedAsAnIntervalTimer) {
    const TClassInfo* info = TClassRegistry::GetInstance().Find("TGameTimeIntervalTimer");
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->DerivesFrom(TIntervalTimer::StaticClass()));
    ASSERT_TRUE(info->create);
    EXPECT_NE(ObjectAs<TGameTimeIntervalTimer>(info->create()), nullptr);
}

} // namespace
