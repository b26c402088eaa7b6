/*
 * Holds a player's four upgrade levels and turns them into costs and rate factors. Costs come from
 * two tables: ship speed has its own, and the other three branches share kRateCosts. Levels change
 * only through setLevel. Growth, collection and missile refill raise a fixed base to the level,
 * while ship speed is rounded to steps of 2.5 %. The branch-number functions send
 * TOrder::RESEARCH_* codes to the matching per-branch method.
 */
#include "game/players/TTechTree.h"

#include "game/rules/TOrder.h"

#include "framework/base/TNumber.h"

#include <cmath>

// Only the four levels are registered as fields; every factor and cost is computed from them.
ORBIVANE_DEFINE_CLASS(TTechTree, [](TClassBuilder<TTechTree>& c) {
    c.Field("shipSpeedLevel", &TTechTree::shipSpeedLevel);
    c.Field("populationGrowthLevel", &TTechTree::populationGrowthLevel);
    c.Field("collectResearchPointsRateLevel", &TTechTree::collectResearchPointsRateLevel);
    c.Field("missileRefillRateLevel", &TTechTree::missileRefillRateLevel);
})

namespace {
// Research points to reach level L (index L - 1).
constexpr int32_t kShipSpeedCosts[10] = {1, 1, 2, 3, 5, 7, 10, 13, 16, 20};
// Shared by growth, collection and missile refill: reaching level 10 in one of them costs 119
// points in all, against 78 for ship speed.
constexpr int32_t kRateCosts[10] = {1, 2, 4, 7, 10, 15, 20, 20, 20, 20};

// The cost of `level` (-1: the one after `current`) from a cost table.
int32_t levelCost(const int32_t (&table)[10], int32_t level, int32_t current) {
    // -1 asks for the next level: with ship speed at 3, level 4 costs kShipSpeedCosts[3] = 3.
    if (level == -1) {
        level = current + 1;
    }
    // A branch at 10 asks for level 11 and gets -1, meaning there is no level to buy.
    if (level > 10) {
        return -1;
    }
    // Level 0 or below costs nothing; -1 has already been turned into current + 1.
    if (level < 1) {
        return 0;
    }
    return table[level - 1];
}

// base^level in double precision, returned as float.
float powerFactor(double base, int32_t level) {
    // The power is taken in double and narrowed once, e.g. 1.01^10 ≈ 1.1046.
    return TNumber::NarrowFloat(std::pow(base, static_cast<double>(level)));
}

// Sets or (relative) raises a level; no bounds check (the sum is held at
// the Int range instead of overflowing).
int32_t setLevel(int32_t& level, int32_t value, int32_t relative) {
    // The addition is done in 64 bits and then clamped to the int32 range. Nothing here keeps a
    // level at or below 10, so repeated raises can go past the maximum.
    if (relative != 0) {
        level = TNumber::ClampInt(static_cast<int64_t>(level) + value);
    } else {
        level = value;
    }
    // Both the relative and the absolute path report 1.
    return 1;
}
} // namespace

bool TTechTree::IsShipSpeedLevelMaxReached() const {
    return shipSpeedLevel >= SHIP_SPEED_LEVEL_MAX;
}

int32_t TTechTree::GetShipSpeedLevelCost(int32_t level) const {
    return levelCost(kShipSpeedCosts, level, shipSpeedLevel);
}

float TTechTree::GetShipSpeedMod(int32_t level) const {
    if (level == -1) {
        level = shipSpeedLevel;
    }
    // n = trunc((1 - 0.9^L) * 100 / 2.5 + 0.5) in double; then n * 2.5 * 0.01 + 1 in float.
    const double steps = (1.0 - std::pow(0.9, static_cast<double>(level))) * 100.0 / 2.5 + 0.5;
    const float n = TNumber::NarrowFloat(std::trunc(steps));
    // Adding 0.5 before truncating rounds to the nearest 2.5 % step: level 1 gives 4.5 → 4 → 1.1,
    // and level 10 gives 26.55 → 26 → 1.65.
    return n * 2.5f * 0.01f + 1.0f;
}

int32_t TTechTree::GetShipSpeedLevel() const {
    return shipSpeedLevel;
}

int32_t TTechTree::SetShipSpeedLevel(int32_t value, int32_t relative) {
    return setLevel(shipSpeedLevel, value, relative);
}

bool TTechTree::IsPopulationGrowthRateLevelMaxReached() const {
    return populationGrowthLevel >= POPULATION_GROWTH_LEVEL_MAX;
}

int32_t TTechTree::GetPopulationGrowthRateLevelCost(int32_t level) const {
    return levelCost(kRateCosts, level, populationGrowthLevel);
}

float TTechTree::GetPopulationGrowthRateMod(int32_t level) const {
    // Base 1.01 for growth and collection gives about 1.105 at level 10; the missile base of 1.072
    // gives about 2.0.
    return powerFactor(1.01, level == -1 ? populationGrowthLevel : level);
}

int32_t TTechTree::GetPopulationGrowthRateLevel() const {
    return populationGrowthLevel;
}

int32_t TTechTree::SetPopulationGrowthRateLevel(int32_t value, int32_t relative) {
    return setLevel(populationGrowthLevel, value, relative);
}

bool TTechTree::IsCollectResearchPointsRateLevelMaxReached() const {
    return collectResearchPointsRateLevel >= COLLECT_RESEARCH_POINTS_RATE_LEVEL_MAX;
}

int32_t TTechTree::GetCollectResearchPointsRateLevelCost(int32_t level) const {
    return levelCost(kRateCosts, level, collectResearchPointsRateLevel);
}

float TTechTree::GetCollectResearchPointsRateMod(int32_t level) const {
    return powerFactor(1.01, level == -1 ? collectResearchPointsRateLevel : level);
}

int32_t TTechTree::GetCollectResearchPointsRateLevel() const {
    return collectResearchPointsRateLevel;
}

int32_t TTechTree::SetCollectResearchPointsRateLevel(int32_t value, int32_t relative) {
    return setLevel(collectResearchPointsRateLevel, value, relative);
}

bool TTechTree::IsMissileRefillRateLevelMaxReached() const {
    return missileRefillRateLevel >= MISSILE_REFILL_RATE_LEVEL_MAX;
}

int32_t TTechTree::GetMissileRefillRateLevelCost(int32_t level) const {
    return levelCost(kRateCosts, level, missileRefillRateLevel);
}

float TTechTree::GetMissileRefillRateMod(int32_t level) const {
    return powerFactor(1.072, level == -1 ? missileRefillRateLevel : level);
}

int32_t TTechTree::GetMissileRefillRateLevel() const {
    return missileRefillRateLevel;
}

int32_t TTechTree::SetMissileRefillRateLevel(int32_t value, int32_t relative) {
    return setLevel(missileRefillRateLevel, value, relative);
}

float TTechTree::GetTotalProgress() const {
    // The sum in 64 bits so that levels restored from a damaged save cannot overflow.
    const int64_t sum = static_cast<int64_t>(shipSpeedLevel) + populationGrowthLevel +
                        collectResearchPointsRateLevel + missileRefillRateLevel;
    // All four branches at 10 give 40 / 40 = 1; levels 3, 0, 2, 0 give 0.125.
    return TNumber::NarrowFloat(static_cast<double>(sum) / 40.0);
}

bool TTechTree::IsBranchMaxReached(int32_t branch) const {
    switch (branch) {
    case TOrder::RESEARCH_GROWTH:
        return IsPopulationGrowthRateLevelMaxReached();
    case TOrder::RESEARCH_SHIP_SPEED:
        return IsShipSpeedLevelMaxReached();
    case TOrder::RESEARCH_COLLECTION:
        return IsCollectResearchPointsRateLevelMaxReached();
    case TOrder::RESEARCH_MISSILE_REFILL:
        return IsMissileRefillRateLevelMaxReached();
    default:
        // An unknown branch counts as complete, so it never looks buyable.
        return true;
    }
}

int32_t TTechTree::GetBranchLevelCost(int32_t branch) const {
    switch (branch) {
    case TOrder::RESEARCH_GROWTH:
        return GetPopulationGrowthRateLevelCost(-1);
    case TOrder::RESEARCH_SHIP_SPEED:
        return GetShipSpeedLevelCost(-1);
    case TOrder::RESEARCH_COLLECTION:
        return GetCollectResearchPointsRateLevelCost(-1);
    case TOrder::RESEARCH_MISSILE_REFILL:
        return GetMissileRefillRateLevelCost(-1);
    default:
        // This is also the value levelCost gives for a complete branch, so the cost alone cannot
        // tell the two cases apart.
        return -1;
    }
}

int32_t TTechTree::RaiseBranchLevel(int32_t branch) {
    switch (branch) {
    case TOrder::RESEARCH_GROWTH:
        // A relative raise by 1 from the current level.
        return SetPopulationGrowthRateLevel(1, 1);
    case TOrder::RESEARCH_SHIP_SPEED:
        return SetShipSpeedLevel(1, 1);
    case TOrder::RESEARCH_COLLECTION:
        return SetCollectResearchPointsRateLevel(1, 1);
    case TOrder::RESEARCH_MISSILE_REFILL:
        return SetMissileRefillRateLevel(1, 1);
    default:
        return 0;
    }
}
