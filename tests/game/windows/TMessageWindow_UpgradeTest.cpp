/*
 * Drives the upgrade message window through the match input fixture. Each test sets the tech tree
 * and research points of the player that GetPlayer(-1) returns. It then opens the window through
 * the window collection and runs updates. Finally it checks the buttons, captions and
 * descriptions, or clicks at screen points through the fixture's mouse calls.
 */
#include "game/windows/TMessageWindow_Upgrade.h"
#include "game/gui/TGameGUIButton.h"
#include "game/players/TTechTree.h"
#include "game/windows/TMessageWindowCollection.h"
#include "support/MatchInputFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using TMessageWindow_UpgradeTest = MatchInputFixture;

// Ship speed (branch 1) by level and research points: the caption, and
// whether the button can be used.
TEST_F(TMessageWindow_UpgradeTest, ButtonsFollowLevelAndResearchPoints) {
    const auto player = game().GetPlayer(-1);
    ASSERT_TRUE(player && player->techTree);
    TTechTree& tree = *player->techTree;
    struct Case {
        int32_t level;
        int32_t pointsBelowCost; // research points = next cost - this
        bool enabled;
    };
    // Points equal to the cost enable the button, as in {0, 0, true}, and one point short disables
    // it, as in {0, 1, false}. At level 10 the caption reads "Reached\nupgrade max" and the button
    // stays disabled even with points.
    const std::vector<Case> cases = {
        {0, 0, true}, {0, 1, false}, {5, 0, true}, {9, 1, false}, {10, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // Resetting first closes the previous case's window, so Find returns the one opened for
        // this level.
        MessageWindows().Reset();
        tree.SetShipSpeedLevel(c.level, 0);
        const int32_t cost = tree.GetShipSpeedLevelCost(-1);
        // A negative cost counts as zero here, so the research points never go below minus
        // pointsBelowCost.
        player->researchPoints = static_cast<float>(std::max(cost, 0) - c.pointsBelowCost);
        MessageWindows().OpenUpgradeWindow(session);
        const auto window = MessageWindows().Find<TMessageWindow_Upgrade>();
        ASSERT_TRUE(window);
        // The window's state is read only after an update, which is why the checks follow it.
        Update();
        EXPECT_EQ(window->buttonShipspeed->IsEnabled(), c.enabled);
        const std::string expected =
            c.level == 10 ? "Reached\nupgrade max" : "Upgrade for \n" + std::to_string(cost) + " RP";
        EXPECT_EQ(window->ButtonCaption(1), expected);
        // For level 5 the description must contain "level6", the level the next purchase would
        // reach.
        EXPECT_NE(window->Description(1).find(c.level == 10 ? "reached maximum level"
                                                            : "level" + std::to_string(c.level + 1)),
                  std::string::npos)
            << window->Description(1);
    }
}

TEST_F(TMessageWindow_UpgradeTest, AClickBuysTheNextLevelWithResearchPoints) {
    const auto player = game().GetPlayer(-1);
    TTechTree& tree = *player->techTree;
    const int32_t cost = tree.GetPopulationGrowthRateLevelCost(-1);
    // Half a point above the cost leaves exactly 0.5 after one purchase, which proves the cost
    // itself was taken. That remainder is too little to keep the fertility button enabled.
    player->researchPoints = static_cast<float>(cost) + 0.5f;
    MessageWindows().OpenUpgradeWindow(session);
    MessageWindows().OpenUpgradeWindow(session); // a second one is ignored
    // Only one upgrade window may exist in the collection at a time.
    ASSERT_EQ(MessageWindows().windows.size(), 1u);
    Update();
    MoveTo(195, 47); // fertility
    Press();
    Update();
    Release();
    // The extra updates let the click take effect before the tree and the points are read.
    Update(9);
    EXPECT_EQ(tree.GetPopulationGrowthRateLevel(), 1);
    EXPECT_FLOAT_EQ(player->researchPoints, 0.5f);
    EXPECT_FALSE(MessageWindows().Find<TMessageWindow_Upgrade>()->buttonFertility->IsEnabled());
    MoveTo(125, 157); // DONE
    Press();
    Update();
    Release();
    Update(2);
    // Pressing DONE closes the window, and the match clock is left running afterwards.
    EXPECT_TRUE(MessageWindows().windows.empty());
    EXPECT_FALSE(match->clock.paused);
}

TEST_F(TMessageWindow_UpgradeTest, WithoutAHumanPlayerNothingCanBeBought) {
    // No player has ID 99, so all four buttons stay disabled and the first description is empty.
    game().playerID = 99;
    MessageWindows().OpenUpgradeWindow(session);
    const auto window = MessageWindows().Find<TMessageWindow_Upgrade>();
    Update(3);
    for (const auto& button : {window->buttonFertility, window->buttonShipspeed, window->buttonResearchPoints,
                               window->buttonMissileRefillRate}) {
        EXPECT_FALSE(button->IsEnabled());
    }
    EXPECT_EQ(window->Description(0), "");
}

} // namespace
