#include "game/rules/TMatchChecksum.h"

#include "game/players/TGameStats.h"
#include "game/players/TTechTree.h"
#include "game/space/TShip.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

TEST(TMatchChecksum, IsSixtyFourBitFnv1a) {
    TMatchChecksum sum;
    EXPECT_EQ(sum.GetText(), "cbf29ce484222325");
    sum.AddByte('a');
    EXPECT_EQ(sum.GetText(), "af63dc4c8601ec8c");
    sum.Clear();
    for (const char c : std::string("foobar")) {
        sum.AddByte(static_cast<uint8_t>(c));
    }
    EXPECT_EQ(sum.GetValue(), 0x85944171f73967e8ull);
}

TEST(TMatchChecksum, NumbersAreAddedAsLittleEndianBytesOfTheirBits) {
    const auto bytes = [](std::initializer_list<uint8_t> list) {
        TMatchChecksum sum;
        for (const uint8_t b : list) {
            sum.AddByte(b);
        }
        return sum.GetValue();
    };
    TMatchChecksum sum;
    sum.AddInt(0x01020304);
    EXPECT_EQ(sum.GetValue(), bytes({4, 3, 2, 1}));
    sum.Clear();
    sum.AddFloat(1.0f);
    EXPECT_EQ(sum.GetValue(), bytes({0x00, 0x00, 0x80, 0x3f}));
    sum.Clear();
    sum.AddFloat(-0.0f);
    EXPECT_EQ(sum.GetValue(), bytes({0x00, 0x00, 0x00, 0x80}));
    sum.Clear();
    sum.AddLong(-2);
    EXPECT_EQ(sum.GetValue(), bytes({0xfe, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff}));
}

class TMatchChecksumTest : public GameFixture {
protected:
    // Two players, four planets, two ships in flight.
    void BuildMatch() {
        AddPlayers({1, 2});
        MakeSpace(2);
        AddPlanet(40, 40, 1, 20);
        AddPlanet(200, 40, 2, 20);
        AddPlanet(120, 150, 0, 7);
        AddPlanet(60, 120, 0, 9);
        Space()->GetPlanet(1)->SpawnShip(3);
        Space()->GetPlanet(2)->SpawnShip(4);
    }
};

TEST_F(TMatchChecksumTest, EveryPartOfTheMatchCounts) {
    BuildMatch();
    const std::string start = TMatchChecksum::OfCurrentMatch();
    EXPECT_EQ(TMatchChecksum::OfCurrentMatch(), start);
    ASSERT_EQ(Space()->ships.size(), 2u);
    auto ship = Space()->ships.begin()->second;
    auto planet = Space()->GetPlanet(3);
    auto player = Game().GetPlayer(2);
    // Each change, then its undoing.
    struct Change {
        const char* what;
        std::function<void()> apply;
        std::function<void()> undo;
    };
    const float x = ship->position->x;
    const std::vector<Change> changes = {
        {"one bit of a ship's position", [&] { ship->position->x = std::nextafter(x, 1000.0f); },
         [&] { ship->position->x = x; }},
        {"a planet's population", [&] { planet->population += 1; }, [&] { planet->population -= 1; }},
        {"a planet's owner", [&] { planet->ownerID = 2; }, [&] { planet->ownerID = 0; }},
        {"research points", [&] { player->researchPoints = 0.5f; }, [&] { player->researchPoints = 0.0f; }},
        {"a tech-tree level", [&] { player->techTree->shipSpeedLevel = 1; },
         [&] { player->techTree->shipSpeedLevel = 0; }},
        {"a statistic", [&] { Game().GetPlayerGameStats(1)->shipsHit = 3; },
         [&] { Game().GetPlayerGameStats(1)->shipsHit = 0; }},
        {"the game clock", [&] { GameTime::gameMillisecs = 1; }, [&] { GameTime::gameMillisecs = 0; }},
        {"the craft counter", [&] { TShip::lastID += 1; }, [&] { TShip::lastID -= 1; }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        change.apply();
        EXPECT_NE(TMatchChecksum::OfCurrentMatch(), start);
        change.undo();
        EXPECT_EQ(TMatchChecksum::OfCurrentMatch(), start);
    }
}

TEST_F(TMatchChecksumTest, MemoryOrderDoesNotCount) {
    BuildMatch();
    const std::string start = TMatchChecksum::OfCurrentMatch();
    // The same planets as new objects, made in reverse order and held in
    // reverse order: visited by ID all the same.
    std::vector<std::shared_ptr<TPlanet>> copies;
    for (auto it = Space()->planets.rbegin(); it != Space()->planets.rend(); ++it) {
        auto copy = std::make_shared<TPlanet>(**it);
        copies.push_back(copy);
    }
    Space()->planets = copies;
    EXPECT_EQ(TMatchChecksum::OfCurrentMatch(), start);
}

} // namespace
