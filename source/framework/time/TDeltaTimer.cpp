/*
 * Implements the fixed-step pacing of the main loop. Each Loop measures the time since the
 * previous pass, lets UpdateStatistics use that unclamped value, then caps it at 250 ms and feeds
 * it to the system-update, update and render accumulators in that order.
 */
#include "framework/time/TDeltaTimer.h"

#include "framework/base/TNumber.h"
#include "framework/time/Time.h"
#include "platform/TPlatform.h"

#include <algorithm>
#include <cmath>

ORBIVANE_DEFINE_CLASS(TDeltaTimer, NoMembers<TDeltaTimer>)

namespace {
// The loop paces itself by the live clock, never by the clock an update holds.
int64_t now() {
    return Time::RawMilliSecsLong();
}

// Runs `step` while more than `rate` seconds are owed.
void runDueSteps(float& accumulator, float rate, int32_t lastLoopTime, const std::function<void()>& step,
                 int32_t& times, int64_t& timeSpent) {
    // lastLoopTime is in milliseconds, the accumulator and rate in seconds. Example: rate 1/60 s,
    // 50 ms owed on top of 0.005 s left over gives 0.055 s, three steps, and about 0.005 s carried
    // forward.
    accumulator += static_cast<float>(std::max(0, lastLoopTime)) / 1000.0f;
    const int64_t begin = now();
    // The test is strict, so time equal to one step waits for the next pass; a step counts even
    // when no function is set.
    while (accumulator > rate) {
        if (step) {
            step();
        }
        accumulator = std::max(0.0f, accumulator - rate);
        times += 1;
    }
    timeSpent += now() - begin;
}
} // namespace

TDeltaTimer::TDeltaTimer() {
    // A render rate of -1 makes every pass render, since the accumulator always exceeds it, and
    // turns off the delay in Loop.
    Init(60, -1, 60);
}

TDeltaTimer& TDeltaTimer::GetInstance() {
    static TDeltaTimer instance;
    return instance;
}

TDeltaTimer& TDeltaTimer::Init(int updatesPerSecond, int framesPerSecond, int systemUpdatesPerSecond) {
    SetUpdateRate(updatesPerSecond);
    SetSystemUpdateRate(systemUpdatesPerSecond);
    SetRenderRate(framesPerSecond);
    Reset();
    return *this;
}

void TDeltaTimer::SetRenderRate(int n) {
    _renderRate = 1.0f / static_cast<float>(n);
}

void TDeltaTimer::SetUpdateRate(int n) {
    _updateRate = 1.0f / static_cast<float>(n);
}

void TDeltaTimer::SetSystemUpdateRate(int n) {
    _systemUpdateRate = 1.0f / static_cast<float>(n);
}

void TDeltaTimer::Reset() {
    _loopBeginTime = now();
}

float TDeltaTimer::GetCurrentLoopTime() const {
    return static_cast<float>(now() - _loopBeginTime);
}

float TDeltaTimer::GetLoopTimeAverage() const {
    if (_loopTimeCount <= 0) {
        return 0.0f;
    }
    return _loopTimeSum / static_cast<float>(_loopTimeCount);
}

float TDeltaTimer::GetTween() const {
    // After the update steps the accumulator is at most one step, so for a positive rate this lies
    // between 0 and 1; 0.005 s owed at 1/60 s gives 0.3.
    return _updateAccumulator / _updateRate;
}

float TDeltaTimer::GetTweenResult(float currentValue, float oldValue, bool avoidShaking) const {
    const float tween = GetTween();
    // Example: current 10, old 8, tween 0.25 gives 8.5.
    const float result = currentValue * tween + oldValue * (1.0f - tween);
    if (avoidShaking && std::abs(result - currentValue) < 0.1f) {
        return currentValue;
    }
    return result;
}

void TDeltaTimer::UpdateStatistics() {
    _secondGone += _lastLoopTime;
    if (_secondGone < 1000) {
        return;
    }
    // Zeroed rather than reduced by 1000, so the overshoot of the pass that crossed the second is
    // dropped.
    _secondGone = 0;
    currentFPS = timesRendered;
    currentUPS = timesUpdated;
    currentSUPS = timesSystemUpdated;
    timesRendered = 0;
    timesUpdated = 0;
    timesSystemUpdated = 0;
    _loopTimeSum = GetLoopTimeAverage();
    _loopTimeCount = 1;
    _currentUpdateTimePerSecond = _updateTime;
    _currentSystemUpdateTimePerSecond = _systemUpdateTime;
    _currentRenderTimePerSecond = _renderTime;
    _updateTime = 0;
    _systemUpdateTime = 0;
    _renderTime = 0;
}

void TDeltaTimer::RunUpdate() {
    runDueSteps(_updateAccumulator, _updateRate, _lastLoopTime, _funcUpdate, timesUpdated, _updateTime);
}

void TDeltaTimer::RunSystemUpdate() {
    runDueSteps(_systemUpdateAccumulator, _systemUpdateRate, _lastLoopTime, _funcSystemUpdate,
                timesSystemUpdated, _systemUpdateTime);
}

void TDeltaTimer::RunRender() {
    // The previous pass's duration less the time this pass already spent updating.
    _renderAccumulator += std::max(0.0f, static_cast<float>(_lastLoopTime) - GetCurrentLoopTime()) / 1000.0f;
    if (_renderAccumulator > _renderRate) {
        const int64_t begin = now();
        if (_funcRender) {
            _funcRender();
        }
        // Zeroing instead of subtracting the rate discards leftover time, so at most one frame is
        // drawn per pass.
        _renderAccumulator = 0;
        timesRendered += 1;
        _renderTime += now() - begin;
    }
}

void TDeltaTimer::Loop() {
    const int64_t passBegin = now();
    _lastLoopTime = TNumber::ClampInt(passBegin - _loopBeginTime);
    _loopBeginTime = passBegin;
    UpdateStatistics();
    _lastLoopTime = std::min(250, _lastLoopTime);
    RunSystemUpdate();
    RunUpdate();
    RunRender();
    _loopTimeSum += GetCurrentLoopTime();
    _loopTimeCount += 1;
    // At 60 updates and 60 system updates the limit is about 33.3 ms, so a 5 ms pass sleeps 1 ms
    // and the next pass follows.
    if (HasLimitedFPS() &&
        1000.0f * _updateRate + 1000.0f * _systemUpdateRate - GetCurrentLoopTime() > 0.0f) {
        Platform().Delay(1);
    }
}
