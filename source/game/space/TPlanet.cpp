#include "game/space/TPlanet.h"

#include "framework/base/MathHelper.h"
#include "framework/base/TNumber.h"
#include "framework/data/TData.h"
#include "framework/event/TEventSimple.h"
#include "framework/geometry/TColor.h"
#include "framework/geometry/TRectangle.h"
#include "framework/settings/TGameConfig.h"
#include "framework/time/Time.h"
#include "game/TGameHooks.h"
#include "game/players/Helper.h"
#include "game/players/TPlayer.h"
#include "game/rules/TGame.h"
#include "game/space/TShip.h"
#include "game/space/TSpace.h"
#include "game/space/TSpawnShipsCommand.h"
#include "game/time/GameTime.h"
#include "platform/TPlatform.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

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
// Triggers an event of the planet at once with the given numbers as data.
void triggerPlanetEvent(const char* trigger, const TObjectPtr& sender,
                        std::initializer_list<std::pair<const char*, int32_t>> numbers) {
    // The playfield keeps one spare event per trigger: a launch sends
    // thousands of the same event in one update, and an event nobody kept
    // is sent again. It is taken out while it is sent: a listener sending
    // the same event meanwhile gets a new one.
    TSpace* space = Space();
    std::shared_ptr<TEventSimple>* spare = space ? space->SpareEvent(trigger) : nullptr;
    std::shared_ptr<TEventSimple> event = spare ? std::move(*spare) : nullptr;
    std::shared_ptr<TData> data = TEventSimple::Recycle(event, trigger, sender, numbers.size());
    if (!data) {
        data = event->GetData();
    }
    for (const auto& [key, value] : numbers) {
        data->AddNumber(TData::SharedKey(key), value);
    }
    data.reset();
    event->Trigger();
    // Back to the playfield it came from, unless a listener kept it or
    // replaced the playfield; a spare keeps no planet alive.
    if (spare && Space() == space && event.use_count() == 1) {
        event->_sender = nullptr;
        *spare = std::move(event);
    }
}

// Lowers entry 0 and entry playerID of a counter array by one, never below
// 0; an ID without an entry only lowers the total.
void lowerCount(std::vector<int32_t>& counts, int32_t playerID) {
    if (!counts.empty()) {
        counts[0] = std::max(0, counts[0] - 1);
    }
    if (playerID > 0 && static_cast<size_t>(playerID) < counts.size()) {
        auto& entry = counts[static_cast<size_t>(playerID)];
        entry = std::max(0, entry - 1);
    }
}

// Raises entry 0 and entry playerID by one (an ID without an entry only the total).
void raiseCount(std::vector<int32_t>& counts, int32_t playerID) {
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
    if (playerID < 0 || static_cast<size_t>(playerID) >= counts.size()) {
        return 0;
    }
    return counts[static_cast<size_t>(playerID)];
}

// Without exclusions the total; otherwise the sum of the player entries not excluded.
int32_t countExcluding(const std::vector<int32_t>& counts, const std::vector<int32_t>& excluded) {
    if (excluded.empty()) {
        return countOf(counts, 0);
    }
    int64_t sum = 0;
    for (size_t p = 1; p < counts.size(); ++p) {
        if (std::find(excluded.begin(), excluded.end(), static_cast<int32_t>(p)) == excluded.end()) {
            sum += counts[p];
        }
    }
    return TNumber::ClampInt(sum);
}
} // namespace

TPlanet::TPlanet()
    : nextResearchTimer(TGame::defaultResearchTime), incomingShips(PLAYER_SLOTS, 0),
      incomingMissiles(PLAYER_SLOTS, 0), nextMissileRefillTimer(TGame::defaultMissileRefillTime),
      nextPopulationGrowthTimer(TGame::defaultPopulationGrowthTime) {}

TPlayer* TPlanet::owner() const {
    if (ownerID <= 0) {
        return nullptr;
    }
    return Game().GetPlayer(ownerID).get();
}

std::shared_ptr<TRectangle> TPlanet::GetArea() {
    if (area) {
        return area;
    }
    if (!position) {
        return std::make_shared<TRectangle>();
    }
    const int32_t x = position->GetIntX();
    const int32_t y = position->GetIntY();
    const int32_t half = size / 2;
    area = std::make_shared<TRectangle>(static_cast<float>(x - half), static_cast<float>(y - half),
                                        static_cast<float>(size), static_cast<float>(size));
    return area;
}

void TPlanet::SetPosition(int32_t x, int32_t y) {
    if (!position) {
        position = std::make_shared<TVec2D>();
    }
    position->SetXY(static_cast<float>(x), static_cast<float>(y));
}

float TPlanet::GetPopulationGrowthRate() const {
    if (ownerID == 0 || population == 0) {
        return 0.0f;
    }
    const TPlayer* player = owner();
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

bool TPlanet::IsMissileMaxReached() const {
    return missilesLimit >= Game().missilesPerPlanetLimit;
}

float TPlanet::GetResearchPoints() const {
    return researchPoints;
}

float TPlanet::GetResearchRate() const {
    const TPlayer* player = owner();
    return player ? player->GetResearchRateMod() : 1.0f;
}

float TPlanet::GetMissileRefillRate() const {
    const TPlayer* player = owner();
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
    if (limit == -1) {
        return population / 2;
    }
    return std::min(population, limit) / 2;
}

int32_t TPlanet::GetShipSpeed() const {
    const TPlayer* player = owner();
    return player ? TNumber::TruncInt(player->GetShipSpeed()) : 0;
}

void TPlanet::SetHovered(int32_t flag) {
    hovered = flag;
}

void TPlanet::SetSelected(int32_t flag) {
    selected = flag;
}

int32_t TPlanet::SetOwner(int32_t newOwnerID) {
    if (newOwnerID == ownerID) {
        return 1;
    }
    const int32_t oldOwnerID = ownerID;
    nextPopulationGrowthTimer = 1.0;
    ownerID = newOwnerID;
    // Pending launches are dropped; their population has already left.
    spawnShipsQueue.clear();
    triggerPlanetEvent("Planet.SetOwner", weak_from_this().lock(),
                       {{"planetID", ID}, {"oldOwnerID", oldOwnerID}, {"ownerID", ownerID}});
    return 0;
}

int32_t TPlanet::SpawnShips(int32_t amount, int32_t targetPlanetID, float spawnInterval) {
    if (population < 2) {
        return 0;
    }
    int32_t count = std::min(amount, population - 1);
    if (count > 0) {
        if (TSpace* space = Space()) {
            // Ships beyond the budget stay on the planet.
            count = space->FitShipBudget(count, "TPlanet.SpawnShips");
        }
    }
    if (count <= 0) {
        // An order of no ships queues nothing (and never adds population).
        return 0;
    }
    auto command = std::make_shared<TSpawnShipsCommand>();
    command->Init(count, ID, targetPlanetID, spawnInterval, 0);
    spawnShipsQueue.push_back(command);
    population -= count;
    return 1;
}

int32_t TPlanet::SpawnShip(int32_t targetPlanetID) {
    if (TSpace* space = Space()) {
        if (auto target = space->GetPlanet(targetPlanetID)) {
            target->OnTargetedByShip(ownerID, ID);
        }
    }
    triggerPlanetEvent("Planet.SpawnShip", weak_from_this().lock(),
                       {{"sourcePlanetID", ID}, {"targetPlanetID", targetPlanetID}, {"ownerID", ownerID}});
    return 0;
}

int32_t TPlanet::SpawnMissile(int32_t targetShipID, int32_t targetPlanetID) {
    if (missiles <= 0) {
        return 0;
    }
    missiles -= 1;
    if (TSpace* space = Space()) {
        std::shared_ptr<TShip> ship = targetShipID >= 0 ? space->GetShip(targetShipID) : nullptr;
        if (ship) {
            ship->OnTargetedByMissile(ownerID, ID);
        } else if (targetPlanetID >= 0) {
            if (auto planet = space->GetPlanet(targetPlanetID)) {
                planet->OnTargetedByMissile(ownerID, ID);
            }
        }
    }
    triggerPlanetEvent("Planet.SpawnMissile", weak_from_this().lock(),
                       {{"sourcePlanetID", ID},
                        {"targetPlanetID", targetPlanetID},
                        {"targetShipID", targetShipID},
                        {"ownerID", ownerID}});
    return 0;
}

float TPlanet::GetEarnResearchPointsRate() const {
    // The quotient in double, stored as float.
    return TNumber::NarrowFloat(TGame::defaultResearchTime / static_cast<double>(GetResearchRate()));
}

float TPlanet::GetResearchPointsProductionRate() const {
    return lastResearchPoints * GetEarnResearchPointsRate();
}

int32_t TPlanet::EarnResearchPoints() {
    const float share = static_cast<float>(population) / 500.0f;
    const float amount = Helper::LogisticalInfluence_Euler(share, 5.0f, 1.0f) * 0.1f;
    researchPoints += amount;
    auto data = TData::Create();
    data->AddNumber("planetID", ID);
    data->AddNumber("researchPoints", amount);
    data->AddNumber("ownerID", ownerID);
    TEventSimple::Create("Planet.EarnResearchPoints", data, weak_from_this().lock())->Trigger();
    return 0;
}

int32_t TPlanet::RefillMissiles(int32_t amount) {
    if (missiles == missilesLimit) {
        return 0;
    }
    const int64_t filled = static_cast<int64_t>(missiles) + amount;
    missiles = TNumber::ClampInt(std::min<int64_t>(std::max<int64_t>(filled, 0), missilesLimit));
    return 1;
}

void TPlanet::OnCollectResearchPoints() {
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

int32_t TPlanet::OnShipFlyBy(int32_t shipID, int32_t shipOwnerID, TShip* ship) {
    return OnShipApproaching(shipID, shipOwnerID, ship);
}

int32_t TPlanet::OnShipApproaching(int32_t shipID, int32_t shipOwnerID, TShip* ship) {
    if (missiles <= 0 || shipOwnerID == ownerID) {
        return 0;
    }
    std::shared_ptr<TShip> found;
    if (!ship) {
        if (TSpace* space = Space()) {
            found = space->GetShip(shipID);
        }
        ship = found.get();
    }
    if (!ship || ship->targetedByPlanetID == ID) {
        return 0;
    }
    SpawnMissile(shipID, -1);
    return 0;
}

void TPlanet::OnShipArrives(int32_t playerID) {
    lowerCount(incomingShips, playerID);
    if (playerID == ownerID) {
        population += 1;
        return;
    }
    const int32_t before = population;
    population = before - 1;
    if (population == 0) {
        SetOwner(0);
    }
    if (before <= 0) {
        population = 1 - before;
        SetOwner(playerID);
    }
}

void TPlanet::OnMissileArrives(int32_t /*missileID*/, int32_t playerID, TObject* /*missile*/) {
    lowerCount(incomingMissiles, playerID);
    population = std::max(0, population - 1);
    if (population == 0) {
        SetOwner(0);
    }
}

void TPlanet::OnShipDestroyed(int32_t playerID) {
    lowerCount(incomingShips, playerID);
}

void TPlanet::EnsurePlayerSlots(int32_t count) {
    if (count > 0 && incomingShips.size() < static_cast<size_t>(count)) {
        incomingShips.resize(static_cast<size_t>(count), 0);
    }
    if (count > 0 && incomingMissiles.size() < static_cast<size_t>(count)) {
        incomingMissiles.resize(static_cast<size_t>(count), 0);
    }
}

void TPlanet::Update() {
    const float delta = GetGameDeltaTime();
    if (ownerID > 0) {
        // Each countdown drops by the single-precision product d * rate; when
        // it reaches 0 the timer acts once and restarts without the overshoot.
        const float growthStep = delta * GetPopulationGrowthRate();
        nextPopulationGrowthTimer -= growthStep;
        if (nextPopulationGrowthTimer <= 0.0) {
            population += 1;
            nextPopulationGrowthTimer = TGame::defaultPopulationGrowthTime;
        }
        const float researchStep = delta * GetResearchRate();
        nextResearchTimer -= researchStep;
        if (nextResearchTimer <= 0.0) {
            EarnResearchPoints();
            nextResearchTimer = TGame::defaultResearchTime;
        }
        const float refillStep = delta * GetMissileRefillRate();
        nextMissileRefillTimer -= refillStep;
        if (nextMissileRefillTimer <= 0.0) {
            RefillMissiles(1);
            nextMissileRefillTimer =
                TGame::defaultMissileRefillTime * std::pow(0.98, static_cast<double>(missilesLimit));
        }
    }

    // The launch queue: the first shipHarborCount commands run side by side.
    const size_t running =
        std::min(spawnShipsQueue.size(), static_cast<size_t>(std::max(0, shipHarborCount)));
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
        if (!command->IsStarted()) {
            command->Start();
        }
        command->Update();
        if (command->IsFinished()) {
            anyFinished = true;
        }
    }
    if (anyFinished) {
        std::erase_if(spawnShipsQueue, [](const std::shared_ptr<TSpawnShipsCommand>& command) {
            return !command || command->IsFinished();
        });
    }
}

void TPlanet::Render(float ox, float oy) {
    GetArea();
    if (!position) {
        return;
    }
    // Planets of nobody and of the rebels show the neutral picture.
    int32_t race = 0;
    if (const TPlayer* player = owner()) {
        race = player->raceID == 7 ? 0 : player->raceID;
    }
    const auto& drawSprite = GameHooks().drawSprite;
    if (drawSprite) {
        drawSprite("planet." + std::to_string(race), static_cast<float>(position->GetIntX()) + ox,
                   static_cast<float>(position->GetIntY()) + oy, *ALIGN_CENTER_CENTER, -1, 1.0f);
    }
    if (race != 0 && GameConfig().colourVision) {
        renderOwnerRing(ox, oy);
    }
}

void TPlanet::renderOwnerRing(float ox, float oy) const {
    // The planet pictures keep their race colours; with the colour-vision
    // palette a ring in the owner's colour tells the owners apart.
    const auto& colors = Game().playerColors;
    if (ownerID < 0 || static_cast<size_t>(ownerID) >= colors.size() ||
        !colors[static_cast<size_t>(ownerID)]) {
        return;
    }
    const auto& color = colors[static_cast<size_t>(ownerID)];
    TPlatform& platform = Platform();
    platform.SetColor(color->r, color->g, color->b);
    constexpr int32_t RADIUS = 7;
    const float cx = static_cast<float>(position->GetIntX()) + ox;
    const float cy = static_cast<float>(position->GetIntY()) + oy;
    // One pixel per step of the octant, mirrored eight ways.
    for (int32_t dx = 0; dx * dx * 2 <= RADIUS * RADIUS; ++dx) {
        const int32_t dy = TNumber::FloorInt(std::sqrt(static_cast<double>(RADIUS * RADIUS - dx * dx)) + 0.5);
        for (const auto& [px, py] : {std::pair{dx, dy}, std::pair{dy, dx}}) {
            for (const int32_t sx : {-1, 1}) {
                for (const int32_t sy : {-1, 1}) {
                    platform.DrawRect(cx + static_cast<float>(sx * px), cy + static_cast<float>(sy * py),
                                      1.0f, 1.0f);
                }
            }
        }
    }
    platform.SetColor(255, 255, 255);
}

void TPlanet::RenderOverlays(float ox, float oy) {
    auto rect = GetArea();
    if (!position) {
        return;
    }
    const float x = rect->GetX() + ox - 2.0f;
    const float y = rect->GetY() + oy - 2.0f;
    const float w = rect->GetW() + 4.0f;
    const float h = rect->GetH() + 4.0f;
    if (hovered) {
        RenderFrame(x, y, w, h, TGame::hoverRectCol1.get(), TGame::hoverRectCol2.get());
    } else if (selected) {
        RenderFrame(x, y, w, h, TGame::selectionRectCol1.get(), TGame::selectionRectCol2.get());
    }
    Platform().SetColor(255, 255, 255);
    const float boxX = static_cast<float>(position->GetIntX()) + ox - 8.0f;
    const float boxY = static_cast<float>(position->GetIntY()) + oy - 14.0f;
    DrawCenteredText("small", std::to_string(population), boxX, boxY, 20.0f, 10.0f);
}

void TPlanet::RenderFrame(float x, float y, float w, float h, const TColor* color1, const TColor* color2) {
    const float x2 = x + w;
    const float y2 = y + h;
    const int64_t phase = (Time::GetAppTimeGone() / 200) % 3;
    TPlatform& platform = Platform();
    for (int32_t i = 0; i < 4; ++i) {
        const TColor* color = (i % 3 == phase) ? color1 : color2;
        if (color) {
            platform.SetColor(color->r, color->g, color->b);
        }
        const float f = static_cast<float>(i);
        platform.DrawRect(x + f, y, 1.0f, 1.0f);
        platform.DrawRect(x2 - 3.0f + f, y, 1.0f, 1.0f);
        platform.DrawRect(x + 3.0f - f, y2, 1.0f, 1.0f);
        platform.DrawRect(x2 - f, y2, 1.0f, 1.0f);
        platform.DrawRect(x, y + 3.0f - f, 1.0f, 1.0f);
        platform.DrawRect(x2, y + f, 1.0f, 1.0f);
        platform.DrawRect(x, y2 - f, 1.0f, 1.0f);
        platform.DrawRect(x2, y2 - 3.0f + f, 1.0f, 1.0f);
    }
    platform.SetColor(255, 255, 255);
}
