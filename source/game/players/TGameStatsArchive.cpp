/*
 * Keeps a player's running statistics and the timed snapshots of them in two parallel lists, which
 * AddStats always grows together, so statsTime[i] is the time of stats[i].
 */
#include "game/players/TGameStatsArchive.h"

ORBIVANE_DEFINE_CLASS(TGameStatsArchive, [](TClassBuilder<TGameStatsArchive>& c) {
    c.Field("currentStats", &TGameStatsArchive::currentStats);
    c.Field("stats", &TGameStatsArchive::stats);
    c.Field("statsTime", &TGameStatsArchive::statsTime);
})

std::shared_ptr<TGameStats> TGameStatsArchive::GetCurrent() const {
    return currentStats;
}

void TGameStatsArchive::ArchiveCurrent(int64_t now) {
    // A record restored without current statistics gets an empty one, which is then saved as a
    // snapshot of zeros.
    if (!currentStats) {
        currentStats = std::make_shared<TGameStats>();
    }
    AddStats(currentStats->Copy(), now);
}

void TGameStatsArchive::AddStats(const std::shared_ptr<TGameStats>& snapshot, int64_t now) {
    // The pointer is stored as given. ArchiveCurrent passes a fresh copy, so later counting does
    // not change the snapshot.
    stats.push_back(snapshot);
    statsTime.push_back(now);
}
