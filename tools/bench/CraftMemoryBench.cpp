// The memory a craft in flight costs: the stress galaxy (6 players, 1,000
// planets) at its start, then with 200,000 ships in flight after one
// update, then once more after every craft has been drawn (a drawn craft
// remembers its position as drawn). Reported per craft as the growth of
// the resident memory and of the heap in use (glibc's count of the bytes
// handed out, malloc's own headers included).
//
// A program of its own: a process that had held crafts before would hand
// the new ones memory it already has, and the resident growth would hide
// their cost. Runs on the null platform: no window, no sound.

#include "BenchMatch.h"

#include "game/hud/TMatchSession.h"
#include "game/rules/TGame.h"
#include "game/rules/TMatch.h"
#include "game/space/TMissile.h"
#include "game/space/TShip.h"
#include "game/space/TSpace.h"
#include "game/view/MatchView.h"
#include "platform/ProcessMemory.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdint>

namespace {

// The bytes of the heap handed out now (small blocks and mapped ones).
int64_t heapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<int64_t>(info.uordblks) + static_cast<int64_t>(info.hblkhd);
}

struct Usage {
    int64_t resident = ResidentMemoryBytes();
    int64_t heap = heapInUse();
};

double perCraft(int64_t before, int64_t after, size_t crafts) {
    return crafts > 0 ? static_cast<double>(after - before) / static_cast<double>(crafts) : 0.0;
}

// 200,000 ships launched between random pairs of planets of the stress galaxy.
void BM_CraftMemorySwarm(benchmark::State& state) {
    constexpr int32_t CRAFTS = 200000;
    for (auto _ : state) {
        const auto session = SetUpMatch(6, 1000, 4000, 3000);
        TMatch& match = session->Match();
        GiveEveryPlanetAnOwner(match, 6);
        const Usage start;
        TopUp(match, CRAFTS);
        match.game->Update(match);
        const Usage flying;
        TSpace* space = match.space.get();
        const size_t crafts = space->ships.size() + space->missiles.size();
        for (const auto& [id, ship] : space->ships) {
            ship->RememberDrawnPosition();
        }
        for (const auto& [id, missile] : space->missiles) {
            missile->RememberDrawnPosition();
        }
        const Usage drawn;
        state.counters["crafts"] = static_cast<double>(crafts);
        state.counters["resident_B_per_craft"] = perCraft(start.resident, flying.resident, crafts);
        state.counters["heap_B_per_craft"] = perCraft(start.heap, flying.heap, crafts);
        state.counters["drawn_resident_B_per_craft"] = perCraft(flying.resident, drawn.resident, crafts);
        state.counters["drawn_heap_B_per_craft"] = perCraft(flying.heap, drawn.heap, crafts);
    }
}

} // namespace

BENCHMARK(BM_CraftMemorySwarm)->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
