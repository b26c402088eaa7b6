/*
 * Validates a restored savegame before it is used. FindProblem first requires the game and
 * playfield, then checks the clocks, the players and their computer players, game-wide values and
 * map events, the playfield with its planets, ships, missiles, selection and stars, the HUD's
 * class, and last the summary and pending events. Each check returns its first problem as a short
 * text naming the object and its index, or an empty string, and the first non-empty result ends
 * the chain. A set of the playfield's planet pointers, built once, lets the computer-player check
 * tell whether a planet an AI knows is one of this playfield's. Within folds a finite test into
 * every range test.
 */
#include "game/savegame/GameStateCheck.h"

#include "framework/data/TData.h"
#include "framework/data/TDoubleData.h"
#include "framework/data/TText.h"
#include "framework/event/TEventBase.h"
#include "framework/geometry/TRectangle.h"
#include "framework/geometry/TVec2D.h"
#include "framework/geometry/TVec3D.h"
#include "game/ai/TAI.h"
#include "game/maps/TMapEvent.h"
#include "game/players/TGameStatsArchive.h"
#include "game/players/TPlayer.h"
#include "game/players/TTechTree.h"
#include "game/rules/TGame.h"
#include "game/savegame/TSaveGame.h"
#include "game/space/TBackgroundStar.h"
#include "game/space/TMissile.h"
#include "game/space/TPlanet.h"
#include "game/space/TShip.h"
#include "game/space/TSpace.h"
#include "game/space/TSpawnShipsCommand.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace GameStateCheck {

// Both ends are inclusive, so Within(3, 0, 3) holds; the finite test rejects NaN and infinities
// even when a bound is itself infinite.
bool Within(double value, double low, double high) {
    return std::isfinite(value) && value >= low && value <= high;
}

bool RectangleOk(const TRectangle* rect) {
    // Width and height are held to the same symmetric limit as the corner, so negative sides
    // within it pass; only a null rectangle fails outright.
    return rect && Within(rect->GetX(), -POSITION_LIMIT, POSITION_LIMIT) &&
           Within(rect->GetY(), -POSITION_LIMIT, POSITION_LIMIT) &&
           Within(rect->GetW(), -POSITION_LIMIT, POSITION_LIMIT) &&
           Within(rect->GetH(), -POSITION_LIMIT, POSITION_LIMIT);
}

namespace {

// Players of a match: up to six and the rebels.
constexpr int32_t PLAYERS_MAX = TGame::PLAYERS_MAX + 1;
// Race colours and names the game keeps (nobody and races 1 to 7).
constexpr size_t RACES = 8;
// Counts a planet may hold (population, missiles) and the largest side of a playfield.
constexpr int32_t COUNT_LIMIT = 1000000;
constexpr int32_t SIDE_MAX = 100000;
// A craft's speed in units per second.
constexpr float SPEED_MAX = 1000.0f;
// Numbers the game keeps small: entity speed factors and timers (seconds).
constexpr double FACTOR_MAX = 100.0;
// Used as a symmetric bound, so timers, rates and research values down to -TIMER_LIMIT pass.
constexpr double TIMER_LIMIT = 1.0e9;

// Used for values that have no range, only a finite value: the statistics timer, notice lifetimes
// and star animation timers.
bool finite(double value) {
    return std::isfinite(value);
}

bool positionOk(const TVec2D* position) {
    return position && Within(position->x, -POSITION_LIMIT, POSITION_LIMIT) &&
           Within(position->y, -POSITION_LIMIT, POSITION_LIMIT);
}

// A missing optional position passes; one that is present must lie within the limit.
bool optionalPositionOk(const TVec2D* position) {
    return !position || positionOk(position);
}

// Builds texts such as "planet 3: owner is not among the players".
std::string at(const char* what, size_t index, const char* problem) {
    return std::string(what) + " " + std::to_string(index) + ": " + problem;
}

std::string checkComputerPlayer(const TAI& ai, const TPlayer& player, int32_t players,
                                const std::unordered_set<const TPlanet*>& planets, size_t index) {
    // The AI must carry the ID of the player it is attached to.
    if (ai.playerID != player.playerID) {
        return at("computer player", index, "belongs to another player");
    }
    if (ai.riskyness < 1 || ai.riskyness > 5 || ai.expansiveness < 1 || ai.expansiveness > 5) {
        return at("computer player", index, "riskyness or expansiveness outside 1 to 5");
    }
    // Drawn in steps of 0.1 in single precision: the ends may lie a rounding step outside.
    constexpr double SLACK = 0.001;
    // A value drawn as 1.5 and stored as a float may read back slightly above 1.5; the slack lets
    // it pass while 1.6 still fails.
    if (!Within(ai.populationAttractionMod, 0.9 - SLACK, 1.5 + SLACK) ||
        !Within(ai.distanceAttractionMod, 1.2 - SLACK, 2.0 + SLACK)) {
        return at("computer player", index, "attraction outside its range");
    }
    if (ai.difficulty < 0 || ai.difficulty > 300) {
        return at("computer player", index, "difficulty outside 0 to 300");
    }
    // The nemesis may be -1 or any ID from 0 to the player count; war entries allow 0 to the
    // player count.
    if (ai.nemesisPlayerID < -1 || ai.nemesisPlayerID > players) {
        return at("computer player", index, "nemesis outside the players");
    }
    for (const int32_t id : ai.inWarWithPlayerIDs) {
        if (id < 0 || id > players) {
            return at("computer player", index, "at war with an unknown player");
        }
    }
    // Planets are compared as objects against the playfield's set, so a planet with the same
    // values but not held by the playfield fails, and so does a null entry.
    for (const auto& planet : ai._planets) {
        if (!planet || planets.count(planet.get()) == 0) {
            return at("computer player", index, "knows a planet outside the playfield");
        }
    }
    return {};
}

std::string checkPlayers(const TGame& game, const std::unordered_set<const TPlanet*>& planets) {
    const int32_t players = static_cast<int32_t>(game.players.size());
    // The count is checked first because every later bound and array length depends on it.
    if (players < 1 || players > PLAYERS_MAX) {
        return "the game has " + std::to_string(players) + " players (1 to 7 allowed)";
    }
    if (game.playerID < 1 || game.playerID > players) {
        return "the human player " + std::to_string(game.playerID) + " is not among the players";
    }
    // Colours need one entry more than the players, archives one per player, race colours and
    // names eight each: with 3 players that is at least 4 colours and 3 archives.
    if (game.playerColors.size() < static_cast<size_t>(players) + 1 ||
        game.gameStatsArchive.size() < static_cast<size_t>(players) || game.racesColors.size() < RACES ||
        game.racesNames.size() < RACES) {
        return "the game's per-player or per-race arrays are too short";
    }
    for (const auto& archive : game.gameStatsArchive) {
        if (!archive || !archive->currentStats) {
            return "a statistics archive is missing";
        }
    }
    for (size_t i = 0; i < game.players.size(); ++i) {
        const TPlayer* player = game.players[i].get();
        // IDs must equal place plus one, so players[0] has ID 1 and players[2] ID 3, and an ID can
        // stand for a place in these arrays.
        if (!player || player->playerID != static_cast<int32_t>(i) + 1) {
            return at("player", i + 1, "missing or numbered out of order");
        }
        const TTechTree* tree = player->techTree.get();
        if (!tree) {
            return at("player", i + 1, "has no tech tree");
        }
        // All four branch levels go through one bound of 0 to 10.
        for (const int32_t level : {tree->shipSpeedLevel, tree->populationGrowthLevel,
                                    tree->collectResearchPointsRateLevel, tree->missileRefillRateLevel}) {
            if (level < 0 || level > 10) {
                return at("player", i + 1, "tech level outside 0 to 10");
            }
        }
        if (!Within(player->researchPoints, 0.0, TPlayer::RESEARCH_POINTS_MAX) ||
            !Within(player->nextCollectResearchPointsTimer, -TIMER_LIMIT, TIMER_LIMIT)) {
            return at("player", i + 1, "research points or timer out of range");
        }
        for (const float mod :
             {player->raceResearchRateMod, player->raceCollectResearchPointsRateMod, player->raceShipSpeedMod,
              player->racePopulationGrowthRateMod, player->raceMissileRefillRateMod}) {
            if (!Within(mod, 0.0, FACTOR_MAX)) {
                return at("player", i + 1, "race factor out of range");
            }
        }
        // Only players with an AI get their traits checked.
        if (player->AI) {
            std::string problem = checkComputerPlayer(*player->AI, *player, players, planets, i + 1);
            if (!problem.empty()) {
                return problem;
            }
        }
    }
    return {};
}

// `players` is the count checkPlayers has already accepted; it bounds the map events' player IDs.
std::string checkGame(const TGame& game, int32_t players) {
    if (!finite(game.gameStatsArchiveTimer) || game.missilesPerPlanetLimit < 0 ||
        game.missilesPerPlanetLimit > COUNT_LIMIT) {
        return "the game's statistics timer or missile limit is out of range";
    }
    for (const auto& [key, event] : game.mapEvents) {
        if (!event) {
            return "a map event is missing";
        }
        // A map event's player may be -1 or any ID from 0 to the player count; its amount lies
        // within ±AMOUNT_MAX.
        if (event->amount < -TMapEvent::AMOUNT_MAX || event->amount > TMapEvent::AMOUNT_MAX ||
            event->playerID < -1 || event->playerID > players || !finite(event->notifyLifetime)) {
            return "map event " + std::to_string(key) + ": amount, player or lifetime out of range";
        }
        for (const int64_t time :
             {event->gameTime, event->gameTimeFrom, event->gameTimeTo, event->calculatedGameTime}) {
            if (time < -TMapEvent::TIME_LIMIT_MS || time > TMapEvent::TIME_LIMIT_MS) {
                return "map event " + std::to_string(key) + ": time out of range";
            }
        }
    }
    return {};
}

std::string checkPlanets(const TSpace& space, int32_t players) {
    // Planets need a counter for each player plus slot 0, and never fewer than PLAYER_SLOTS,
    // whichever is more.
    const size_t slots = std::max<size_t>(TPlanet::PLAYER_SLOTS, static_cast<size_t>(players) + 1);
    for (size_t i = 0; i < space.planets.size(); ++i) {
        const TPlanet* planet = space.planets[i].get();
        // The same numbering as players: planets[i] must have ID i + 1.
        if (!planet || planet->ID != static_cast<int32_t>(i) + 1) {
            return at("planet", i + 1, "missing or numbered out of order");
        }
        if (planet->ownerID < 0 || planet->ownerID > players) {
            return at("planet", i + 1, "owner is not among the players");
        }
        // A position is required and must lie within range; the area is optional but checked when
        // present.
        if (!positionOk(planet->position.get()) || (planet->area && !RectangleOk(planet->area.get()))) {
            return at("planet", i + 1, "position out of range");
        }
        if (planet->incomingShips.size() < slots || planet->incomingMissiles.size() < slots) {
            return at("planet", i + 1, "too few per-player counters");
        }
        // Population may go down to -COUNT_LIMIT, while missiles, limits and harbour counts must
        // not be negative.
        if (planet->size < 0 || planet->size > SIDE_MAX || planet->population < -COUNT_LIMIT ||
            planet->population > COUNT_LIMIT || planet->missiles < 0 || planet->missiles > COUNT_LIMIT ||
            planet->missilesLimit < 0 || planet->missilesLimit > COUNT_LIMIT || planet->shipHarborCount < 0 ||
            planet->shipHarborCount > COUNT_LIMIT) {
            return at("planet", i + 1, "size or counts out of range");
        }
        // Floats are widened to double so one list and one bound serve research values, rates and
        // timers.
        for (const double number :
             {static_cast<double>(planet->researchPoints), static_cast<double>(planet->lastResearchPoints),
              planet->nextResearchTimer, planet->nextMissileRefillTimer, planet->nextPopulationGrowthTimer,
              static_cast<double>(planet->populationGrowthRate)}) {
            if (!Within(number, -TIMER_LIMIT, TIMER_LIMIT)) {
                return at("planet", i + 1, "rate or timer out of range");
            }
        }
        for (const auto& command : planet->spawnShipsQueue) {
            // A launch order's times are bounded only from above by TIME_MAX; its amount and
            // interval must not be negative.
            if (!command || command->amount < 0 || command->amount > SPAWN_AMOUNT_MAX ||
                !Within(command->spawnInterval, 0.0, TIMER_LIMIT) || command->nextSpawnTime > TIME_MAX ||
                command->createdTime > TIME_MAX) {
                return at("planet", i + 1, "launch order out of range");
            }
        }
    }
    return {};
}

// Serves both the ship map and the missile map; `lowestOwner` is 1 for ships and 0 for missiles,
// so only missiles may have owner 0.
template <class Crafts>
std::string checkCrafts(const Crafts& crafts, const char* what, int32_t lowestOwner, int32_t players) {
    for (const auto& [key, craft] : crafts) {
        // Each craft must be filed under its own positive ID.
        if (!craft || craft->ID != key || craft->ID <= 0) {
            return std::string(what) + " " + std::to_string(key) + ": missing or filed under another ID";
        }
        if (craft->ownerID < lowestOwner || craft->ownerID > players) {
            return std::string(what) + " " + std::to_string(key) + ": owner is not among the players";
        }
        // The current position is required; last, source and target positions are optional, and
        // speed lies from 0 to SPEED_MAX.
        if (!positionOk(craft->position.get()) || !optionalPositionOk(craft->lastPosition.Copy().get()) ||
            !optionalPositionOk(craft->sourcePosition.Copy().get()) ||
            !optionalPositionOk(craft->targetPosition.get()) || !Within(craft->speed, 0.0, SPEED_MAX)) {
            return std::string(what) + " " + std::to_string(key) + ": position or speed out of range";
        }
    }
    return {};
}

std::string checkSpace(const TSpace& space, int32_t players) {
    if (space.width < 1 || space.width > SIDE_MAX || space.height < 1 || space.height > SIDE_MAX) {
        return "the playfield size is out of range";
    }
    if (!positionOk(space.viewOffset.get()) || (space.screenArea && !RectangleOk(space.screenArea.get()))) {
        return "the view is out of range";
    }
    // One ship counter per player plus slot 0 is needed.
    if (space._shipsAlive.size() < static_cast<size_t>(players) + 1) {
        return "the ship counters are too few";
    }
    if (space.planets.size() > static_cast<size_t>(TSpace::PLANETS_MAX)) {
        return "the playfield has too many planets";
    }
    // Crafts are checked only once the planets pass, and missiles only once the ships pass, so the
    // first problem found is the one reported.
    std::string problem = checkPlanets(space, players);
    if (problem.empty()) {
        problem = checkCrafts(space.ships, "ship", 1, players);
    }
    if (problem.empty()) {
        problem = checkCrafts(space.missiles, "missile", 0, players);
    }
    if (!problem.empty()) {
        return problem;
    }
    for (const auto& planet : space.selectedPlanets) {
        // A selected planet must be the very object in the slot its ID names: ID 4 must be
        // planets[3].
        if (!planet || planet->ID < 1 || static_cast<size_t>(planet->ID) > space.planets.size() ||
            space.planets[static_cast<size_t>(planet->ID - 1)] != planet) {
            return "a selected planet is not on the playfield";
        }
    }
    for (const auto& star : space.backgroundStars) {
        // Every star needs a position with all three coordinates in range and four finite
        // animation timers.
        if (!star || !star->position || !Within(star->position->x, -POSITION_LIMIT, POSITION_LIMIT) ||
            !Within(star->position->y, -POSITION_LIMIT, POSITION_LIMIT) ||
            !Within(star->position->z, -POSITION_LIMIT, POSITION_LIMIT) || !finite(star->animTime) ||
            !finite(star->animDuration) || !finite(star->twinkleTimer) || !finite(star->twinkleAnimTimer)) {
            return "a background star is out of range";
        }
    }
    return {};
}

// A record of texts and numbers only: the summary and the data of pending
// events never hold objects (which could lead back to the savegame).
bool plainRecord(const TData* record) {
    // A missing record counts as plain.
    if (!record) {
        return true;
    }
    for (const auto& [key, value] : record->Entries()) {
        // Null values pass; a value of any class other than text or number fails.
        if (value && !ObjectAs<TText>(value) && !ObjectAs<TDoubleData>(value)) {
            return false;
        }
    }
    return true;
}

// Pending events name nobody, a text, or a planet or craft of the restored playfield.
bool ownParty(const TObjectPtr& party, const TSpace& space) {
    // No party, or a text, passes.
    if (!party || ObjectAs<TText>(party)) {
        return true;
    }
    // A planet, ship or missile passes only if the playfield's lookup by its ID returns the same
    // object, so an equal copy with that ID fails.
    if (const auto planet = ObjectAs<TPlanet>(party)) {
        return space.GetPlanet(planet->ID) == planet;
    }
    if (const auto ship = ObjectAs<TShip>(party)) {
        return space.GetShip(ship->ID) == ship;
    }
    if (const auto missile = ObjectAs<TMissile>(party)) {
        return space.GetMissile(missile->ID) == missile;
    }
    // A party of any other class fails.
    return false;
}

std::string checkEvents(const TSaveGame& saveGame, const TSpace& space) {
    if (!plainRecord(saveGame._gameSummary.get())) {
        return "the summary holds more than texts and numbers";
    }
    for (const auto& event : saveGame._EventManagerEvents) {
        if (!event || !plainRecord(event->GetData().get()) || !ownParty(event->GetSender(), space) ||
            !ownParty(event->GetReceiver(), space)) {
            return "a pending event is missing or names what is not part of the match";
        }
    }
    return {};
}

std::string checkClocks(const TSaveGame& saveGame) {
    // Both clocks must lie from 0 to TIME_MAX.
    if (saveGame._Time_timeGone < 0 || saveGame._Time_timeGone > TIME_MAX ||
        saveGame._GameTimeGameMillisecs < 0 || saveGame._GameTimeGameMillisecs > TIME_MAX) {
        return "a clock is outside 0 to 2^31 - 1";
    }
    // Within lets 0 through, so the second test is what keeps a zero speed out: the accepted range
    // is above 0 up to 3.
    if (!Within(saveGame._GameTimeSpeedFactor, 0.0, 3.0) || saveGame._GameTimeSpeedFactor <= 0.0f) {
        return "the game speed is outside 0 to 3";
    }
    if (!Within(saveGame._Entity_globalWorldSpeedFactor, 0.0, FACTOR_MAX) ||
        !Within(saveGame._Entity_globalWorldSpeedFactorMod, 0.0, FACTOR_MAX)) {
        return "an entity speed factor is out of range";
    }
    return {};
}

} // namespace

std::string FindProblem(const TSaveGame& saveGame) {
    // Game and playfield come first because every later check dereferences them.
    if (!saveGame._Game || !saveGame._Space) {
        return "the game or the playfield is missing";
    }
    std::string problem = checkClocks(saveGame);
    if (!problem.empty()) {
        return problem;
    }
    const TGame& game = *saveGame._Game;
    const TSpace& space = *saveGame._Space;
    // The set is built once so each computer player's planet list is checked by lookup rather than
    // by scanning the playfield again.
    std::unordered_set<const TPlanet*> planets;
    for (const auto& planet : space.planets) {
        planets.insert(planet.get());
    }
    const int32_t players = static_cast<int32_t>(game.players.size());
    // checkPlayers establishes the player count before the other checks use `players` as their
    // bound.
    problem = checkPlayers(game, planets);
    if (problem.empty()) {
        problem = checkGame(game, players);
    }
    if (problem.empty()) {
        problem = checkSpace(space, players);
    }
    // The HUD of the player who saved (the headless runner saves none) is
    // the presentation's to check; here only that it is one.
    if (problem.empty() && saveGame._Hud && saveGame._Hud->GetClassInfo().name != TGameState::HUD_CLASS) {
        problem = "the HUD is of another class";
    }
    if (problem.empty()) {
        // Events run last, after the playfield's planets and crafts have passed the numbering
        // checks their lookups rely on.
        problem = checkEvents(saveGame, space);
    }
    return problem;
}

} // namespace GameStateCheck
