/*
 * A timer whose cycle is a randomised interval followed by an action window, in milliseconds of
 * whatever _GetTimeGone returns. reset, which Init also runs, draws intervalToUse from interval
 * plus a random extension and stamps timer with the current time. Every query measures against
 * timer + intervalToUse, and the action window adds actionTime after that. A new interval only
 * counts from the next reset, because GetInterval returns intervalToUse, but a new action time
 * counts at once.
 */
#include "framework/time/TIntervalTimer.h"

#include "framework/base/TNumber.h"
#include "framework/time/Time.h"
#include "platform/TPlatform.h"

#include <algorithm>

ORBIVANE_DEFINE_CLASS(TIntervalTimer, [](TClassBuilder<TIntervalTimer>& c) {
    c.Field("interval", &TIntervalTimer::interval);
    c.Field("intervalToUse", &TIntervalTimer::intervalToUse);
    c.Field("actionTime", &TIntervalTimer::actionTime);
    c.Field("randomnessMin", &TIntervalTimer::randomnessMin);
    c.Field("randomnessMax", &TIntervalTimer::randomnessMax);
    c.Field("timer", &TIntervalTimer::timer);
})

std::shared_ptr<TIntervalTimer> TIntervalTimer::Create(int32_t interval, int32_t actionTime,
                                                       int32_t randomnessMin, int32_t randomnessMax) {
    auto timer = std::make_shared<TIntervalTimer>();
    timer->Init(interval, actionTime, randomnessMin, randomnessMax);
    return timer;
}

TIntervalTimer& TIntervalTimer::Init(int32_t newInterval, int32_t newActionTime, int32_t min, int32_t max) {
    interval = newInterval;
    actionTime = newActionTime;
    // The randomness range must be set before reset draws the extension from it.
    SetRandomness(min, max);
    reset();
    return *this;
}

int64_t TIntervalTimer::_GetTimeGone() const {
    return Time::GetTimeGone();
}

void TIntervalTimer::SetInterval(int32_t value, bool resetTimer) {
    interval = value;
    if (resetTimer) {
        reset();
    }
}

void TIntervalTimer::SetRandomness(int32_t min, int32_t max) {
    randomnessMin = min;
    randomnessMax = max;
}

void TIntervalTimer::SetActionTime(int32_t value, bool resetTimer) {
    actionTime = value;
    if (resetTimer) {
        reset();
    }
}

bool TIntervalTimer::doAction() const {
    // Example: timer 0, interval 1000, actionTime 200. At 1001 ms late is 1, which gives true; at
    // 1200 ms late is 200, which gives false. The window therefore runs from 1001 to 1199. An
    // actionTime of 1 or less never opens it.
    const int64_t late = _GetTimeGone() - (timer + GetInterval());
    if (late < 1) {
        return false;
    }
    return actionTime > late;
}

bool TIntervalTimer::isExpired() const {
    // A timer only expires once the action window has passed too.
    return _GetTimeGone() >= timer + GetInterval() + actionTime;
}

float TIntervalTimer::getTimeGoneInPercents() const {
    // A negative remaining time counts as none left. Example with actionTime 0 and interval 1000:
    // 250 ms remaining gives 0.75.
    const double remaining = std::max(0.0, getTimeUntilExpire());
    const int64_t r = TNumber::TruncLong(remaining);
    // Less than 1 ms left, or a zero interval, counts as complete; this also keeps the division
    // below from dividing by zero.
    if (r == 0 || GetInterval() == 0) {
        return 1.0f;
    }
    return 1.0f - static_cast<float>(r) / static_cast<float>(GetInterval());
}

float TIntervalTimer::getTimeUntilActionInPercents() const {
    if (GetInterval() == 0) {
        return 1.0f;
    }
    const double part = getTimeUntilAction() / GetInterval();
    // The clamp keeps the result between 0 and 1 both before the cycle starts counting and after
    // the interval has ended.
    return static_cast<float>(1.0 - std::min(1.0, std::max(0.0, part)));
}

double TIntervalTimer::getTimeUntilExpire() const {
    return static_cast<double>(timer + GetInterval() + actionTime - _GetTimeGone());
}

double TIntervalTimer::getTimeUntilAction() const {
    return static_cast<double>(timer + GetInterval() - _GetTimeGone());
}

bool TIntervalTimer::reachedHalftime() const {
    // Half of the interval plus the action window, measured from the last reset.
    const float half = static_cast<float>(GetInterval() + actionTime) * 0.5f;
    return static_cast<double>(half) + static_cast<double>(timer) <= static_cast<double>(_GetTimeGone());
}

void TIntervalTimer::expire() {
    // Sets timer so that timer + interval is 0, which puts the deadline at clock zero.
    timer = -GetInterval();
}

void TIntervalTimer::reset() {
    // The drawn extension stays in intervalToUse until the next reset.
    intervalToUse = interval + Platform().Rand(randomnessMin, randomnessMax);
    timer = _GetTimeGone();
}
