#pragma once

#include "framework/time/TIntervalTimer.h"

#include <cstdint>
#include <memory>

class GameTime;

// An interval timer that runs on the game-scaled clock GameTime::MilliSecs
// of a match instead of the real one. That clock is the real time of the
// last game clock update plus the scaled time since, so between updates the
// timer runs faster at higher game speeds and stands still while paused;
// every update brings it back to the real time. The match itself keeps its
// times on GameTime::GetTimeGone instead. Without a clock it runs on the
// real time.
class TGameTimeIntervalTimer : public TIntervalTimer {
    ORBIVANE_CLASS(TGameTimeIntervalTimer, TIntervalTimer)
public:
    static std::shared_ptr<TGameTimeIntervalTimer> Create(const GameTime* clock, int32_t interval,
                                                          int32_t actionTime = 0, int32_t randomnessMin = 0,
                                                          int32_t randomnessMax = 0);
    // The base Init; returns this timer.
    TGameTimeIntervalTimer& Init(int32_t interval, int32_t actionTime = 0, int32_t randomnessMin = 0,
                                 int32_t randomnessMax = 0);
    // Milliseconds of the game-scaled clock.
    int64_t _GetTimeGone() const override;

    // The match clock the timer runs on (not owned; the match outlives its timers).
    const GameTime* clock = nullptr;
};
