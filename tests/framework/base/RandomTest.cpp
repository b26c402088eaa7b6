#include "framework/base/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <set>
#include <stdexcept>
#include <string>

namespace {

constexpr int32_t INT_MIN32 = std::numeric_limits<int32_t>::min();
constexpr int32_t INT_MAX32 = std::numeric_limits<int32_t>::max();

// The text a runtime error carries, or "" when none is raised.
template <class F>
std::string errorText(F call) {
    try {
        call();
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return "";
}

TEST(Random, SeedRand5489GivesTheMT19937ReferenceWords) {
    SeedRand(5489);
    const uint32_t first[] = {3499211612u, 581869302u, 3890346734u, 3586334585u, 545404204u, 4161255391u};
    for (const uint32_t expected : first) {
        EXPECT_EQ(RandNext32(), expected);
    }
    for (int i = 7; i < 10000; ++i) {
        RandNext32();
    }
    EXPECT_EQ(RandNext32(), 4123659995u); // the 10000th word, well past two regenerations
    EXPECT_EQ(GetRandSeed(), 5489);
}

TEST(Random, OtherSeedsFollowTheStandardInitialisation) {
    SeedRand(42);
    EXPECT_EQ(RandNext32(), 1608637542u);
    EXPECT_EQ(RandNext32(), 3421126067u);
    EXPECT_EQ(RandNext32(), 4083286876u);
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
    const uint32_t expectedFirst = std::mt19937(7)();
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
    for (const int32_t limit : {10, 1, 6, 1000000, INT_MAX32}) {
        EXPECT_EQ(RandMax(limit), static_cast<int32_t>(reference() % static_cast<uint32_t>(limit))) << limit;
    }
    EXPECT_EQ(RandMax(0), 0);
    reference(); // RandMax(0) still took its word
    EXPECT_EQ(RandNext32(), reference());
}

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
            const float u = static_cast<float>(reference() % 1000001u) / 1000000.0f;
            const float value =
                static_cast<float>(c.b) - static_cast<float>(c.b - c.a) * std::pow(u, c.power);
            ASSERT_EQ(static_cast<float>(RandRangeWeighted(c.a, c.b, c.power)), std::trunc(value)) << round;
        }
    }
    // A power above 1 favours values near b.
    SeedRand(1);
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
    while (expected.size() < 4) {
        const int32_t v = 10 + static_cast<int32_t>(reference() % 10u);
        if (std::find(expected.begin(), expected.end(), v) == expected.end()) {
            expected.push_back(v);
        }
    }
    EXPECT_EQ(picked, expected);
    EXPECT_EQ(RandNext32(), reference());

    EXPECT_TRUE(RandUniqueRange(5, 4, 3).empty());
    EXPECT_TRUE(RandUniqueRange(1, 6, 0).empty());
    EXPECT_TRUE(RandUniqueRange(1, 6, -2).empty());
    EXPECT_EQ(RandUniqueRange(3, 3, 5), std::vector<int32_t>{3});
}

} // namespace
