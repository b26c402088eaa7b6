#include "game/rules/TMatch.h"

#include "framework/log/TLogger.h"
#include "game/players/TGameStats.h"
#include "game/players/TTechTree.h"
#include "game/rules/MatchState.h"
#include "game/rules/TMatchChecksum.h"
#include "game/rules/TOrder.h"
#include "game/space/TMissile.h"
#include "game/space/TShip.h"
#include "game/space/TSpawnShipsCommand.h"
#include "support/GameFixture.h"
#include "support/MatchEvents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int32_t INT_MAX32 = std::numeric_limits<int32_t>::max();

TEST(TCraftCounters, ShipsAndMissilesCountOnOneCommonCounter) {
    TCraftCounters counters;
    EXPECT_EQ(counters.NextShip(), 1);
    EXPECT_EQ(counters.NextMissile(), 1);
    EXPECT_EQ(counters.NextShip(), 2);
    EXPECT_EQ(counters.ship, 2);
    EXPECT_EQ(counters.missile, 1);
    EXPECT_EQ(counters.craft, 3);
}

// Each counter wraps from the largest Int to 1 on its own: never 0, never negative.
TEST(TCraftCounters, EachCounterWrapsFromTheLargestIntToOne) {
    struct Case {
        TCraftCounters start;
        bool ship;
        TCraftCounters expected;
    };
    const Case cases[] = {
        {{INT_MAX32, 5, 7}, true, {1, 6, 7}},
        {{INT_MAX32, 5, 7}, false, {1, 5, 8}},
        {{9, INT_MAX32, 7}, true, {10, 1, 7}},
        {{9, 5, INT_MAX32}, false, {10, 5, 1}},
        {{INT_MAX32, INT_MAX32, INT_MAX32}, true, {1, 1, INT_MAX32}},
        {{INT_MAX32 - 1, 0, 0}, false, {INT_MAX32, 0, 1}},
    };
    for (const Case& c : cases) {
        TCraftCounters counters = c.start;
        const int32_t id = c.ship ? counters.NextShip() : counters.NextMissile();
        EXPECT_EQ(id, c.ship ? c.expected.ship : c.expected.missile);
        EXPECT_EQ(counters.craft, c.expected.craft);
        EXPECT_EQ(counters.ship, c.expected.ship);
        EXPECT_EQ(counters.missile, c.expected.missile);
    }
}

using TMatchOnItsOwn = GameFixture;

TEST_F(TMatchOnItsOwn, AFreshMatchHasAGameAndNothingElse) {
    TMatch match;
    ASSERT_NE(match.game, nullptr);
    EXPECT_TRUE(match.game->players.empty());
    EXPECT_EQ(match.game->gameStatsArchive.size(), 6u);
    EXPECT_EQ(match.space, nullptr);
    EXPECT_EQ(match.clock.GetTimeGone(), 0);
    EXPECT_EQ(match.clock.speedFactor, 1.0f);
    EXPECT_EQ(match.clock.paused, 0);
    TRandom reference;
    reference.Seed(5489);
    EXPECT_TRUE(match.random == reference);
    EXPECT_EQ(match.crafts.craft, 0);
    EXPECT_EQ(match.crafts.ship, 0);
    EXPECT_EQ(match.crafts.missile, 0);
    EXPECT_TRUE(match.pendingEvents.empty());
    EXPECT_TRUE(match.IssuedOrders().empty());
    EXPECT_EQ(match.updates, 0);
    // Two matches share no part.
    TMatch other;
    EXPECT_NE(other.game, match.game);
}

// Two players of race 5 on a small playfield: player 1 owns planets 1 and
// 2, player 2 owns planet 3, planet 4 is nobody's. Player 2 has lost when
// a test says so.
class TMatchTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        AddPlayers({5, 5, 5});
        MakeSpace(3);
        AddPlanet(50, 50, 1, 20);
        AddPlanet(100, 50, 1, 9);
        AddPlanet(150, 100, 2, 10);
        AddPlanet(200, 150, 0, 5);
        game().GetPlayer(1)->researchPoints = 5.0f;
        game().GetPlayer(3)->state = TPlayer::PLAYERSTATE_LOST;
        printMode = TLogger::GetPrintMode();
        TLogger::setPrintMode(LOG_ALL);
    }
    void TearDown() override {
        TLogger::setPrintMode(printMode);
        GameFixture::TearDown();
    }

    // The match as a checksum (every planet, player, craft and counter).
    std::string State() const { return TMatchChecksum::OfMatch(*match, nullptr); }

    // Applies the order and returns what it printed.
    std::string ApplyPrinted(const TOrder& order, int32_t& result) {
        testing::internal::CaptureStdout();
        result = match->Apply(order);
        return testing::internal::GetCapturedStdout();
    }

    int32_t printMode = 0;
};

// Orders that cannot be carried out are refused whole: the match stays as
// it was and nobody is told of an order applied.
TEST_F(TMatchTest, TheCheckRefusesWhatAPlayerCannotOrder) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        TOrder order;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"an unknown planet", TOrder::Send(1, {9}, 3), "there is no planet 9"},
        {"an unknown planet among own ones", TOrder::Send(1, {1, 9}, 3), "there is no planet 9"},
        {"a planet of another player", TOrder::Send(1, {3}, 4), "the planet 3 is not the player's"},
        {"a planet of nobody", TOrder::Send(1, {1, 4}, 3), "the planet 4 is not the player's"},
        {"no planet at all", TOrder::Send(1, {}, 3), "no planet to send from"},
        {"a share that is no number", TOrder::Send(1, {1}, 3, nan),
         "the share is not a number from 0 to 100"},
        {"a negative share", TOrder::Send(1, {1}, 3, -1.0f), "the share is not a number from 0 to 100"},
        {"a share over 100", TOrder::Send(1, {1}, 3, 100.5f), "the share is not a number from 0 to 100"},
        {"an infinite share", TOrder::Send(1, {1}, 3, infinity), "the share is not a number from 0 to 100"},
        {"the target as a source", TOrder::Send(1, {1, 2}, 2), "the target is one of the planets sending"},
        {"an unknown target", TOrder::Send(1, {1}, 42), "there is no target planet 42"},
        {"a player out of the match", TOrder::Send(3, {4}, 1), "the player is out of the match"},
        {"an unknown player", TOrder::Send(7, {1}, 3), "there is no player 7"},
        {"player 0", TOrder::Research(0, 0), "there is no player 0"},
        {"a missile for another's planet", TOrder::Missile(1, 3), "the planet 3 is not the player's"},
        {"a missile for an unknown planet", TOrder::Missile(1, 0), "there is no planet 0"},
        {"a missile for two planets",
         [] {
             TOrder order = TOrder::Missile(1, 1);
             order.planets.push_back(2);
             return order;
         }(),
         "a missile is for one planet"},
        {"a missile of a player out", TOrder::Missile(3, 4), "the player is out of the match"},
        {"an unknown branch", TOrder::Research(1, TOrder::RESEARCH_BRANCHES), "there is no tech branch 4"},
        {"a negative branch", TOrder::Research(1, -1), "there is no tech branch -1"},
        {"research of a player out", TOrder::Research(3, 0), "the player is out of the match"},
        {"watching for an unknown player", TOrder::Observe(9), "there is no player 9"},
    };
    MatchEvents events(*match);
    const std::string before = State();
    const float points = game().GetPlayer(1)->researchPoints;
    testing::internal::CaptureStdout();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(match->Check(c.order), c.reason);
        EXPECT_EQ(match->Apply(c.order), -1);
        EXPECT_EQ(State(), before);
    }
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(events.orders.empty());
    EXPECT_EQ(game().GetPlayer(1)->researchPoints, points);
    // Without a playfield no planet can be named.
    match->space = nullptr;
    EXPECT_EQ(match->Check(TOrder::Send(1, {1}, 3)), "there is no planet 1");
    EXPECT_EQ(match->Check(TOrder::Missile(1, 1)), "there is no planet 1");
}

TEST_F(TMatchTest, TheCheckPassesWhatAPlayerMayOrder) {
    const TOrder orders[] = {
        TOrder::Send(1, {1, 2}, 3),
        TOrder::Send(1, {1}, 4, 0.0f),
        TOrder::Send(1, {1}, 3, 100.0f),
        TOrder::Send(2, {3}, 1, 1.5f),
        TOrder::Missile(1, 2),
        TOrder::Research(1, 0),
        TOrder::Research(1, 3),
        TOrder::Observe(1),
        // A player out of the match may still watch it.
        TOrder::Observe(3),
    };
    for (const TOrder& order : orders) {
        EXPECT_EQ(match->Check(order), "") << TOrder::KindName(order.kind) << " " << order.Arguments();
    }
}

// A match logs its first refused order, naming it and why; more refusals
// in the same match are not logged again. A new match logs its first one.
TEST_F(TMatchTest, RefusalsAreLoggedOncePerMatch) {
    int32_t result = 0;
    const std::string first = ApplyPrinted(TOrder::Send(1, {3}, 4), result);
    EXPECT_EQ(result, -1);
    EXPECT_NE(first.find("order refused: send of player 1 (from=3 to=4 share=50): the planet 3 is not the "
                         "player's"),
              std::string::npos)
        << first;
    EXPECT_EQ(std::count(first.begin(), first.end(), '\n'), 1) << first;
    EXPECT_EQ(ApplyPrinted(TOrder::Research(1, 9), result), "");
    EXPECT_EQ(ApplyPrinted(TOrder::Missile(3, 4), result), "");
    // Orders that pass print nothing.
    EXPECT_EQ(ApplyPrinted(TOrder::Research(1, 0), result), "");
    EXPECT_EQ(result, 1);

    NewMatch(1);
    AddPlayers({5});
    MakeSpace(1);
    const std::string again = ApplyPrinted(TOrder::Missile(1, 5), result);
    EXPECT_NE(again.find("order refused: missile of player 1 (planet=5): there is no planet 5"),
              std::string::npos)
        << again;
}

TEST_F(TMatchTest, AnAppliedSendOrderLaunchesItsShareOfEachPlanet) {
    MatchEvents events(*match);
    const auto one = space()->GetPlanet(1);
    const auto two = space()->GetPlanet(2);
    EXPECT_EQ(match->Apply(TOrder::Send(1, {1, 2}, 3)), 10 + 4);
    EXPECT_EQ(one->population, 10);
    EXPECT_EQ(two->population, 5);
    ASSERT_EQ(one->spawnShipsQueue.size(), 1u);
    EXPECT_EQ(one->spawnShipsQueue[0]->targetPlanetID, 3);
    EXPECT_EQ(one->spawnShipsQueue[0]->amount, 10);
    EXPECT_EQ(two->spawnShipsQueue[0]->amount, 4);
    // Another share: that part of each planet's ships, never the last one.
    EXPECT_EQ(match->Apply(TOrder::Send(1, {1}, 4, 100.0f)), 9);
    EXPECT_EQ(one->population, 1);
    EXPECT_EQ(match->Apply(TOrder::Send(1, {2}, 4, 0.0f)), 0);
    EXPECT_EQ(two->population, 5);
    ASSERT_EQ(events.orders.size(), 3u);
    EXPECT_EQ(events.results, (std::vector<int32_t>{14, 9, 0}));
    EXPECT_EQ(events.orders[0].planets, (std::vector<int32_t>{1, 2}));
    // The ships of the first orders leave over the next updates (the
    // planet's second launch waits for its first).
    Step(5);
    EXPECT_EQ(space()->GetShipCount(1), 14);
    EXPECT_EQ(space()->GetPlanet(3)->GetIncomingShipCountByPlayer(1), 14);
}

TEST_F(TMatchTest, AnAppliedMissileOrderBuysCapacityForOneResearchPoint) {
    const auto player = game().GetPlayer(1);
    const auto planet = space()->GetPlanet(2);
    EXPECT_EQ(match->Apply(TOrder::Missile(1, 2)), 1);
    EXPECT_EQ(planet->missilesLimit, 1);
    EXPECT_EQ(player->researchPoints, 4.0f);
    EXPECT_EQ(game().GetPlayerGameStats(1)->missilesBought, 1);
    // At the cap, or without points: passes the check, buys nothing.
    planet->missilesLimit = game().missilesPerPlanetLimit;
    EXPECT_EQ(match->Apply(TOrder::Missile(1, 2)), 0);
    EXPECT_EQ(player->researchPoints, 4.0f);
    player->researchPoints = 0.0f;
    EXPECT_EQ(match->Apply(TOrder::Missile(1, 1)), 0);
    EXPECT_EQ(space()->GetPlanet(1)->missilesLimit, 0);
}

TEST_F(TMatchTest, AnAppliedResearchOrderBuysTheNextLevelOfItsBranch) {
    struct Case {
        int32_t branch;
        int32_t TTechTree::*level;
    };
    const Case cases[] = {
        {TOrder::RESEARCH_GROWTH, &TTechTree::populationGrowthLevel},
        {TOrder::RESEARCH_SHIP_SPEED, &TTechTree::shipSpeedLevel},
        {TOrder::RESEARCH_COLLECTION, &TTechTree::collectResearchPointsRateLevel},
        {TOrder::RESEARCH_MISSILE_REFILL, &TTechTree::missileRefillRateLevel},
    };
    const auto player = game().GetPlayer(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.branch);
        player->techTree = std::make_shared<TTechTree>();
        TTechTree& tree = *player->techTree;
        tree.*c.level = 3;
        const int32_t cost = tree.GetBranchLevelCost(c.branch);
        // Too few points: nothing bought.
        player->researchPoints = static_cast<float>(cost) - 0.5f;
        EXPECT_EQ(match->Apply(TOrder::Research(1, c.branch)), 0);
        EXPECT_EQ(tree.*c.level, 3);
        player->researchPoints = static_cast<float>(cost) + 0.25f;
        EXPECT_EQ(match->Apply(TOrder::Research(1, c.branch)), 1);
        EXPECT_EQ(tree.*c.level, 4);
        EXPECT_FLOAT_EQ(player->researchPoints, 0.25f);
        EXPECT_FLOAT_EQ(tree.GetTotalProgress(), 4.0f / 40.0f);
        // A complete branch buys nothing.
        tree.*c.level = 10;
        player->researchPoints = 20.0f;
        EXPECT_EQ(match->Apply(TOrder::Research(1, c.branch)), 0);
        EXPECT_EQ(player->researchPoints, 20.0f);
    }
    // A player without a tech tree buys nothing.
    player->techTree = nullptr;
    EXPECT_EQ(match->Apply(TOrder::Research(1, 0)), 0);
    EXPECT_EQ(player->researchPoints, 20.0f);
}

TEST_F(TMatchTest, AnAppliedObserveOrderLetsThePlayerWatch) {
    MatchEvents events(*match);
    EXPECT_EQ(match->Apply(TOrder::Observe(3)), 1);
    EXPECT_EQ(game().GetPlayer(3)->isObserving, 1);
    EXPECT_EQ(game().GetPlayer(1)->isObserving, 0);
    ASSERT_EQ(events.orders.size(), 1u);
    EXPECT_EQ(events.orders[0].kind, TOrder::Kind::OBSERVE);
    EXPECT_EQ(events.results, std::vector<int32_t>{1});
}

// The orders issued for an update are applied in the order given, each on
// the match as the ones before left it; refused ones are skipped; orders
// issued while they are applied wait for the next time.
TEST_F(TMatchTest, IssuedOrdersAreAppliedInTheOrderGiven) {
    MatchEvents events(*match);
    struct Reissue : TMatchListener {
        void OnOrderApplied(TMatch& match, const TOrder& order, int32_t) override {
            if (order.kind == TOrder::Kind::RESEARCH && !issued) {
                issued = true;
                match.Issue(TOrder::Research(1, TOrder::RESEARCH_COLLECTION));
            }
        }
        bool issued = false;
    } reissue;
    match->Subscribe(&reissue);
    match->Issue(TOrder::Send(1, {1}, 3));
    match->Issue(TOrder::Send(1, {1}, 3, 100.0f));
    match->Issue(TOrder::Send(1, {3}, 1));
    match->Issue(TOrder::Research(1, TOrder::RESEARCH_GROWTH));
    EXPECT_EQ(match->IssuedOrders().size(), 4u);
    EXPECT_TRUE(events.orders.empty());
    match->ApplyIssuedOrders();
    // Half of 20, then all of the 10 left but one; the foreign planet refused.
    EXPECT_EQ(events.results, (std::vector<int32_t>{10, 9, 1}));
    EXPECT_EQ(space()->GetPlanet(1)->population, 1);
    EXPECT_EQ(space()->GetPlanet(3)->population, 10);
    ASSERT_EQ(match->IssuedOrders().size(), 1u);
    EXPECT_EQ(match->IssuedOrders()[0].branch, TOrder::RESEARCH_COLLECTION);
    match->ApplyIssuedOrders();
    EXPECT_EQ(events.results.size(), 4u);
    EXPECT_EQ(game().GetPlayer(1)->techTree->collectResearchPointsRateLevel, 1);
    EXPECT_TRUE(match->IssuedOrders().empty());
    match->Unsubscribe(&reissue);
}

// Every listener hears every applied order once with its result, however
// often it subscribed; one that leaves while it is told misses nothing that
// was being told and hears nothing after.
TEST_F(TMatchTest, ListenersHearEveryAppliedOrderOnce) {
    struct Leaving : TMatchListener {
        void OnOrderApplied(TMatch& match, const TOrder&, int32_t result) override {
            results.push_back(result);
            match.Unsubscribe(this);
        }
        std::vector<int32_t> results;
    } leaving;
    MatchEvents first(*match);
    match->Subscribe(&leaving);
    match->Subscribe(&leaving);
    MatchEvents second(*match);
    match->Subscribe(&first);
    EXPECT_EQ(match->Apply(TOrder::Send(1, {2}, 4)), 4);
    EXPECT_EQ(match->Apply(TOrder::Observe(1)), 1);
    EXPECT_EQ(first.results, (std::vector<int32_t>{4, 1}));
    EXPECT_EQ(second.results, (std::vector<int32_t>{4, 1}));
    EXPECT_EQ(leaving.results, std::vector<int32_t>{4});
    // Refused orders are not told.
    EXPECT_EQ(match->Apply(TOrder::Observe(8)), -1);
    EXPECT_EQ(first.results.size(), 2u);
    match->Subscribe(nullptr);
    EXPECT_EQ(match->Apply(TOrder::Observe(1)), 1);
    EXPECT_EQ(first.results.size(), 3u);
}

// After a restore the counters stand at the largest IDs in flight, so a new
// craft never takes the ID of one in flight.
TEST_F(TMatchTest, SettledCountersStandAtTheLargestIDsInFlight) {
    match->crafts = {900, 800, 100};
    match->SettleCraftCounters();
    EXPECT_EQ(match->crafts.craft, 0);
    EXPECT_EQ(match->crafts.ship, 0);
    EXPECT_EQ(match->crafts.missile, 0);
    for (const int32_t id : {7, 31, 12}) {
        auto ship = std::make_shared<TShip>();
        ship->ID = id;
        ship->ownerID = 1;
        space()->AddShip(ship);
    }
    auto missile = std::make_shared<TMissile>();
    missile->ID = 40;
    space()->AddMissile(missile);
    match->SettleCraftCounters();
    EXPECT_EQ(match->crafts.ship, 31);
    EXPECT_EQ(match->crafts.missile, 40);
    EXPECT_EQ(match->crafts.craft, 40);
    space()->GetPlanet(1)->SpawnShip(*match, 3);
    EXPECT_NE(space()->GetShip(32), nullptr);
    match->space = nullptr;
    match->SettleCraftCounters();
    EXPECT_EQ(match->crafts.craft, 0);
}

// Matches side by side share nothing: two matches of one seed run update by
// update in turns end exactly as one run on its own, and a match of
// another seed in between changes neither.
TEST_F(TMatchOnItsOwn, MatchesRunInTurnsEndAsMatchesRunAlone) {
    const auto setUp = [](int32_t seed) {
        auto match = MatchState::BeginSetUp(seed, 0);
        match->game->InitNewRandomGame(*match, 4, 16, -1, -1);
        MatchState::GiveComputerPlayers(*match);
        match->game->Start(*match);
        return match;
    };
    constexpr int32_t UPDATES = 600;
    const auto alone = setUp(8);
    for (int32_t k = 1; k <= UPDATES; ++k) {
        MatchState::RunUpdate(*alone, k * 1000 / 30);
    }
    const auto first = setUp(8);
    const auto other = setUp(9);
    const auto second = setUp(8);
    for (int32_t k = 1; k <= UPDATES; ++k) {
        MatchState::RunUpdate(*first, k * 1000 / 30);
        MatchState::RunUpdate(*other, k * 1000 / 30 + 7);
        MatchState::RunUpdate(*second, k * 1000 / 30);
    }
    const std::string expected = TMatchChecksum::OfMatch(*alone, nullptr);
    EXPECT_GT(alone->crafts.craft, 0);
    EXPECT_EQ(TMatchChecksum::OfMatch(*first, nullptr), expected);
    EXPECT_EQ(TMatchChecksum::OfMatch(*second, nullptr), expected);
    EXPECT_NE(TMatchChecksum::OfMatch(*other, nullptr), expected);
    EXPECT_TRUE(first->random == alone->random);
    EXPECT_EQ(first->updates, UPDATES);
}

} // namespace
