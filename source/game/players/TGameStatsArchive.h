#pragma once

#include "framework/base/TClassBuilder.h"
#include "framework/base/TObject.h"
#include "game/players/TGameStats.h"

#include <cstdint>
#include <memory>
#include <vector>

// A player's current statistics plus the snapshots taken of them every
// 15 seconds of game time, each with its game time stamp; the statistics
// window draws its charts from the snapshots.
class TGameStatsArchive : public TObject {
    ORBIVANE_CLASS(TGameStatsArchive, TObject)
public:
    // The statistics the game and the space count into.
    virtual std::shared_ptr<TGameStats> GetCurrent() const;
    // Appends a copy of the current statistics as a snapshot taken at game time `now` (ms).
    virtual void ArchiveCurrent(int64_t now);
    // Appends the snapshot with its game time `now` (ms).
    virtual void AddStats(const std::shared_ptr<TGameStats>& snapshot, int64_t now);

    std::shared_ptr<TGameStats> currentStats = std::make_shared<TGameStats>();
    std::vector<std::shared_ptr<TGameStats>> stats;
    std::vector<int64_t> statsTime;
};
