/*
 * Models one player of a match: its race factors, difficulty, research points and the ship orders
 * it gives from its planets. Most rates multiply the tech tree's factor by the race's, and tree()
 * supplies a fresh tree when there is none. Each Update lowers the collection countdown; when it
 * reaches zero, the stored points of every owned planet are moved into the player's total, and
 * then the AI runs, if there is one. Ship orders go through orderShips, and the list orders add up
 * their planets' results, counting -1 for each planet the player does not own.
 */
#include "game/players/TPlayer.h"

#include "framework/base/MathHelper.h"
#include "framework/base/TNumber.h"
#include "game/ai/TAI.h"
#include "game/players/TTechTree.h"
#include "game/rules/TGame.h"
#include "game/rules/TMatch.h"
#include "game/rules/TOrder.h"
#include "game/space/TPlanet.h"
#include "game/space/TSpace.h"

#include <algorithm>
#include <cmath>

// Registers the fields by name, including the AI and the tech tree.
ORBIVANE_DEFINE_CLASS(TPlayer, [](TClassBuilder<TPlayer>& c) {
    c.Field("playerID", &TPlayer::playerID);
    c.Field("difficulty", &TPlayer::difficulty);
    c.Field("raceID", &TPlayer::raceID);
    c.Field("raceResearchRateMod", &TPlayer::raceResearchRateMod);
    c.Field("raceCollectResearchPointsRateMod", &TPlayer::raceCollectResearchPointsRateMod);
    c.Field("raceShipSpeedMod", &TPlayer::raceShipSpeedMod);
    c.Field("racePopulationGrowthRateMod", &TPlayer::racePopulationGrowthRateMod);
    c.Field("raceMissileRefillRateMod", &TPlayer::raceMissileRefillRateMod);
    c.Field("state", &TPlayer::state);
    c.Field("isObserving", &TPlayer::isObserving);
    c.Field("name", &TPlayer::name);
    c.Field("AI", &TPlayer::AI);
    c.Field("techTree", &TPlayer::techTree);
    c.Field("researchPoints", &TPlayer::researchPoints);
    c.Field("nextCollectResearchPointsTimer", &TPlayer::nextCollectResearchPointsTimer);
})

TPlayer::TPlayer() : techTree(std::make_shared<TTechTree>()) {}

const TTechTree& TPlayer::tree() const {
    // A player restored without a tree counts with the factors of a new one.
    static const TTechTree fresh;
    return techTree ? *techTree : fresh;
}

std::shared_ptr<TPlayer> TPlayer::New(int32_t playerID) {
    auto player = std::make_shared<TPlayer>();
    player->playerID = playerID;
    return player;
}

bool TPlayer::IsAlive() const {
    return state == PLAYERSTATE_ALIVE;
}

int32_t TPlayer::SetRace(const TGame& game, int32_t newRaceID) {
    raceID = newRaceID;
    const std::vector<std::string>& names = game.racesNames;
    // Race IDs start at 1 in the name table, so race 1 takes racesNames[0]; 0, negative IDs and
    // IDs past the end of the table get "Unknown".
    if (newRaceID >= 1 && static_cast<size_t>(newRaceID) <= names.size()) {
        name = names[static_cast<size_t>(newRaceID - 1)];
    } else {
        // Not a race of the table: the name every unknown race gets.
        name = "Unknown";
    }
    // Only race 4 sets the missile refill factor; races 1 to 3 set the four other factors and
    // leave that one as it was.
    switch (newRaceID) {
    case 1:
        raceResearchRateMod = 1.05f;
        raceCollectResearchPointsRateMod = 1.0f;
        raceShipSpeedMod = 1.0f;
        racePopulationGrowthRateMod = 1.0f;
        break;
    case 2:
        raceResearchRateMod = 0.95f;
        raceCollectResearchPointsRateMod = 1.05f;
        raceShipSpeedMod = 1.05f;
        racePopulationGrowthRateMod = 1.0f;
        break;
    case 3:
        raceResearchRateMod = 1.05f;
        raceCollectResearchPointsRateMod = 1.0f;
        raceShipSpeedMod = 1.0f;
        racePopulationGrowthRateMod = 0.95f;
        break;
    case 4:
        raceResearchRateMod = 1.075f;
        raceCollectResearchPointsRateMod = 0.9f;
        raceShipSpeedMod = 0.95f;
        racePopulationGrowthRateMod = 1.05f;
        raceMissileRefillRateMod = 1.02f;
        break;
    default:
        // Yobots, Orantex, the rebels and unknown races keep the factors they have.
        break;
    }
    return 0;
}

int32_t TPlayer::SetDifficulty(int32_t value) {
    // Example: 0 becomes 1, 500 becomes 300 and 42 stays 42; the AI receives the clamped value.
    difficulty = TNumber::TruncInt(MathHelper::Clamp(static_cast<float>(value), 1.0f, 300.0f));
    if (AI) {
        AI->SetDifficulty(difficulty);
    }
    return 0;
}

float TPlayer::GetShipSpeed() const {
    // Example: a tree factor of 1 and race 2 give 1 x 7 x 1.05 = 7.35.
    return tree().GetShipSpeedMod(-1) * 7.0f * raceShipSpeedMod;
}

float TPlayer::GetResearchRateMod() const {
    // This is the race factor alone; the tech tree plays no part here.
    return raceResearchRateMod;
}

float TPlayer::GetMissileRefillRateMod() const {
    return tree().GetMissileRefillRateMod(-1) * raceMissileRefillRateMod;
}

float TPlayer::GetCollectResearchPointsRateMod() const {
    return tree().GetCollectResearchPointsRateMod(-1) * raceCollectResearchPointsRateMod;
}

float TPlayer::GetPopulationGrowthRateMod() const {
    return tree().GetPopulationGrowthRateMod(-1) * racePopulationGrowthRateMod;
}

int32_t TPlayer::GetResearchPointsProductionRate(const TMatch& match) const {
    const TSpace* space = match.space.get();
    if (!space) {
        return 0;
    }
    float sum = 0.0f;
    // Only planets owned by this player count, and null entries are skipped.
    for (const auto& planet : space->planets) {
        if (planet && planet->ownerID == playerID) {
            sum += planet->GetResearchPointsProductionRate(*match.game);
        }
    }
    // The sum is clamped to 0..RESEARCH_POINTS_MAX before truncation, so a match with no space or
    // a player with no planets gets 0.
    return TNumber::TruncInt(MathHelper::Clamp(sum, 0.0f, static_cast<float>(RESEARCH_POINTS_MAX)));
}

int32_t TPlayer::CollectResearchPoints(TMatch& match) {
    TSpace* space = match.space.get();
    float sum = 0.0f;
    if (space) {
        // Planet by planet in space order, summed in single precision.
        for (const auto& planet : space->planets) {
            if (planet && planet->ownerID == playerID) {
                sum += planet->researchPoints;
                // Each planet is told only after its points are read, so the points counted are
                // those it held before the collection.
                planet->OnCollectResearchPoints();
            }
        }
    }
    // The result is the truncated sum of the planets' points, not the amount actually added: near
    // the cap, points above RESEARCH_POINTS_MAX are dropped from the total but still counted in
    // the result.
    researchPoints = MathHelper::Clamp(researchPoints + sum, 0.0f, static_cast<float>(RESEARCH_POINTS_MAX));
    return TNumber::TruncInt(sum);
}

int32_t TPlayer::SpawnShipsFromPlanets(TMatch& match, const std::vector<std::shared_ptr<TPlanet>>& planets,
                                       int32_t targetPlanetID) {
    if (planets.empty()) {
        // An empty list gives -1, while a list holding only null planets gives 0.
        return -1;
    }
    int32_t sum = 0;
    for (const auto& planet : planets) {
        if (planet) {
            // Each foreign planet adds -1, so two own planets of 10 and 7 and one foreign planet
            // give 5 + 3 - 1 = 7.
            sum += SpawnShipsFromPlanet(match, planet, targetPlanetID);
        }
    }
    return sum;
}

int32_t TPlayer::SpawnShipsFromPlanet(TMatch& match, const std::shared_ptr<TPlanet>& planet,
                                      int32_t targetPlanetID) {
    if (!planet || planet->ownerID != playerID) {
        return -1;
    }
    // Half the population, in integer division: a population of 7 sends 3, and 1 sends 0.
    return orderShips(match, *planet, planet->population / 2, targetPlanetID);
}

int32_t TPlayer::orderShips(TMatch& match, TPlanet& planet, int32_t amount, int32_t targetPlanetID) {
    // The interval only exists for a positive amount: no division by zero
    // for a planet of 0 or 1 population (nothing is queued for it anyway).
    int32_t interval = 0;
    if (amount > 0) {
        // Example: 3 ships give an interval of 33, and 150 ships give 0; the interval is passed to
        // the planet as a float.
        interval = TNumber::TruncInt(100.0 / static_cast<double>(amount));
    }
    planet.SpawnShips(match, amount, targetPlanetID, static_cast<float>(interval));
    // The ordered amount is returned as it is.
    return amount;
}

int32_t TPlayer::ShipsForShare(int32_t population, float sharePercent) {
    // A planet with 0 or 1 population sends nothing, and the cap below always leaves at least one
    // behind.
    if (population <= 1) {
        return 0;
    }
    // In double: exact for every Int population and whole percent, and the
    // same floor as integer arithmetic there.
    const double share =
        std::isnan(sharePercent) ? 0.0 : std::clamp(static_cast<double>(sharePercent), 0.0, 100.0);
    const double ships = std::floor(static_cast<double>(population) * share / 100.0);
    // The result is capped at population - 1: a population of 10 at 100% gives 9, and at 25% gives
    // floor(2.5) = 2.
    return TNumber::ClampInt(std::min<int64_t>(static_cast<int64_t>(ships), population - 1));
}

int32_t TPlayer::SpawnShareFromPlanets(TMatch& match, const std::vector<std::shared_ptr<TPlanet>>& planets,
                                       int32_t targetPlanetID, float sharePercent) {
    // The half share takes the same path as SpawnShipsFromPlanets, and so does an empty list,
    // which therefore gives -1 rather than 0.
    if (sharePercent == TOrder::SHARE_HALF || planets.empty()) {
        return SpawnShipsFromPlanets(match, planets, targetPlanetID);
    }
    int32_t sum = 0;
    for (const auto& planet : planets) {
        if (planet && planet->ownerID == playerID) {
            sum +=
                orderShips(match, *planet, ShipsForShare(planet->population, sharePercent), targetPlanetID);
        } else if (planet) {
            // A foreign planet counts -1 and a null one counts nothing, as in the half-share path.
            sum -= 1;
        }
    }
    return sum;
}

std::shared_ptr<TTechTree> TPlayer::GetTechTree() const {
    // This may be null for a player restored without a tree; the rate getters fall back through
    // tree().
    return techTree;
}

float TPlayer::GetSpaceDominationPercentage(const TMatch& match) const {
    const TSpace* space = match.space.get();
    // Gives 0 when the match has no space.
    return space ? space->GetDomination(playerID) : 0.0f;
}

int32_t TPlayer::GetTotalPopulation(const TMatch& match) const {
    const TSpace* space = match.space.get();
    if (!space) {
        return 0;
    }
    // The sum is kept in 64 bits and then clamped to the Int range, so many large planets do not
    // make it wrap.
    int64_t sum = 0;
    for (const auto& planet : space->planets) {
        if (planet && planet->ownerID == playerID) {
            sum += planet->population;
        }
    }
    return TNumber::ClampInt(sum);
}

int32_t TPlayer::GetResearchPoints() const {
    return TNumber::TruncInt(researchPoints);
}

float TPlayer::GetResearchPointsPercentage() const {
    // Example: 1000 points give 50.0; the stored points are truncated first, so 39.9 gives 1.95.
    return TNumber::NarrowFloat(static_cast<double>(GetResearchPoints()) / 20.0);
}

int32_t TPlayer::Update(TMatch& match) {
    // The countdown (a double) is lowered by the single-precision product.
    const float step = match.clock.Delta() * GetCollectResearchPointsRateMod();
    nextCollectResearchPointsTimer -= step;
    // Any overshoot below zero is dropped, because the countdown restarts at the full
    // COLLECT_RESEARCH_POINTS_TIME; a higher collect factor shortens the wait.
    if (nextCollectResearchPointsTimer <= 0.0) {
        CollectResearchPoints(match);
        nextCollectResearchPointsTimer = static_cast<double>(COLLECT_RESEARCH_POINTS_TIME);
    }
    if (AI) {
        AI->Update(match);
        // 1 means an AI ran this tick; 0 means the player has no AI.
        return 1;
    }
    return 0;
}
