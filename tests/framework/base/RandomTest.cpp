/*
 * Drives the global generator functions and the TRandom class, comparing every drawn word with
 * std::mt19937 seeded the same way. Any change to seeding, word generation or the way a call maps
 * a word to its result therefore shows up as a mismatch. The global functions share one generator,
 * so each test of them reseeds it before drawing. Most tests end by checking that the next raw
 * word still matches the reference, which proves each call drew exactly as many words as expected.
 * The last two tests cover saved states, which LoadState takes either whole or not at all.
 */
#include "framework/base/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// These are the ends of the 32-bit range, used for the negative-seed errors and for the widest
// ranges.
constexpr int32_t INT_MIN32 = std::numeric_limits<int32_t>::min();
constexpr int32_t INT_MAX32 = std::numeric_limits<int32_t>::max();

// The text a runtime error carries, or "" when none is raised.
template <class F>
std::string errorText(F call) {
    // Only std::runtime_error is caught; any other exception escapes and fails the calling test.
    try {
        call();
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return "";
}

TEST(Random, SeedRand5489GivesTheMT19937ReferenceWords) {
    // 5489 is the default seed of std::mt19937, so these are the first words the standard engine
    // gives.
    SeedRand(5489);
    const uint32_t first[] = {3499211612u, 581869302u, 3890346734u, 3586334585u, 545404204u, 4161255391u};
    for (const uint32_t expected : first) {
        EXPECT_EQ(RandNext32(), expected);
    }
    // Six words were drawn above, and this loop draws 9993 more (7 through 9999), so the next call
    // returns the 10000th word.
    for (int i = 7; i < 10000; ++i) {
        RandNext32();
    }
    EXPECT_EQ(RandNext32(), 4123659995u); // the 10000th word, well past two regenerations
    // GetRandSeed still reports the seed that was given, however many words were drawn.
    EXPECT_EQ(GetRandSeed(), 5489);
}

TEST(Random, OtherSeedsFollowTheStandardInitialisation) {
    SeedRand(42);
    EXPECT_EQ(RandNext32(), 1608637542u);
    EXPECT_EQ(RandNext32(), 3421126067u);
    EXPECT_EQ(RandNext32(), 4083286876u);
    // For each seed, 1300 words run past two 624-word blocks, so the regenerated words are
    // compared as well as the initial block.
    for (const int32_t seed : {0, 1, 123456789, INT_MAX32}) {
        SeedRand(seed);
        std::mt19937 reference(static_cast<uint32_t>(seed));
        for (int i = 0; i < 1300; ++i) {
            ASSERT_EQ(RandNext32(), reference()) << "seed " << seed << " word " << i;
        }
    }
}

TEST(Random, NegativeSeedOrLimitRaisesTheGameError) {
    SeedRand(7);
    // The reference word is taken before the failing calls, so the check afterwards shows that
    // they neither reseeded nor drew.
    const uint32_t expectedFirst = std::mt19937(7)();
    // The message quotes the refused value; the INT_MIN32 case shows that the smallest int is
    // reported as it is.
    EXPECT_EQ(errorText([] { SeedRand(-5); }), "SeedRand got passed a negative seed \"-5\". not allowed.");
    EXPECT_EQ(errorText([] { RandMax(-1); }), "RandMax got passed a negative limit \"-1\". not allowed.");
    EXPECT_EQ(errorText([] { SeedRand(INT_MIN32); }),
              "SeedRand got passed a negative seed \"-2147483648\". not allowed.");
    // Neither failure touched the generator.
    EXPECT_EQ(RandNext32(), expectedFirst);
    EXPECT_EQ(GetRandSeed(), 7);
}

TEST(Random, RandMaxIsTheWordModuloTheLimitAndZeroForZero) {
    SeedRand(99);
    std::mt19937 reference(99);
    // Each limit maps one word to word % limit, with no redraw for the uneven remainder; limit 1
    // always gives 0, and INT_MAX32 keeps almost the whole word.
    for (const int32_t limit : {10, 1, 6, 1000000, INT_MAX32}) {
        EXPECT_EQ(RandMax(limit), static_cast<int32_t>(reference() % static_cast<uint32_t>(limit))) << limit;
    }
    // A zero limit returns 0 instead of dividing by zero, but the word it drew is still spent, so
    // the reference skips one too.
    EXPECT_EQ(RandMax(0), 0);
    reference(); // RandMax(0) still took its word
    EXPECT_EQ(RandNext32(), reference());
}

// RandRange orders its two bounds, then maps one word w to lo + w % (hi - lo + 1). For (5, 2) that
// is 2 + w % 4. For INT_MIN32..INT_MAX32 the span is 2^32, so the whole word is added to
// INT_MIN32.
TEST(Random, RandRangeDrawsExactlyOneWordPerCallInEitherOrder) {
    struct Case {
        int32_t a, b;
    } cases[] = {{5, 2},          {2, 5},          {-3, 3},         {0, 0},         {-10, -20},
                 {0, 1000000},    {INT_MIN32, -1}, {-1, INT_MAX32}, {INT_MIN32, 0}, {INT_MIN32, INT_MAX32},
                 {INT_MAX32, 17}, {7, 7}};
    SeedRand(2024);
    std::mt19937 reference(2024);
    for (int round = 0; round < 200; ++round) {
        for (const Case& c : cases) {
            // The expected value is worked out in 64 bits because hi - lo + 1 overflows int32 for
            // the widest cases.
            const int64_t lo = std::min(c.a, c.b);
            const int64_t hi = std::max(c.a, c.b);
            const uint64_t span = static_cast<uint64_t>(hi - lo + 1); // up to 2^32
            const int64_t expected = lo + static_cast<int64_t>(reference() % span);
            const int32_t value = RandRange(c.a, c.b);
            ASSERT_EQ(value, expected) << c.a << ".." << c.b << " round " << round;
            ASSERT_GE(value, lo);
            ASSERT_LE(value, hi);
        }
    }
    // No call drew a word more than the reference did.
    EXPECT_EQ(RandNext32(), reference());
}

// With 400 draws over ranges of four and seven values, each value should turn up, showing that
// both ends are reachable whichever bound comes first.
TEST(Random, RandRangeCoversSmallRangesCompletely) {
    SeedRand(5489);
    std::set<int32_t> reversed, negative;
    for (int i = 0; i < 400; ++i) {
        reversed.insert(RandRange(5, 2));
        negative.insert(RandRange(-3, 3));
    }
    EXPECT_EQ(reversed, (std::set<int32_t>{2, 3, 4, 5}));
    EXPECT_EQ(negative, (std::set<int32_t>{-3, -2, -1, 0, 1, 2, 3}));
}

TEST(Random, RandRangeWeightedFollowsThePowerCurve) {
    SeedRand(31);
    std::mt19937 reference(31);
    struct Case {
        int32_t a, b;
        float power;
    } cases[] = {{0, 3, 0.2f}, {0, 3, 1.0f}, {10, 100, 3.0f}, {-50, 50, 2.0f}, {5, 5, 1.0f}};
    for (int round = 0; round < 100; ++round) {
        for (const Case& c : cases) {
            // The weight u lies in 0..1, taken as w % 1000001 divided by 1000000, so both 0 and 1
            // can occur. The result is b - (b - a) * u^power, truncated toward zero.
            const float u = static_cast<float>(reference() % 1000001u) / 1000000.0f;
            const float value =
                static_cast<float>(c.b) - static_cast<float>(c.b - c.a) * std::pow(u, c.power);
            ASSERT_EQ(static_cast<float>(RandRangeWeighted(c.a, c.b, c.power)), std::trunc(value)) << round;
        }
    }
    // A power above 1 favours values near b.
    SeedRand(1);
    // With power 4 the result is at least 50 when 100 * u^4 <= 50, that is when u <= 0.5^(1/4),
    // about 0.84. Roughly 840 of 1000 draws are expected there, and the bound of 800 leaves room.
    int high = 0;
    for (int i = 0; i < 1000; ++i) {
        const int32_t v = RandRangeWeighted(0, 100, 4.0f);
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 100);
        high += v >= 50 ? 1 : 0;
    }
    EXPECT_GT(high, 800);
}

TEST(Random, RandUniqueRangeGivesDistinctValuesRedrawingRepeats) {
    SeedRand(5489);
    // Asking for eight distinct values from a range of six gives just six, each value once.
    std::vector<int32_t> races = RandUniqueRange(1, 6, 8);
    ASSERT_EQ(races.size(), 6u);
    std::vector<int32_t> sorted = races;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int32_t>{1, 2, 3, 4, 5, 6}));

    // The same draws by hand: a repeated value is drawn again.
    SeedRand(77);
    std::mt19937 reference(77);
    const std::vector<int32_t> picked = RandUniqueRange(10, 19, 4);
    std::vector<int32_t> expected;
    // The hand-made loop draws until it has four distinct values, discarding repeats, and the
    // generator check after it shows that RandUniqueRange drew exactly those words.
    while (expected.size() < 4) {
        const int32_t v = 10 + static_cast<int32_t>(reference() % 10u);
        if (std::find(expected.begin(), expected.end(), v) == expected.end()) {
            expected.push_back(v);
        }
    }
    EXPECT_EQ(picked, expected);
    EXPECT_EQ(RandNext32(), reference());

    // Unlike RandRange, a reversed range is not swapped and gives nothing. A zero or negative
    // count also gives nothing, and a one-value range yields that value once whatever the count.
    EXPECT_TRUE(RandUniqueRange(5, 4, 3).empty());
    EXPECT_TRUE(RandUniqueRange(1, 6, 0).empty());
    EXPECT_TRUE(RandUniqueRange(1, 6, -2).empty());
    EXPECT_EQ(RandUniqueRange(3, 3, 5), std::vector<int32_t>{3});
}

// The words of a saved state, split at the spaces.
std::vector<std::string> wordsOf(const std::string& text) {
    std::vector<std::string> words;
    // Reading from a stream splits on any run of whitespace, so an empty text gives no words.
    std::istringstream in(text);
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

std::string joined(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words) {
        // A space goes before every word but the first, giving the single-spaced text that
        // LoadState accepts in the edge cases below.
        text += (text.empty() ? "" : " ") + word;
    }
    return text;
}

// A state taken anywhere (freshly seeded, inside the block of words, at its
// end) carries on with exactly the words the saved generator gives next,
// and keeps its seed.
TEST(Random, ASavedStateContinuesWithTheSameWords) {
    // The draw counts cover a fresh generator, a single draw, both sides of the 624-word block
    // boundary, and a state several blocks on.
    for (const int32_t drawn : {0, 1, 623, 624, 625, 5000}) {
        SCOPED_TRACE(drawn);
        TRandom saved;
        saved.Seed(2024);
        for (int32_t i = 0; i < drawn; ++i) {
            saved.Next32();
        }
        const std::string state = saved.SaveState();
        // The seed, 624 words and the position.
        const auto words = wordsOf(state);
        ASSERT_EQ(words.size(), TRandom::STATE_WORDS + 2);
        EXPECT_EQ(words.front(), "2024");
        TRandom loaded;
        // Seeding with 1 first shows that LoadState replaces the seed as well, since GetSeed must
        // then report 2024.
        loaded.Seed(1);
        ASSERT_TRUE(loaded.LoadState(state));
        EXPECT_EQ(loaded.GetSeed(), 2024);
        // Equality and an identical re-saved text show that nothing was lost; 1300 further words
        // then check the continuation across later regenerations.
        EXPECT_TRUE(loaded == saved);
        EXPECT_EQ(loaded.SaveState(), state);
        for (int i = 0; i < 1300; ++i) {
            ASSERT_EQ(loaded.Next32(), saved.Next32()) << "word " << i;
        }
    }
}

// Anything but exactly such a state is refused, and the generator goes on
// as if nothing had been offered.
TEST(Random, LoadStateRefusesMalformedStatesAndKeepsTheGenerator) {
    TRandom source;
    source.Seed(99);
    // The source is advanced by one word so that its state is not the freshly seeded one.
    source.Next32();
    const std::vector<std::string> good = wordsOf(source.SaveState());
    const auto with = [&good](size_t index, const std::string& word) {
        std::vector<std::string> words = good;
        words[index] = word;
        return joined(words);
    };
    // The position is the last word of a state, and the seed is the first.
    const size_t position = good.size() - 1;
    std::vector<std::string> zeros(good.size(), "0");
    // The seed and position are valid here, so only the generator words differ from an accepted
    // state.
    zeros.front() = "7";
    zeros.back() = "624";
    // Dropping the last word or adding one more changes only the word count.
    std::vector<std::string> shorter(good.begin(), good.end() - 1);
    std::vector<std::string> longer = good;
    longer.push_back("1");
    struct Case {
        const char* what;
        std::string text;
    };
    // Each word must be a plain unsigned decimal: signs, fractions, hex, trailing text and values
    // beyond 32 bits are refused. The position must be 0 to 624, and the seed 0 to the largest
    // int.
    const Case cases[] = {
        {"empty", ""},
        {"only spaces", "   "},
        {"one value too few", joined(shorter)},
        {"one value too many", joined(longer)},
        {"a word that is no number", with(5, "abc")},
        {"a word with a fraction", with(5, "1.5")},
        {"a word with a sign", with(5, "+3")},
        {"a negative word", with(5, "-3")},
        {"a hexadecimal word", with(5, "0x10")},
        {"a word glued to text", with(5, "12abc")},
        {"a word beyond 32 bits", with(5, "4294967296")},
        {"a word far beyond 64 bits", with(5, "99999999999999999999999")},
        {"a position beyond 624", with(position, "625")},
        {"a negative position", with(position, "-1")},
        {"an all-zero state", joined(zeros)},
        {"a negative seed", with(0, "-5")},
        {"a seed beyond the Int range", with(0, "2147483648")},
        {"tabs between the values", with(3, good[3] + "\t" + good[4])},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a used generator and a copy of it, so a refused load can be
        // checked for leaving the seed, words, position and next output untouched.
        TRandom random;
        random.Seed(31337);
        random.Next32();
        const TRandom before = random;
        const std::string state = random.SaveState();
        EXPECT_FALSE(random.LoadState(c.text));
        EXPECT_TRUE(random == before);
        EXPECT_EQ(random.SaveState(), state);
        EXPECT_EQ(random.GetSeed(), 31337);
        TRandom reference = before;
        EXPECT_EQ(random.Next32(), reference.Next32());
    }
    // The edges that are states: the largest word, position 0 and 624, seed 0.
    for (const std::string& text : {with(5, "4294967295"), with(position, "0"), with(position, "624"),
                                    with(0, "0"), with(0, "2147483647")}) {
        TRandom random;
        // On failure only the first 40 characters are printed, enough to show the seed and the
        // first words.
        EXPECT_TRUE(random.LoadState(text)) << text.substr(0, 40);
    }
}

} // namespace
