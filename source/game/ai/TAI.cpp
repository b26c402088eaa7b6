#include "game/ai/TAI.h"

#include "framework/base/MathHelper.h"
#include "framework/base/Random.h"
#include "framework/base/TNumber.h"
#include "game/space/TPlanet.h"

ORBIVANE_DEFINE_CLASS(TAI, [](TClassBuilder<TAI>& c) {
    c.Field("playerID", &TAI::playerID);
    c.Field("difficulty", &TAI::difficulty);
    c.Field("homePlanetID", &TAI::homePlanetID);
    c.Field("riskyness", &TAI::riskyness);
    c.Field("expansiveness", &TAI::expansiveness);
    c.Field("distanceAttractionMod", &TAI::distanceAttractionMod);
    c.Field("populationAttractionMod", &TAI::populationAttractionMod);
    c.Field("nemesisPlayerID", &TAI::nemesisPlayerID);
    c.Field("inWarWithPlayerIDs", &TAI::inWarWithPlayerIDs);
    c.Field("lastResearchPointUsageType", &TAI::lastResearchPointUsageType);
    c.Field("nextTickTime", &TAI::nextTickTime);
    c.Field("_planets", &TAI::_planets);
    c.Field("_averagePlanetPopulation", &TAI::_averagePlanetPopulation);
})

void TAI::RandomizeCharacter() {
    // One draw per statement: the order is part of every galaxy's set-up.
    riskyness = RandRange(1, 5);
    expansiveness = RandRange(1, 5);
    const int32_t population = RandRange(0, 6);
    populationAttractionMod = static_cast<float>(population) / 10.0f + 0.9f;
    const int32_t distance = RandRange(0, 8);
    distanceAttractionMod = static_cast<float>(distance) / 10.0f + 1.2f;
}

int32_t TAI::SetDifficulty(int32_t value) {
    difficulty = TNumber::TruncInt(MathHelper::Clamp(static_cast<float>(value), 1.0f, 300.0f));
    return 0;
}

int32_t TAI::Update() {
    return 0;
}
