/*
 * Tests THelper's small helpers: point-in-box checks, interval overlap, a seeded shuffle, counting
 * of non-null map values, points tweened between two positions, and several logistic curves. Most
 * tests walk a table of inputs and expected results and print the failing input. The shuffle test
 * seeds the shared generator with SeedRand before each call. It then compares the result against a
 * std::mt19937 with the same seed, so the result is fully determined.
 */
#include "framework/base/THelper.h"

#include "framework/base/Random.h"
#include "framework/data/TText.h"
#include "framework/geometry/TVec2D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

TEST(THelper, IsInUsesAHalfOpenBox) {
    // The box starts at (10, 10) and is 5 wide and high, so it covers 10 to 14 on each axis. 15
    // fails the upper edge and 9 fails the lower one.
    struct Case {
        int32_t px, py;
        bool inside;
    } cases[] = {{10, 10, true},  {14, 14, true}, {15, 10, false},
                 {10, 15, false}, {9, 12, false}, {12, 9, false}};
    for (const Case& c : cases) {
        // Arguments are the point first, then the box's x, y, width and height.
        EXPECT_EQ(THelper::IsIn(c.px, c.py, 10, 10, 5, 5), c.inside) << c.px << "," << c.py;
    }
    // A box of zero size contains nothing, not even its own corner.
    EXPECT_FALSE(THelper::IsIn(0, 0, 0, 0, 0, 0));
    // No overflow at the edge of the integer range.
    EXPECT_TRUE(THelper::IsIn(2147483647, 0, 2147483600, 0, 100, 1));
}

TEST(THelper, DoMeetCountsTouchingIntervals) {
    // Either interval may be given high-to-low. Sharing only an end point counts as meeting, and
    // so do containment (3..4 inside 0..10) and a one-point interval.
    struct Case {
        float a1, a2, b1, b2;
        bool meet;
    } cases[] = {{0, 5, 5, 9, true},  {5, 0, 9, 5, true},     {0, 5, 6, 9, false}, {9, 6, 5, 0, false},
                 {0, 10, 3, 4, true}, {-1, -3, -2, -2, true}, {2, 2, 2, 2, true}};
    for (const Case& c : cases) {
        EXPECT_EQ(THelper::DoMeet(c.a1, c.a2, c.b1, c.b2), c.meet) << c.a1 << " " << c.a2 << " " << c.b1;
    }
}

TEST(THelper, ShuffleListSwapsFromTheLastPositionDown) {
    const std::vector<int> original{1, 2, 3, 4, 5, 6, 7};
    // Seeding fixes the draws, so the shuffle can be replayed exactly by the reference generator
    // below.
    SeedRand(123);
    const std::vector<int> shuffled = THelper::ShuffleList(original);

    std::vector<int> expected = original;
    std::mt19937 reference(123);
    // Reference order: i runs from the size down to 1. j is drawn modulo the full size, not modulo
    // i, and positions i-1 and j are swapped.
    for (size_t i = expected.size(); i >= 1; --i) {
        const size_t j = reference() % expected.size();
        std::swap(expected[i - 1], expected[j]);
    }
    EXPECT_EQ(shuffled, expected);
    // Both generators have taken seven values at this point, so their next outputs must agree.
    EXPECT_EQ(RandNext32(), reference()); // one draw per element
    // Sorting the result back to the input shows the shuffle is a permutation.
    std::vector<int> sorted = shuffled;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, original);

    // Reseeding with the same value makes the list overload consume the same draws, so it must
    // give the same order.
    SeedRand(123);
    const std::list<int> asList(original.begin(), original.end());
    const std::list<int> shuffledList = THelper::ShuffleList(asList);
    EXPECT_EQ(std::vector<int>(shuffledList.begin(), shuffledList.end()), expected);

    EXPECT_TRUE(THelper::ShuffleList(std::vector<int>{}).empty());
}

TEST(THelper, CountMapSkipsNullValues) {
    std::map<std::string, TObjectPtr> map;
    EXPECT_EQ(THelper::CountMap(map), 0);
    map["a"] = TText::Create("x");
    // A key whose value is null is present in the map but not counted, so three entries count as
    // 2.
    map["b"] = nullptr;
    map["c"] = TText::Create("y");
    EXPECT_EQ(THelper::CountMap(map), 2);
}

TEST(THelper, TweenedPointsMoveFromOldToCurrent) {
    // Tweening from old (0, 100) toward current (10, 50) at t = 0.5 gives x = 0 + 0.5 * 10 = 5 and
    // y = 100 - 0.5 * 50 = 75.
    const TVec2D old(0, 100);
    const TVec2D current(10, 50);
    // t above 1 stays at current and negative t stays at old. With steady set, t = 0.995 puts x at
    // 10 while y keeps the interpolated 50.25.
    struct Case {
        float t;
        bool steady;
        float x, y;
    } cases[] = {{0.5f, false, 5, 75},           {0, false, 0, 100},         {1.5f, false, 10, 50},
                 {0.995f, false, 9.95f, 50.25f}, {0.995f, true, 10, 50.25f}, {-1, true, 0, 100}};
    for (const Case& c : cases) {
        const auto point = THelper::GetTweenedPoint(&current, &old, c.t, c.steady);
        ASSERT_NE(point, nullptr);
        EXPECT_FLOAT_EQ(point->x, c.x) << c.t << " " << c.steady;
        EXPECT_FLOAT_EQ(point->y, c.y) << c.t << " " << c.steady;
    }
    // A new vector every time, never one of the inputs.
    EXPECT_NE(THelper::GetTweenedPoint(&current, &old, 1, false).get(), &current);
    // With no old point the result equals the current point for any t.
    const auto noOld = THelper::GetTweenedPoint(&current, nullptr, 0.5f, false);
    EXPECT_EQ(noOld->x, 10.0f);
    EXPECT_EQ(noOld->y, 50.0f);
    // With neither point the result is a vector at the origin.
    const auto none = THelper::GetTweenedPoint(nullptr, nullptr, 0.5f, true);
    EXPECT_EQ(none->x, 0.0f);
    EXPECT_EQ(none->y, 0.0f);
}

TEST(THelper, LogisticCurves) {
    // At input 0 the curve is 0. The first non-zero case pins a value near 0.989.
    EXPECT_FLOAT_EQ(THelper::LogisticalInfluence_Euler(0, 5, 1), 0.0f);
    EXPECT_NEAR(THelper::LogisticalInfluence_Euler(1, 5, 1), 0.98904, 0.00001);
    // Without the wobble only the exponential remains.
    EXPECT_NEAR(THelper::LogisticalInfluence_Euler(0.5f, 2, 0), 1.0 - std::exp(-1.0), 1e-6);

    // This curve starts at 0.999 and falls to 0 at input 1.
    EXPECT_NEAR(THelper::LogisticalInfluence(0, 1), 0.999, 1e-6);
    EXPECT_NEAR(THelper::LogisticalInfluence(1, 1), 0.0, 1e-6);
    EXPECT_NEAR(THelper::LogisticalInfluence(0.0690675f, 1), 0.5, 1e-5); // 999 * e^-6.90675 = 1

    // Inputs past the range are capped at 1, as the next line shows.
    EXPECT_FLOAT_EQ(THelper::LogisticalInfluence_Tangens(0, 1, 1), 0.0f);
    EXPECT_FLOAT_EQ(THelper::LogisticalInfluence_Tangens(10, 1, 1), 1.0f); // capped at 1
    EXPECT_NEAR(THelper::LogisticalInfluence_Tangens(0.2f, 1, 0), std::tanh(0.5), 1e-6);
    // A third argument of 1 adds 0.03 * sin(19 degrees) on top of the plain tanh value.
    EXPECT_NEAR(THelper::LogisticalInfluence_Tangens(0.2f, 1, 1),
                std::tanh(0.5) + 0.03 * std::sin(19.0 * 3.14159265358979323846 / 180.0), 1e-6);

    // With limit 100, start 10 and rate 0.01, rate * limit is 1 and limit / start - 1 is 9. So the
    // curve is halfway at t = ln 9.
    EXPECT_FLOAT_EQ(THelper::logisticFunction(0, 100, 0.01f, 10), 10.0f);      // starts at start
    EXPECT_NEAR(THelper::logisticFunction(1000, 100, 0.01f, 10), 100.0, 1e-3); // approaches the limit
    // Halfway when e^(-rate * limit * t) = 1 / (limit / start - 1).
    EXPECT_NEAR(THelper::logisticFunction(std::log(9.0f), 100, 0.01f, 10), 50.0, 1e-3);
}

} // namespace
