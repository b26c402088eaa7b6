#pragma once

#include "framework/time/Time.h"

#include <cstdint>

// The clock of a match. Game time advances with the real time scaled by the
// game speed and stands still while the game is paused; map events, launch
// commands, computer players and the statistics are timed by it. All state
// is class-wide; savegames store speedFactor, paused and gameMillisecs.
class GameTime : public Time {
public:
    // Real time (Time::MilliSecsLong, ms) of the last Update; -1 = not yet.
    static inline int64_t lastGameMillisecsUpdate = -1;
    // Game time in ms since the match started.
    static inline int64_t gameMillisecs = 0;
    // Game speed: 1, 2 or 3.
    static inline float speedFactor = 1.0f;
    // Non-zero while the match is paused.
    static inline int32_t paused = 0;

    // A new match: game time 0, speed 1, running, no update yet.
    static void Reset();
    // Once per simulation update: adds the real time since the last update,
    // scaled by speed and pause (fractions of a millisecond dropped). The
    // first update after Reset only notes the real time.
    static void Update();
    // The game time in ms.
    static int64_t GetTimeGone() { return gameMillisecs; }
    // The real time of the last update plus the scaled real time since:
    // between updates it runs at game speed (standing still while paused),
    // at every update it is back at the real time.
    static int64_t MilliSecs();

private:
    // trunc((Float(max(0, now - lastGameMillisecsUpdate)) * speedFactor) * (paused ? 0 : 1)), in Float.
    static int64_t scaledSinceLastUpdate(int64_t now);
};

// The step of one simulation update in seconds: the fixed update step times
// the game speed, 0 while paused. Every continuous process of a match
// advances by it.
float GetGameDeltaTime();
