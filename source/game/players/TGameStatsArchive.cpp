#include "game/players/TGameStatsArchive.h"

#include "game/time/GameTime.h"

ORBIVANE_DEFINE_CLASS(TGameStatsArchive, [](TClassBuilder<TGameStatsArchive>& c) {
    c.Field("currentStats", &TGameStatsArchive::currentStats);
    c.Field("stats", &TGameStatsArchive::stats);
    c.Field("statsTime", &TGameStatsArchive::statsTime);
})

std::shared_ptr<TGameStats> TGameStatsArchive::GetCurrent() const {
    return currentStats;
}

void TGameStatsArchive::ArchiveCurrent() {
    if (!currentStats) {
        currentStats = std::make_shared<TGameStats>();
    }
    AddStats(currentStats->Copy());
}

void TGameStatsArchive::AddStats(const std::shared_ptr<TGameStats>& snapshot) {
    stats.push_back(snapshot);
    statsTime.push_back(GameTime::GetTimeGone());
}
