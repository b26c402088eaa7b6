#pragma once

#include "framework/base/TClassBuilder.h"
#include "framework/base/TObject.h"

#include <cstdint>
#include <memory>

// One player's statistics at a moment of the match. The counters (planets
// won and lost, ships and missiles started, hits, missiles bought) are
// added to by the game and the space as things happen; population,
// domination, planets owned and tech-tree progress are overwritten every
// update by the game.
class TGameStats : public TObject {
    ORBIVANE_CLASS(TGameStats, TObject)
public:
    // A new record with the same values.
    virtual std::shared_ptr<TGameStats> Copy() const;
    // The values as integers by index, for charts: 0 population,
    // 1 domination in percent, 2 planets owned, 3 won, 4 lost, 5 ships
    // started, 6 missiles bought, 7 missiles started, 8 planets hit,
    // 9 ships hit, 10 tech-tree progress in percent; 0 for other indices.
    virtual int32_t GetAtIndex(int32_t index) const;

    int32_t population = 0;
    float domination = 0.0f;
    int32_t planetsOwned = 0;
    int32_t planetsWon = 0;
    int32_t planetsLost = 0;
    int32_t shipsStarted = 0;
    int32_t missilesBought = 0;
    int32_t missilesStarted = 0;
    int32_t planetsHit = 0;
    int32_t shipsHit = 0;
    float techtreeProgress = 0.0f;
};
