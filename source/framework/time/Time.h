#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

// The game's clocks, from the platform's wrapping 32-bit millisecond
// counter: a 64-bit clock that never wraps, the application clock
// (milliseconds since the framework started) and the resettable time-gone
// clock that the event bus, timers and animations read.
//
// The clock can be held: from the start of a simulation update on, every
// reader gets the counter as it read at that start (HoldClock), so one
// update sees one moment and a recorded session replays exactly. The main
// loop's own timing reads the live counter (RawMilliSecsLong).
class Time {
public:
    // The 64-bit millisecond clock (the held reading while held).
    static int64_t MilliSecsLong();
    // The live 64-bit millisecond clock, never held: the main loop's pace.
    static int64_t RawMilliSecsLong();
    // Sets the time-gone clock so that it continues from `ms`.
    static int SetTimeGone(int64_t ms);
    // Milliseconds on the time-gone clock; the first call of a run gives 0.
    static int64_t GetTimeGone();
    // Milliseconds since the framework started.
    static int64_t GetAppTimeGone();
    // The local wall-clock time formatted with strftime (the fixed moment
    // instead while one is fixed).
    static std::string GetSystemTime(const std::string& format);
    // From now on GetSystemTime shows `moment` instead of the wall clock
    // (nullopt: the wall clock again), so the savegame times in pictures of a
    // replayed session read the same on every run.
    static void FixSystemTime(const std::optional<std::tm>& moment) { fixedSystemTime = moment; }
    // Starts the clocks afresh from the platform counter (done by itself on
    // first use); nothing is held.
    static void Initialize();
    // Starts the clocks afresh as if the platform counter read `reading`,
    // and holds them there (a recorded session's start).
    static void InitializeFrom(int32_t reading);
    // Every clock reader gets the platform counter reading `reading` until
    // the next HoldClock or ReleaseClock. Readings may wrap like the counter.
    static void HoldClock(int32_t reading);
    static void ReleaseClock();
    static bool ClockHeld() { return held; }
    // The platform counter as read by the latest Initialize or InitializeFrom.
    static int32_t StartReading() { return startReading; }

private:
    // Extends wrapping 32-bit readings to a 64-bit clock.
    struct Unwrapper {
        int64_t wraps = 0;
        int64_t last = 0;
        void Reset(int32_t reading);
        int64_t Extend(int32_t reading);
    };
    static void ensureInitialized();
    static void startFrom(int32_t reading, bool hold);

    static inline bool initialized = false;
    static inline bool startTimeSet = false;
    static inline int64_t startTime = 0;
    static inline int64_t appStartTime = 0;
    static inline int32_t startReading = 0;
    static inline bool held = false;
    static inline std::optional<std::tm> fixedSystemTime;
    static inline int64_t heldValue = 0;
    static Unwrapper live;
    static Unwrapper heldReadings;
};
