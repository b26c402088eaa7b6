#pragma once

#include "framework/base/TClassBuilder.h"
#include "framework/base/TObject.h"

#include <cstdint>

// Measures an interval on the time-gone clock that can be paused.
class TStopWatch : public TObject {
    ORBIVANE_CLASS(TStopWatch, TObject)
public:
    TStopWatch& Init();
    void Reset();
    void Stop();
    void Start();
    // Milliseconds measured so far, pauses excluded; 0 before the first start.
    int64_t GetTime() const;

    int64_t startTime = -1;
    int64_t stopTime = 0;
    int64_t pausedTime = 0;
};
