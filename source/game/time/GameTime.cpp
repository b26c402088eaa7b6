#include "game/time/GameTime.h"

#include "framework/base/TNumber.h"

#include <algorithm>
#include <limits>

namespace {
// a + b, held at the int64 limits (a speed restored from a damaged savegame
// must not overflow the clock).
int64_t saturatedSum(int64_t a, int64_t b) {
    int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) {
        return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    }
    return sum;
}
} // namespace

void GameTime::Reset() {
    lastGameMillisecsUpdate = -1;
    gameMillisecs = 0;
    speedFactor = 1.0f;
    paused = 0;
}

int64_t GameTime::scaledSince(int64_t since, int64_t now) const {
    // The difference in 64 bits first, then single precision as written.
    const int64_t realGone = std::max<int64_t>(0, now - since);
    const float running = paused ? 0.0f : 1.0f;
    const float scaled = (static_cast<float>(realGone) * speedFactor) * running;
    return TNumber::TruncLong(scaled);
}

void GameTime::Update(int64_t now) {
    if (lastGameMillisecsUpdate == -1) {
        lastGameMillisecsUpdate = now;
    }
    gameMillisecs = saturatedSum(gameMillisecs, scaledSince(lastGameMillisecsUpdate, now));
    lastGameMillisecsUpdate = now;
}

int64_t GameTime::MilliSecs(int64_t now) const {
    const int64_t since = lastGameMillisecsUpdate == -1 ? now : lastGameMillisecsUpdate;
    return saturatedSum(since, scaledSince(since, now));
}

float GameTime::Delta() const {
    const float running = paused ? 0.0f : 1.0f;
    return (running * speedFactor) * step;
}
