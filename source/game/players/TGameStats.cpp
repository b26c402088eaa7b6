/*
 * Holds one player's statistics record. Copy duplicates it field by field, and GetAtIndex gives
 * the values as integers by a fixed index, turning the two fractions into truncated percentages.
 */
#include "game/players/TGameStats.h"

#include "framework/base/TNumber.h"

// The registration, Copy and GetAtIndex each list the fields separately, so a new field has to be
// added to all three to be registered, copied and charted.
ORBIVANE_DEFINE_CLASS(TGameStats, [](TClassBuilder<TGameStats>& c) {
    c.Field("population", &TGameStats::population);
    c.Field("domination", &TGameStats::domination);
    c.Field("planetsOwned", &TGameStats::planetsOwned);
    c.Field("planetsWon", &TGameStats::planetsWon);
    c.Field("planetsLost", &TGameStats::planetsLost);
    c.Field("shipsStarted", &TGameStats::shipsStarted);
    c.Field("missilesBought", &TGameStats::missilesBought);
    c.Field("missilesStarted", &TGameStats::missilesStarted);
    c.Field("planetsHit", &TGameStats::planetsHit);
    c.Field("shipsHit", &TGameStats::shipsHit);
    c.Field("techtreeProgress", &TGameStats::techtreeProgress);
})

std::shared_ptr<TGameStats> TGameStats::Copy() const {
    // All fields are plain values, so later counting into this record leaves the copy unchanged.
    auto copy = std::make_shared<TGameStats>();
    copy->population = population;
    copy->domination = domination;
    copy->planetsOwned = planetsOwned;
    copy->planetsWon = planetsWon;
    copy->planetsLost = planetsLost;
    copy->shipsStarted = shipsStarted;
    copy->missilesBought = missilesBought;
    copy->missilesStarted = missilesStarted;
    copy->planetsHit = planetsHit;
    copy->shipsHit = shipsHit;
    copy->techtreeProgress = techtreeProgress;
    return copy;
}

int32_t TGameStats::GetAtIndex(int32_t index) const {
    switch (index) {
    case 0:
        return population;
    case 1:
        // Domination is a fraction: 0.456 gives 45 after truncation, and 1.0 gives 100.
        return TNumber::TruncInt(domination * 100.0f);
    case 2:
        return planetsOwned;
    case 3:
        return planetsWon;
    case 4:
        return planetsLost;
    case 5:
        return shipsStarted;
    case 6:
        return missilesBought;
    case 7:
        return missilesStarted;
    case 8:
        return planetsHit;
    case 9:
        return shipsHit;
    case 10:
        return TNumber::TruncInt(techtreeProgress * 100.0f);
    default:
        // Negative and too-large indices give 0, the same as a zero value.
        return 0;
    }
}
