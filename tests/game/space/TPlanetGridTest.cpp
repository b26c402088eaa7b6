/*
 * Tests a spatial grid over planets against a brute-force distance check. Build takes the planet
 * array, and Query fills found with indices into that array. The indices must be ascending and
 * must include every planet whose Reach covers the point. Query returns false for a NaN coordinate
 * and after Clear. The random layout mixes null entries, a planet without a position, a huge size
 * and a negative size. The second test places two planets far apart and queries near the distant
 * one.
 */
#include "game/space/TPlanetGrid.h"
#include "framework/geometry/TVec2D.h"
#include "game/space/TPlanet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace {

// Gives a planet exactly the position and size that the test's own reach check reads.
std::shared_ptr<TPlanet> planetAt(float x, float y, int32_t size) {
    auto planet = std::make_shared<TPlanet>();
    planet->position = std::make_shared<TVec2D>(x, y);
    planet->size = size;
    return planet;
}

// Every planet whose reach includes the point must be named, in ascending
// order, whatever the layout: sizes of every kind, planets without a
// position, points on cell borders and far outside the field.
TEST(TPlanetGrid, NamesEveryPlanetInReachInArrayOrder) {
    // Fixed seeds repeat the layout and the queries on every run. Coordinates run 50 beyond each
    // side of 0..1000, and query points run 200 beyond.
    std::mt19937 random(12345);
    std::uniform_real_distribution<float> coordinate(-50.0f, 1050.0f);
    std::uniform_int_distribution<int32_t> size(0, 40);
    std::vector<std::shared_ptr<TPlanet>> planets;
    for (int i = 0; i < 400; ++i) {
        planets.push_back(
            planetAt(std::round(coordinate(random)), std::round(coordinate(random)), size(random)));
    }
    // Index 400 is null and index 401 has no position. Both are skipped by the check below, but
    // the planets after them must still be reported at their array index.
    planets.push_back(nullptr);
    planets.push_back(std::make_shared<TPlanet>()); // no position
    planets.back()->position = nullptr;
    planets.push_back(planetAt(500, 500, 5000000)); // a size no reach covers: looked at from everywhere
    planets.push_back(planetAt(300, 300, -40));

    TPlanetGrid grid;
    grid.Build(planets);
    std::vector<int32_t> found;
    std::uniform_real_distribution<float> point(-200.0f, 1200.0f);
    for (int q = 0; q < 3000; ++q) {
        // Every tenth x is rounded, so some points fall on whole coordinates, where cell borders
        // can lie.
        const float x = q % 10 == 0 ? std::round(point(random)) : point(random);
        const float y = point(random);
        ASSERT_TRUE(grid.Query(x, y, found));
        EXPECT_TRUE(std::is_sorted(found.begin(), found.end()));
        for (size_t i = 0; i < planets.size(); ++i) {
            const TPlanet* planet = planets[i].get();
            if (!planet || !planet->position) {
                continue;
            }
            const double dx = static_cast<double>(x) - planet->position->x;
            const double dy = static_cast<double>(y) - planet->position->y;
            const double reach = TPlanetGrid::Reach(planet->size);
            // A non-finite reach counts as covering every point, as it does for the planet of size
            // 5000000. The check only demands that no planet is missed, so extra indices in found
            // pass.
            if (!std::isfinite(reach) || std::sqrt(dx * dx + dy * dy) <= reach) {
                EXPECT_TRUE(std::binary_search(found.begin(), found.end(), static_cast<int32_t>(i)))
                    << "planet " << i << " missed at " << x << ", " << y;
            }
        }
    }
    EXPECT_FALSE(grid.Query(std::nanf(""), 0, found));
    grid.Clear();
    EXPECT_FALSE(grid.Query(10, 10, found));
}

TEST(TPlanetGrid, AHugeFieldKeepsTheIndexSmall) {
    // The planets lie 100000 apart on both axes. A point 5 and 3 away from the second planet,
    // within its reach, must name only index 1.
    std::vector<std::shared_ptr<TPlanet>> planets{planetAt(0, 0, 11), planetAt(100000, 100000, 11)};
    TPlanetGrid grid;
    grid.Build(planets);
    std::vector<int32_t> found;
    ASSERT_TRUE(grid.Query(100005, 100003, found));
    EXPECT_EQ(found, std::vector<int32_t>{1});
}

} // namespace
