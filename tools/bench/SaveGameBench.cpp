// Savegames: saving and loading the default match (6 players, 40 planets,
// about 500 crafts) and the stress match (1,000 planets, 20,000 crafts),
// with the size of the file. A quick save of the default match should take
// no more than a few frames.
#include "BenchMatch.h"

#include "game/hud/TMatchSession.h"
#include "game/rules/TGame.h"
#include "game/rules/TMatch.h"
#include "game/savegame/TSaveGame.h"
#include "game/space/TSpace.h"
#include "game/view/MatchView.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace {

// The process id in the name keeps runs of this benchmark in parallel apart; within one process
// each call gives the same path, and every case removes the file when it ends.
std::string benchFile() {
    return (std::filesystem::temp_directory_path() /
            ("orbivane-savegame-bench-" + std::to_string(::getpid()) + ".xml"))
        .string();
}

// Six players always; every planet gets an owner before the crafts are topped up to `crafts`, so
// the savegame holds a fully owned galaxy.
std::shared_ptr<TMatchSession> setUp(int32_t planets, int32_t width, int32_t height, int32_t crafts) {
    const auto session = SetUpMatch(6, planets, width, height);
    GiveEveryPlanetAnOwner(session->Match(), 6);
    TopUp(session->Match(), crafts);
    return session;
}

// Each iteration writes the whole match to the same path, overwriting the last file; a failed
// write marks the case as errored and ends the loop.
void saveMatch(benchmark::State& state, int32_t planets, int32_t width, int32_t height, int32_t crafts) {
    const auto session = setUp(planets, width, height, crafts);
    const TSpace* space = session->Match().space.get();
    const std::string path = benchFile();
    for (auto _ : state) {
        if (!session->Save(path)) {
            state.SkipWithError("the savegame could not be written");
            break;
        }
    }
    // The size is of the last file written, in kilobytes: a file of 2,048 bytes reads as 2.0.
    state.counters["file_kB"] = static_cast<double>(std::filesystem::file_size(path)) / 1024.0;
    state.counters["crafts"] = static_cast<double>(space->ships.size() + space->missiles.size());
    std::filesystem::remove(path);
}

// The file is written once before the loop, outside the measured time; each iteration then reads
// that same file, and a failed load marks the case as errored and ends the loop.
void loadMatch(benchmark::State& state, int32_t planets, int32_t width, int32_t height, int32_t crafts) {
    const auto session = setUp(planets, width, height, crafts);
    const std::string path = benchFile();
    session->Save(path);
    for (auto _ : state) {
        if (!TSaveGame::Load(path)) {
            state.SkipWithError("the savegame could not be loaded");
            break;
        }
    }
    state.counters["file_kB"] = static_cast<double>(std::filesystem::file_size(path)) / 1024.0;
    std::filesystem::remove(path);
}

void BM_SaveDefault(benchmark::State& state) {
    saveMatch(state, 40, 518, 370, 500);
}

void BM_LoadDefault(benchmark::State& state) {
    loadMatch(state, 40, 518, 370, 500);
}

void BM_SaveStress(benchmark::State& state) {
    saveMatch(state, 1000, 4000, 3000, 20000);
}

void BM_LoadStress(benchmark::State& state) {
    loadMatch(state, 1000, 4000, 3000, 20000);
}

} // namespace

BENCHMARK(BM_SaveDefault)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadDefault)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveStress)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadStress)->Unit(benchmark::kMillisecond);
