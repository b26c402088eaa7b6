/*
 * Holds a planet's owner, population, research and missile stock, and reacts to the ships and
 * missiles aimed at it. Update, once per step, runs an owned planet's growth, research and refill
 * countdowns, then the head of its launch queue. Per-player counters of incoming ships and
 * missiles keep their total in entry 0; they rise when a craft is aimed here and fall when it
 * arrives or is destroyed. Arrivals change the population and, through SetOwner, the ownership,
 * which clears the launch queue and notifies the game.
 */
#include "game/space/TPlanet.h"

#include "framework/base/MathHelper.h"
#include "framework/base/TNumber.h"
#include "framework/geometry/TRectangle.h"
#include "game/players/Helper.h"
#include "game/players/TPlayer.h"
#include "game/rules/TGame.h"
#include "game/rules/TMatch.h"
#include "game/space/TShip.h"
#include "game/space/TSpace.h"
#include "game/space/TSpawnShipsCommand.h"

#include <algorithm>
#include <cmath>

ORBIVANE_DEFINE_CLASS(TPlanet, [](TClassBuilder<TPlanet>& c) {
    c.Field("ID", &TPlanet::ID);
    c.Field("name", &TPlanet::name);
    c.Field("ownerID", &TPlanet::ownerID);
    c.Field("position", &TPlanet::position);
    c.Field("area", &TPlanet::area);
    c.Field("size", &TPlanet::size);
    c.Field("hovered", &TPlanet::hovered);
    c.Field("selected", &TPlanet::selected);
    c.Field("researchPoints", &TPlanet::researchPoints);
    c.Field("lastResearchPoints", &TPlanet::lastResearchPoints);
    c.Field("nextResearchTimer", &TPlanet::nextResearchTimer);
    c.Field("spawnShipsQueue", &TPlanet::spawnShipsQueue);
    c.Field("shipHarborCount", &TPlanet::shipHarborCount);
    c.Field("incomingShips", &TPlanet::incomingShips);
    c.Field("incomingMissiles", &TPlanet::incomingMissiles);
    c.Field("missiles", &TPlanet::missiles);
    c.Field("missilesLimit", &TPlanet::missilesLimit);
    c.Field("nextMissileRefillTimer", &TPlanet::nextMissileRefillTimer);
    c.Field("population", &TPlanet::population);
    c.Field("populationGrowthRate", &TPlanet::populationGrowthRate);
    c.Field("nextPopulationGrowthTimer", &TPlanet::nextPopulationGrowthTimer);
})

namespace {
// Lowers entry 0 and entry playerID of a counter array by one, never below
// 0; an ID without an entry only lowers the total.
void lowerCount(std::vector<int32_t>& counts, int32_t playerID) {
    // Entry 0 is the total and is lowered even when the player has no entry; the floor at 0 keeps
    // an arrival that nobody announced from going negative.
    if (!counts.empty()) {
        counts[0] = std::max(0, counts[0] - 1);
    }
    // An ID of 0 or less touches only the total, so entry 0 is never lowered twice.
    if (playerID > 0 && static_cast<size_t>(playerID) < counts.size()) {
        auto& entry = counts[static_cast<size_t>(playerID)];
        entry = std::max(0, entry - 1);
    }
}

// Raises entry 0 and entry playerID by one (an ID without an entry only the total).
void raiseCount(std::vector<int32_t>& counts, int32_t playerID) {
    // An empty array gets its total entry. Player entries are never added here, so an ID beyond
    // the size counts only in the total until EnsurePlayerSlots grows the array.
    if (counts.empty()) {
        counts.resize(1, 0);
    }
    counts[0] += 1;
    if (playerID > 0 && static_cast<size_t>(playerID) < counts.size()) {
        counts[static_cast<size_t>(playerID)] += 1;
    }
}

// The entry of that player, 0 when there is none.
int32_t countOf(const std::vector<int32_t>& counts, int32_t playerID) {
    // ID 0 reads the total; negative or too large IDs give 0.
    if (playerID < 0 || static_cast<size_t>(playerID) >= counts.size()) {
        return 0;
    }
    return counts[static_cast<size_t>(playerID)];
}

// Without exclusions the total; otherwise the sum of the player entries not excluded.
int32_t countExcluding(const std::vector<int32_t>& counts, const std::vector<int32_t>& excluded) {
    // With exclusions the total is not used: counts {5, 2, 3} excluding player 1 give 3, and
    // crafts counted only in the total are left out.
    if (excluded.empty()) {
        return countOf(counts, 0);
    }
    // Summed in 64 bits and clamped back to the int32 range.
    int64_t sum = 0;
    for (size_t p = 1; p < counts.size(); ++p) {
        if (std::find(excluded.begin(), excluded.end(), static_cast<int32_t>(p)) == excluded.end()) {
            sum += counts[p];
        }
    }
    return TNumber::ClampInt(sum);
}
} // namespace

// Both counters start with PLAYER_SLOTS zero entries, and each timer starts at its game default.
TPlanet::TPlanet()
    : nextResearchTimer(TGame::defaultResearchTime), incomingShips(PLAYER_SLOTS, 0),
      incomingMissiles(PLAYER_SLOTS, 0), nextMissileRefillTimer(TGame::defaultMissileRefillTime),
      nextPopulationGrowthTimer(TGame::defaultPopulationGrowthTime) {}

TPlayer* TPlanet::Owner(const TGame& game) const {
    // IDs of 0 or less mean neutral; a positive ID still gives null when GetPlayer yields none.
    if (ownerID <= 0) {
        return nullptr;
    }
    return game.GetPlayer(ownerID).get();
}

std::shared_ptr<TRectangle> TPlanet::GetArea() {
    // Made once and cached, so this rectangle is returned from then on. Without a position, a
    // fresh empty rectangle is returned and nothing is cached.
    if (area) {
        return area;
    }
    if (!position) {
        return std::make_shared<TRectangle>();
    }
    const int32_t x = position->GetIntX();
    const int32_t y = position->GetIntY();
    // Centred on the integer position: position (100, 50) and size 21 give half 10 and the
    // rectangle (90, 40, 21, 21).
    const int32_t half = size / 2;
    area = std::make_shared<TRectangle>(static_cast<float>(x - half), static_cast<float>(y - half),
                                        static_cast<float>(size), static_cast<float>(size));
    return area;
}

// The same rectangle as GetArea, computed without caching so it can be const.
TRectangle TPlanet::Area() const {
    if (area) {
        return *area;
    }
    if (!position) {
        return TRectangle();
    }
    const int32_t x = position->GetIntX();
    const int32_t y = position->GetIntY();
    const int32_t half = size / 2;
    return TRectangle(static_cast<float>(x - half), static_cast<float>(y - half), static_cast<float>(size),
                      static_cast<float>(size));
}

void TPlanet::SetPosition(int32_t x, int32_t y) {
    if (!position) {
        position = std::make_shared<TVec2D>();
    }
    position->SetXY(static_cast<float>(x), static_cast<float>(y));
}

float TPlanet::GetPopulationGrowthRate(const TGame& game) const {
    // Neutral or empty planets, and a missing owner, do not grow. One inhabitant grows at the
    // player's rate and more grow at 1.2 times it, so mod 1.0 with 5 people gives 1.2.
    if (ownerID == 0 || population == 0) {
        return 0.0f;
    }
    const TPlayer* player = Owner(game);
    if (!player) {
        return 0.0f;
    }
    const float mod = player->GetPopulationGrowthRateMod();
    return population == 1 ? mod : mod * 1.2f;
}

int32_t TPlanet::GetPopulation() const {
    return population;
}

int32_t TPlanet::GetMissileCount() const {
    return missiles;
}

int32_t TPlanet::GetMissileLimit() const {
    return missilesLimit;
}

bool TPlanet::IsMissileMaxReached(const TGame& game) const {
    // Compares the stock's limit, not the current count, with the game's per-planet cap.
    return missilesLimit >= game.missilesPerPlanetLimit;
}

float TPlanet::GetResearchPoints() const {
    return researchPoints;
}

float TPlanet::GetResearchRate(const TGame& game) const {
    const TPlayer* player = Owner(game);
    return player ? player->GetResearchRateMod() : 1.0f;
}

float TPlanet::GetMissileRefillRate(const TGame& game) const {
    const TPlayer* player = Owner(game);
    return player ? player->GetMissileRefillRateMod() : 1.0f;
}

int32_t TPlanet::GetIncomingMissilesCount(int32_t playerID) const {
    return countOf(incomingMissiles, playerID);
}

int32_t TPlanet::GetIncomingMissilesCount(const std::vector<int32_t>& excludedPlayerIDs) const {
    return countExcluding(incomingMissiles, excludedPlayerIDs);
}

int32_t TPlanet::GetIncomingShipCountByPlayer(int32_t playerID) const {
    return countOf(incomingShips, playerID);
}

int32_t TPlanet::GetIncomingShipCount(const std::vector<int32_t>& excludedPlayerIDs) const {
    return countExcluding(incomingShips, excludedPlayerIDs);
}

int32_t TPlanet::GetShipCount(int32_t limit) const {
    // Half the population rounded down, or half of at most `limit` people, where -1 means no
    // limit: population 9 gives 4, or 3 with limit 6.
    if (limit == -1) {
        return population / 2;
    }
    return std::min(population, limit) / 2;
}

int32_t TPlanet::GetShipSpeed(const TGame& game) const {
    const TPlayer* player = Owner(game);
    return player ? TNumber::TruncInt(player->GetShipSpeed()) : 0;
}

int32_t TPlanet::SetOwner(TMatch& match, int32_t newOwnerID) {
    // Setting the same owner does nothing and returns 1, without notifying the game.
    if (newOwnerID == ownerID) {
        return 1;
    }
    const int32_t oldOwnerID = ownerID;
    // The growth countdown restarts at 1.0, and ownerID is set before the game is told both the
    // old and the new owner.
    nextPopulationGrowthTimer = 1.0;
    ownerID = newOwnerID;
    // Pending launches are dropped; their population has already left.
    spawnShipsQueue.clear();
    match.game->OnPlanetSetOwner(match, *this, oldOwnerID, ownerID);
    return 0;
}

int32_t TPlanet::SpawnShips(TMatch& match, int32_t amount, int32_t targetPlanetID, float spawnInterval) {
    // The count is at most population - 1, so a population of 10 asked for 20 queues 9 and keeps
    // 1.
    if (population < 2) {
        return 0;
    }
    int32_t count = std::min(amount, population - 1);
    if (count > 0) {
        if (TSpace* space = match.space.get()) {
            // Ships beyond the budget stay on the planet.
            count = space->FitShipBudget(count, "TPlanet.SpawnShips");
        }
    }
    if (count <= 0) {
        // An order of no ships queues nothing (and never adds population).
        return 0;
    }
    auto command = std::make_shared<TSpawnShipsCommand>();
    command->Init(match.clock.GetTimeGone(), count, ID, targetPlanetID, spawnInterval, 0);
    spawnShipsQueue.push_back(command);
    // The population leaves when the order is queued, not as each ship launches.
    population -= count;
    return 1;
}

int32_t TPlanet::SpawnShip(TMatch& match, int32_t targetPlanetID) {
    TSpace* space = match.space.get();
    if (!space) {
        return 0;
    }
    // The target's incoming count is raised before the ship is launched; the population is not
    // touched here.
    if (auto target = space->GetPlanet(targetPlanetID)) {
        target->OnTargetedByShip(ownerID, ID);
    }
    space->LaunchShip(match, *this, targetPlanetID);
    return 0;
}

int32_t TPlanet::SpawnMissile(TMatch& match, int32_t targetShipID, int32_t targetPlanetID) {
    // A missile is used up even when there is no playfield and nothing is fired.
    if (missiles <= 0) {
        return 0;
    }
    missiles -= 1;
    if (TSpace* space = match.space.get()) {
        // A negative ID means no target of that kind; the planet is told only when no ship was
        // found.
        std::shared_ptr<TShip> ship = targetShipID >= 0 ? space->GetShip(targetShipID) : nullptr;
        if (ship) {
            ship->OnTargetedByMissile(ownerID, ID);
        } else if (targetPlanetID >= 0) {
            if (auto planet = space->GetPlanet(targetPlanetID)) {
                planet->OnTargetedByMissile(ownerID, ID);
            }
        }
        space->FireMissile(match, *this, targetShipID, targetPlanetID);
    }
    return 0;
}

// A research rate of 2 halves the default research time.
float TPlanet::GetEarnResearchPointsRate(const TGame& game) const {
    // The quotient in double, stored as float.
    return TNumber::NarrowFloat(TGame::defaultResearchTime / static_cast<double>(GetResearchRate(game)));
}

float TPlanet::GetResearchPointsProductionRate(const TGame& game) const {
    return lastResearchPoints * GetEarnResearchPointsRate(game);
}

int32_t TPlanet::EarnResearchPoints() {
    // Research rises with the population as a share of 500: 250 inhabitants give 0.5, which is
    // passed through the logistic helper and scaled by 0.1.
    const float share = static_cast<float>(population) / 500.0f;
    const float amount = Helper::LogisticalInfluence_Euler(share, 5.0f, 1.0f) * 0.1f;
    researchPoints += amount;
    return 0;
}

int32_t TPlanet::RefillMissiles(int32_t amount) {
    // A full stock returns 0. Otherwise the sum is formed in 64 bits and held within 0 to the
    // limit, so 3 of 5 plus 4 gives 5.
    if (missiles == missilesLimit) {
        return 0;
    }
    const int64_t filled = static_cast<int64_t>(missiles) + amount;
    missiles = TNumber::ClampInt(std::min<int64_t>(std::max<int64_t>(filled, 0), missilesLimit));
    return 1;
}

void TPlanet::OnCollectResearchPoints() {
    // The points gathered since the last collection become lastResearchPoints, which the
    // production rate uses.
    lastResearchPoints = researchPoints;
    researchPoints = 0.0f;
}

int32_t TPlanet::OnTargetedByShip(int32_t playerID, int32_t /*sourcePlanetID*/) {
    raiseCount(incomingShips, playerID);
    return 1;
}

int32_t TPlanet::OnTargetedByMissile(int32_t playerID, int32_t /*sourcePlanetID*/) {
    raiseCount(incomingMissiles, playerID);
    return 1;
}

int32_t TPlanet::OnMissileApproaching(int32_t /*missileID*/, int32_t /*missileOwnerID*/,
                                      TObject* /*missile*/) {
    return 0;
}

int32_t TPlanet::OnShipFlyBy(TMatch& match, int32_t shipID, int32_t shipOwnerID, TShip* ship) {
    // A ship passing by draws fire just as an approaching one does.
    return OnShipApproaching(match, shipID, shipOwnerID, ship);
}

int32_t TPlanet::OnShipApproaching(TMatch& match, int32_t shipID, int32_t shipOwnerID, TShip* ship) {
    // With no stock, or for a ship of the planet's own owner, nothing is fired.
    if (missiles <= 0 || shipOwnerID == ownerID) {
        return 0;
    }
    std::shared_ptr<TShip> found;
    if (!ship) {
        if (TSpace* space = match.space.get()) {
            found = space->GetShip(shipID);
        }
        ship = found.get();
    }
    // A ship whose targetedByPlanetID is already this planet draws no second missile from it.
    if (!ship || ship->targetedByPlanetID == ID) {
        return 0;
    }
    SpawnMissile(match, shipID, -1);
    return 0;
}

void TPlanet::OnShipArrives(TMatch& match, int32_t playerID) {
    lowerCount(incomingShips, playerID);
    if (playerID == ownerID) {
        population += 1;
        return;
    }
    // Enemy arrivals: population 3 becomes 2, and population 1 becomes 0 and the planet neutral.
    // So taking a planet with p inhabitants takes p + 1 ships.
    const int32_t before = population;
    population = before - 1;
    if (population == 0) {
        SetOwner(match, 0);
    }
    // An empty planet goes from 0 to -1, which skips the neutral step above, then to 1 - before =
    // 1 under the attacker.
    if (before <= 0) {
        population = 1 - before;
        SetOwner(match, playerID);
    }
}

void TPlanet::OnMissileArrives(TMatch& match, int32_t /*missileID*/, int32_t playerID) {
    lowerCount(incomingMissiles, playerID);
    // A missile only removes people: it can leave the planet neutral but never gives it to the
    // shooter.
    population = std::max(0, population - 1);
    if (population == 0) {
        SetOwner(match, 0);
    }
}

void TPlanet::OnShipDestroyed(int32_t playerID) {
    lowerCount(incomingShips, playerID);
}

void TPlanet::EnsurePlayerSlots(int32_t count) {
    // The counters only grow; a count of 0 or less, or one they already reach, changes nothing.
    if (count > 0 && incomingShips.size() < static_cast<size_t>(count)) {
        incomingShips.resize(static_cast<size_t>(count), 0);
    }
    if (count > 0 && incomingMissiles.size() < static_cast<size_t>(count)) {
        incomingMissiles.resize(static_cast<size_t>(count), 0);
    }
}

void TPlanet::Update(TMatch& match) {
    const TGame& game = *match.game;
    const float delta = match.clock.Delta();
    // Only owned planets grow, research and refill; the launch queue below runs for any owner.
    if (ownerID > 0) {
        // Each countdown drops by the single-precision product d * rate; when
        // it reaches 0 the timer acts once and restarts without the overshoot.
        const float growthStep = delta * GetPopulationGrowthRate(game);
        nextPopulationGrowthTimer -= growthStep;
        if (nextPopulationGrowthTimer <= 0.0) {
            population += 1;
            nextPopulationGrowthTimer = TGame::defaultPopulationGrowthTime;
        }
        const float researchStep = delta * GetResearchRate(game);
        nextResearchTimer -= researchStep;
        if (nextResearchTimer <= 0.0) {
            EarnResearchPoints();
            nextResearchTimer = TGame::defaultResearchTime;
        }
        const float refillStep = delta * GetMissileRefillRate(game);
        nextMissileRefillTimer -= refillStep;
        if (nextMissileRefillTimer <= 0.0) {
            RefillMissiles(1);
            // Later refills come faster the higher the limit: a limit of 10 scales the default by
            // 0.98^10, about 0.82.
            nextMissileRefillTimer =
                TGame::defaultMissileRefillTime * std::pow(0.98, static_cast<double>(missilesLimit));
        }
    }

    // The launch queue: the first shipHarborCount commands run side by side.
    const size_t running =
        std::min(spawnShipsQueue.size(), static_cast<size_t>(std::max(0, shipHarborCount)));
    // A negative harbor count counts as 0, so an empty queue or no harbor ends the update here.
    if (running == 0) {
        return;
    }
    // A copy: a command releasing ships must not see the queue change under it.
    const std::vector<std::shared_ptr<TSpawnShipsCommand>> heads(spawnShipsQueue.begin(),
                                                                 spawnShipsQueue.begin() + running);
    bool anyFinished = false;
    for (const auto& command : heads) {
        if (!command) {
            anyFinished = true;
            continue;
        }
        // A command is started, with the current match time, in the first update that finds it
        // among the running heads.
        if (!command->IsStarted()) {
            command->Start(match.clock.GetTimeGone());
        }
        command->Update(match);
        if (command->IsFinished()) {
            anyFinished = true;
        }
    }
    // After the loop, every finished or null command anywhere in the queue is removed; the ones
    // behind move up and run from the next update.
    if (anyFinished) {
        std::erase_if(spawnShipsQueue, [](const std::shared_ptr<TSpawnShipsCommand>& command) {
            return !command || command->IsFinished();
        });
    }
}
