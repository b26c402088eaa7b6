/*
 * Checks that each TOrder factory stores the kind, player and arguments it is given, and that
 * KindName and Arguments render orders as the orders log text, including an empty planet list, a
 * zero share, a NaN share and a kind value with no name.
 */
#include "game/rules/TOrder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

TEST(TOrder, EachKindIsMadeWithItsArguments) {
    const TOrder send = TOrder::Send(2, {3, 7}, 12);
    EXPECT_EQ(send.kind, TOrder::Kind::SEND);
    EXPECT_EQ(send.playerID, 2);
    EXPECT_EQ(send.planets, (std::vector<int32_t>{3, 7}));
    EXPECT_EQ(send.target, 12);
    // The design's order sends half.
    EXPECT_EQ(send.share, TOrder::SHARE_HALF);
    // SHARE_HALF is the percentage 50, not the fraction 0.5, and a fourth argument to Send
    // replaces it.
    EXPECT_EQ(send.share, 50.0f);
    EXPECT_EQ(TOrder::Send(2, {3}, 12, 30.0f).share, 30.0f);

    const TOrder missile = TOrder::Missile(1, 4);
    EXPECT_EQ(missile.kind, TOrder::Kind::MISSILE);
    // A missile's single planet is kept as the one entry of the planets vector.
    EXPECT_EQ(missile.planets, std::vector<int32_t>{4});

    const TOrder research = TOrder::Research(3, TOrder::RESEARCH_COLLECTION);
    EXPECT_EQ(research.kind, TOrder::Kind::RESEARCH);
    EXPECT_EQ(research.playerID, 3);
    EXPECT_EQ(research.branch, 2);

    const TOrder observe = TOrder::Observe(1);
    EXPECT_EQ(observe.kind, TOrder::Kind::OBSERVE);
    EXPECT_TRUE(observe.planets.empty());
}

// The orders log names every order by its kind and its arguments.
TEST(TOrder, KindsAndArgumentsReadAsText) {
    struct Case {
        TOrder order;
        const char* kind;
        const char* arguments;
    };
    // Shares print without trailing zeros: 50 becomes "50" and 33.5 stays "33.5". An empty planet
    // list leaves "from=" with nothing after it.
    const Case cases[] = {
        {TOrder::Send(2, {3, 7}, 12), "send", "from=3,7 to=12 share=50"},
        {TOrder::Send(1, {5}, 1, 33.5f), "send", "from=5 to=1 share=33.5"},
        {TOrder::Send(1, {}, 1, 0.0f), "send", "from= to=1 share=0"},
        {TOrder::Send(1, {5}, 1, std::numeric_limits<float>::quiet_NaN()), "send", "from=5 to=1 share=nan"},
        {TOrder::Missile(1, 4), "missile", "planet=4"},
        {TOrder::Research(1, TOrder::RESEARCH_SHIP_SPEED), "research", "branch=1"},
        {TOrder::Observe(1), "observe", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        EXPECT_STREQ(TOrder::KindName(c.order.kind), c.kind);
        EXPECT_EQ(c.order.Arguments(), c.arguments);
    }
    EXPECT_STREQ(TOrder::KindName(static_cast<TOrder::Kind>(9)), "unknown");
}

} // namespace
