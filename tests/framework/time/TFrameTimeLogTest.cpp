/*
 * Checks TFrameTimeLog's nearest-rank percentile over sorted samples and its periodic summary.
 * FrameStarted records the gap since the previous frame and answers true once a period has passed.
 * TakeSummary reports the samples and empties them, and Describe formats the result.
 */
#include "framework/time/TFrameTimeLog.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

TEST(TFrameTimeLog, PercentilesAreNearestRanks) {
    const std::vector<float> hundred = [] {
        std::vector<float> values;
        for (int i = 1; i <= 100; ++i) {
            values.push_back(static_cast<float>(i));
        }
        return values;
    }();
    // The rank is the percentage of the count rounded up, at least 1: 50% of 4 is rank 2, 50% of 5
    // rounds 2.5 up to 3, and 0% of 100 is rank 1. An empty list gives 0.
    struct Case {
        std::vector<float> sorted;
        double percent;
        double expected;
    } cases[] = {
        {{}, 50.0, 0.0},           {{7.0f}, 50.0, 7.0},          {{7.0f}, 99.0, 7.0},
        {{1, 2, 3, 4}, 50.0, 2.0}, {{1, 2, 3, 4, 5}, 50.0, 3.0}, {hundred, 99.0, 99.0},
        {hundred, 100.0, 100.0},   {hundred, 0.0, 1.0},          {{1, 2, 3, 40}, 99.0, 40.0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TFrameTimeLog::Percentile(c.sorted, c.percent), c.expected)
            << c.sorted.size() << " samples, " << c.percent << "%";
    }
}

// Frames 10 ms apart for a second and one of 250 ms: the period ends with
// the first frame a second after the first one, and its summary covers it.
TEST(TFrameTimeLog, APeriodIsSummedUpOnceAndEmptied) {
    TFrameTimeLog log;
    log.periodMicros = 1000 * 1000;
    int64_t now = 5000;
    // The first frame starts the period and has no earlier frame to measure from.
    EXPECT_FALSE(log.FrameStarted(now));
    int ended = 0;
    int frames = 0;
    while (ended == 0 && frames < 1000) {
        // Frames 1..50 take 10 ms (500 ms in all), frame 51 takes 250 ms (750 ms), and 25 more of
        // 10 ms reach 1000 ms at frame 76.
        now += frames == 50 ? 250000 : 10000;
        ++frames;
        ended += log.FrameStarted(now) ? 1 : 0;
    }
    ASSERT_EQ(ended, 1);
    EXPECT_EQ(frames, 76) << "75 frames of 10 ms and one of 250 ms make the second";
    const TFrameTimeLog::Summary summary = log.TakeSummary();
    EXPECT_EQ(summary.frames, 76);
    EXPECT_DOUBLE_EQ(summary.medianMs, 10.0);
    // p99 is rank ceil(0.99 * 76) = 76, the single 250 ms frame.
    EXPECT_DOUBLE_EQ(summary.p99Ms, 250.0);
    EXPECT_DOUBLE_EQ(summary.maxMs, 250.0);
    EXPECT_NEAR(summary.seconds, 1.0, 1e-6);
    EXPECT_EQ(TFrameTimeLog::Describe(summary),
              "Frames: 76 in the last 1 s, median 10.00 ms, p99 250.00 ms, max 250.00 ms");
    EXPECT_TRUE(log.samples.empty());
    EXPECT_EQ(log.TakeSummary().frames, 0) << "an empty period sums up to nothing";
    // The next period starts where the last one ended.
    EXPECT_FALSE(log.FrameStarted(now + 999999));
    EXPECT_TRUE(log.FrameStarted(now + 1000000));
}

} // namespace
