// The cost of one simulation update of a match (TGame::Update): a default
// galaxy (6 players, 40 planets, about 500 crafts in flight), a stress
// galaxy (1,000 planets, 20,000 crafts) and a swarm over the same galaxy
// (200,000 crafts). Crafts that land are replaced between updates (outside
// the measured time) so the number in flight stays steady. A launch case
// times the update in which one planet sends 50,000 or 99,999 ships at once. Runs on
// the null platform: no window, no sound.

#include "BenchMatch.h"

#include "framework/base/Random.h"
#include "framework/time/TDeltaTimer.h"
#include "framework/time/Time.h"
#include "game/hud/TMatchSession.h"
#include "game/rules/TGame.h"
#include "game/rules/TMatch.h"
#include "game/space/TMissile.h"
#include "game/space/TPlanet.h"
#include "game/space/TShip.h"
#include "game/space/TSpace.h"
#include "game/space/TSpawnShipsCommand.h"
#include "game/time/GameTime.h"
#include "platform/TNullPlatform.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

namespace {

void RunUpdates(benchmark::State& state, int32_t players, int32_t planets, int32_t width, int32_t height,
                int32_t crafts) {
    const auto session = SetUpMatch(players, planets, width, height);
    TMatch& match = session->Match();
    GiveEveryPlanetAnOwner(match, players);
    TopUp(match, crafts);
    int64_t flown = 0;
    for (auto _ : state) {
        match.game->Update(match);
        state.PauseTiming();
        flown += static_cast<int64_t>(match.space->ships.size() + match.space->missiles.size());
        TopUp(match, crafts);
        state.ResumeTiming();
    }
    state.counters["crafts"] =
        benchmark::Counter(static_cast<double>(flown), benchmark::Counter::kAvgIterations);
    state.counters["planets"] = static_cast<double>(match.space->planets.size());
}

// 6 players, 40 planets, about 500 crafts.
void BM_GameUpdateDefault(benchmark::State& state) {
    RunUpdates(state, 6, 40, 518, 370, 500);
}

// 1,000 planets, 20,000 crafts.
void BM_GameUpdateStress(benchmark::State& state) {
    RunUpdates(state, 6, 1000, 4000, 3000, 20000);
}

// 1,000 planets, 200,000 crafts.
void BM_GameUpdateSwarm(benchmark::State& state) {
    RunUpdates(state, 6, 1000, 4000, 3000, 200000);
}

// The update in which a planet of a default galaxy sends a fleet (50,000
// or 99,999 ships) at once (an order with no interval between ships) at
// another planet.
void BM_GameLaunch(benchmark::State& state) {
    const auto FLEET = static_cast<int32_t>(state.range(0));
    int64_t launched = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const auto session = SetUpMatch(2, 40, 518, 370);
        TMatch& match = session->Match();
        TSpace* space = match.space.get();
        const auto source = space->GetPlanets(1).front();
        const auto target = space->GetPlanets(2).front();
        source->population = FLEET + 1;
        source->SpawnShips(match, FLEET, target->ID, 0.0f);
        // Started now; the ships are due once the game clock has moved on.
        source->spawnShipsQueue.front()->Start(match.clock.GetTimeGone());
        match.clock.gameMillisecs += 34;
        const size_t before = space->ships.size();
        state.ResumeTiming();
        match.game->Update(match);
        state.PauseTiming();
        launched += static_cast<int64_t>(space->ships.size() - before);
        state.ResumeTiming();
    }
    state.counters["launched"] =
        benchmark::Counter(static_cast<double>(launched), benchmark::Counter::kAvgIterations);
}

} // namespace

BENCHMARK(BM_GameUpdateDefault)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameUpdateStress)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameUpdateSwarm)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameLaunch)->Arg(50000)->Arg(99999)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
