#include "game/rules/MatchState.h"

#include "framework/base/Random.h"
#include "framework/event/TEventManager.h"
#include "game/TGameHooks.h"
#include "game/ai/TAI.h"
#include "game/hud/THud.h"
#include "game/maps/TCampaignCollection.h"
#include "game/maps/TMapData.h"
#include "game/players/TPlayer.h"
#include "game/rules/TGame.h"
#include "game/space/TMissile.h"
#include "game/space/TPlanet.h"
#include "game/space/TShip.h"
#include "game/space/TSpace.h"
#include "game/space/TSpacecraft.h"
#include "game/time/GameTime.h"

#include <algorithm>
#include <memory>

namespace MatchState {

namespace {

// The game and the playfield every part of the match reads, with the craft
// ID counters that belong to that playfield: the largest ID in flight (0
// for a new match), so that a new craft never takes the ID of one in flight.
void installGameAndSpace(std::shared_ptr<TGame> game, std::shared_ptr<TSpace> space) {
    int32_t largestShip = 0;
    int32_t largestMissile = 0;
    if (space) {
        for (const auto& ship : space->ships) {
            largestShip = std::max(largestShip, ship.second ? ship.second->ID : 0);
        }
        for (const auto& missile : space->missiles) {
            largestMissile = std::max(largestMissile, missile.second ? missile.second->ID : 0);
        }
    }
    TShip::lastID = largestShip;
    TMissile::lastID = largestMissile;
    TSpacecraft::lastID = std::max(largestShip, largestMissile);
    SetSpace(std::move(space));
    SetGame(std::move(game));
}

} // namespace

void ResetForFreshMatch(Hooks hooks) {
    if (hooks == Hooks::CLEAR) {
        GameHooks() = TGameHooks();
    }
    installGameAndSpace(std::make_shared<TGame>(), nullptr);
    GameTime::Reset();
}

void SwapInMatch(std::shared_ptr<TGame> game, std::shared_ptr<TSpace> space, std::shared_ptr<THud> hud,
                 const std::vector<std::shared_ptr<TEventBase>>& events) {
    installGameAndSpace(std::move(game), std::move(space));
    SetHud(std::move(hud));
    EventManager().SetQueuedEvents(events);
}

void BeginSetUp(int32_t seed) {
    TGame& game = Game();
    game.Reset();
    game.SetPaused(1);
    if (seed >= 0) {
        SeedRand(seed);
    }
}

void GiveComputerPlayers() {
    for (const auto& player : Game().players) {
        if (!player || player->AI) {
            continue;
        }
        auto ai = std::make_shared<TAI>();
        ai->playerID = player->playerID;
        ai->RandomizeCharacter();
        player->AI = ai;
        player->SetDifficulty(100);
    }
}

void RunUpdate(const std::function<void()>& beforeGame) {
    GameTime::Update();
    if (beforeGame) {
        beforeGame();
    }
    Game().Update();
}

void SetUpStressGalaxy(int32_t players, int32_t planets, int32_t width, int32_t height) {
    TGame& game = Game();
    game.InitNewRandomGame(players == -1 ? STRESS_PLAYERS : players, planets == -1 ? STRESS_PLANETS : planets,
                           width == -1 ? STRESS_WIDTH : width, height == -1 ? STRESS_HEIGHT : height);
    TSpace* space = Space();
    if (!space || space->planets.size() < 2 || game.players.empty()) {
        return;
    }
    // Every planet of nobody goes to the players in turn, and every planet
    // holds the same population.
    const int32_t count = static_cast<int32_t>(game.players.size());
    int32_t next = 0;
    for (const auto& planet : space->planets) {
        if (planet->ownerID == 0) {
            planet->SetOwner(next + 1);
            next = (next + 1) % count;
        }
        planet->population = STRESS_POPULATION;
    }
    // Each planet sends half its population at a random other planet, as a
    // player's order does (released over the first 100 ms of the match).
    const int32_t last = static_cast<int32_t>(space->planets.size()) - 1;
    for (int32_t i = 0; i <= last; ++i) {
        const auto& source = space->planets[static_cast<size_t>(i)];
        int32_t target = RandRange(0, last - 1);
        if (target >= i) {
            target += 1;
        }
        if (const auto owner = game.GetPlayer(source->ownerID)) {
            owner->SpawnShipsFromPlanet(source, space->planets[static_cast<size_t>(target)]->ID);
        }
    }
}

std::shared_ptr<TMapData> FindMap(const std::string& name, std::string& error) {
    const size_t slash = name.find('/');
    if (slash == std::string::npos) {
        error = "--map needs CAMPAIGN_GUID/MAP_GUID, not \"" + name + "\"";
        return nullptr;
    }
    const std::string campaignGUID = name.substr(0, slash);
    const std::string mapGUID = name.substr(slash + 1);
    const auto map = CampaignCollection().GetCampaignMapByGUIDs(campaignGUID, mapGUID);
    if (!map) {
        error = "no map \"" + mapGUID + "\" in a campaign \"" + campaignGUID + "\"";
        return nullptr;
    }
    if (map->playerConfigs.empty()) {
        error = "the map \"" + name + "\" has no players and cannot be started";
        return nullptr;
    }
    return map;
}

} // namespace MatchState
