#pragma once

#include "framework/base/TClassBuilder.h"
#include "framework/base/TObject.h"

#include <cstdint>

// A player's upgrades: four branches (ship speed, population growth,
// research-point collection, missile refill) of levels 0 to 10. Each level
// costs research points from a fixed table and raises the branch's rate
// factor, which the player multiplies with its race factor. The tree only
// keeps the levels; buying (checking the cost against the player's points)
// is done by the upgrade window and the computer players.
class TTechTree : public TObject {
    ORBIVANE_CLASS(TTechTree, TObject)
public:
    static constexpr int32_t SHIP_SPEED_LEVEL_MAX = 10;
    static constexpr int32_t POPULATION_GROWTH_LEVEL_MAX = 10;
    static constexpr int32_t COLLECT_RESEARCH_POINTS_RATE_LEVEL_MAX = 10;
    static constexpr int32_t MISSILE_REFILL_RATE_LEVEL_MAX = 10;

    // The ship-speed branch: maximum reached, cost of a level (-1: the next
    // one; -1 above 10, 0 below 1), factor of a level (-1: the current one),
    // current level, and the setter (relative non-zero adds; no bounds).
    virtual bool IsShipSpeedLevelMaxReached() const;
    virtual int32_t GetShipSpeedLevelCost(int32_t level = -1) const;
    virtual float GetShipSpeedMod(int32_t level = -1) const;
    virtual int32_t GetShipSpeedLevel() const;
    virtual int32_t SetShipSpeedLevel(int32_t value, int32_t relative = 0);
    // The population-growth branch, operations as for ship speed.
    virtual bool IsPopulationGrowthRateLevelMaxReached() const;
    virtual int32_t GetPopulationGrowthRateLevelCost(int32_t level = -1) const;
    virtual float GetPopulationGrowthRateMod(int32_t level = -1) const;
    virtual int32_t GetPopulationGrowthRateLevel() const;
    virtual int32_t SetPopulationGrowthRateLevel(int32_t value, int32_t relative = 0);
    // The research-collection branch, operations as for ship speed.
    virtual bool IsCollectResearchPointsRateLevelMaxReached() const;
    virtual int32_t GetCollectResearchPointsRateLevelCost(int32_t level = -1) const;
    virtual float GetCollectResearchPointsRateMod(int32_t level = -1) const;
    virtual int32_t GetCollectResearchPointsRateLevel() const;
    virtual int32_t SetCollectResearchPointsRateLevel(int32_t value, int32_t relative = 0);
    // The missile-refill branch, operations as for ship speed.
    virtual bool IsMissileRefillRateLevelMaxReached() const;
    virtual int32_t GetMissileRefillRateLevelCost(int32_t level = -1) const;
    virtual float GetMissileRefillRateMod(int32_t level = -1) const;
    virtual int32_t GetMissileRefillRateLevel() const;
    virtual int32_t SetMissileRefillRateLevel(int32_t value, int32_t relative = 0);
    // A branch by its number (TOrder::RESEARCH_*: growth, ship speed,
    // collection, missile refill): maximum reached (true for an unknown
    // branch), cost of its next level (-1 for an unknown branch), and one
    // level more (0 for an unknown branch, else the setter's result).
    bool IsBranchMaxReached(int32_t branch) const;
    int32_t GetBranchLevelCost(int32_t branch) const;
    int32_t RaiseBranchLevel(int32_t branch);
    // (Sum of the four levels) / 40: 0 for a new tree, 1 when every branch is complete.
    virtual float GetTotalProgress() const;

    int32_t shipSpeedLevel = 0;
    int32_t populationGrowthLevel = 0;
    int32_t collectResearchPointsRateLevel = 0;
    int32_t missileRefillRateLevel = 0;
};
