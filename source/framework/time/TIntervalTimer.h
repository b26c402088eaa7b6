#pragma once

#include "framework/base/TClassBuilder.h"
#include "framework/base/TObject.h"

#include <cstdint>
#include <memory>

// A repeating deadline: an interval (plus a random extension drawn at every
// reset) followed by an action window. Subclasses change the time source by
// replacing _GetTimeGone (the game clock runs its timers on game time).
class TIntervalTimer : public TObject {
    ORBIVANE_CLASS(TIntervalTimer, TObject)
public:
    static std::shared_ptr<TIntervalTimer> Create(int32_t interval, int32_t actionTime = 0,
                                                  int32_t randomnessMin = 0, int32_t randomnessMax = 0);
    TIntervalTimer& Init(int32_t interval, int32_t actionTime = 0, int32_t randomnessMin = 0,
                         int32_t randomnessMax = 0);
    // Milliseconds of this timer's time source.
    virtual int64_t _GetTimeGone() const;
    int32_t GetInterval() const { return intervalToUse; }
    void SetInterval(int32_t value, bool resetTimer = false);
    void SetRandomness(int32_t min, int32_t max);
    void SetActionTime(int32_t value, bool resetTimer = false);
    // True inside the action window: from 1 ms after the interval for actionTime ms.
    bool doAction() const;
    bool isExpired() const;
    float getTimeGoneInPercents() const;
    float getTimeUntilActionInPercents() const;
    double getTimeUntilExpire() const;
    double getTimeUntilAction() const;
    bool reachedHalftime() const;
    void expire();
    // Starts the next cycle with a fresh random extension.
    void reset();

    int32_t interval = 0;
    int32_t intervalToUse = 0;
    int32_t actionTime = 0;
    int32_t randomnessMin = 0;
    int32_t randomnessMax = 0;
    int64_t timer = 0;
};
