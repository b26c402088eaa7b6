/*
 * Plays the runner's matches headlessly and prints one result line per match. Run prepares the
 * null platform, the update rate, the campaigns and the orders log, then plays each seed with
 * PlayMatch, either in turn or on worker threads, and prints each match's buffered output in seed
 * order. PlayMatch gets a match from LoadMatch or SetUpMatch, which picks the map, stress, swarm
 * or random set-up, and steps it with Step until a winner, nobody alive or a cap. It may save once
 * with SaveMatch along the way, then formats the summary line.
 */
#include "TSimRunner.h"

#include "TSimOptions.h"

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
#include "game/rules/TMatch.h"
#include "game/rules/TMatchChecksum.h"
#include "game/rules/TMatchListener.h"
#include "game/rules/TMatchPrinter.h"
#include "game/rules/TOrder.h"
#include "game/savegame/TSaveGame.h"
#include "game/space/TPlanet.h"
#include "game/space/TSpace.h"
#include "game/space/TSpawnShipsCommand.h"
#include "platform/TNullPlatform.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <fstream>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

ORBIVANE_DEFINE_CLASS(TSimRunner, [](TClassBuilder<TSimRunner>& c) {
    c.Field("options", &TSimRunner::options);
    c.Field("mapData", &TSimRunner::mapData);
    c.Field("status", &TSimRunner::status);
})

namespace {

// Writes every applied order of a match: "update player kind arguments".
class TOrdersLog : public TMatchListener {
public:
    // Holds a reference to the match's orders string, so PlayMatch subscribes it only for
    // --orders-log and unsubscribes it before it goes out of scope.
    explicit TOrdersLog(std::string& lines) : lines(lines) {}
    // One line per applied order, led by the match's update count and the player ID; the result is
    // ignored, and empty arguments add no trailing space.
    void OnOrderApplied(TMatch& match, const TOrder& order, int32_t /*result*/) override {
        lines += std::to_string(match.updates) + " " + std::to_string(order.playerID) + " " +
                 TOrder::KindName(order.kind);
        const std::string arguments = order.Arguments();
        if (!arguments.empty()) {
            lines += " " + arguments;
        }
        lines += "\n";
    }

private:
    std::string& lines;
};

// A printer writing into the match's lines.
TMatchPrinter printerOf(TSimMatch& played) {
    // Points the printer at the match's own output string rather than standard output, so parallel
    // matches never interleave and Run can print them later in seed order.
    TMatchPrinter printer;
    printer.buffer = &played.output;
    return printer;
}

} // namespace

int32_t TSimRunner::Run(const std::shared_ptr<TSimOptions>& runOptions) {
    options = runOptions;
    // Status 2 marks a set-up failure, as main uses it for bad arguments, apart from 1 for a
    // failed save or load.
    if (!options) {
        return 2;
    }
    // Set before any match exists: LoadMatch reads the timer delta fixed here, and Step's
    // simulated clock assumes the same UPDATES_PER_SECOND.
    SetPlatform(std::make_unique<TNullPlatform>());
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
        // Resolved once before any thread starts, so every match reads the same mapData.
        mapData = MatchState::FindMap(options->map, error);
        if (!mapData) {
            std::fprintf(stderr, "orbivane-sim: %s\n", error.c_str());
            return 2;
        }
    }
    std::ofstream ordersFile;
    if (!options->ordersLog.empty()) {
        // Truncated and opened before any match plays, so a path that cannot be written fails at
        // once with status 2.
        ordersFile.open(options->ordersLog, std::ios::binary | std::ios::trunc);
        if (!ordersFile) {
            std::fprintf(stderr, "orbivane-sim: the orders log \"%s\" cannot be written\n",
                         options->ordersLog.c_str());
            return 2;
        }
    }
    // Each match is printed once every match of a lower seed has been.
    const auto print = [&](const TSimMatch& played) {
        std::fputs(played.output.c_str(), stdout);
        std::fflush(stdout);
        if (ordersFile) {
            ordersFile << "# seed=" << played.seed << "\n" << played.orders;
        }
        status = std::max(status, played.status);
    };
    const int32_t count = options->matches;
    // No more threads than matches: --jobs 8 with --matches 3 starts 3 workers, and a single job
    // or match takes the plain loop.
    const int32_t jobs = std::min(options->jobs, count);
    if (jobs <= 1) {
        for (int32_t i = 0; i < count; ++i) {
            TSimMatch played;
            played.seed = options->seed + i;
            PlayMatch(played);
            print(played);
        }
        return status;
    }
    std::mutex lock;
    std::condition_variable done;
    std::map<int32_t, TSimMatch> finished;
    // Each worker claims the next index with next++, so each index is played exactly once however
    // many workers there are.
    std::atomic<int32_t> next{0};
    std::vector<std::thread> workers;
    workers.reserve(static_cast<size_t>(jobs));
    for (int32_t j = 0; j < jobs; ++j) {
        workers.emplace_back([&] {
            for (int32_t i = next++; i < count; i = next++) {
                TSimMatch played;
                played.seed = options->seed + i;
                PlayMatch(played);
                // The lock is held only to store the result, not while playing.
                const std::lock_guard<std::mutex> guard(lock);
                finished.emplace(i, std::move(played));
                done.notify_all();
            }
        });
    }
    // Prints in index order: if match 2 finishes first, it waits in finished until 0 and 1 have
    // been printed; the predicate also covers wakeups meant for other indices.
    for (int32_t i = 0; i < count; ++i) {
        std::unique_lock<std::mutex> guard(lock);
        done.wait(guard, [&] { return finished.count(i) > 0; });
        // Moved out and erased under the lock, then printed after unlocking, so slow output never
        // blocks workers storing their results.
        const TSimMatch played = std::move(finished.at(i));
        finished.erase(i);
        guard.unlock();
        print(played);
    }
    for (auto& worker : workers) {
        worker.join();
    }
    return status;
}

void TSimRunner::SetUpMatch(TSimMatch& played) const {
    played.match = MatchState::BeginSetUp(played.seed, 0);
    TMatch& match = *played.match;
    // A map takes precedence over the scenario; Parse refuses --scenario with --map anyway.
    if (mapData) {
        SetUpMapMatch(match);
    } else if (options->scenario == TSimOptions::SCENARIO_STRESS) {
        SetUpStressMatch(match);
    } else if (options->scenario == TSimOptions::SCENARIO_SWARM) {
        SetUpSwarmMatch(match);
    } else {
        SetUpRandomMatch(match);
    }
}

void TSimRunner::SetUpRandomMatch(TMatch& match) const {
    match.game->InitNewRandomGame(match, options->players, options->planets, options->width, options->height);
}

void TSimRunner::SetUpMapMatch(TMatch& match) const {
    match.game->InitNewMapGame(match, mapData);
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
            // A map without a title gets an empty field, and tabs and line breaks become spaces,
            // so each map stays one tab-separated line.
            std::string title = map->title ? map->title->Get("en", 0) : std::string();
            std::replace_if(
                title.begin(), title.end(), [](char c) { return c == '\n' || c == '\r' || c == '\t'; }, ' ');
            std::puts((campaign->guid + "\t" + map->guid + "\t" + title + "\t" +
                       std::to_string(map->playerConfigs.size()) + "\t" +
                       std::to_string(map->planetConfigs.size()))
                          .c_str());
        }
    }
    std::fflush(stdout);
}

void TSimRunner::SetUpStressMatch(TMatch& match) const {
    MatchState::SetUpStressGalaxy(match, options->players, options->planets, options->width, options->height);
}

void TSimRunner::SetUpSwarmMatch(TMatch& match) const {
    // Here -1 players means SWARM_PLAYERS, not the game's own choice.
    match.game->InitNewRandomGame(match, options->players == -1 ? SWARM_PLAYERS : options->players,
                                  options->planets, options->width, options->height);
    TSpace* space = match.space.get();
    // Without a space, or without a planet for each of the two players, nothing more is set, and
    // the match plays as a plain random game.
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
    from->SpawnShips(match, SWARM_FLEET, to->ID, 0.0f);
    to->SpawnShips(match, SWARM_FLEET, from->ID, 0.0f);
    // Only the second fleet is held back, to SWARM_SECOND_FLEET_MS of game time; the first leaves
    // in the first update.
    if (!to->spawnShipsQueue.empty() && to->spawnShipsQueue.front()) {
        // Started, with its first ship due at that game time.
        to->spawnShipsQueue.front()->nextSpawnTime = SWARM_SECOND_FLEET_MS;
    }
}

bool TSimRunner::LoadMatch(TSimMatch& played) const {
    const auto loaded = TSaveGame::Load(options->loadFile);
    if (!loaded || !loaded->match) {
        std::fprintf(stderr, "orbivane-sim: the savegame \"%s\" could not be loaded (see the log)\n",
                     options->loadFile.c_str());
        return false;
    }
    played.match = loaded->match;
    if (loaded->seat) {
        played.seat = *loaded->seat;
    }
    TMatch& match = *played.match;
    // The clock step comes from the timer that Run configured, not from the savegame.
    match.clock.step = TDeltaTimer::GetInstance().GetDelta();
    printerOf(played).WriteLine("loaded t=" + std::to_string(match.clock.GetTimeGone()) +
                                " checksum=" + TMatchChecksum::OfSavedState(match));
    MatchState::GiveComputerPlayers(match);
    // The saved update was the last of the simulated real clock.
    played.updatesBefore = match.updates;
    // A match saved after 45 updates resumes at 45 * 1000 / 30 = 1500 ms, and Step's next update
    // runs at 46 * 1000 / 30 = 1533 ms, as it would have without the save.
    if (played.updatesBefore > 0) {
        match.clock.lastGameMillisecsUpdate = played.updatesBefore * 1000 / UPDATES_PER_SECOND;
    }
    // A savegame without the generator's state plays on from the seed.
    if (!loaded->randomRestored) {
        // A restored generator is left untouched, so the match continues its own sequence.
        match.random.Seed(played.seed);
    }
    return true;
}

bool TSimRunner::SaveMatch(TSimMatch& played) const {
    TMatch& match = *played.match;
    if (!TSaveGame::Save(options->saveFile, match, nullptr, &played.seat, "")) {
        std::fprintf(stderr, "orbivane-sim: the savegame \"%s\" could not be written (see the log)\n",
                     options->saveFile.c_str());
        return false;
    }
    printerOf(played).WriteLine("saved t=" + std::to_string(match.clock.GetTimeGone()) +
                                " checksum=" + TMatchChecksum::OfSavedState(match));
    return true;
}

void TSimRunner::Step(TSimMatch& played) const {
    // updates counts only this run; updatesBefore adds a loaded match's earlier updates.
    played.updates += 1;
    // Real time floor(k * 1000 / 30) ms.
    const int64_t realMillis = (played.updatesBefore + played.updates) * 1000 / UPDATES_PER_SECOND;
    if (options->bench) {
        const auto begin = std::chrono::steady_clock::now();
        MatchState::RunUpdate(*played.match, realMillis);
        const auto nanos =
            std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - begin)
                .count();
        played.benchTotalNanos += nanos;
        // A strictly greater time is needed, so the first update to reach the maximum keeps
        // update_max_at.
        if (nanos > played.benchMaxNanos) {
            played.benchMaxNanos = nanos;
            played.benchMaxUpdate = played.updates;
        }
    } else {
        MatchState::RunUpdate(*played.match, realMillis);
    }
}

int32_t TSimRunner::PlayersAlive(const TMatch& match) {
    int32_t alive = 0;
    for (const auto& player : match.game->players) {
        // Null entries are skipped; the winner counts as alive.
        if (player && player->state != TPlayer::PLAYERSTATE_LOST) {
            ++alive;
        }
    }
    return alive;
}

int64_t TSimRunner::ShipsStarted(const TMatch& match) {
    int64_t sum = 0;
    for (const auto& archive : match.game->gameStatsArchive) {
        if (archive && archive->currentStats) {
            sum += archive->currentStats->shipsStarted;
        }
    }
    return sum;
}

void TSimRunner::PlayMatch(TSimMatch& played) const {
    const auto wallBegin = std::chrono::steady_clock::now();
    TMatchPrinter printer = printerOf(played);
    int64_t players = 0;
    // A failed load leaves output empty and status 1, so Run prints nothing for this seed but
    // exits with 1.
    if (!options->loadFile.empty()) {
        if (!LoadMatch(played)) {
            played.status = 1;
            return;
        }
        players = static_cast<int64_t>(played.match->game->players.size());
    } else {
        SetUpMatch(played);
        TMatch& match = *played.match;
        // Taken before the computer players are given and the game starts, so the dump and the
        // player count show the match as set up.
        if (options->dumpStart) {
            printer.DumpStart(match);
        }
        players = static_cast<int64_t>(match.game->players.size());
        MatchState::GiveComputerPlayers(match);
        match.game->Start(match);
        // The human's seat starts as the game's controls start it.
        ShowHomePlanet(match, played.seat);
        // --speed applies only to new matches; a loaded match's speed factor is left as loading
        // set it.
        match.clock.speedFactor = static_cast<float>(options->speed);
    }
    TMatch& match = *played.match;
    TOrdersLog ordersLog(played.orders);
    if (!options->ordersLog.empty()) {
        match.Subscribe(&ordersLog);
    }
    // saved starts true without --save-at, which skips both the save step and the final check.
    bool saved = options->saveAt < 0;
    const int32_t every = options->traceEvery;
    if (every > 0) {
        printer.Trace(match);
    }

    // 64 bits, because --max-minutes 100000 gives 6,000,000,000 ms, past INT32_MAX.
    const int64_t capMillis = static_cast<int64_t>(options->maxMinutes) * 60 * 1000;
    int32_t winner = 0;
    bool nobodyLeft = false;
    // --max-updates counts only this run's updates, so a loaded match gets that many beyond the
    // saved ones.
    while (match.clock.GetTimeGone() < capMillis &&
           (options->maxUpdates == 0 || played.updates < options->maxUpdates)) {
        Step(played);
        // Saves once, after the first update whose game time reaches saveAt; --save-at 0 saves
        // right after update 1. A failed save sets status 1, but the match plays on.
        if (!saved && match.clock.GetTimeGone() >= options->saveAt) {
            saved = true;
            if (!SaveMatch(played)) {
                played.status = 1;
            }
        }
        if (every > 0 && played.updates % every == 0) {
            printer.Trace(match);
        }
        // The winner is checked first, so a won match is never reported as "nobody".
        winner = match.game->GetWinnerID();
        if (winner != 0) {
            break;
        }
        if (PlayersAlive(match) == 0) {
            nobodyLeft = true;
            break;
        }
    }
    // ordersLog is a local, while the match may live on in played.match.
    match.Unsubscribe(&ordersLog);

    // A winner, nobody alive or a cap can end the loop before game time reaches saveAt; nothing
    // was saved then.
    if (!saved) {
        std::fprintf(stderr, "orbivane-sim: the match ended before game time %d: nothing saved\n",
                     options->saveAt);
        played.status = 1;
    }
    const TSpace* space = match.space.get();
    // end=cap covers both the game-time cap and --max-updates; without a space, planets, size and
    // ships in flight print as 0.
    std::string line = (mapData ? "map=" + options->map + " " : std::string()) +
                       "seed=" + std::to_string(played.seed) + " players=" + std::to_string(players) +
                       " planets=" + std::to_string(space ? space->planets.size() : 0) +
                       " width=" + std::to_string(space ? space->width : 0) +
                       " height=" + std::to_string(space ? space->height : 0) +
                       " winner=" + std::to_string(winner) + " end=" +
                       (winner != 0  ? "won"
                        : nobodyLeft ? "nobody"
                                     : "cap") +
                       " game_ms=" + std::to_string(match.clock.GetTimeGone()) +
                       " updates=" + std::to_string(played.updates) +
                       " ships_started=" + std::to_string(ShipsStarted(match)) +
                       " alive=" + std::to_string(PlayersAlive(match)) +
                       " in_flight=" + std::to_string(space ? space->ships.size() : 0) +
                       " checksum=" + TMatchChecksum::OfMatch(match, &played.seat);
    if (options->bench) {
        const int64_t updates = played.updates;
        // Microseconds: 3,000,000 ns over 30 updates gives 100.0; a match of no updates reports
        // 0.0 instead of dividing by zero.
        const double mean =
            updates > 0 ? static_cast<double>(played.benchTotalNanos) / static_cast<double>(updates) / 1000.0
                        : 0.0;
        // Wall time covers the whole match, from set-up or load through saves and traces, not only
        // the updates.
        const auto wall = std::chrono::duration_cast<std::chrono::milliseconds>(
                              std::chrono::steady_clock::now() - wallBegin)
                              .count();
        line +=
            " update_us_mean=" + TNumber::Format("%.1f", mean) +
            " update_us_max=" + TNumber::Format("%.1f", static_cast<double>(played.benchMaxNanos) / 1000.0) +
            " update_max_at=" + std::to_string(played.benchMaxUpdate) + " wall_ms=" + std::to_string(wall);
    }
    // Like every line of the match, it goes into played.output, which Run prints once the match is
    // over.
    printer.WriteLine(line);
}
