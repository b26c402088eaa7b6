#include "framework/time/TDeltaTimer.h"
#include "support/NullPlatformFixture.h"

#include <gtest/gtest.h>

namespace {

// The timer driven by the fake clock: each pass of the loop lasts exactly
// the milliseconds the test moves the clock by, and steps take no time.
class TDeltaTimerTest : public NullPlatformFixture {
protected:
    void SetUp() override {
        NullPlatformFixture::SetUp();
        timer._funcUpdate = [this] { ++updates; };
        timer._funcSystemUpdate = [this] { ++systemUpdates; };
        timer._funcRender = [this] { ++frames; };
        timer.Init(30, -1, 60);
    }
    // One pass after `ms` milliseconds.
    void Pass(int32_t ms) {
        SetClock(null->fakeMillis + ms);
        timer.Loop();
    }

    TDeltaTimer timer;
    int updates = 0, systemUpdates = 0, frames = 0;
};

TEST_F(TDeltaTimerTest, FortyMillisecondsRunOneUpdateAndOweTheRest) {
    Pass(40);
    EXPECT_EQ(updates, 1);
    EXPECT_NEAR(timer._updateAccumulator, 0.04f - 1.0f / 30.0f, 1e-6);
    EXPECT_EQ(systemUpdates, 2);
}

TEST_F(TDeltaTimerTest, AnAccumulatorEqualToTheRateRunsNoUpdate) {
    timer._updateAccumulator = timer._updateRate;
    timer.RunUpdate();
    EXPECT_EQ(updates, 0);
    timer._updateAccumulator = timer._updateRate * 1.0001f;
    timer.RunUpdate();
    EXPECT_EQ(updates, 1);
}

TEST_F(TDeltaTimerTest, AStallOwesOnly250Milliseconds) {
    Pass(2000);
    EXPECT_EQ(updates, 7);
    EXPECT_EQ(systemUpdates, 15);
}

TEST_F(TDeltaTimerTest, UnlimitedRenderingDrawsEveryPassWithoutSleeping) {
    EXPECT_FALSE(timer.HasLimitedFPS());
    for (int i = 0; i < 5; ++i) {
        Pass(10);
    }
    EXPECT_EQ(frames, 5);
    EXPECT_EQ(null->fakeMillis, 50); // no Delay advanced the clock
}

TEST_F(TDeltaTimerTest, LimitedRenderingSleepsAMillisecondWhenAhead) {
    timer.Init(30, 30, 60);
    EXPECT_TRUE(timer.HasLimitedFPS());
    Pass(10);
    EXPECT_EQ(null->fakeMillis, 11);
}

TEST_F(TDeltaTimerTest, StatisticsChangeOncePerSecond) {
    EXPECT_EQ(timer.GetLoopTimeAverage(), 0.0f);
    for (int i = 0; i < 99; ++i) {
        Pass(10);
    }
    EXPECT_EQ(timer.currentFPS, 0);
    Pass(10);
    EXPECT_EQ(timer.currentFPS, 99); // the pass that completes the second counts in the next one
    EXPECT_EQ(timer.currentUPS, 29);
    EXPECT_EQ(timer.timesRendered, 1);
    EXPECT_EQ(timer._loopTimeCount, 2);
}

TEST_F(TDeltaTimerTest, TweenResultAvoidsShaking) {
    timer._updateAccumulator = 0.95f * timer._updateRate;
    EXPECT_FLOAT_EQ(timer.GetTweenResult(10, 9, true), 10.0f);
    EXPECT_NEAR(timer.GetTweenResult(10, 9, false), 9.95f, 1e-5);
}

} // namespace
