/*
 * Binds an interval timer to a match clock. Create stores the clock before calling Init, and the
 * timer's time source reads game-scaled milliseconds from that clock.
 */
#include "game/time/TGameTimeIntervalTimer.h"

#include "framework/time/Time.h"
#include "game/time/GameTime.h"

ORBIVANE_DEFINE_CLASS(TGameTimeIntervalTimer, NoMembers<TGameTimeIntervalTimer>)

std::shared_ptr<TGameTimeIntervalTimer> TGameTimeIntervalTimer::Create(const GameTime* clock,
                                                                       int32_t interval, int32_t actionTime,
                                                                       int32_t randomnessMin,
                                                                       int32_t randomnessMax) {
    auto timer = std::make_shared<TGameTimeIntervalTimer>();
    timer->clock = clock;
    timer->Init(interval, actionTime, randomnessMin, randomnessMax);
    return timer;
}

TGameTimeIntervalTimer& TGameTimeIntervalTimer::Init(int32_t interval, int32_t actionTime,
                                                     int32_t randomnessMin, int32_t randomnessMax) {
    TIntervalTimer::Init(interval, actionTime, randomnessMin, randomnessMax);
    return *this;
}

int64_t TGameTimeIntervalTimer::_GetTimeGone() const {
    // The real time goes into MilliSecs, which scales only what has passed since the clock's last
    // update. With no clock, the timer falls back to the application's own elapsed time.
    return clock ? clock->MilliSecs(Time::MilliSecsLong()) : Time::GetAppTimeGone();
}
