#include "game/windows/TMessageWindow_LevelStart.h"
#include "game/windows/TMessageWindowCollection.h"
#include "support/MatchInputFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using TMessageWindow_LevelStartTest = MatchInputFixture;

// The portraits move on one place whenever the countdown passes the next
// mark, and the marks lie ever further apart: 0.02 s, then 0.03 s, ...
TEST_F(TMessageWindow_LevelStartTest, PortraitsShuffleEverMoreSlowlyThenSettleOnTheRaces) {
    MessageWindows().OpenLevelStartWindow(session);
    const auto window = MessageWindows().Find<TMessageWindow_LevelStart>();
    ASSERT_TRUE(window);
    const std::vector<int32_t> positions = {1, 2, 3, 4, 5, 5, 6, 6, 7};
    for (size_t i = 0; i < positions.size(); ++i) {
        Update();
        EXPECT_EQ(window->shuffleAnimPos, positions[i]) << "update " << i + 1;
    }
    // Player i shows frame (i + position) mod 6 + 1 while shuffling.
    EXPECT_EQ(window->PortraitName(0), "characterframe.2");
    EXPECT_EQ(window->PortraitName(1), "characterframe.3");
    // By the end a step takes several updates.
    int32_t steps = window->shuffleAnimPos;
    int32_t gap = 0, since = 0;
    while (window->shuffleAnimTime > 0) {
        Update();
        ++since;
        if (window->shuffleAnimPos != steps) {
            gap = since;
            since = 0;
            steps = window->shuffleAnimPos;
        }
    }
    EXPECT_GE(gap, 5);
    EXPECT_EQ(window->PortraitName(0), "characterframe." + std::to_string(game().players[0]->raceID));
    EXPECT_EQ(window->PortraitName(1), "characterframe." + std::to_string(game().players[1]->raceID));
}

TEST_F(TMessageWindow_LevelStartTest, StartNowIsDeadForThreeSecondsThenStartsTheMatch) {
    match->clock.paused = 1; // a match is set up paused
    MessageWindows().OpenLevelStartWindow(session);
    MessageWindows().OpenLevelStartWindow(session); // a second one is ignored
    ASSERT_EQ(MessageWindows().windows.size(), 1u);
    const auto click = [this] {
        MoveTo(126, 167);
        Press();
        Update();
        Release();
        Update(2);
    };
    const int32_t opened = Now();
    while (Now() - opened < 2800) { // each click takes 4 updates
        click();
    }
    EXPECT_EQ(MessageWindows().windows.size(), 1u) << "clicked all along the first 2.9 s";
    EXPECT_TRUE(match->clock.paused);
    Update(4);
    click();
    EXPECT_EQ(MessageWindows().windows.size(), 0u);
    EXPECT_FALSE(match->clock.paused) << "started, although the match was paused when it opened";
}

TEST_F(TMessageWindow_LevelStartTest, WatchedMatchStartsByItselfOnceTheButtonEnables) {
    TMessageWindow_LevelStart::startByItself = true;
    MessageWindows().OpenLevelStartWindow(session);
    Update(80);
    EXPECT_EQ(MessageWindows().windows.size(), 1u);
    Update(15);
    TMessageWindow_LevelStart::startByItself = false;
    EXPECT_EQ(MessageWindows().windows.size(), 0u);
    EXPECT_FALSE(match->clock.paused);
}

} // namespace
