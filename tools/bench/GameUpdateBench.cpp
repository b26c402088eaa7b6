// The cost of one simulation update of a match (TGame::Update): a default
// galaxy (6 players, 40 planets, about 500 crafts in flight) and a stress
// galaxy (1,000 planets, 20,000 crafts). Crafts that land are replaced
// between updates (outside the measured time) so the number in flight stays
// steady. Runs on the null platform: no window, no sound.

#include "BenchMatch.h"

#include "framework/base/Random.h"
#include "framework/time/TDeltaTimer.h"
#include "framework/time/Time.h"
#include "game/rules/TGame.h"
#include "game/space/TMissile.h"
#include "game/space/TPlanet.h"
#include "game/space/TShip.h"
#include "game/space/TSpace.h"
#include "game/time/GameTime.h"
#include "platform/TNullPlatform.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

namespace {

void RunUpdates(benchmark::State& state, int32_t players, int32_t planets, int32_t width, int32_t height,
                int32_t crafts) {
    SetUpMatch(players, planets, width, height);
    GiveEveryPlanetAnOwner(players);
    TopUp(crafts);
    int64_t flown = 0;
    for (auto _ : state) {
        Game().Update();
        state.PauseTiming();
        flown += static_cast<int64_t>(Space()->ships.size() + Space()->missiles.size());
        TopUp(crafts);
        state.ResumeTiming();
    }
    state.counters["crafts"] =
        benchmark::Counter(static_cast<double>(flown), benchmark::Counter::kAvgIterations);
    state.counters["planets"] = static_cast<double>(Space()->planets.size());
}

// 6 players, 40 planets, about 500 crafts.
void BM_GameUpdateDefault(benchmark::State& state) {
    RunUpdates(state, 6, 40, 518, 370, 500);
}

// 1,000 planets, 20,000 crafts.
void BM_GameUpdateStress(benchmark::State& state) {
    RunUpdates(state, 6, 1000, 4000, 3000, 20000);
}

} // namespace

BENCHMARK(BM_GameUpdateDefault)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameUpdateStress)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
