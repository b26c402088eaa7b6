/*
 * Checks the research tree: four branches with levels from 0 to 10, a cost table per branch,
 * modifiers derived from the level, and total progress as the share of all levels reached. A level
 * argument of -1 stands for the next level in cost calls and for the current level in modifier
 * calls. TOrder's research numbers select a branch for the generic branch calls, and unknown
 * numbers behave as a finished branch.
 */
#include "game/players/TTechTree.h"

#include "game/rules/TOrder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace {

TEST(TTechTree, ANewTreeHasNeutralFactorsNoProgressAndCostsOneForEveryBranch) {
    TTechTree tree;
    EXPECT_EQ(tree.GetShipSpeedMod(), 1.0f);
    EXPECT_EQ(tree.GetPopulationGrowthRateMod(), 1.0f);
    EXPECT_EQ(tree.GetCollectResearchPointsRateMod(), 1.0f);
    EXPECT_EQ(tree.GetMissileRefillRateMod(), 1.0f);
    EXPECT_EQ(tree.GetTotalProgress(), 0.0f);
    // A cost for -1 asks for the next level; from level 0 that is level 1, which costs 1 in every
    // branch.
    EXPECT_EQ(tree.GetShipSpeedLevelCost(-1), 1);
    EXPECT_EQ(tree.GetPopulationGrowthRateLevelCost(-1), 1);
    EXPECT_EQ(tree.GetCollectResearchPointsRateLevelCost(-1), 1);
    EXPECT_EQ(tree.GetMissileRefillRateLevelCost(-1), 1);
    EXPECT_FALSE(tree.IsShipSpeedLevelMaxReached());
}

TEST(TTechTree, LevelCostsFollowTheTables) {
    TTechTree tree;
    // The index is the level: level 0 costs nothing, and level 11, past the top, gives -1. The
    // three rate branches share one table.
    const std::vector<int32_t> shipSpeed = {0, 1, 1, 2, 3, 5, 7, 10, 13, 16, 20, -1};
    const std::vector<int32_t> rates = {0, 1, 2, 4, 7, 10, 15, 20, 20, 20, 20, -1};
    for (int32_t level = 0; level <= 11; ++level) {
        SCOPED_TRACE(level);
        EXPECT_EQ(tree.GetShipSpeedLevelCost(level), shipSpeed[static_cast<size_t>(level)]);
        EXPECT_EQ(tree.GetPopulationGrowthRateLevelCost(level), rates[static_cast<size_t>(level)]);
        EXPECT_EQ(tree.GetCollectResearchPointsRateLevelCost(level), rates[static_cast<size_t>(level)]);
        EXPECT_EQ(tree.GetMissileRefillRateLevelCost(level), rates[static_cast<size_t>(level)]);
    }
    // A level below -1 costs 0, unlike -1 itself.
    EXPECT_EQ(tree.GetShipSpeedLevelCost(-5), 0);
}

TEST(TTechTree, MinusOneAsksForTheNextLevelAndNothingLiesBeyondTen) {
    TTechTree tree;
    tree.SetShipSpeedLevel(4, 0);
    // At level 4 the next level is 5, which costs 5.
    EXPECT_EQ(tree.GetShipSpeedLevelCost(-1), 5);
    tree.SetShipSpeedLevel(10, 0);
    EXPECT_TRUE(tree.IsShipSpeedLevelMaxReached());
    // At the top the next level does not exist, so the answer is -1, while level 0 still costs 0.
    EXPECT_EQ(tree.GetShipSpeedLevelCost(-1), -1);
    EXPECT_EQ(tree.GetShipSpeedLevelCost(0), 0);
    tree.SetMissileRefillRateLevel(12, 0);
    // A level past 10 also counts as the top.
    EXPECT_TRUE(tree.IsMissileRefillRateLevelMaxReached());
}

TEST(TTechTree, SettersSetOrAddWithoutBounds) {
    TTechTree tree;
    // The second argument chooses the mode: 0 sets the level and 1 adds to it. The call answers 1.
    EXPECT_EQ(tree.SetShipSpeedLevel(3, 0), 1);
    EXPECT_EQ(tree.GetShipSpeedLevel(), 3);
    tree.SetShipSpeedLevel(1, 1);
    EXPECT_EQ(tree.GetShipSpeedLevel(), 4);
    tree.SetPopulationGrowthRateLevel(-2, 1);
    // Levels below 0 are stored as given.
    EXPECT_EQ(tree.GetPopulationGrowthRateLevel(), -2);
    tree.SetCollectResearchPointsRateLevel(2147483647, 0);
    tree.SetCollectResearchPointsRateLevel(5, 1);
    // Adding 5 to the largest int32 leaves it there rather than wrapping.
    EXPECT_EQ(tree.GetCollectResearchPointsRateLevel(), 2147483647);
}

TEST(TTechTree, ShipSpeedFactorCountsRoundedStepsOfTwoAndAHalfPercent) {
    TTechTree tree;
    const std::vector<float> expected = {1.0f,   1.1f,   1.2f,   1.275f, 1.35f, 1.4f,
                                         1.475f, 1.525f, 1.575f, 1.625f, 1.65f};
    for (int32_t level = 0; level <= 10; ++level) {
        SCOPED_TRACE(level);
        EXPECT_FLOAT_EQ(tree.GetShipSpeedMod(level), expected[static_cast<size_t>(level)]);
    }
    tree.SetShipSpeedLevel(5, 0);
    // An argument of -1 reads the current level, 5, giving 1.4.
    EXPECT_FLOAT_EQ(tree.GetShipSpeedMod(-1), 1.4f);
}

TEST(TTechTree, RateFactorsArePowersOfTheLevel) {
    TTechTree tree;
    // Growth and collection use 1.01 to the power of the level, about 1.1046 at level 10. Missile
    // refill uses 1.072, about 2.0042 at level 10.
    EXPECT_NEAR(tree.GetPopulationGrowthRateMod(10), 1.1046, 0.0001);
    EXPECT_NEAR(tree.GetCollectResearchPointsRateMod(10), 1.1046, 0.0001);
    EXPECT_NEAR(tree.GetMissileRefillRateMod(10), 2.0042, 0.0001);
    EXPECT_FLOAT_EQ(tree.GetMissileRefillRateMod(1), 1.072f);
    tree.SetPopulationGrowthRateLevel(2, 0);
    // An argument of -1 takes the current level 2, and 1.01 squared is 1.0201.
    EXPECT_FLOAT_EQ(tree.GetPopulationGrowthRateMod(-1), 1.0201f);
}

TEST(TTechTree, TotalProgressIsTheShareOfAllForty) {
    TTechTree tree;
    tree.SetShipSpeedLevel(10, 0);
    tree.SetPopulationGrowthRateLevel(10, 0);
    tree.SetCollectResearchPointsRateLevel(10, 0);
    // Four branches of ten levels make forty; three full branches are 30 / 40 = 0.75.
    EXPECT_FLOAT_EQ(tree.GetTotalProgress(), 0.75f);
    tree.SetMissileRefillRateLevel(10, 0);
    EXPECT_EQ(tree.GetTotalProgress(), 1.0f);
    EXPECT_TRUE(tree.IsPopulationGrowthRateLevelMaxReached());
    EXPECT_TRUE(tree.IsCollectResearchPointsRateLevelMaxReached());
}

// The branches by their order numbers reach the branch of that name and no other.
TEST(TTechTree, BranchNumbersReachTheirBranch) {
    struct Case {
        int32_t branch;
        // A pointer to the branch's level field lets the loop check the raised field directly.
        int32_t TTechTree::*level;
        int32_t secondLevelCost;
    } cases[] = {
        {TOrder::RESEARCH_GROWTH, &TTechTree::populationGrowthLevel, 2},
        {TOrder::RESEARCH_SHIP_SPEED, &TTechTree::shipSpeedLevel, 1},
        {TOrder::RESEARCH_COLLECTION, &TTechTree::collectResearchPointsRateLevel, 2},
        {TOrder::RESEARCH_MISSILE_REFILL, &TTechTree::missileRefillRateLevel, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.branch);
        TTechTree tree;
        EXPECT_EQ(tree.GetBranchLevelCost(c.branch), 1);
        EXPECT_EQ(tree.RaiseBranchLevel(c.branch), 1);
        EXPECT_EQ(tree.*c.level, 1);
        EXPECT_FLOAT_EQ(tree.GetTotalProgress(), 1.0f / 40.0f); // no other branch moved
        EXPECT_EQ(tree.GetBranchLevelCost(c.branch), c.secondLevelCost);
        EXPECT_FALSE(tree.IsBranchMaxReached(c.branch));
        tree.*c.level = 10;
        EXPECT_TRUE(tree.IsBranchMaxReached(c.branch));
        EXPECT_EQ(tree.GetBranchLevelCost(c.branch), -1);
    }
    TTechTree tree;
    // RESEARCH_BRANCHES and numbers outside the branch range are treated as finished: they have no
    // cost, and raising them changes nothing.
    for (const int32_t unknown : {-1, TOrder::RESEARCH_BRANCHES, 99}) {
        EXPECT_TRUE(tree.IsBranchMaxReached(unknown)) << unknown;
        EXPECT_EQ(tree.GetBranchLevelCost(unknown), -1) << unknown;
        EXPECT_EQ(tree.RaiseBranchLevel(unknown), 0) << unknown;
    }
    // None of the unknown numbers raised a level.
    EXPECT_EQ(tree.GetTotalProgress(), 0.0f);
}

} // namespace
