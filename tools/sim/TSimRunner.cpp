#include "TSimRunner.h"

#include "TSimOptions.h"

#include "framework/base/Random.h"
#include "framework/base/TNumber.h"
#include "framework/text/TLocalizedString.h"
#include "framework/time/TDeltaTimer.h"
#include "framework/time/Time.h"
#include "game/maps/TCampaignCollection.h"
#include "game/maps/TCampaignData.h"
#include "game/maps/TMapData.h"
#include "game/players/TGameStats.h"
#include "game/players/TGameStatsArchive.h"
#include "game/players/TPlayer.h"
#include "game/rules/MatchState.h"
#include "game/rules/TGame.h"
#include "game/rules/TMatchChecksum.h"
#include "game/rules/TMatchPrinter.h"
#include "game/savegame/TSaveGame.h"
#include "game/space/TPlanet.h"
#include "game/space/TSpace.h"
#include "game/space/TSpawnShipsCommand.h"
#include "game/time/GameTime.h"
#include "platform/TNullPlatform.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

ORBIVANE_DEFINE_CLASS(TSimRunner, [](TClassBuilder<TSimRunner>& c) {
    c.Field("options", &TSimRunner::options);
    c.Field("printer", &TSimRunner::printer);
    c.Field("mapData", &TSimRunner::mapData);
    c.Field("updates", &TSimRunner::updates);
    c.Field("benchTotalNanos", &TSimRunner::benchTotalNanos);
    c.Field("benchMaxNanos", &TSimRunner::benchMaxNanos);
    c.Field("benchMaxUpdate", &TSimRunner::benchMaxUpdate);
    c.Field("status", &TSimRunner::status);
})

TSimRunner::TSimRunner() : printer(std::make_shared<TMatchPrinter>()) {}

int32_t TSimRunner::Run(const std::shared_ptr<TSimOptions>& runOptions) {
    options = runOptions;
    if (!options) {
        return 2;
    }
    auto platform = std::make_unique<TNullPlatform>();
    clock = platform.get();
    SetPlatform(std::move(platform));
    TDeltaTimer::GetInstance().SetUpdateRate(UPDATES_PER_SECOND);
    if (options->listMaps || !options->map.empty()) {
        // The campaigns, read as the game reads them at start-up.
        CampaignCollection().LoadCampaignsInDirectory(MAPS_DIRECTORY);
    }
    if (options->listMaps) {
        ListMaps();
        return 0;
    }
    if (!options->map.empty()) {
        std::string error;
        mapData = MatchState::FindMap(options->map, error);
        if (!mapData) {
            std::fprintf(stderr, "orbivane-sim: %s\n", error.c_str());
            return 2;
        }
    }
    for (int32_t i = 0; i < options->matches; ++i) {
        PlayMatch(options->seed + i);
    }
    return status;
}

void TSimRunner::PrepareFreshStart() {
    clock->fakeMillis = 0;
    Time::Initialize();
    MatchState::ResetForFreshMatch(MatchState::Hooks::CLEAR);
    updates = 0;
    benchTotalNanos = 0;
    benchMaxNanos = 0;
    benchMaxUpdate = 0;
}

void TSimRunner::SetUpMatch(int32_t seed) {
    MatchState::BeginSetUp(seed);
    if (mapData) {
        SetUpMapMatch();
    } else if (options->scenario == TSimOptions::SCENARIO_STRESS) {
        SetUpStressMatch();
    } else if (options->scenario == TSimOptions::SCENARIO_SWARM) {
        SetUpSwarmMatch();
    } else {
        SetUpRandomMatch();
    }
}

void TSimRunner::SetUpRandomMatch() {
    Game().InitNewRandomGame(options->players, options->planets, options->width, options->height);
}

void TSimRunner::SetUpMapMatch() {
    Game().InitNewMapGame(mapData);
}

void TSimRunner::ListMaps() const {
    for (const auto& campaign : CampaignCollection().campaigns) {
        if (!campaign) {
            continue;
        }
        for (const auto& map : campaign->maps) {
            if (!map) {
                continue;
            }
            std::string title = map->title ? map->title->Get("en", 0) : std::string();
            std::replace_if(
                title.begin(), title.end(), [](char c) { return c == '\n' || c == '\r' || c == '\t'; }, ' ');
            printer->WriteLine(campaign->guid + "\t" + map->guid + "\t" + title + "\t" +
                               std::to_string(map->playerConfigs.size()) + "\t" +
                               std::to_string(map->planetConfigs.size()));
        }
    }
    printer->Flush();
}

void TSimRunner::SetUpStressMatch() {
    MatchState::SetUpStressGalaxy(options->players, options->planets, options->width, options->height);
}

void TSimRunner::SetUpSwarmMatch() {
    TGame& game = Game();
    game.InitNewRandomGame(options->players == -1 ? SWARM_PLAYERS : options->players, options->planets,
                           options->width, options->height);
    TSpace* space = Space();
    if (!space) {
        return;
    }
    const auto first = space->GetPlanets(1);
    const auto second = space->GetPlanets(2);
    if (first.empty() || second.empty()) {
        return;
    }
    const auto& from = first.front();
    const auto& to = second.front();
    from->population = SWARM_FLEET + 1;
    to->population = SWARM_FLEET + 1;
    // Orders with no interval between ships: each fleet leaves in one update.
    from->SpawnShips(SWARM_FLEET, to->ID, 0.0f);
    to->SpawnShips(SWARM_FLEET, from->ID, 0.0f);
    if (!to->spawnShipsQueue.empty() && to->spawnShipsQueue.front()) {
        // Started, with its first ship due at that game time.
        to->spawnShipsQueue.front()->nextSpawnTime = SWARM_SECOND_FLEET_MS;
    }
}

bool TSimRunner::LoadMatch(int32_t seed) {
    if (!TSaveGame::Load(options->loadFile)) {
        std::fprintf(stderr, "orbivane-sim: the savegame \"%s\" could not be loaded (see the log)\n",
                     options->loadFile.c_str());
        return false;
    }
    printer->WriteLine("loaded t=" + std::to_string(GameTime::GetTimeGone()) +
                       " checksum=" + TMatchChecksum::OfSavedState());
    GiveComputerPlayers();
    // The savegame holds no state of the generator: the match plays on from the seed.
    SeedRand(seed);
    return true;
}

bool TSimRunner::SaveMatch() {
    if (!TSaveGame::Save(options->saveFile)) {
        std::fprintf(stderr, "orbivane-sim: the savegame \"%s\" could not be written (see the log)\n",
                     options->saveFile.c_str());
        return false;
    }
    printer->WriteLine("saved t=" + std::to_string(GameTime::GetTimeGone()) +
                       " checksum=" + TMatchChecksum::OfSavedState());
    return true;
}

void TSimRunner::GiveComputerPlayers() {
    MatchState::GiveComputerPlayers();
}

void TSimRunner::Step() {
    updates += 1;
    // Real time floor(k * 1000 / 30) ms; the 32-bit counter wraps as a real one does.
    const int64_t realMillis = updates * 1000 / UPDATES_PER_SECOND;
    clock->fakeMillis = static_cast<int32_t>(static_cast<uint32_t>(realMillis));
    if (options->bench) {
        const auto begin = std::chrono::steady_clock::now();
        MatchState::RunUpdate();
        const auto nanos =
            std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - begin)
                .count();
        benchTotalNanos += nanos;
        if (nanos > benchMaxNanos) {
            benchMaxNanos = nanos;
            benchMaxUpdate = updates;
        }
    } else {
        MatchState::RunUpdate();
    }
}

int32_t TSimRunner::FindWinner() const {
    return Game().GetWinnerID();
}

int32_t TSimRunner::PlayersAlive() const {
    int32_t alive = 0;
    for (const auto& player : Game().players) {
        if (player && player->state != TPlayer::PLAYERSTATE_LOST) {
            ++alive;
        }
    }
    return alive;
}

int64_t TSimRunner::ShipsStarted() const {
    int64_t sum = 0;
    for (const auto& archive : Game().gameStatsArchive) {
        if (archive && archive->currentStats) {
            sum += archive->currentStats->shipsStarted;
        }
    }
    return sum;
}

void TSimRunner::PlayMatch(int32_t seed) {
    const auto wallBegin = std::chrono::steady_clock::now();
    PrepareFreshStart();
    int64_t players = 0;
    if (!options->loadFile.empty()) {
        if (!LoadMatch(seed)) {
            status = 1;
            return;
        }
        players = static_cast<int64_t>(Game().players.size());
    } else {
        SetUpMatch(seed);
        TGame& game = Game();
        if (options->dumpStart) {
            printer->DumpStart();
        }
        players = static_cast<int64_t>(game.players.size());
        GiveComputerPlayers();
        game.Start();
        game.SetGameSpeed(options->speed);
    }
    bool saved = options->saveAt < 0;
    const int32_t every = options->traceEvery;
    if (every > 0) {
        printer->Trace();
    }

    const int64_t capMillis = static_cast<int64_t>(options->maxMinutes) * 60 * 1000;
    int32_t winner = 0;
    bool nobodyLeft = false;
    while (GameTime::GetTimeGone() < capMillis &&
           (options->maxUpdates == 0 || updates < options->maxUpdates)) {
        Step();
        if (!saved && GameTime::GetTimeGone() >= options->saveAt) {
            saved = true;
            if (!SaveMatch()) {
                status = 1;
            }
        }
        if (every > 0 && updates % every == 0) {
            printer->Trace();
        }
        winner = FindWinner();
        if (winner != 0) {
            break;
        }
        if (PlayersAlive() == 0) {
            nobodyLeft = true;
            break;
        }
    }

    if (!saved) {
        std::fprintf(stderr, "orbivane-sim: the match ended before game time %d: nothing saved\n",
                     options->saveAt);
        status = 1;
    }
    const TSpace* space = Space();
    std::string line =
        (mapData ? "map=" + options->map + " " : std::string()) + "seed=" + std::to_string(seed) +
        " players=" + std::to_string(players) +
        " planets=" + std::to_string(space ? space->planets.size() : 0) +
        " width=" + std::to_string(space ? space->width : 0) +
        " height=" + std::to_string(space ? space->height : 0) + " winner=" + std::to_string(winner) +
        " end=" +
        (winner != 0  ? "won"
         : nobodyLeft ? "nobody"
                      : "cap") +
        " game_ms=" + std::to_string(GameTime::GetTimeGone()) + " updates=" + std::to_string(updates) +
        " ships_started=" + std::to_string(ShipsStarted()) + " alive=" + std::to_string(PlayersAlive()) +
        " in_flight=" + std::to_string(space ? space->ships.size() : 0) +
        " checksum=" + TMatchChecksum::OfCurrentMatch();
    if (options->bench) {
        const double mean =
            updates > 0 ? static_cast<double>(benchTotalNanos) / static_cast<double>(updates) / 1000.0 : 0.0;
        const auto wall = std::chrono::duration_cast<std::chrono::milliseconds>(
                              std::chrono::steady_clock::now() - wallBegin)
                              .count();
        line += " update_us_mean=" + TNumber::Format("%.1f", mean) +
                " update_us_max=" + TNumber::Format("%.1f", static_cast<double>(benchMaxNanos) / 1000.0) +
                " update_max_at=" + std::to_string(benchMaxUpdate) + " wall_ms=" + std::to_string(wall);
    }
    printer->WriteLine(line);
    printer->Flush();
}
