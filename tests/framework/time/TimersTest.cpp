/*
 * Checks the static Time clocks, TStopWatch and TIntervalTimer against the fixture's settable
 * clock. SetClock moves the platform's millisecond reading, which Time unwraps across 32-bit
 * overflow. HoldClock freezes every reader at a given reading until ReleaseClock, and
 * InitializeFrom starts from a recorded reading with the clock held. FixSystemTime replaces the
 * wall clock used for formatted dates.
 */
#include "framework/time/TIntervalTimer.h"
#include "framework/time/TStopWatch.h"
#include "framework/time/Time.h"
#include "support/NullPlatformFixture.h"

#include <gtest/gtest.h>

#include <ctime>
#include <optional>

namespace {

using TimeTest = NullPlatformFixture;

TEST_F(TimeTest, TimeGoneStartsAtZeroAndCanBeSet) {
    SetClock(12345);
    // Time gone reads 0 right after the clock is set and follows later moves of the clock.
    EXPECT_EQ(Time::GetTimeGone(), 0);
    SetClock(12345 + 40);
    EXPECT_EQ(Time::GetTimeGone(), 40);
    // SetTimeGone rebases the count, so 100 ms more then reads as 5100.
    Time::SetTimeGone(5000);
    EXPECT_EQ(Time::GetTimeGone(), 5000);
    SetClock(12345 + 140);
    EXPECT_EQ(Time::GetTimeGone(), 5100);
}

TEST_F(TimeTest, TheWrappingCounterAdvancesByOne) {
    SetClock(2147483647);
    Time::Initialize();
    const int64_t before = Time::MilliSecsLong();
    // Going from INT32_MAX to INT32_MIN counts as one millisecond across the 32-bit wrap.
    SetClock(-2147483647 - 1);
    EXPECT_EQ(Time::MilliSecsLong(), before + 1);
    SetClock(-2147483647 - 1 + 1000);
    EXPECT_EQ(Time::MilliSecsLong(), before + 1001);
    EXPECT_EQ(Time::GetAppTimeGone(), 1001);
}

TEST_F(TimeTest, AHeldClockGivesEveryReaderTheMomentOfTheHold) {
    SetClock(1000);
    Time::Initialize();
    EXPECT_EQ(Time::GetTimeGone(), 0);
    SetClock(1040);
    Time::HoldClock(1040);
    SetClock(1100);
    // Every clock answers the held moment; the loop's own clock goes on.
    EXPECT_EQ(Time::GetTimeGone(), 40);
    EXPECT_EQ(Time::GetAppTimeGone(), 40);
    const int64_t raw = Time::RawMilliSecsLong();
    // The raw reading at 1100 is 60 ahead of the held 1040.
    EXPECT_EQ(raw - Time::MilliSecsLong(), 60);
    // Setting the time-gone clock (a loaded savegame) is relative to the held moment.
    Time::SetTimeGone(5000);
    EXPECT_EQ(Time::GetTimeGone(), 5000);
    Time::HoldClock(1140);
    EXPECT_EQ(Time::GetTimeGone(), 5100);
    Time::ReleaseClock();
    SetClock(1200);
    // After the release the count goes on from 5000 at 1040: 5000 + (1200 - 1040) = 5160.
    EXPECT_EQ(Time::GetTimeGone(), 5160);
}

TEST_F(TimeTest, HeldReadingsFromAnotherStartUnwrapLikeTheCounter) {
    // A replay starts from the recorded reading, whatever the platform's clock says.
    SetClock(5);
    Time::InitializeFrom(2147483600);
    EXPECT_TRUE(Time::ClockHeld());
    EXPECT_EQ(Time::StartReading(), 2147483600);
    EXPECT_EQ(Time::GetAppTimeGone(), 0);
    Time::HoldClock(-2147483600);
    // From 2147483600 to INT32_MAX is 47, the wrap adds 1, and on to -2147483600 adds 48: 96 in
    // all.
    EXPECT_EQ(Time::GetAppTimeGone(), 96);
    SetClock(500);
    // Moving the platform clock changes nothing while the reading is held.
    EXPECT_EQ(Time::GetAppTimeGone(), 96);
}

// Pictures of a replayed session show savegame times from a fixed moment;
// without one the wall clock is read again.
TEST_F(TimeTest, AFixedMomentStandsForTheWallClock) {
    std::tm moment{};
    // tm counts years from 1900 and months from 0.
    moment.tm_year = 1999 - 1900;
    moment.tm_mon = 0;
    moment.tm_mday = 2;
    moment.tm_hour = 3;
    moment.tm_min = 4;
    moment.tm_sec = 5;
    Time::FixSystemTime(moment);
    EXPECT_EQ(Time::GetSystemTime("%Y/%m/%d %H:%M:%S"), "1999/01/02 03:04:05");
    EXPECT_EQ(Time::GetSystemTime("%d.%m.%Y %H:%M"), "02.01.1999 03:04");
    Time::FixSystemTime(std::nullopt);
    // This expects the wall clock to be past 1999.
    EXPECT_NE(Time::GetSystemTime("%Y"), "1999");
}

TEST_F(TimeTest, StopWatchExcludesPauses) {
    TStopWatch watch;
    EXPECT_EQ(watch.GetTime(), 0);
    EXPECT_EQ(Time::GetTimeGone(), 0);
    SetClock(100);
    watch.Reset();
    SetClock(300);
    watch.Stop();
    SetClock(500);
    watch.Start();
    SetClock(700);
    // 200 ms from reset to stop plus 200 ms from start to the read; the stopped 200 ms are left
    // out.
    EXPECT_EQ(watch.GetTime(), 400);
}

TEST_F(TimeTest, IntervalTimerWithoutActionWindow) {
    EXPECT_EQ(Time::GetTimeGone(), 0);
    auto timer = TIntervalTimer::Create(1000, 0, 0, 0);
    struct Check {
        int32_t at;
        bool doAction, expired, halftime;
    } checks[] = {{0, false, false, false},  {499, false, false, false}, {500, false, false, true},
                  {999, false, false, true}, {1000, false, true, true},  {1001, false, true, true}};
    for (const Check& c : checks) {
        SetClock(c.at);
        EXPECT_EQ(timer->doAction(), c.doAction) << c.at;
        EXPECT_EQ(timer->isExpired(), c.expired) << c.at;
        EXPECT_EQ(timer->reachedHalftime(), c.halftime) << c.at;
    }
}

TEST_F(TimeTest, IntervalTimerActionWindowAndPercentages) {
    EXPECT_EQ(Time::GetTimeGone(), 0);
    auto timer = TIntervalTimer::Create(1000, 200, 0, 0);
    // The remaining time includes the action window; the divisor does not.
    EXPECT_FLOAT_EQ(timer->getTimeGoneInPercents(), 1.0f - 1200.0f / 1000.0f);
    SetClock(500);
    EXPECT_FLOAT_EQ(timer->getTimeUntilActionInPercents(), 0.5f);
    struct Check {
        int32_t at;
        bool doAction, expired;
    } checks[] = {{1000, false, false}, {1001, true, false}, {1199, true, false}, {1200, false, true}};
    for (const Check& c : checks) {
        SetClock(c.at);
        EXPECT_EQ(timer->doAction(), c.doAction) << c.at;
        EXPECT_EQ(timer->isExpired(), c.expired) << c.at;
    }
    SetClock(1300);
    // Past the end the percentage is capped at 1 rather than reaching 1.1.
    EXPECT_FLOAT_EQ(timer->getTimeGoneInPercents(), 1.0f);
    timer->reset();
    EXPECT_FALSE(timer->isExpired());
    timer->expire();
    EXPECT_TRUE(timer->isExpired());
}

TEST_F(TimeTest, RandomExtensionStaysWithinItsBounds) {
    auto timer = TIntervalTimer::Create(1000, 0, 10, 20);
    for (int i = 0; i < 50; ++i) {
        timer->reset();
        // Each reset draws a new interval: 1000 plus an extension between 10 and 20.
        EXPECT_GE(timer->GetInterval(), 1010);
        EXPECT_LE(timer->GetInterval(), 1020);
    }
}

} // namespace
