#pragma once

#include <cstdint>
#include <vector>

// The game's seeded random numbers: one process-wide MT19937 generator for
// everything that must repeat for a given seed (galaxies from a map's seed,
// random game set-ups, computer players, menu decoration). The order of the
// draws is part of the game's behaviour, so every draw belongs in its own
// statement. Code whose outcome need not repeat uses the platform's unseeded
// generator (Platform().Rand) instead, never this one.
//
// Until it is first seeded the generator behaves as if seeded with 5489.
// Main thread only.

// Re-seeds the generator. A negative seed raises std::runtime_error.
void SeedRand(int32_t seed);
// The seed last given to SeedRand (5489 before the first seeding).
int32_t GetRandSeed();
// The next MT19937 output word.
uint32_t RandNext32();
// The next word modulo `limit` (0 for a limit of 0, a word is still drawn).
// A negative limit raises std::runtime_error.
int32_t RandMax(int32_t limit);
// A uniform integer between a and b inclusive, in either order. Draws
// exactly one word; the full 32-bit span gives lo + the word itself.
int32_t RandRange(int32_t a, int32_t b);
// An integer from a to b where `power` above 1 favours values near b:
// trunc(b - (b - a) * u^power) with u = RandRange(0, 1000000) / 1000000.
int32_t RandRangeWeighted(int32_t a, int32_t b, float power);
// min(count, b - a + 1) distinct integers from [a, b] in drawing order; a
// draw repeating an earlier value is drawn again.
std::vector<int32_t> RandUniqueRange(int32_t a, int32_t b, int32_t count);
