#pragma once

#include <cstdint>
#include <string>

// The game's clocks, from the platform's wrapping 32-bit millisecond
// counter: a 64-bit clock that never wraps, the application clock
// (milliseconds since the framework started) and the resettable time-gone
// clock that the event bus, the fixed-step timer and animations read.
class Time {
public:
    // The 64-bit millisecond clock.
    static int64_t MilliSecsLong();
    // Sets the time-gone clock so that it continues from `ms`.
    static int SetTimeGone(int64_t ms);
    // Milliseconds on the time-gone clock; the first call of a run gives 0.
    static int64_t GetTimeGone();
    // Milliseconds since the framework started.
    static int64_t GetAppTimeGone();
    // The local wall-clock time formatted with strftime.
    static std::string GetSystemTime(const std::string& format);
    // Starts the clocks afresh from the platform counter (done by itself on first use).
    static void Initialize();

private:
    static void ensureInitialized();

    static inline bool initialized = false;
    static inline bool startTimeSet = false;
    static inline int64_t startTime = 0;
    static inline int64_t appStartTime = 0;
    static inline int64_t MilliSeconds = 0;
    static inline int64_t LastMilliSeconds = 0;
};
