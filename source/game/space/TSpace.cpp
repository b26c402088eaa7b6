#include "game/space/TSpace.h"

#include "framework/event/TEventSimple.h"

#include "framework/base/MathHelper.h"
#include "framework/base/Random.h"
#include "framework/base/TNumber.h"
#include "framework/data/TData.h"
#include "framework/event/TEventBase.h"
#include "framework/event/TEventManager.h"
#include "framework/geometry/TRectangle.h"
#include "framework/geometry/TVec2D.h"
#include "framework/graphics/TGraphicsManager.h"
#include "framework/log/TLogger.h"
#include "game/TGameHooks.h"
#include "game/generation/NameGenerator.h"
#include "game/players/TGameStats.h"
#include "game/rules/TGame.h"
#include "game/space/TBackgroundStar.h"
#include "game/space/TMissile.h"
#include "game/space/TPlanet.h"
#include "game/space/TShip.h"
#include "game/space/TSpawnShipsCommand.h"
#include "platform/TPlatform.h"

#include <algorithm>
#include <cmath>

ORBIVANE_DEFINE_CLASS(TSpace, [](TClassBuilder<TSpace>& c) {
    c.Field("screenArea", &TSpace::screenArea);
    c.Field("viewOffset", &TSpace::viewOffset);
    c.Field("width", &TSpace::width);
    c.Field("height", &TSpace::height);
    c.Field("minOffsetX", &TSpace::minOffsetX);
    c.Field("maxOffsetX", &TSpace::maxOffsetX);
    c.Field("minOffsetY", &TSpace::minOffsetY);
    c.Field("maxOffsetY", &TSpace::maxOffsetY);
    c.Field("selectedPlanets", &TSpace::selectedPlanets);
    c.Field("_shipsAlive", &TSpace::_shipsAlive);
    c.Field("planets", &TSpace::planets);
    c.Field("missiles", &TSpace::missiles);
    c.Field("ships", &TSpace::ships);
    c.Field("backgroundStars", &TSpace::backgroundStars);
})

namespace {
std::shared_ptr<TSpace> currentSpace;

// a - b held at the Int range.
int32_t minus(int32_t a, int32_t b) {
    return TNumber::ClampInt(static_cast<int64_t>(a) - b);
}

// The statistics of a player, or null for an ID that has none (a planet of
// nobody firing its missiles counts for no one).
std::shared_ptr<TGameStats> statsOf(int32_t playerID) {
    return Game().GetPlayerGameStats(playerID);
}

// Puts the craft at the planet's position moved by a random offset of up
// to half its size in x and in y (x drawn first).
void placeAtLaunch(TSpacecraft& craft, const TPlanet& source) {
    const int32_t half = source.size / 2;
    const int32_t rx = RandRange(-half, half);
    const int32_t ry = RandRange(-half, half);
    const float x = source.position ? source.position->x : 0.0f;
    const float y = source.position ? source.position->y : 0.0f;
    craft.SetLaunchPosition(x + static_cast<float>(rx), y + static_cast<float>(ry));
}

// The sender of an event when it is a craft or planet of this playfield
// (found again under its ID); otherwise null, and the event is logged as
// dropped: queued events restored from a savegame name their senders
// themselves.
template <class T, class Find>
std::shared_ptr<T> ownSender(const TEventBase& event, Find find) {
    auto sender = ObjectAs<T>(event.GetSender());
    if (sender && find(sender->ID) == sender) {
        return sender;
    }
    TLogger::Log("TSpace",
                 "Event \"" + event.getTrigger() + "\" dropped: its sender is not part of the playfield.",
                 LOG_GAME | LOG_WARNING);
    return nullptr;
}

} // namespace

TSpace* Space() {
    return currentSpace.get();
}

std::shared_ptr<TSpace> GetSpaceInstance() {
    return currentSpace;
}

void SetSpace(std::shared_ptr<TSpace> space) {
    currentSpace = std::move(space);
}

TSpace::TSpace() : viewOffset(std::make_shared<TVec2D>()) {
    registerListeners();
}

void TSpace::registerListeners() {
    bool linked = _initDone != 0 && !_eventListeners.empty();
    for (const auto& link : _eventListeners) {
        linked = linked && link && link->IsLinked();
    }
    if (linked) {
        return;
    }
    // Registered once per run; should the bus have been reset meanwhile
    // (tests do that), the handlers are registered again.
    TEventManager& bus = EventManager();
    _eventListeners.clear();
    _eventListeners.push_back(bus.registerListenerFunction("Planet.SpawnShip", &TSpace::onPlanetSpawnsShip));
    _eventListeners.push_back(
        bus.registerListenerFunction("Planet.SpawnMissile", &TSpace::onPlanetSpawnsMissile));
    _eventListeners.push_back(
        bus.registerListenerFunction("Ship.ArriveTarget", &TSpace::onShipArrivesTarget));
    _eventListeners.push_back(
        bus.registerListenerFunction("Missile.ArriveTarget", &TSpace::onMissileArrivesTarget));
    _initDone = 1;
}

std::shared_ptr<TEventSimple>* TSpace::SpareEvent(const char* trigger) {
    for (Spare& spare : _spareEvents) {
        if (spare.trigger == trigger || spare.trigger == nullptr) {
            spare.trigger = trigger;
            return &spare.event;
        }
    }
    return nullptr;
}

std::shared_ptr<TSpace> TSpace::GetInstance() {
    if (!_instance) {
        _instance = std::make_shared<TSpace>();
    }
    return _instance;
}

int32_t TSpace::SetScreenArea(int32_t x, int32_t y, int32_t w, int32_t h) {
    screenArea = std::make_shared<TRectangle>(static_cast<float>(x), static_cast<float>(y),
                                              static_cast<float>(w), static_cast<float>(h));
    return UpdateScrollLimits();
}

int32_t TSpace::UpdateScrollLimits() {
    minOffsetX = 0;
    minOffsetY = 0;
    maxOffsetX = screenArea ? minus(width, screenArea->GetIntW()) : width;
    maxOffsetY = screenArea ? minus(height, screenArea->GetIntH()) : height;
    ScrollView(0.0f, 0.0f);
    return 0;
}

int32_t TSpace::InitBackgroundStars() {
    backgroundStars.clear();
    backgroundStars.reserve(100);
    for (int32_t i = 0; i < 100; ++i) {
        // The star draws its own values first, then x, y and depth are drawn.
        auto star = TBackgroundStar::Create();
        const int32_t x = RandRange(10, minus(width, 10));
        const int32_t y = RandRange(10, minus(height, 10));
        const int32_t depth = RandRange(1, 10);
        star->position->SetXYZ(static_cast<float>(x), static_cast<float>(y),
                               static_cast<float>(depth) * -0.05f - 0.5f);
        backgroundStars.push_back(star);
    }
    return 0;
}

void TSpace::initCommon(int32_t playerCount, int32_t newWidth, int32_t newHeight) {
    width = newWidth;
    height = newHeight;
    _shipsAlive.assign(static_cast<size_t>(std::max(0, playerCount)) + 1, 0);
    InitBackgroundStars();
    UpdateScrollLimits();
}

void TSpace::placeRandomly(TPlanet& planet, int32_t index) {
    const int32_t maxX = minus(width, 15);
    const int32_t maxY = minus(height, 15);
    if (index == 0) {
        const int32_t x = RandRange(15, maxX);
        const int32_t y = RandRange(15, maxY);
        planet.SetPosition(x, y);
        return;
    }
    int32_t x = 0;
    int32_t y = 0;
    for (int32_t required = 50; required >= 2; required -= 2) {
        const float needed = static_cast<float>(required);
        for (int32_t attempt = 0; attempt < 21; ++attempt) {
            x = RandRange(15, maxX);
            y = RandRange(15, maxY);
            const float fx = static_cast<float>(x);
            const float fy = static_cast<float>(y);
            bool accepted = true;
            for (int32_t j = 0; j < index && static_cast<size_t>(j) < planets.size(); ++j) {
                const TPlanet* other = planets[static_cast<size_t>(j)].get();
                if (!other || !other->position) {
                    continue;
                }
                const float dx = fx - other->position->x;
                const float dy = fy - other->position->y;
                if (std::sqrt(dx * dx + dy * dy) < needed) {
                    accepted = false;
                    break;
                }
            }
            if (accepted) {
                planet.SetPosition(x, y);
                return;
            }
        }
    }
    // Even the closest packing failed: the galaxy still gets its planet, at
    // the last position drawn.
    TLogger::Log("TSpace.InitRandom", "no place to position planet #" + std::to_string(index), LOG_WARNING);
    planet.SetPosition(x, y);
}

int32_t TSpace::InitRandom(int32_t playerCount, int32_t planetCount, int32_t newWidth, int32_t newHeight) {
    initCommon(playerCount, newWidth, newHeight);
    int32_t count = planetCount;
    if (count < 0 || count > PLANETS_MAX) {
        count = std::clamp(count, 0, PLANETS_MAX);
        TLogger::Log("TSpace.InitRandom",
                     "planet count " + std::to_string(planetCount) + " out of range, using " +
                         std::to_string(count),
                     LOG_WARNING);
    }
    const int32_t slots = std::max(TPlanet::PLAYER_SLOTS, playerCount + 1);
    planets.clear();
    selectedPlanets.clear();
    planets.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        auto planet = std::make_shared<TPlanet>();
        planet->ID = i + 1;
        planet->size = 11;
        planet->name = GenerateRandomName();
        planet->EnsurePlayerSlots(slots);
        planets.push_back(planet);
        placeRandomly(*planet, i);
    }
    RandomizePlanetPopulation(5, 10);
    RandomizePlanetAssignments(playerCount, 1, 8);
    return 0;
}

int32_t TSpace::Init(const std::vector<std::shared_ptr<TData>>& planetRecords, int32_t playerCount,
                     int32_t newWidth, int32_t newHeight) {
    initCommon(playerCount, newWidth, newHeight);
    size_t count = planetRecords.size();
    if (count > static_cast<size_t>(PLANETS_MAX)) {
        TLogger::Log("TSpace.Init",
                     "only the first " + std::to_string(PLANETS_MAX) + " of " + std::to_string(count) +
                         " planets are used",
                     LOG_WARNING);
        count = static_cast<size_t>(PLANETS_MAX);
    }
    const int32_t slots = std::max(TPlanet::PLAYER_SLOTS, playerCount + 1);
    const auto empty = TData::Create();
    planets.clear();
    selectedPlanets.clear();
    planets.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        const TData& record = planetRecords[i] ? *planetRecords[i] : *empty;
        auto planet = std::make_shared<TPlanet>();
        planet->ID = static_cast<int32_t>(i) + 1;
        planet->size = 11;
        planet->name = record.GetString("name", "");
        if (planet->name.empty()) {
            planet->name = GenerateRandomName();
        }
        planet->EnsurePlayerSlots(slots);
        planets.push_back(planet);

        int32_t x = record.GetInt("x", -1);
        const int32_t x2 = record.GetInt("x2", -1);
        if (x == -1 && x2 > 0) {
            x = minus(width, x2);
        }
        int32_t y = record.GetInt("y", -1);
        const int32_t y2 = record.GetInt("y2", -1);
        if (y == -1 && y2 > 0) {
            y = minus(height, y2);
        }
        if (x != -1 && y != -1) {
            const float clampedX =
                MathHelper::Clamp(static_cast<float>(x), 15.0f, static_cast<float>(minus(width, 15)));
            const float clampedY =
                MathHelper::Clamp(static_cast<float>(y), 15.0f, static_cast<float>(minus(height, 15)));
            planet->SetPosition(TNumber::TruncInt(clampedX), TNumber::TruncInt(clampedY));
        } else {
            placeRandomly(*planet, static_cast<int32_t>(i));
        }

        const int32_t population = record.GetInt("population", -1);
        planet->population = population == -1 ? RandRange(5, 10) : population;
        // Set directly: a map planet changes no owner, so no event.
        planet->ownerID = record.GetInt("owner", 0);
        planet->missiles = record.GetInt("missiles", 0);
        // Map files name the capacity "missileLimit": read that when "missilesLimit" is absent.
        planet->missilesLimit = record.Has("missilesLimit") ? record.GetInt("missilesLimit", 0)
                                                            : record.GetInt("missileLimit", 0);
        planet->researchPoints = record.GetFloat("researchPoints", 0.0f);
    }
    return 0;
}

int32_t TSpace::ScrollView(float dx, float dy) {
    const float x = viewOffset ? viewOffset->x : 0.0f;
    const float y = viewOffset ? viewOffset->y : 0.0f;
    return ScrollViewTo(static_cast<float>(TNumber::TruncInt(x + dx)),
                        static_cast<float>(TNumber::TruncInt(y + dy)));
}

int32_t TSpace::ScrollToPlayerPlanet(int32_t playerID, int32_t /*unused*/, int32_t select) {
    for (const auto& planet : planets) {
        if (!planet || planet->ownerID != playerID) {
            continue;
        }
        const float screenW = screenArea ? screenArea->GetW() : 0.0f;
        const float screenH = screenArea ? screenArea->GetH() : 0.0f;
        const int32_t x = planet->position ? planet->position->GetIntX() : 0;
        const int32_t y = planet->position ? planet->position->GetIntY() : 0;
        ScrollViewTo(static_cast<float>(minus(x, TNumber::TruncInt(screenW * 0.5f))),
                     static_cast<float>(minus(y, TNumber::TruncInt(screenH * 0.5f))));
        if (select != 0) {
            AddSelectedPlanet(planet);
        }
        return 1;
    }
    return 0;
}

int32_t TSpace::ScrollViewTo(float x, float y) {
    if (!viewOffset) {
        viewOffset = std::make_shared<TVec2D>();
    }
    viewOffset->SetXY(MathHelper::Clamp(x, static_cast<float>(minOffsetX), static_cast<float>(maxOffsetX)),
                      MathHelper::Clamp(y, static_cast<float>(minOffsetY), static_cast<float>(maxOffsetY)));
    return 0;
}

int32_t TSpace::ScreenXToLocal(float sx) const {
    const float offset = viewOffset ? viewOffset->x : 0.0f;
    const float left = screenArea ? screenArea->GetX() : 0.0f;
    return TNumber::TruncInt(sx + offset - left);
}

int32_t TSpace::ScreenYToLocal(float sy) const {
    const float offset = viewOffset ? viewOffset->y : 0.0f;
    const float top = screenArea ? screenArea->GetY() : 0.0f;
    return TNumber::TruncInt(sy + offset - top);
}

std::shared_ptr<TVec2D> TSpace::ScreenPosToLocal(const TVec2D& v) const {
    const float offsetX = viewOffset ? viewOffset->x : 0.0f;
    const float offsetY = viewOffset ? viewOffset->y : 0.0f;
    const float left = screenArea ? screenArea->GetX() : 0.0f;
    const float top = screenArea ? screenArea->GetY() : 0.0f;
    auto local = v.Copy();
    local->AddXY(offsetX - left, offsetY - top);
    return local;
}

std::shared_ptr<TVec2D> TSpace::LocalPosToScreen(const TVec2D& v) const {
    const float offsetX = viewOffset ? viewOffset->x : 0.0f;
    const float offsetY = viewOffset ? viewOffset->y : 0.0f;
    const float left = screenArea ? screenArea->GetX() : 0.0f;
    const float top = screenArea ? screenArea->GetY() : 0.0f;
    auto screen = v.Copy();
    screen->SubtractXY(offsetX - left, offsetY - top);
    return screen;
}

int32_t TSpace::RandomizePlanetPopulation(int32_t min, int32_t max) {
    for (const auto& planet : planets) {
        const int32_t population = RandRange(min, max);
        if (planet) {
            planet->population = population;
        }
    }
    return 0;
}

int32_t TSpace::RandomizePlanetAssignments(int32_t playerCount, int32_t planetsPerPlayer,
                                           int32_t population) {
    for (int32_t player = 1; player <= playerCount; ++player) {
        int32_t given = 0;
        for (const auto& planet : planets) {
            if (given >= planetsPerPlayer) {
                break;
            }
            if (planet && planet->ownerID == 0) {
                planet->SetOwner(player);
                planet->population = population;
                ++given;
            }
        }
    }
    return 0;
}

int32_t TSpace::GetShipCount(int32_t playerID) const {
    if (_shipsAlive.empty()) {
        return 0;
    }
    if (playerID < 0 || static_cast<size_t>(playerID) >= _shipsAlive.size()) {
        return _shipsAlive[0];
    }
    return _shipsAlive[static_cast<size_t>(playerID)];
}

int32_t TSpace::GetAveragePlanetPopulation(int32_t onlyOwned) const {
    int64_t sum = 0;
    int64_t count = 0;
    for (const auto& planet : planets) {
        if (!planet || (onlyOwned != 0 && planet->ownerID <= 0)) {
            continue;
        }
        sum += planet->population;
        ++count;
    }
    return count == 0 ? 0 : TNumber::ClampInt(sum / count);
}

std::vector<std::shared_ptr<TPlanet>> TSpace::GetPlanets(int32_t ownerID) const {
    std::vector<std::shared_ptr<TPlanet>> result;
    for (const auto& planet : planets) {
        if (planet && planet->ownerID == ownerID) {
            result.push_back(planet);
        }
    }
    return result;
}

std::shared_ptr<TPlanet> TSpace::GetPlanet(int32_t id) const {
    if (id < 1 || static_cast<size_t>(id) > planets.size()) {
        return nullptr;
    }
    return planets[static_cast<size_t>(id - 1)];
}

int32_t TSpace::GetPlanetCount(int32_t ownerID) const {
    if (ownerID == -1 || (ownerID >= 0 && static_cast<size_t>(ownerID) >= _shipsAlive.size())) {
        return static_cast<int32_t>(planets.size());
    }
    int32_t count = 0;
    for (const auto& planet : planets) {
        if (planet && planet->ownerID == ownerID) {
            ++count;
        }
    }
    return count;
}

int32_t TSpace::GetSelectedPlanetIndex(int32_t id) const {
    for (size_t i = 0; i < selectedPlanets.size(); ++i) {
        if (selectedPlanets[i] && selectedPlanets[i]->ID == id) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

bool TSpace::IsSelectedPlanet(int32_t id) const {
    return GetSelectedPlanetIndex(id) >= 0;
}

int32_t TSpace::AddSelectedPlanetByID(int32_t id) {
    return AddSelectedPlanet(GetPlanet(id));
}

int32_t TSpace::AddSelectedPlanet(const std::shared_ptr<TPlanet>& planet) {
    if (!planet) {
        return 0;
    }
    if (!IsSelectedPlanet(planet->ID)) {
        selectedPlanets.push_back(planet);
        planet->SetSelected(1);
    }
    if (const auto& openSlider = GameHooks().openSlider) {
        openSlider(0);
    }
    return 1;
}

int32_t TSpace::AddSelectedPlanets(const TRectangle* rect, int32_t ownerID) {
    if (!rect) {
        return 1;
    }
    for (size_t i = 0; i < planets.size(); ++i) {
        const auto planet = planets[i];
        if (!planet || !rect->ContainsVec(planet->position.get())) {
            continue;
        }
        if (ownerID >= 0 && planet->ownerID != ownerID) {
            continue;
        }
        if (!IsSelectedPlanet(planet->ID)) {
            AddSelectedPlanetByID(planet->ID);
        }
    }
    return 1;
}

int32_t TSpace::DeselectPlanet(int32_t id) {
    const int32_t index = GetSelectedPlanetIndex(id);
    if (index < 0) {
        return 0;
    }
    selectedPlanets[static_cast<size_t>(index)]->SetSelected(0);
    selectedPlanets.erase(selectedPlanets.begin() + index);
    if (selectedPlanets.empty()) {
        if (const auto& closeSlider = GameHooks().closeSlider) {
            closeSlider(0);
        }
    }
    return 1;
}

int32_t TSpace::DeselectPlanets() {
    for (const auto& planet : selectedPlanets) {
        if (planet) {
            planet->SetSelected(0);
        }
    }
    selectedPlanets.clear();
    if (const auto& closeSlider = GameHooks().closeSlider) {
        closeSlider(0);
    }
    return 1;
}

int32_t TSpace::AddShip(const std::shared_ptr<TShip>& ship) {
    if (!ship) {
        return 0;
    }
    if (_shipsAlive.empty()) {
        _shipsAlive.resize(1, 0);
    }
    _shipsAlive[0] += 1;
    // An owner without an entry of its own only counts into the total.
    if (ship->ownerID > 0 && static_cast<size_t>(ship->ownerID) < _shipsAlive.size()) {
        _shipsAlive[static_cast<size_t>(ship->ownerID)] += 1;
    }
    ships[ship->ID] = ship;
    return 1;
}

int32_t TSpace::RemoveShip(int32_t id) {
    const auto found = ships.find(id);
    if (found == ships.end()) {
        // Not in flight: nothing to count down.
        return 0;
    }
    const int32_t ownerID = found->second ? found->second->ownerID : 0;
    if (ownerID > 0 && static_cast<size_t>(ownerID) < _shipsAlive.size()) {
        _shipsAlive[static_cast<size_t>(ownerID)] -= 1;
    }
    if (!_shipsAlive.empty()) {
        _shipsAlive[0] -= 1;
    }
    ships.erase(found);
    return 1;
}

std::shared_ptr<TShip> TSpace::GetShip(int32_t id) const {
    const auto found = ships.find(id);
    return found == ships.end() ? nullptr : found->second;
}

int32_t TSpace::AddMissile(const std::shared_ptr<TMissile>& missile) {
    if (!missile) {
        return 0;
    }
    missiles[missile->ID] = missile;
    return 1;
}

int32_t TSpace::RemoveMissile(int32_t id) {
    return missiles.erase(id) > 0 ? 1 : 0;
}

std::shared_ptr<TMissile> TSpace::GetMissile(int32_t id) const {
    const auto found = missiles.find(id);
    return found == missiles.end() ? nullptr : found->second;
}

int32_t TSpace::GetShipRoom() const {
    int64_t taken = static_cast<int64_t>(ships.size());
    for (const auto& planet : planets) {
        if (!planet) {
            continue;
        }
        for (const auto& command : planet->spawnShipsQueue) {
            if (command && command->amount > 0) {
                taken += command->amount;
            }
        }
    }
    return TNumber::ClampInt(std::max<int64_t>(0, SHIP_BUDGET - taken));
}

int32_t TSpace::SettleCraftPositions() {
    int32_t settled = 0;
    const auto settle = [&settled](TSpacecraft& craft) {
        const bool wasInPlace = craft.position.IsInPlace();
        craft.position.Settle();
        settled += !wasInPlace && craft.position.IsInPlace() ? 1 : 0;
    };
    for (const auto& [id, missile] : missiles) {
        if (missile) {
            settle(*missile);
        }
    }
    for (const auto& [id, ship] : ships) {
        if (ship) {
            settle(*ship);
        }
    }
    return settled;
}

int32_t TSpace::FitShipBudget(int32_t wanted, const char* who) {
    const int32_t room = GetShipRoom();
    if (wanted <= room) {
        return wanted;
    }
    if (!_shipBudgetLogged) {
        _shipBudgetLogged = true;
        TLogger::Log(who,
                     "ship budget of " + std::to_string(SHIP_BUDGET) + " ships reached: a launch of " +
                         std::to_string(wanted) + " cut to " + std::to_string(room) +
                         " (logged once per match)",
                     LOG_GAME | LOG_WARNING);
    }
    return room;
}

float TSpace::GetDomination(int32_t playerID) const {
    if (planets.empty()) {
        return 0.0f;
    }
    int32_t owned = 0;
    for (const auto& planet : planets) {
        if (planet && planet->ownerID == playerID) {
            ++owned;
        }
    }
    return static_cast<float>(owned) / static_cast<float>(planets.size());
}

int32_t TSpace::Update() {
    for (size_t i = 0; i < backgroundStars.size(); ++i) {
        if (const auto star = backgroundStars[i]) {
            star->Update();
        }
    }
    // Crafts are walked in ID order as they were when the walk starts; a
    // craft removed meanwhile is skipped, and the one being updated stays
    // alive when its own arrival removes it from the map.
    _planetGrid.Build(planets);
    // A craft's update reads its position first: asked for ahead of time
    // (held in the craft, or on its own once shared).
    const auto ahead = [](const TSpacecraft& craft) { __builtin_prefetch(craft.position.get()); };
    missiles.Walk([](TMissile& missile) { missile.Update(); }, ahead);
    ships.Walk([](TShip& ship) { ship.Update(); }, ahead);
    _planetGrid.Clear();
    for (size_t i = 0; i < planets.size(); ++i) {
        if (const auto planet = planets[i]) {
            planet->Update();
        }
    }
    return 0;
}

namespace {

// The part of the drawing coordinates that the current viewport shows. A
// rotated or scaled drawing state shows an area this does not describe:
// then everything counts as shown.
struct ShownArea {
    bool everything = true;
    float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;

    static ShownArea OfViewport() {
        ShownArea area;
        const TPlatform& platform = Platform();
        float scaleX = 1.0f;
        float scaleY = 1.0f;
        platform.GetScale(scaleX, scaleY);
        if (platform.GetRotation() != 0.0f || scaleX != 1.0f || scaleY != 1.0f) {
            return area;
        }
        int x = 0;
        int y = 0;
        int w = 0;
        int h = 0;
        float originX = 0.0f;
        float originY = 0.0f;
        platform.GetViewport(x, y, w, h);
        platform.GetOrigin(originX, originY);
        area.everything = false;
        area.left = static_cast<float>(x) - originX;
        area.top = static_cast<float>(y) - originY;
        area.right = area.left + static_cast<float>(std::max(w, 0));
        area.bottom = area.top + static_cast<float>(std::max(h, 0));
        return area;
    }
    // Something drawn within `reach` pixels of (x, y) can show.
    bool Shows(float x, float y, float reach) const {
        return everything ||
               (x + reach >= left && x - reach <= right && y + reach >= top && y - reach <= bottom);
    }
};

// How far from its centre a planet draws: picture, frame, owner ring and
// the population above it (ten digits of the small font).
constexpr float PLANET_REACH = 64.0f;
// A craft is one pixel at its position.
constexpr float CRAFT_REACH = 2.0f;

} // namespace

int32_t TSpace::Render() {
    TGraphicsManager& graphics = TGraphicsManager::GetInstance();
    int32_t savedX = 0;
    int32_t savedY = 0;
    int32_t savedW = 0;
    int32_t savedH = 0;
    if (screenArea) {
        graphics.GetViewport(savedX, savedY, savedW, savedH);
        graphics.SetViewport(screenArea->GetIntX(), screenArea->GetIntY(), screenArea->GetIntW(),
                             screenArea->GetIntH());
    }
    const float left = screenArea ? screenArea->GetX() : 0.0f;
    const float top = screenArea ? screenArea->GetY() : 0.0f;
    const int32_t ox = TNumber::TruncInt(left - (viewOffset ? viewOffset->x : 0.0f));
    const int32_t oy = TNumber::TruncInt(top - (viewOffset ? viewOffset->y : 0.0f));
    for (const auto& star : backgroundStars) {
        if (star) {
            star->Render(ox, oy);
        }
    }
    // What the viewport cannot show is not drawn: a large galaxy shows a
    // small part of its planets and crafts at a time.
    const ShownArea shown = ShownArea::OfViewport();
    const float fx = static_cast<float>(ox);
    const float fy = static_cast<float>(oy);
    for (const auto& planet : planets) {
        if (!planet) {
            continue;
        }
        if (!planet->position ||
            shown.Shows(static_cast<float>(planet->position->GetIntX()) + fx,
                        static_cast<float>(planet->position->GetIntY()) + fy, PLANET_REACH)) {
            planet->Render(fx, fy);
            planet->RenderOverlays(fx, fy);
        } else {
            // Its area is made on the first draw; hovering reads it.
            planet->GetArea();
        }
    }
    for (const auto& entry : missiles) {
        const auto& missile = entry.second;
        if (missile && (!missile->position ||
                        shown.Shows(static_cast<float>(missile->position->GetIntX()) + fx,
                                    static_cast<float>(missile->position->GetIntY()) + fy, CRAFT_REACH))) {
            missile->Render(fx, fy);
        }
    }
    for (const auto& entry : ships) {
        const auto& ship = entry.second;
        if (!ship) {
            continue;
        }
        if (!ship->position || shown.Shows(static_cast<float>(ship->position->GetIntX()) + fx,
                                           static_cast<float>(ship->position->GetIntY()) + fy, CRAFT_REACH)) {
            ship->Render(fx, fy);
        } else {
            ship->RememberDrawnPosition();
        }
    }
    if (screenArea) {
        graphics.SetViewport(savedX, savedY, savedW, savedH);
    }
    return 0;
}

int TSpace::onPlanetSpawnsShip(const std::shared_ptr<TEventBase>& event) {
    TSpace* space = Space();
    if (!space || !event) {
        return 0;
    }
    const auto source = ownSender<TPlanet>(*event, [space](int32_t id) { return space->GetPlanet(id); });
    const auto data = event->GetData();
    const int32_t targetID = data ? data->GetInt("targetPlanetID", -1) : -1;
    const auto target = space->GetPlanet(targetID);
    if (!source || !target) {
        return 0;
    }
    auto ship = std::make_shared<TShip>();
    ship->ownerID = source->ownerID;
    ship->sourcePlanetID = source->ID;
    ship->targetPlanetID = targetID;
    placeAtLaunch(*ship, *source);
    ship->speed = static_cast<float>(source->GetShipSpeed());
    // The target's own position object: shared, not copied.
    ship->targetPosition = target->position;
    if (const auto stats = statsOf(ship->ownerID)) {
        stats->shipsStarted += 1;
    }
    space->AddShip(ship);
    return 0;
}

int TSpace::onPlanetSpawnsMissile(const std::shared_ptr<TEventBase>& event) {
    TSpace* space = Space();
    if (!space || !event) {
        return 0;
    }
    const auto source = ownSender<TPlanet>(*event, [space](int32_t id) { return space->GetPlanet(id); });
    if (!source) {
        return 0;
    }
    const auto data = event->GetData();
    const int32_t targetPlanetID = data ? data->GetInt("targetPlanetID", -1) : -1;
    const int32_t targetShipID = data ? data->GetInt("targetShipID", -1) : -1;
    std::shared_ptr<TVec2D> targetPosition;
    if (targetPlanetID >= 0) {
        if (const auto planet = space->GetPlanet(targetPlanetID)) {
            targetPosition = planet->position;
        }
    } else if (targetShipID >= 0) {
        if (const auto ship = space->GetShip(targetShipID)) {
            // Shared from now on: the ship's position leaves the ship for an
            // allocation of its own, which outlives the ship if need be.
            targetPosition = ship->position.Share();
        }
    }
    if (!targetPosition) {
        return 0;
    }
    auto missile = std::make_shared<TMissile>();
    missile->ownerID = source->ownerID;
    placeAtLaunch(*missile, *source);
    missile->speed = 20.0f;
    missile->sourcePlanetID = source->ID;
    if (targetPlanetID >= 0) {
        missile->targetPlanetID = targetPlanetID;
    } else {
        missile->targetShipID = targetShipID;
    }
    // The target's own position object, so the missile follows a moving ship.
    missile->targetPosition = targetPosition;
    if (const auto stats = statsOf(missile->ownerID)) {
        stats->missilesStarted += 1;
    }
    space->AddMissile(missile);
    return 0;
}

int TSpace::onShipArrivesTarget(const std::shared_ptr<TEventBase>& event) {
    TSpace* space = Space();
    if (!space || !event) {
        return 0;
    }
    const auto ship = ownSender<TShip>(*event, [space](int32_t id) { return space->GetShip(id); });
    if (!ship) {
        return 0;
    }
    const auto data = event->GetData();
    const int32_t targetID = data ? data->GetInt("targetPlanetID", -1) : -1;
    if (const auto planet = space->GetPlanet(targetID)) {
        planet->OnShipArrives(ship->ownerID);
    }
    // Removed whether or not its target exists: a ship that lost its
    // target must not fly on for ever and keep its owner alive.
    space->RemoveShip(ship->ID);
    return 0;
}

int TSpace::onMissileArrivesTarget(const std::shared_ptr<TEventBase>& event) {
    TSpace* space = Space();
    if (!space || !event) {
        return 0;
    }
    const auto missile = ownSender<TMissile>(*event, [space](int32_t id) { return space->GetMissile(id); });
    if (!missile) {
        return 0;
    }
    const auto data = event->GetData();
    const int32_t targetPlanetID = data ? data->GetInt("targetPlanetID", -1) : -1;
    const int32_t targetShipID = data ? data->GetInt("targetShipID", -1) : -1;
    const auto planet = targetPlanetID > 0 ? space->GetPlanet(targetPlanetID) : nullptr;
    const auto ship = targetShipID > 0 ? space->GetShip(targetShipID) : nullptr;
    if (planet) {
        planet->OnMissileArrives(missile->ID, missile->ownerID, missile.get());
        if (const auto stats = statsOf(missile->ownerID)) {
            stats->planetsHit += 1;
        }
    } else if (ship) {
        ship->OnMissileArrives(missile->ID, missile->ownerID, missile.get());
        // The ship never arrives: its target stops counting it as incoming.
        if (const auto destination = space->GetPlanet(ship->targetPlanetID)) {
            destination->OnShipDestroyed(ship->ownerID);
        }
        space->RemoveShip(ship->ID);
        if (const auto stats = statsOf(missile->ownerID)) {
            stats->shipsHit += 1;
        }
    }
    space->RemoveMissile(missile->ID);
    return 0;
}
