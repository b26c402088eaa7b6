/*
 * Holds the playfield of a match: the planets in an array where planet ID n sits at index n - 1,
 * the ships and missiles in flight in maps keyed by ID, the background stars, and a scroll offset
 * clamped to limits derived from the field and screen sizes. A galaxy comes from InitRandom or
 * from map records through Init, both drawing from the match's random source in a fixed order.
 * Each Update moves the stars, then the missiles, then the ships against a planet grid built for
 * that walk, and then updates the planets. Craft events reach Deliver, which launches ships, fires
 * missiles and applies arrivals. Throughout, the per-player counts in _shipsAlive (index 0 the
 * total) are kept in step with the ship map.
 */
#include "game/space/TSpace.h"

#include "framework/base/MathHelper.h"
#include "framework/base/Random.h"
#include "framework/base/TNumber.h"
#include "framework/data/TData.h"
#include "framework/event/TEventBase.h"
#include "framework/geometry/TRectangle.h"
#include "framework/geometry/TVec2D.h"
#include "framework/log/TLogger.h"
#include "game/generation/NameGenerator.h"
#include "game/players/TGameStats.h"
#include "game/rules/TGame.h"
#include "game/rules/TMatch.h"
#include "game/rules/TMatchListener.h"
#include "game/space/TBackgroundStar.h"
#include "game/space/TMissile.h"
#include "game/space/TPlanet.h"
#include "game/space/TShip.h"
#include "game/space/TSpawnShipsCommand.h"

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

// a - b held at the Int range.
int32_t minus(int32_t a, int32_t b) {
    // Widened to 64 bits before subtracting, so a huge operand cannot wrap; ClampInt brings the
    // result back into the int32 range.
    return TNumber::ClampInt(static_cast<int64_t>(a) - b);
}

// The statistics of a player, or null for an ID that has none (a planet of
// nobody firing its missiles counts for no one).
std::shared_ptr<TGameStats> statsOf(const TMatch& match, int32_t playerID) {
    return match.game->GetPlayerGameStats(playerID);
}

// Puts the craft at the planet's position moved by a random offset of up
// to half its size in x and in y (x drawn first).
void placeAtLaunch(TRandom& random, TSpacecraft& craft, const TPlanet& source) {
    // Integer halving: a planet of size 11 gives half 5, so the craft starts within about 5 units
    // of the centre on each axis. Both draws happen even without a position, so the random
    // sequence does not depend on it.
    const int32_t half = source.size / 2;
    const int32_t rx = random.Range(-half, half);
    const int32_t ry = random.Range(-half, half);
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
    // The lookup must return the very same object, so a sender that only shares an ID with a live
    // craft or planet is rejected.
    if (sender && find(sender->ID) == sender) {
        return sender;
    }
    TLogger::Log("TSpace",
                 "Event \"" + event.getTrigger() + "\" dropped: its sender is not part of the playfield.",
                 LOG_GAME | LOG_WARNING);
    return nullptr;
}

} // namespace

TSpace::TSpace() : viewOffset(std::make_shared<TVec2D>()) {}

int32_t TSpace::SetScreenArea(int32_t x, int32_t y, int32_t w, int32_t h) {
    screenArea = std::make_shared<TRectangle>(static_cast<float>(x), static_cast<float>(y),
                                              static_cast<float>(w), static_cast<float>(h));
    // The screen rectangle decides how far the view may scroll, so the limits are recomputed at
    // once.
    return UpdateScrollLimits();
}

int32_t TSpace::UpdateScrollLimits() {
    minOffsetX = 0;
    minOffsetY = 0;
    // Scrolling spans from 0 to field size minus screen size, e.g. width 1200 with screen width
    // 800 gives maxOffsetX 400; without a screen rectangle the whole field size is the limit.
    maxOffsetX = screenArea ? minus(width, screenArea->GetIntW()) : width;
    maxOffsetY = screenArea ? minus(height, screenArea->GetIntH()) : height;
    // Scrolling by nothing pushes the current offset back inside the new limits.
    ScrollView(0.0f, 0.0f);
    return 0;
}

int32_t TSpace::InitBackgroundStars(TRandom& random) {
    backgroundStars.clear();
    backgroundStars.reserve(100);
    // Exactly 100 stars, each kept 10 units from the field's edges.
    for (int32_t i = 0; i < 100; ++i) {
        // The star draws its own values first, then x, y and depth are drawn.
        auto star = TBackgroundStar::Create(random);
        const int32_t x = random.Range(10, minus(width, 10));
        const int32_t y = random.Range(10, minus(height, 10));
        const int32_t depth = random.Range(1, 10);
        // Depth 1 to 10 becomes z = depth * -0.05 - 0.5, so z runs from -0.55 (depth 1) to -1.0
        // (depth 10).
        star->position->SetXYZ(static_cast<float>(x), static_cast<float>(y),
                               static_cast<float>(depth) * -0.05f - 0.5f);
        backgroundStars.push_back(star);
    }
    return 0;
}

void TSpace::initCommon(TRandom& random, int32_t playerCount, int32_t newWidth, int32_t newHeight) {
    width = newWidth;
    height = newHeight;
    // Index 0 holds the total and players 1..playerCount one entry each; a negative player count
    // still leaves the total entry.
    _shipsAlive.assign(static_cast<size_t>(std::max(0, playerCount)) + 1, 0);
    // Stars draw from the random source before any planet does; moving this call changes every
    // later draw.
    InitBackgroundStars(random);
    UpdateScrollLimits();
}

void TSpace::placeRandomly(TRandom& random, TPlanet& planet, int32_t index) {
    // Planets keep 15 units from every edge.
    const int32_t maxX = minus(width, 15);
    const int32_t maxY = minus(height, 15);
    // The first planet has no neighbour to avoid and takes the first position drawn.
    if (index == 0) {
        const int32_t x = random.Range(15, maxX);
        const int32_t y = random.Range(15, maxY);
        planet.SetPosition(x, y);
        return;
    }
    int32_t x = 0;
    int32_t y = 0;
    // The spacing required from earlier planets shrinks from 50 to 2 in steps of 2, with 21 draws
    // at each level: at most 25 * 21 = 525 draws before giving up.
    for (int32_t required = 50; required >= 2; required -= 2) {
        const float needed = static_cast<float>(required);
        for (int32_t attempt = 0; attempt < 21; ++attempt) {
            x = random.Range(15, maxX);
            y = random.Range(15, maxY);
            const float fx = static_cast<float>(x);
            const float fy = static_cast<float>(y);
            bool accepted = true;
            // Only planets of a lower index are compared; later entries have no position yet.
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

int32_t TSpace::InitRandom(TMatch& match, int32_t playerCount, int32_t planetCount, int32_t newWidth,
                           int32_t newHeight) {
    TRandom& random = match.random;
    initCommon(random, playerCount, newWidth, newHeight);
    int32_t count = planetCount;
    // Out-of-range counts are clamped: -3 gives 0 planets, PLANETS_MAX + 5 gives PLANETS_MAX.
    if (count < 0 || count > PLANETS_MAX) {
        count = std::clamp(count, 0, PLANETS_MAX);
        TLogger::Log("TSpace.InitRandom",
                     "planet count " + std::to_string(planetCount) + " out of range, using " +
                         std::to_string(count),
                     LOG_WARNING);
    }
    // At least 7 counter entries, or one per player plus the total when more: 9 players give 10.
    const int32_t slots = std::max(TPlanet::PLAYER_SLOTS, playerCount + 1);
    planets.clear();
    planets.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        auto planet = std::make_shared<TPlanet>();
        // IDs are array index + 1, the rule GetPlanet relies on.
        planet->ID = i + 1;
        planet->size = 11;
        planet->name = GenerateRandomName(random);
        planet->EnsurePlayerSlots(slots);
        planets.push_back(planet);
        // Pushed before placing; placeRandomly looks only at lower indexes, so the planet is never
        // compared with itself.
        placeRandomly(random, *planet, i);
    }
    // Every planet first gets 5 to 10 population; the home planets handed out next are set to 8.
    RandomizePlanetPopulation(random, 5, 10);
    // One planet per player, given through SetOwner so the match hears each change of owner.
    RandomizePlanetAssignments(match, playerCount, 1, 8);
    return 0;
}

int32_t TSpace::Init(TRandom& random, const std::vector<std::shared_ptr<TData>>& planetRecords,
                     int32_t playerCount, int32_t newWidth, int32_t newHeight) {
    initCommon(random, playerCount, newWidth, newHeight);
    size_t count = planetRecords.size();
    if (count > static_cast<size_t>(PLANETS_MAX)) {
        TLogger::Log("TSpace.Init",
                     "only the first " + std::to_string(PLANETS_MAX) + " of " + std::to_string(count) +
                         " planets are used",
                     LOG_WARNING);
        count = static_cast<size_t>(PLANETS_MAX);
    }
    const int32_t slots = std::max(TPlanet::PLAYER_SLOTS, playerCount + 1);
    // A null record reads as this empty one, so every field falls back to its default.
    const auto empty = TData::Create();
    planets.clear();
    planets.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        const TData& record = planetRecords[i] ? *planetRecords[i] : *empty;
        auto planet = std::make_shared<TPlanet>();
        planet->ID = static_cast<int32_t>(i) + 1;
        planet->size = 11;
        planet->name = record.GetString("name", "");
        if (planet->name.empty()) {
            planet->name = GenerateRandomName(random);
        }
        planet->EnsurePlayerSlots(slots);
        planets.push_back(planet);

        int32_t x = record.GetInt("x", -1);
        const int32_t x2 = record.GetInt("x2", -1);
        // x2 measures from the right edge: with width 800 and x2 100, x becomes 700; -1 marks an
        // absent coordinate.
        if (x == -1 && x2 > 0) {
            x = minus(width, x2);
        }
        int32_t y = record.GetInt("y", -1);
        const int32_t y2 = record.GetInt("y2", -1);
        if (y == -1 && y2 > 0) {
            y = minus(height, y2);
        }
        // Both coordinates are needed; a record giving only one is placed randomly like an
        // unpositioned one.
        if (x != -1 && y != -1) {
            // Clamped into the 15-unit margin, then truncated, e.g. x 5 becomes 15.
            const float clampedX =
                MathHelper::Clamp(static_cast<float>(x), 15.0f, static_cast<float>(minus(width, 15)));
            const float clampedY =
                MathHelper::Clamp(static_cast<float>(y), 15.0f, static_cast<float>(minus(height, 15)));
            planet->SetPosition(TNumber::TruncInt(clampedX), TNumber::TruncInt(clampedY));
        } else {
            placeRandomly(random, *planet, static_cast<int32_t>(i));
        }

        const int32_t population = record.GetInt("population", -1);
        // Only a missing population draws from the random source, so which records give one shifts
        // every later draw.
        planet->population = population == -1 ? random.Range(5, 10) : population;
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
    // Truncated to whole units before clamping, e.g. offset 10 scrolled by 2.7 gives 12.
    return ScrollViewTo(static_cast<float>(TNumber::TruncInt(x + dx)),
                        static_cast<float>(TNumber::TruncInt(y + dy)));
}

std::shared_ptr<TPlanet> TSpace::ScrollToPlayerPlanet(int32_t playerID, int32_t /*unused*/) {
    // The first planet in array order owned by the player wins. Its position minus half the screen
    // becomes the offset, e.g. planet x 400 with screen width 640 gives 80, then clamped. The
    // planet is returned even when clamping keeps it off centre; null when the player owns none.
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
        return planet;
    }
    return nullptr;
}

int32_t TSpace::ScrollViewTo(float x, float y) {
    if (!viewOffset) {
        viewOffset = std::make_shared<TVec2D>();
    }
    // Both axes are clamped to the limits from UpdateScrollLimits, so every scroll path ends
    // inside them.
    viewOffset->SetXY(MathHelper::Clamp(x, static_cast<float>(minOffsetX), static_cast<float>(maxOffsetX)),
                      MathHelper::Clamp(y, static_cast<float>(minOffsetY), static_cast<float>(maxOffsetY)));
    return 0;
}

int32_t TSpace::ScreenXToLocal(float sx) const {
    const float offset = viewOffset ? viewOffset->x : 0.0f;
    const float left = screenArea ? screenArea->GetX() : 0.0f;
    // Screen to field: add the scroll offset, subtract the screen's left edge, then truncate, e.g.
    // sx 50, offset 100, left 20 gives 130.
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
    // A new vector kept in floats, not truncated; LocalPosToScreen undoes it by subtracting the
    // same amount.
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

int32_t TSpace::RandomizePlanetPopulation(TRandom& random, int32_t min, int32_t max) {
    for (const auto& planet : planets) {
        // Drawn for every slot, null or not, so there is one draw per array entry.
        const int32_t population = random.Range(min, max);
        if (planet) {
            planet->population = population;
        }
    }
    return 0;
}

int32_t TSpace::RandomizePlanetAssignments(TMatch& match, int32_t playerCount, int32_t planetsPerPlayer,
                                           int32_t population) {
    // Players are served in order 1, 2, ..., each taking the first unowned planets in array order;
    // when planets run out, later players get fewer or none.
    for (int32_t player = 1; player <= playerCount; ++player) {
        int32_t given = 0;
        for (const auto& planet : planets) {
            if (given >= planetsPerPlayer) {
                break;
            }
            if (planet && planet->ownerID == 0) {
                planet->SetOwner(match, player);
                // Overrides the random 5 to 10 given earlier.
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
    // A negative ID or one without an entry answers the total, not 0.
    if (playerID < 0 || static_cast<size_t>(playerID) >= _shipsAlive.size()) {
        return _shipsAlive[0];
    }
    return _shipsAlive[static_cast<size_t>(playerID)];
}

int32_t TSpace::GetAveragePlanetPopulation(int32_t onlyOwned) const {
    int64_t sum = 0;
    int64_t count = 0;
    for (const auto& planet : planets) {
        // With onlyOwned nonzero, planets of nobody (owner 0 or below) are left out.
        if (!planet || (onlyOwned != 0 && planet->ownerID <= 0)) {
            continue;
        }
        sum += planet->population;
        ++count;
    }
    // Integer division truncates: populations 5, 8 and 9 give 22 / 3 = 7; no planets counted gives
    // 0.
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
    // ID n is planets[n - 1]; 0, negatives and IDs past the end give null.
    if (id < 1 || static_cast<size_t>(id) > planets.size()) {
        return nullptr;
    }
    return planets[static_cast<size_t>(id - 1)];
}

int32_t TSpace::GetPlanetCount(int32_t ownerID) const {
    // -1, or an owner without a _shipsAlive entry, counts every planet; 0 counts the planets of
    // nobody.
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

int32_t TSpace::AddShip(const std::shared_ptr<TShip>& ship) {
    if (!ship) {
        return 0;
    }
    if (_shipsAlive.empty()) {
        _shipsAlive.resize(1, 0);
    }
    // The total counts every ship, even one whose owner has no entry of its own.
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
    // Mirrors AddShip: the owner's entry only when it has one, the total always.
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
    // Room under SHIP_BUDGET counts ships in flight plus every ship still waiting in a planet's
    // launch queue. With 40 flying and 25 queued, room is SHIP_BUDGET - 65, never below 0.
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
        // Counts only crafts that this call brings into place; one already in place adds nothing.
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
    // Within the room the request comes back unchanged, even 0 or below.
    if (wanted <= room) {
        return wanted;
    }
    // The warning is written once per playfield object; later cuts stay silent.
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
    // Null entries still count in the denominator: 3 owned of 12 slots gives 0.25.
    return static_cast<float>(owned) / static_cast<float>(planets.size());
}

int32_t TSpace::Update(TMatch& match) {
    for (size_t i = 0; i < backgroundStars.size(); ++i) {
        if (const auto star = backgroundStars[i]) {
            // Stars advance by the clock's step.
            star->Update(match.clock.step);
        }
    }
    // Crafts are walked in ID order as they were when the walk starts; a
    // craft removed meanwhile is skipped, and the one being updated stays
    // alive when its own arrival removes it from the map.
    _planetGrid.Build(planets);
    // A craft's update reads its position first: asked for ahead of time
    // (held in the craft, or on its own once shared).
    const auto ahead = [](const TSpacecraft& craft) { __builtin_prefetch(craft.position.get()); };
    // Missiles move before ships in every update. The prefetch passed along is only a hint to the
    // processor and changes no result.
    missiles.Walk([&match](TMissile& missile) { missile.Update(match); }, ahead);
    ships.Walk([&match](TShip& ship) { ship.Update(match); }, ahead);
    // The grid serves only the crafts' walk; clearing it before planets update keeps it from being
    // queried outside that window.
    _planetGrid.Clear();
    // Planets update last, in array order, after every craft has moved.
    for (size_t i = 0; i < planets.size(); ++i) {
        if (const auto planet = planets[i]) {
            planet->Update(match);
        }
    }
    return 0;
}

void TSpace::LaunchShip(TMatch& match, const TPlanet& source, int32_t targetPlanetID) {
    const auto target = GetPlanet(targetPlanetID);
    // Without a target planet nothing happens and no ship ID is used up.
    if (!target) {
        return;
    }
    auto ship = std::make_shared<TShip>();
    ship->ID = match.crafts.NextShip();
    ship->ownerID = source.ownerID;
    ship->sourcePlanetID = source.ID;
    ship->targetPlanetID = targetPlanetID;
    // The launch offset draws x, then y, from the match's random source.
    placeAtLaunch(match.random, *ship, source);
    // Speed comes from the source owner's factors, truncated to whole units.
    ship->speed = static_cast<float>(source.GetShipSpeed(*match.game));
    // The target's own position object: shared, not copied.
    ship->targetPosition = target->position;
    // A source of nobody, or an owner without statistics, counts nowhere.
    if (const auto stats = statsOf(match, ship->ownerID)) {
        stats->shipsStarted += 1;
    }
    AddShip(ship);
    // Listeners hear of the ship only once it is in the map and counted.
    match.Notify([&](TMatchListener& listener) { listener.OnShipLaunched(match, *ship); });
}

void TSpace::FireMissile(TMatch& match, const TPlanet& source, int32_t targetShipID, int32_t targetPlanetID) {
    std::shared_ptr<TVec2D> targetPosition;
    // A planet ID of 0 or more takes this branch and the ship ID is not looked at; only a negative
    // planet ID lets a ship be the target.
    if (targetPlanetID >= 0) {
        if (const auto planet = GetPlanet(targetPlanetID)) {
            targetPosition = planet->position;
        }
    } else if (targetShipID >= 0) {
        if (const auto ship = GetShip(targetShipID)) {
            // Shared from now on: the ship's position leaves the ship for an
            // allocation of its own, which outlives the ship if need be.
            targetPosition = ship->position.Share();
        }
    }
    // Nothing to follow: no missile, and no missile ID drawn.
    if (!targetPosition) {
        return;
    }
    auto missile = std::make_shared<TMissile>();
    missile->ID = match.crafts.NextMissile();
    missile->ownerID = source.ownerID;
    placeAtLaunch(match.random, *missile, source);
    // Missiles fly at a fixed 20, whatever the owner's factors.
    missile->speed = 20.0f;
    missile->sourcePlanetID = source.ID;
    if (targetPlanetID >= 0) {
        missile->targetPlanetID = targetPlanetID;
    } else {
        missile->targetShipID = targetShipID;
    }
    // The target's own position object, so the missile follows a moving ship.
    missile->targetPosition = targetPosition;
    if (const auto stats = statsOf(match, missile->ownerID)) {
        stats->missilesStarted += 1;
    }
    AddMissile(missile);
}

void TSpace::ShipArrived(TMatch& match, const TShip& ship, int32_t targetPlanetID) {
    if (const auto planet = GetPlanet(targetPlanetID)) {
        // The landing may change the planet's owner, which SetOwner reports to the match.
        planet->OnShipArrives(match, ship.ownerID);
    }
    // Removed whether or not its target exists: a ship that lost its
    // target must not fly on for ever and keep its owner alive.
    RemoveShip(ship.ID);
}

void TSpace::MissileArrived(TMatch& match, const TMissile& missile, int32_t targetPlanetID,
                            int32_t targetShipID) {
    // Only IDs above 0 are looked up; when both resolve, the planet takes the hit and the ship is
    // spared.
    const auto planet = targetPlanetID > 0 ? GetPlanet(targetPlanetID) : nullptr;
    const auto ship = targetShipID > 0 ? GetShip(targetShipID) : nullptr;
    if (planet) {
        planet->OnMissileArrives(match, missile.ID, missile.ownerID);
        if (const auto stats = statsOf(match, missile.ownerID)) {
            stats->planetsHit += 1;
        }
    } else if (ship) {
        ship->OnMissileArrives(missile.ID, missile.ownerID, nullptr);
        // The ship never arrives: its target stops counting it as incoming.
        if (const auto destination = GetPlanet(ship->targetPlanetID)) {
            destination->OnShipDestroyed(ship->ownerID);
        }
        RemoveShip(ship->ID);
        if (const auto stats = statsOf(match, missile.ownerID)) {
            stats->shipsHit += 1;
        }
    }
    // The missile leaves the map in every case, even when its target is gone.
    RemoveMissile(missile.ID);
}

void TSpace::Deliver(TMatch& match, const TEventBase& event) {
    const auto data = event.GetData();
    // A missing data record or key reads as -1, which matches no planet and no ship.
    const auto number = [&data](const char* key) { return data ? data->GetInt(key, -1) : -1; };
    const std::string trigger = event.getTrigger();
    // Each trigger goes to one handler, and only when the sender is this playfield's own object,
    // found again by its ID.
    if (event.isTrigger("Planet.SpawnShip")) {
        if (const auto source = ownSender<TPlanet>(event, [this](int32_t id) { return GetPlanet(id); })) {
            LaunchShip(match, *source, number("targetPlanetID"));
        }
    } else if (event.isTrigger("Planet.SpawnMissile")) {
        if (const auto source = ownSender<TPlanet>(event, [this](int32_t id) { return GetPlanet(id); })) {
            FireMissile(match, *source, number("targetShipID"), number("targetPlanetID"));
        }
    } else if (event.isTrigger("Ship.ArriveTarget")) {
        if (const auto ship = ownSender<TShip>(event, [this](int32_t id) { return GetShip(id); })) {
            ShipArrived(match, *ship, number("targetPlanetID"));
        }
    } else if (event.isTrigger("Missile.ArriveTarget")) {
        if (const auto missile = ownSender<TMissile>(event, [this](int32_t id) { return GetMissile(id); })) {
            MissileArrived(match, *missile, number("targetPlanetID"), number("targetShipID"));
        }
    } else {
        // Unknown triggers change nothing; they are only logged.
        TLogger::Log("TSpace", "Event \"" + trigger + "\" dropped: the playfield takes no such event.",
                     LOG_GAME | LOG_WARNING);
    }
}
