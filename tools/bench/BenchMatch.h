#pragma once

#include <cstdint>
#include <memory>

class TMatch;
class TMatchSession;
class TNullPlatform;

namespace benchmark {
class State;
}

// Matches for the benchmarks, set up the same way for the update and the
// frame benchmarks: a seeded random galaxy, started, with crafts kept in
// flight between measured steps.

// A match of `players` players on `planets` planets of a width x height
// field, seeded with a fixed seed, begun in a session as the menus begin
// one (a fresh HUD, the level-start window open); every planet holds 5
// missiles for its defence. Draws on whatever platform is installed.
std::shared_ptr<TMatchSession> SetUpMatch(int32_t players, int32_t planets, int32_t width, int32_t height);

// The shared null platform (`OpenBenchPlatform`) and a fresh match of 6
// players (`SetUpMatch`).
std::shared_ptr<TMatchSession> OpenMatchBench(int32_t planets, int32_t width, int32_t height);
TNullPlatform* BenchNullPlatform();

// Players without planets would lose at once: every neutral planet goes to
// the players in turn, and every planet gets a population of 1,000.
void GiveEveryPlanetAnOwner(TMatch& match, int32_t players);

// Launches ships between random pairs of planets until `crafts` ships and
// missiles are in flight; the launching planets keep their population.
void TopUp(TMatch& match, int32_t crafts);

// The settings window's DONE to the next frame, in the window the display
// has open: each call opens the settings window with the other of two sizes
// typed in (the timer paused), then times DONE (the display reopens at that
// size and the designed area is mapped anew), the stack dropping the window,
// and `frame`.
void TimeSettingsReopen(benchmark::State& state, int32_t w1, int32_t h1, int32_t w2, int32_t h2,
                        void (*frame)());
