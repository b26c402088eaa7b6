/*
 * A stopwatch on the time-gone clock that can be paused. Reset stamps the start and Stop records
 * when a pause began. Start adds that pause's length to pausedTime and resumes, so GetTime gives
 * the elapsed time minus all pauses.
 */
#include "framework/time/TStopWatch.h"

#include "framework/time/Time.h"

ORBIVANE_DEFINE_CLASS(TStopWatch, [](TClassBuilder<TStopWatch>& c) {
    c.Field("startTime", &TStopWatch::startTime);
    c.Field("stopTime", &TStopWatch::stopTime);
    c.Field("pausedTime", &TStopWatch::pausedTime);
})

TStopWatch& TStopWatch::Init() {
    Reset();
    return *this;
}

void TStopWatch::Reset() {
    startTime = Time::GetTimeGone();
    stopTime = -1;
    pausedTime = 0;
}

void TStopWatch::Stop() {
    stopTime = Time::GetTimeGone();
}

void TStopWatch::Start() {
    // A watch that was never reset (startTime -1) is started by Reset, which leaves it running.
    if (startTime == -1) {
        Reset();
    }
    if (stopTime < 0) {
        return;
    }
    pausedTime += Time::GetTimeGone() - stopTime;
    stopTime = -1;
}

int64_t TStopWatch::GetTime() const {
    if (startTime == -1) {
        return 0;
    }
    if (stopTime >= 0) {
        return stopTime - startTime - pausedTime;
    }
    return Time::GetTimeGone() - startTime - pausedTime;
}
