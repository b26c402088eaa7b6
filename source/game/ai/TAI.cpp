#include "game/ai/TAI.h"

#include "framework/base/MathHelper.h"
#include "framework/base/Random.h"
#include "framework/base/TNumber.h"
#include "framework/geometry/TVec2D.h"
#include "game/players/TPlayer.h"
#include "game/players/TTechTree.h"
#include "game/rules/TGame.h"
#include "game/rules/TMatch.h"
#include "game/rules/TOrder.h"
#include "game/space/TPlanet.h"
#include "game/space/TSpace.h"

#include <algorithm>
#include <cmath>
#include <limits>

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

namespace {
// a / b with the IEEE result spelled out for b = 0 (a planet sitting
// exactly on the centre of force is infinitely attractive).
float divide(float a, float b) {
    if (b != 0.0f) {
        return a / b;
    }
    if (a > 0.0f) {
        return std::numeric_limits<float>::infinity();
    }
    if (a < 0.0f) {
        return -std::numeric_limits<float>::infinity();
    }
    return std::numeric_limits<float>::quiet_NaN();
}

// One planet that can spare ships this think, with its reserve.
struct Source {
    std::shared_ptr<TPlanet> planet;
    int64_t reserve = 0;
};

// The planet's position truncated to integers (0, 0 without a position).
int32_t intX(const TPlanet& planet) {
    return planet.position ? planet.position->GetIntX() : 0;
}
int32_t intY(const TPlanet& planet) {
    return planet.position ? planet.position->GetIntY() : 0;
}
} // namespace

void TAI::RandomizeCharacter(TRandom& random) {
    // One draw per statement: the order is part of every galaxy's set-up.
    riskyness = random.Range(1, 5);
    expansiveness = random.Range(1, 5);
    const int32_t population = random.Range(0, 6);
    populationAttractionMod = static_cast<float>(population) / 10.0f + 0.9f;
    const int32_t distance = random.Range(0, 8);
    distanceAttractionMod = static_cast<float>(distance) / 10.0f + 1.2f;
}

int32_t TAI::SetDifficulty(int32_t value) {
    difficulty = TNumber::TruncInt(MathHelper::Clamp(static_cast<float>(value), 1.0f, 300.0f));
    return 0;
}

int32_t TAI::GetTickInterval() const {
    // The exponent in single precision from the integer product (64 bits, so
    // a difficulty restored from a damaged save cannot overflow).
    const float exponent = static_cast<float>(static_cast<int64_t>(difficulty) * 3) / 100.0f;
    const float factor = std::pow(0.92f, exponent);
    return TNumber::TruncInt(600.0f * factor);
}

int32_t TAI::GetPlanetPopulationMinimum(int32_t planetID) const {
    float base = static_cast<float>(_averagePlanetPopulation) * 0.2f;
    base = std::max(base, 4.0f);
    base = std::min(base, 25.0f);
    // 0.9 is a float; the power is taken in double precision and rounded.
    const float shrink =
        TNumber::NarrowFloat(std::pow(static_cast<double>(0.9f), static_cast<double>(riskyness)));
    float reserve = base * shrink;
    reserve = std::max(reserve, 1.0f);
    if (planetID == homePlanetID) {
        reserve = reserve * 1.5f;
    }
    return TNumber::TruncInt(reserve);
}

float TAI::GetEnemyMod(int32_t forPlayerID) const {
    return IsInWarWithPlayer(forPlayerID) != 0 ? 1.5f : 1.0f;
}

int32_t TAI::IsInWarWithPlayer(int32_t forPlayerID) const {
    return std::find(inWarWithPlayerIDs.begin(), inWarWithPlayerIDs.end(), forPlayerID) !=
                   inWarWithPlayerIDs.end()
               ? 1
               : 0;
}

int32_t TAI::SendShipsToAPlanet(TMatch& match) {
    const auto player = match.game->GetPlayer(playerID);
    const TSpace* space = match.space.get();
    if (!player || !space || _planets.empty()) {
        return 0;
    }

    // The planets that can spare ships: half of what lies above their reserve.
    std::vector<Source> sources;
    int64_t populationSum = 0;
    int64_t availableSum = 0;
    for (const auto& planet : _planets) {
        if (!planet) {
            continue;
        }
        const int64_t reserve = GetPlanetPopulationMinimum(planet->ID);
        const int64_t surplus = static_cast<int64_t>(planet->GetPopulation()) - reserve;
        const int64_t available = surplus < 1 ? 0 : planet->GetShipCount(TNumber::ClampInt(surplus));
        if (available <= 0) {
            continue;
        }
        sources.push_back({planet, reserve});
        populationSum += planet->GetPopulation();
        availableSum += available;
    }
    if (availableSum == 0 || populationSum <= 0) {
        return 0;
    }

    // The population-weighted centre of the sources (float divisions of the integer products).
    const float sum = static_cast<float>(populationSum);
    float centreX = 0.0f;
    float centreY = 0.0f;
    for (const Source& source : sources) {
        const int64_t population = source.planet->GetPopulation();
        centreX += static_cast<float>(static_cast<int64_t>(intX(*source.planet)) * population) / sum;
        centreY += static_cast<float>(static_cast<int64_t>(intY(*source.planet)) * population) / sum;
    }
    const TVec2D centre(centreX, centreY);

    // The most attractive planet that is not our own; ties keep the earlier one.
    const int32_t playerCount = static_cast<int32_t>(match.game->players.size());
    std::shared_ptr<TPlanet> best;
    float bestAttraction = 0.0f;
    const int32_t planetCount = space->GetPlanetCount(-1);
    for (int32_t n = 1; n <= planetCount; ++n) {
        const auto planet = space->GetPlanet(n);
        if (!planet || planet->ownerID == playerID) {
            continue;
        }
        int32_t effective = planet->GetPopulation();
        if (planet->ownerID > 0) {
            const float reinforcing =
                0.9f * static_cast<float>(planet->GetIncomingShipCountByPlayer(planet->ownerID));
            effective = TNumber::TruncInt(static_cast<float>(effective) + reinforcing);
        }
        for (int32_t j = 1; j <= playerCount; ++j) {
            const int32_t incoming = planet->GetIncomingShipCountByPlayer(j);
            effective =
                TNumber::TruncInt(static_cast<float>(effective) - 0.75f * static_cast<float>(incoming));
            if (effective < 0) {
                effective = TNumber::ClampInt(std::abs(static_cast<int64_t>(incoming)));
            }
        }
        const float populationAttraction = effective > 0
                                               ? populationAttractionMod / static_cast<float>(effective)
                                               : populationAttractionMod * 1000.0f;
        const float distance =
            planet->position ? planet->position->DistanceTo(&centre) : centre.GetMagnitude();
        const float distanceAttraction = divide(distanceAttractionMod, distance);
        const float ownerAttraction = (planet->ownerID <= 0 ? 15.0f : 0.0f) + GetEnemyMod(planet->ownerID);
        const float attraction = populationAttraction * distanceAttraction * ownerAttraction;
        if (!best || attraction > bestAttraction) {
            best = planet;
            bestAttraction = attraction;
        }
    }
    if (!best) {
        return 0;
    }

    // The margin shrinks with risk: 3, 1, 1, 0, 0 for riskyness 1 to 5. A
    // riskyness of 0 (a damaged save) gives the largest margin: no attack.
    const double quotient =
        riskyness != 0 ? 3.0 / static_cast<double>(riskyness) : std::numeric_limits<double>::infinity();
    const int64_t margin = TNumber::TruncInt(quotient);
    int64_t needed = static_cast<int64_t>(best->GetPopulation()) + margin;
    if (needed >= availableSum) {
        return 1;
    }

    // Cyclic dispatch: passes over the sources, each starting at the first;
    // a pass whose first source cannot send ends it, as does enough sent.
    const size_t count = sources.size();
    size_t index = 0;
    int64_t passTally = 0;
    while (true) {
        if (index == 0) {
            passTally = 0;
        }
        const Source& source = sources[index];
        if (static_cast<int64_t>(source.planet->GetPopulation()) >= 2 * source.reserve) {
            const int32_t sent = match.Apply(TOrder::Send(playerID, {source.planet->ID}, best->ID));
            if (sent > 0) {
                needed -= sent;
                passTally += sent;
            }
        }
        index = (index + 1) % count;
        if (needed < 0 || passTally == 0) {
            break;
        }
    }
    return 1;
}

int32_t TAI::HandleTechtree(TMatch& match) {
    const auto player = match.game->GetPlayer(playerID);
    if (!player || player->GetResearchPoints() == 0) {
        return 0;
    }
    const auto tree = player->GetTechTree();
    if (!tree) {
        return 0;
    }
    if (tree->GetTotalProgress() == 1.0f) {
        return 1;
    }
    int32_t points = player->GetResearchPoints();
    bool bought = false;
    // At most one level per branch, in a fixed order (growth, ship speed,
    // collection, refill).
    for (int32_t branch = 0; branch < TOrder::RESEARCH_BRANCHES; ++branch) {
        const int32_t cost = tree->GetBranchLevelCost(branch);
        if (tree->IsBranchMaxReached(branch) || cost > points) {
            continue;
        }
        if (match.Apply(TOrder::Research(playerID, branch)) == 1) {
            points -= cost;
            bought = true;
        }
    }
    return bought ? 1 : 0;
}

int32_t TAI::HandlePlanetaryUpgrades(TMatch& match) {
    const auto player = match.game->GetPlayer(playerID);
    if (!player) {
        return 1;
    }
    int32_t budget = player->GetResearchPoints();
    if (player->GetResearchPointsProductionRate(match) >= 2) {
        budget = budget / 2;
    }
    std::vector<std::shared_ptr<TPlanet>> candidates;
    for (const auto& planet : _planets) {
        if (planet && !planet->IsMissileMaxReached(*match.game)) {
            candidates.push_back(planet);
        }
    }
    if (budget > 0 && !candidates.empty()) {
        const int32_t last = static_cast<int32_t>(candidates.size()) - 1;
        // Repeats allowed; a refused purchase still uses up its turn.
        for (int32_t i = 0; i < budget; ++i) {
            const int32_t pick = match.random.Range(0, last);
            match.Apply(TOrder::Missile(playerID, candidates[static_cast<size_t>(pick)]->ID));
        }
    }
    return 1;
}

int32_t TAI::Update(TMatch& match) {
    const int64_t now = match.clock.GetTimeGone();
    if (nextTickTime > now) {
        return 0;
    }
    nextTickTime = now + GetTickInterval();
    const TSpace* space = match.space.get();
    if (space) {
        _planets = space->GetPlanets(playerID);
        _averagePlanetPopulation = space->GetAveragePlanetPopulation(0);
    } else {
        _planets.clear();
        _averagePlanetPopulation = 0;
    }
    if (homePlanetID == -1 && !_planets.empty()) {
        // Kept for the rest of the match, even when that planet is lost.
        homePlanetID = _planets.front()->ID;
    }
    // The tech tree until it buys something, then one think on missile capacity.
    if (lastResearchPointUsageType == 0) {
        if (HandleTechtree(match) == 1) {
            lastResearchPointUsageType = 1;
        }
    } else if (HandlePlanetaryUpgrades(match) == 1) {
        lastResearchPointUsageType = 0;
    }
    SendShipsToAPlanet(match);
    return 0;
}
