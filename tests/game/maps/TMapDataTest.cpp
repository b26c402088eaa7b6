/*
 * Checks how a map's settings start out, how events are stored, and how the playfield's sides are
 * worked out from an absolute size, a relative share of a default, or the default alone. MatchSize
 * is driven directly from a table of size, share and expected side. The width and height getters
 * are then checked on a map set up by hand.
 */
#include "game/maps/TMapData.h"

#include "game/maps/TMapEvent.h"
#include "game/rules/TGame.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

TEST(TMapDataTest, TheConstructedMapHasTheDocumentedDefaults) {
    TMapData map;
    EXPECT_EQ(map.winCondition, "win");
    EXPECT_EQ(map.time, -1);
    EXPECT_EQ(map.width, -1);
    EXPECT_EQ(map.width_relative, -1);
    EXPECT_EQ(map.randomSeed, 0);
    EXPECT_EQ(map.rebelsTime, 0);
    EXPECT_EQ(map.rebelsAllowed, 0);
    EXPECT_FALSE(map.title);
}

TEST(TMapDataTest, EventsAreAppendedInOrder) {
    TMapData map;
    const auto first = std::make_shared<TMapEvent>();
    const auto second = std::make_shared<TMapEvent>();
    // AddEvent answers 1 for each append, not the new number of events.
    EXPECT_EQ(map.AddEvent(first), 1);
    EXPECT_EQ(map.AddEvent(second), 1);
    EXPECT_EQ(map.events, (std::vector<std::shared_ptr<TMapEvent>>{first, second}));
}

TEST(TMapDataTest, PlayfieldSidesComeFromTheSizeTheShareOrTheDefault) {
    struct Case {
        int32_t size, relative, expected;
    };
    // Each row is absolute size, share in percent of the 259 default, and expected side. A size
    // above zero wins, else a share above zero, else the default. The result is then held between
    // MAP_SIZE_MIN and SIDE_MAX.
    const std::vector<Case> cases = {
        {300, 50, 300},               // a positive size wins
        {-1, 150, 388},               // trunc(259 * 1.5f)
        {0, 100, 259},                //
        {-1, 33, 85},                 // trunc(259 * 0.33f) = 85
        {-1, -1, 259},                // neither: the default, not trunc(259 * -0.01f) = -2
        {0, 0, 259},                  //
        {-1, 5, TGame::MAP_SIZE_MIN}, // 12 is too small for the margins
        {10, -1, TGame::MAP_SIZE_MIN},
        {31, -1, 31},
        {100000, -1, 100000},
        {100001, -1, TMapData::SIDE_MAX},
        {2147483647, -1, TMapData::SIDE_MAX},
        {-1, 2147483647, TMapData::SIDE_MAX},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TMapData::MatchSize(c.size, c.relative, 259), c.expected) << c.size << " " << c.relative;
    }
    TMapData map;
    map.width = -1;
    map.width_relative = 200;
    map.height = 400;
    // A share of 200 percent doubles the default width to 518, while the height of 400 is taken as
    // it is.
    EXPECT_EQ(map.GetMatchWidth(), 518);
    EXPECT_EQ(map.GetMatchHeight(), 400);
    map.height = -1;
    map.height_relative = -1;
    // With neither size nor share, the height falls back to the game's default.
    EXPECT_EQ(map.GetMatchHeight(), TGame::defaultMapSizeY);
}

} // namespace
