#pragma once

#include "framework/base/TClassBuilder.h"
#include "framework/base/TObject.h"

#include <cstdint>
#include <functional>
#include <memory>

// The fixed-step timer of the main loop. Every pass it decides how many
// system updates and simulation updates are due and whether a frame is
// drawn, from the real time owed to each. A pass never owes more than 250 ms
// of simulation, so after a stall the game catches up at most that much.
// All times come from the live clock (Time::RawMilliSecsLong); rates are
// seconds per step.
class TDeltaTimer : public TObject {
    ORBIVANE_CLASS(TDeltaTimer, TObject)
public:
    TDeltaTimer();
    // The one timer, created on first use.
    static TDeltaTimer& GetInstance();

    TDeltaTimer& Init(int updatesPerSecond, int framesPerSecond, int systemUpdatesPerSecond);
    // Each stores 1 / n (n = -1 gives -1: unlimited).
    void SetRenderRate(int n);
    void SetUpdateRate(int n);
    void SetSystemUpdateRate(int n);
    // Starts the current pass now.
    void Reset();
    // The length of one simulation update in seconds: the step every
    // simulation process advances by.
    float GetDelta() const { return _updateRate; }
    // Milliseconds spent in the current pass so far.
    float GetCurrentLoopTime() const;
    float GetLoopTimeAverage() const;
    // How far the time owed has progressed into the next update.
    float GetTween() const;
    float GetTweenResult(float currentValue, float oldValue, bool avoidShaking) const;
    void UpdateStatistics();
    void RunUpdate();
    void RunSystemUpdate();
    void RunRender();
    bool HasLimitedFPS() const { return _renderRate > 0; }
    // One pass of the main loop.
    void Loop();

    float _updateRate = 0;
    float _systemUpdateRate = 0;
    float _renderRate = 0;
    float _timeFactor = 1.0f;
    float _updateAccumulator = 0;
    float _systemUpdateAccumulator = 0;
    float _renderAccumulator = 0;
    int32_t timesUpdated = 0;
    int32_t timesSystemUpdated = 0;
    int32_t timesRendered = 0;
    int32_t currentUPS = 0;
    int32_t currentSUPS = 0;
    int32_t currentFPS = 0;
    int64_t _updateTime = 0;
    int64_t _systemUpdateTime = 0;
    int64_t _renderTime = 0;
    int64_t _currentUpdateTimePerSecond = 0;
    int64_t _currentSystemUpdateTimePerSecond = 0;
    int64_t _currentRenderTimePerSecond = 0;
    // The three step functions; an empty function is the no-op and is not called.
    std::function<void()> _funcUpdate;
    std::function<void()> _funcSystemUpdate;
    std::function<void()> _funcRender;
    int64_t _loopBeginTime = 0;
    int32_t _lastLoopTime = 0;
    float _loopTimeSum = 0;
    int32_t _loopTimeCount = 0;
    int32_t _secondGone = 0;
};
