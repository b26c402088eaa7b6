/*
 * Tests that TMatchChecksum hashes bytes with 64-bit FNV-1a and feeds numbers in as the
 * little-endian bytes of their bits. Over a whole match, the checksum must react to every
 * game-state field but ignore memory layout and the random generator's state. The fixture builds a
 * small two-player match and a human seat selection, and Now() hashes the match together with that
 * seat. OfSavedState is checked to leave out the craft counters and the seat, both of which
 * OfMatch includes.
 */
#include "game/rules/TMatchChecksum.h"

#include "game/players/TGameStats.h"
#include "game/players/TSelection.h"
#include "game/players/TTechTree.h"
#include "game/space/TShip.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace {

TEST(TMatchChecksum, IsSixtyFourBitFnv1a) {
    TMatchChecksum sum;
    // GetText is the value as 16 lowercase hex digits, and an empty sum already shows the FNV-1a
    // starting value rather than zero.
    EXPECT_EQ(sum.GetText(), "cbf29ce484222325");
    sum.AddByte('a');
    EXPECT_EQ(sum.GetText(), "af63dc4c8601ec8c");
    // Clear returns the sum to its starting state, so "foobar" is hashed from scratch rather than
    // after 'a'.
    sum.Clear();
    for (const char c : std::string("foobar")) {
        sum.AddByte(static_cast<uint8_t>(c));
    }
    EXPECT_EQ(sum.GetValue(), 0x85944171f73967e8ull);
}

TEST(TMatchChecksum, NumbersAreAddedAsLittleEndianBytesOfTheirBits) {
    // Hashes raw bytes in a fresh sum, giving the reference that each typed add must equal.
    const auto bytes = [](std::initializer_list<uint8_t> list) {
        TMatchChecksum sum;
        for (const uint8_t b : list) {
            sum.AddByte(b);
        }
        return sum.GetValue();
    };
    TMatchChecksum sum;
    sum.AddInt(0x01020304);
    // 0x01020304 reaches the hash lowest byte first, as 4, 3, 2, 1.
    EXPECT_EQ(sum.GetValue(), bytes({4, 3, 2, 1}));
    sum.Clear();
    sum.AddFloat(1.0f);
    // 1.0f has the bit pattern 0x3f800000, so the float's bits are hashed, not its value converted
    // to an integer.
    EXPECT_EQ(sum.GetValue(), bytes({0x00, 0x00, 0x80, 0x3f}));
    sum.Clear();
    sum.AddFloat(-0.0f);
    // Negative zero differs from positive zero only in the sign bit, and hashing bits keeps the
    // two apart.
    EXPECT_EQ(sum.GetValue(), bytes({0x00, 0x00, 0x00, 0x80}));
    sum.Clear();
    sum.AddLong(-2);
    // AddLong writes eight bytes, and -2 in two's complement is 0xfffffffffffffffe.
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
        // Planets 1 and 2 each spawn a ship toward planets 3 and 4, which puts the two ships in
        // flight that the test later asserts.
        space()->GetPlanet(1)->SpawnShip(*match, 3);
        space()->GetPlanet(2)->SpawnShip(*match, 4);
        // The seat selects planets 1 and 2 in this order, and the selection-order change swaps
        // exactly these two entries.
        seat.Add(1);
        seat.Add(2);
    }
    // The checksum of the match with the human's seat.
    std::string Now() const { return TMatchChecksum::OfMatch(*match, &seat); }

    TSelection seat;
};

TEST_F(TMatchChecksumTest, EveryPartOfTheMatchCounts) {
    BuildMatch();
    const std::string start = Now();
    // Hashing twice gives the same text, so OfMatch leaves the match untouched.
    EXPECT_EQ(Now(), start);
    ASSERT_EQ(space()->ships.size(), 2u);
    auto ship = space()->ships.begin()->second;
    auto planet = space()->GetPlanet(3);
    auto player = game().GetPlayer(2);
    // Each change, then its undoing.
    struct Change {
        const char* what;
        std::function<void()> apply;
        std::function<void()> undo;
    };
    // The ship change uses nextafter, the smallest possible step up from x, so even one changed
    // bit must show.
    const float x = ship->position->x;
    const std::vector<Change> changes = {
        {"one bit of a ship's position", [&] { ship->position->x = std::nextafter(x, 1000.0f); },
         [&] { ship->position->x = x; }},
        {"a planet's population", [&] { planet->population += 1; }, [&] { planet->population -= 1; }},
        {"a planet's owner", [&] { planet->ownerID = 2; }, [&] { planet->ownerID = 0; }},
        {"research points", [&] { player->researchPoints = 0.5f; }, [&] { player->researchPoints = 0.0f; }},
        {"a tech-tree level", [&] { player->techTree->shipSpeedLevel = 1; },
         [&] { player->techTree->shipSpeedLevel = 0; }},
        {"a statistic", [&] { game().GetPlayerGameStats(1)->shipsHit = 3; },
         [&] { game().GetPlayerGameStats(1)->shipsHit = 0; }},
        {"the game clock", [&] { match->clock.gameMillisecs = 1; }, [&] { match->clock.gameMillisecs = 0; }},
        {"the game speed", [&] { match->clock.speedFactor = 2; }, [&] { match->clock.speedFactor = 1; }},
        {"the pause", [&] { match->clock.paused = 1; }, [&] { match->clock.paused = 0; }},
        {"the ship counter", [&] { match->crafts.ship += 1; }, [&] { match->crafts.ship -= 1; }},
        {"the missile counter", [&] { match->crafts.missile += 1; }, [&] { match->crafts.missile -= 1; }},
        {"the craft counter", [&] { match->crafts.craft += 1; }, [&] { match->crafts.craft -= 1; }},
        {"the seat's selection", [&] { seat.Add(3); }, [&] { seat.Remove(3); }},
        {"the selection order", [&] { std::swap(seat.planetIDs[0], seat.planetIDs[1]); },
         [&] { std::swap(seat.planetIDs[0], seat.planetIDs[1]); }},
        {"the seat's hover", [&] { seat.hoveredID = 3; }, [&] { seat.hoveredID = 0; }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        change.apply();
        // Each change must move the checksum, and its undo must bring back exactly the starting
        // text.
        EXPECT_NE(Now(), start);
        change.undo();
        EXPECT_EQ(Now(), start);
    }
}

// What a savegame holds leaves out the craft counters (a restored match
// raises them to the crafts in flight) and the seat; the whole match
// without a seat is the match as nobody sits at it.
TEST_F(TMatchChecksumTest, TheSavedStateLeavesOutTheCountersAndTheSeat) {
    BuildMatch();
    const std::string saved = TMatchChecksum::OfSavedState(*match);
    const std::string unseated = TMatchChecksum::OfMatch(*match, nullptr);
    // A seat with planets selected counts, so the match without a seat hashes differently.
    EXPECT_NE(unseated, Now());
    TSelection empty;
    // An empty seat hashes the same as no seat at all.
    EXPECT_EQ(TMatchChecksum::OfMatch(*match, &empty), unseated);
    match->crafts.ship += 5;
    match->crafts.craft += 5;
    seat.hoveredID = 2;
    // Counters and hover changed, yet the saved state is unchanged, while the full match without a
    // seat does change.
    EXPECT_EQ(TMatchChecksum::OfSavedState(*match), saved);
    EXPECT_NE(TMatchChecksum::OfMatch(*match, nullptr), unseated);
    space()->GetPlanet(4)->population += 1;
    // Planet population belongs to the saved state, so this change shows.
    EXPECT_NE(TMatchChecksum::OfSavedState(*match), saved);
}

// Two matches built alike have the same checksum, whatever else the
// process did in between; the generator's state is not part of it.
TEST_F(TMatchChecksumTest, MatchesBuiltAlikeAgree) {
    BuildMatch();
    const std::string first = Now();
    // Keeps the old match alive, so the rebuilt match must be a distinct object.
    const auto kept = match;
    // The new match has a different seed, yet building it alike still gives the same checksum.
    NewMatch(12345);
    seat = TSelection();
    BuildMatch();
    EXPECT_EQ(Now(), first);
    EXPECT_NE(match, kept);
    // Advancing the generator leaves the checksum as it was.
    match->random.Next32();
    EXPECT_EQ(Now(), first);
}

TEST_F(TMatchChecksumTest, MemoryOrderDoesNotCount) {
    BuildMatch();
    const std::string start = Now();
    // The same planets as new objects, made in reverse order and held in
    // reverse order: visited by ID all the same.
    std::vector<std::shared_ptr<TPlanet>> copies;
    for (auto it = space()->planets.rbegin(); it != space()->planets.rend(); ++it) {
        // The copies are taken from the back, so they are held in reverse order at new addresses.
        auto copy = std::make_shared<TPlanet>(**it);
        copies.push_back(copy);
    }
    space()->planets = copies;
    // The planets are visited by ID, so neither their order in the list nor their addresses change
    // the text.
    EXPECT_EQ(Now(), start);
}

} // namespace
