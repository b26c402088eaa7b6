#pragma once

#include <cstdint>

// Matches for the benchmarks, set up the same way for the update and the
// frame benchmarks: a seeded random galaxy, started, with crafts kept in
// flight between measured steps.

// A match of `players` players on `planets` planets of a width x height
// field, seeded with a fixed seed; every planet holds 5 missiles for its
// defence. Draws on whatever platform is installed.
void SetUpMatch(int32_t players, int32_t planets, int32_t width, int32_t height);

// Players without planets would lose at once: every neutral planet goes to
// the players in turn, and every planet gets a population of 1,000.
void GiveEveryPlanetAnOwner(int32_t players);

// Launches ships between random pairs of planets until `crafts` ships and
// missiles are in flight; the launching planets keep their population.
void TopUp(int32_t crafts);
