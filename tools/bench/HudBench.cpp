// The cost of the player's controls and the HUD alone, on the null platform
// with the asset tree loaded: per simulation update (the controls: hover
// over every planet, the rubber band; the HUD: edge scrolling, buttons,
// minimap) and per drawn frame (panel, doors, buttons, bars, clock, the
// minimap with one pixel per planet). The default galaxy (6 players, 40
// planets) and the stress galaxy (1,000 planets). Run from the repository root.
#include "BenchMatch.h"

#include "framework/input/TMouseManager.h"
#include "game/hud/PlayerControls.h"
#include "game/hud/THud.h"
#include "game/hud/TMatchSession.h"
#include "game/rules/TGame.h"
#include "game/rules/TMatch.h"
#include "game/space/TSpace.h"
#include "platform/TNullPlatform.h"

#include "BenchPlatform.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

namespace {

std::shared_ptr<TMatchSession> Prepare(int32_t planets, int32_t width, int32_t height) {
    const auto session = OpenMatchBench(planets, width, height);
    // The pointer rests in the view, away from its edges, over no button.
    MouseManager().x = 120;
    MouseManager().y = 90;
    return session;
}

void Updates(benchmark::State& state, int32_t planets, int32_t width, int32_t height) {
    const auto session = Prepare(planets, width, height);
    for (auto _ : state) {
        session->hud->Update(*session);
        PlayerControls::Update(*session);
    }
    state.counters["planets"] = static_cast<double>(session->Match().space->planets.size());
}

void Frames(benchmark::State& state, int32_t planets, int32_t width, int32_t height) {
    const auto session = Prepare(planets, width, height);
    TNullPlatform* platform = BenchNullPlatform();
    for (auto _ : state) {
        session->hud->Render(*session);
        PlayerControls::Render(*session);
        state.PauseTiming();
        platform->calls.clear();
        state.ResumeTiming();
    }
    state.counters["planets"] = static_cast<double>(session->Match().space->planets.size());
}

void BM_HudUpdateDefault(benchmark::State& state) {
    Updates(state, 40, 518, 370);
}
void BM_HudUpdateStress(benchmark::State& state) {
    Updates(state, 1000, 4000, 3000);
}
void BM_HudFrameDefault(benchmark::State& state) {
    Frames(state, 40, 518, 370);
}
void BM_HudFrameStress(benchmark::State& state) {
    Frames(state, 1000, 4000, 3000);
}

} // namespace

BENCHMARK(BM_HudUpdateDefault)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HudUpdateStress)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HudFrameDefault)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HudFrameStress)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
