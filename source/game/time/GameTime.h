#pragma once

#include <cstdint>

// The clock of one match. Game time advances with the real time scaled by
// the game speed and stands still while the game is paused; map events,
// launch commands, computer players and the statistics are timed by it.
// Each match owns one; savegames store speedFactor, paused and
// gameMillisecs. The real time is given to every call that needs it, so a
// match never reads a clock of the program by itself.
class GameTime {
public:
    // Real time (ms) of the last Update; -1 = not yet.
    int64_t lastGameMillisecsUpdate = -1;
    // Game time in ms since the match started.
    int64_t gameMillisecs = 0;
    // Game speed: 1, 2 or 3.
    float speedFactor = 1.0f;
    // Non-zero while the match is paused.
    int32_t paused = 0;
    // Seconds of one simulation update at speed 1 (the main loop's fixed step).
    float step = 1.0f / 30.0f;

    // A new match: game time 0, speed 1, running, no update yet (the step stays).
    void Reset();
    // Once per simulation update, at real time `now` (ms): adds the real
    // time since the last update, scaled by speed and pause (fractions of a
    // millisecond dropped). The first update after Reset only notes the time.
    void Update(int64_t now);
    // The game time in ms.
    int64_t GetTimeGone() const { return gameMillisecs; }
    // The real time of the last update plus the scaled real time since
    // `now`: between updates it runs at game speed (standing still while
    // paused), at every update it is back at the real time. Before the
    // first update it is `now`.
    int64_t MilliSecs(int64_t now) const;
    // The step of one simulation update in seconds: the fixed step times the
    // game speed, 0 while paused. Every continuous process of a match
    // advances by it.
    float Delta() const;

private:
    // trunc((Float(max(0, now - since)) * speedFactor) * (paused ? 0 : 1)), in Float.
    int64_t scaledSince(int64_t since, int64_t now) const;
};
