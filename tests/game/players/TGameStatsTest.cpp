/*
 * Checks the per-player statistics record and its archive. GetAtIndex maps chart slots to fields,
 * Copy detaches a snapshot, and ArchiveCurrent stores such snapshots next to the game time they
 * were taken at.
 */
#include "game/players/TGameStats.h"
#include "game/players/TGameStatsArchive.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(TGameStats, GetAtIndexGivesTheValuesForCharts) {
    TGameStats stats;
    stats.population = 40;
    stats.domination = 0.256f;
    stats.planetsOwned = 3;
    stats.planetsWon = 4;
    stats.planetsLost = 5;
    stats.shipsStarted = 6;
    stats.missilesBought = 7;
    stats.missilesStarted = 8;
    stats.planetsHit = 9;
    stats.shipsHit = 10;
    stats.techtreeProgress = 0.75f;
    // Slots 1 and 10 turn fractions into whole percents: 0.256 truncates to 25, and 0.75 gives 75.
    const int32_t expected[] = {40, 25, 3, 4, 5, 6, 7, 8, 9, 10, 75};
    for (int32_t i = 0; i <= 10; ++i) {
        EXPECT_EQ(stats.GetAtIndex(i), expected[i]) << i;
    }
    // Indexes outside 0 to 10 give 0.
    EXPECT_EQ(stats.GetAtIndex(-1), 0);
    EXPECT_EQ(stats.GetAtIndex(11), 0);
}

TEST(TGameStats, CopyIsAnIndependentRecord) {
    TGameStats stats;
    stats.shipsHit = 2;
    stats.domination = 0.5f;
    auto copy = stats.Copy();
    stats.shipsHit = 3;
    // Changing the original after Copy leaves the copy as it was.
    EXPECT_EQ(copy->shipsHit, 2);
    EXPECT_EQ(copy->domination, 0.5f);
}

TEST(TGameStatsArchive, ArchivingKeepsACopyWithTheGameTime) {
    TGameStatsArchive archive;
    archive.GetCurrent()->planetsWon = 1;
    archive.ArchiveCurrent(15000);
    archive.GetCurrent()->planetsWon = 2;
    archive.ArchiveCurrent(30000);
    ASSERT_EQ(archive.stats.size(), 2u);
    EXPECT_EQ(archive.stats[0]->planetsWon, 1);
    EXPECT_EQ(archive.stats[1]->planetsWon, 2);
    EXPECT_EQ(archive.statsTime, (std::vector<int64_t>{15000, 30000}));
    // The archived entry is a record apart from the current one, so later changes to the current
    // stats do not reach the history.
    EXPECT_NE(archive.stats[1], archive.GetCurrent());
}

} // namespace
