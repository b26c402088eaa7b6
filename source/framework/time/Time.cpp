/*
 * Builds the 64-bit clocks from the platform's 32-bit counter with two unwrappers. live follows
 * every raw reading; heldReadings follows the held readings, and the raw ones as well while the
 * clock is not held. Each clock read first runs ensureInitialized, so the first use starts the
 * clocks from the current counter. The time-gone and application clocks are offsets from
 * MilliSecsLong.
 */
#include "framework/time/Time.h"

#include "platform/TPlatform.h"

#include <ctime>

namespace {
// Adding HALF_RANGE maps any int32 reading into 0 .. FULL_RANGE - 1, so a wrap of the counter
// shows up as a drop.
constexpr int64_t HALF_RANGE = 2147483648LL;
constexpr int64_t FULL_RANGE = 4294967296LL;
} // namespace

Time::Unwrapper Time::live;
Time::Unwrapper Time::heldReadings;

void Time::Unwrapper::Reset(int32_t reading) {
    wraps = 0;
    last = static_cast<int64_t>(reading) + HALF_RANGE;
}

int64_t Time::Unwrapper::Extend(int32_t reading) {
    const int64_t shifted = static_cast<int64_t>(reading) + HALF_RANGE;
    // Any drop is taken as exactly one wrap. Example: 2147483647 shifts to 4294967295. A following
    // reading of -2147483648 shifts to 0, wraps becomes 4294967296 and the result is 4294967296,
    // one more than before.
    if (shifted < last) {
        wraps += FULL_RANGE;
    }
    last = shifted;
    return wraps + shifted;
}

void Time::startFrom(int32_t reading, bool hold) {
    initialized = true;
    startTime = 0;
    startTimeSet = false;
    startReading = reading;
    // The live counter keeps its own unwrapping: a held start may lie in its past.
    live.Reset(hold ? Platform().MilliSecs() : reading);
    heldReadings.Reset(reading);
    // The application clock starts at the start reading on the held scale.
    appStartTime = heldReadings.Extend(reading);
    heldValue = appStartTime;
    held = hold;
}

void Time::Initialize() {
    startFrom(Platform().MilliSecs(), false);
}

void Time::InitializeFrom(int32_t reading) {
    startFrom(reading, true);
}

void Time::HoldClock(int32_t reading) {
    ensureInitialized();
    heldValue = heldReadings.Extend(reading);
    held = true;
}

void Time::ReleaseClock() {
    held = false;
}

void Time::ensureInitialized() {
    if (!initialized) {
        Initialize();
    }
}

int64_t Time::RawMilliSecsLong() {
    ensureInitialized();
    const int32_t reading = Platform().MilliSecs();
    const int64_t value = live.Extend(reading);
    if (!held) {
        // Unheld, the held unwrapping follows the live one, so a hold taken
        // later continues on the same 64-bit scale.
        heldReadings.Extend(reading);
    }
    return value;
}

int64_t Time::MilliSecsLong() {
    ensureInitialized();
    return held ? heldValue : RawMilliSecsLong();
}

int Time::SetTimeGone(int64_t ms) {
    // Setting startTime like this makes GetTimeGone return ms while MilliSecsLong still reads the
    // same value.
    startTime = MilliSecsLong() - ms;
    startTimeSet = true;
    return 0;
}

int64_t Time::GetTimeGone() {
    if (!startTimeSet) {
        // The first read fixes the start, so that read returns 0.
        startTime = MilliSecsLong();
        startTimeSet = true;
    }
    return MilliSecsLong() - startTime;
}

int64_t Time::GetAppTimeGone() {
    return MilliSecsLong() - appStartTime;
}

std::string Time::GetSystemTime(const std::string& format) {
    std::tm local{};
    if (fixedSystemTime) {
        local = *fixedSystemTime;
    } else {
        const std::time_t now = std::time(nullptr);
        localtime_r(&now, &local);
    }
    char buffer[256];
    // strftime returns 0 when the result and its terminator do not fit in 256 bytes; the string is
    // then empty.
    const size_t length = std::strftime(buffer, sizeof(buffer), format.c_str(), &local);
    return std::string(buffer, length);
}
