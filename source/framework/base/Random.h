#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

// A seeded MT19937 generator for everything that must repeat for a given
// seed. Every match owns one (galaxies from a map's seed, random game
// set-ups, computer players, launch offsets); the program owns one more for
// the menus' decoration and their choices (`ProgramRandom()`, reached by the
// free functions below). The order of the draws is part of the game's
// behaviour, so every draw belongs in its own statement. Code whose outcome
// need not repeat uses the platform's unseeded generator (Platform().Rand)
// instead.
//
// Until it is first seeded a generator behaves as if seeded with 5489.
class TRandom {
public:
    // The words of a saved state: the 624 words of the MT19937 state, then
    // the position of the next word (0 to 624).
    static constexpr size_t STATE_WORDS = 624;

    // Re-seeds the generator. A negative seed raises std::runtime_error.
    void Seed(int32_t seed);
    // The seed last given to Seed (5489 before the first seeding).
    int32_t GetSeed() const { return _seed; }
    // The next MT19937 output word.
    uint32_t Next32() { return static_cast<uint32_t>(_engine()); }
    // The next word modulo `limit` (0 for a limit of 0, a word is still drawn).
    // A negative limit raises std::runtime_error.
    int32_t Max(int32_t limit);
    // A uniform integer between a and b inclusive, in either order. Draws
    // exactly one word; the full 32-bit span gives lo + the word itself.
    int32_t Range(int32_t a, int32_t b);
    // An integer from a to b where `power` above 1 favours values near b:
    // trunc(b - (b - a) * u^power) with u = Range(0, 1000000) / 1000000.
    int32_t RangeWeighted(int32_t a, int32_t b, float power);
    // min(count, b - a + 1) distinct integers from [a, b] in drawing order; a
    // draw repeating an earlier value is drawn again.
    std::vector<int32_t> UniqueRange(int32_t a, int32_t b, int32_t count);

    // The whole state as text: the seed, the 624 state words and the
    // position, separated by spaces (savegames keep it).
    std::string SaveState() const;
    // Takes a state written by SaveState. False (and the generator
    // unchanged) for a text that is not exactly such a state: a wrong
    // number of values, a value that is not a decimal number, a word
    // beyond 32 bits, a position beyond 624, an all-zero state.
    bool LoadState(const std::string& text);

    bool operator==(const TRandom& other) const { return _seed == other._seed && _engine == other._engine; }

private:
    // std::mt19937 is exactly MT19937 (32-bit words, default seed 5489), so
    // its words are the reference sequence; only raw words are taken from it.
    std::mt19937 _engine;
    int32_t _seed = 5489;
};

// The program's own generator (menus, their stars and their random game
// choices; the start-up seed). Main thread only.
TRandom& ProgramRandom();

// The program's generator, one call each (see TRandom).
void SeedRand(int32_t seed);
int32_t GetRandSeed();
uint32_t RandNext32();
int32_t RandMax(int32_t limit);
int32_t RandRange(int32_t a, int32_t b);
int32_t RandRangeWeighted(int32_t a, int32_t b, float power);
std::vector<int32_t> RandUniqueRange(int32_t a, int32_t b, int32_t count);
