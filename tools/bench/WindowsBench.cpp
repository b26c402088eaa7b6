// The message windows on the null platform with the asset tree loaded: a
// drawn frame and an update of the stack with each kind of window open
// over the default match (the statistics window's frame is measured with
// the toasts), and the load window opening over three slots
// saved from the stress match (1,000 planets; the summaries are read from
// the files), and the settings window's DONE to the next frame. Run from the
// repository root.
#include "BenchMatch.h"

#include "game/hud/THud.h"
#include "game/rules/TGame.h"
#include "game/savegame/TSaveGame.h"
#include "game/windows/TMessageWindowCollection.h"
#include "game/windows/TMessageWindow_LoadOrSaveGameMenu.h"
#include "platform/TNullPlatform.h"

#include "BenchPlatform.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iterator>
#include <memory>
#include <vector>

namespace {

TNullPlatform* Prepare() {
    TNullPlatform* platform = OpenMatchBench(40, 518, 370);
    return platform;
}

const std::vector<std::function<void()>> OPENERS = {
    [] { MessageWindows().OpenIngameMenu(); },
    [] { MessageWindows().OpenLevelStartWindow(); },
    [] { MessageWindows().OpenGameWonWindow(-1); },
    [] { MessageWindows().OpenGameLostWindow(-1); },
    [] { MessageWindows().OpenLoadMenu(-1); },
    [] { MessageWindows().OpenUpgradeWindow(); },
    [] {
        MessageWindows().OpenSimpleMessage(15, 16, 229, 168, "ingame", "Incoming",
                                           "The |color=7|rebels|/color| gather at the rim. Hold your planets "
                                           "until the fleet arrives.");
    },
    [] { MessageWindows().OpenSaveMenu(-1); },
    [] { MessageWindows().OpenSettings(-1); },
};
const char* const NAMES[] = {"menu",    "level start", "won",  "lost",    "load",
                             "upgrade", "message",     "save", "settings"};
constexpr int64_t WINDOWS = static_cast<int64_t>(std::size(NAMES));

void BM_WindowFrame(benchmark::State& state) {
    TNullPlatform* platform = Prepare();
    const auto index = static_cast<size_t>(state.range(0));
    OPENERS[index]();
    for (auto _ : state) {
        MessageWindows().Render("ingame");
        state.PauseTiming();
        platform->calls.clear();
        state.ResumeTiming();
    }
    state.SetLabel(NAMES[index]);
    MessageWindows().Reset();
}

void BM_WindowUpdate(benchmark::State& state) {
    Prepare();
    const auto index = static_cast<size_t>(state.range(0));
    OPENERS[index]();
    for (auto _ : state) {
        MessageWindows().Update("ingame");
    }
    state.SetLabel(NAMES[index]);
    MessageWindows().Reset();
}

void BM_LoadWindowOverStressSlots(benchmark::State& state) {
    Prepare();
    SetUpMatch(6, 1000, 4000, 3000);
    const auto previous = std::filesystem::current_path();
    const auto dir = std::filesystem::temp_directory_path() / "orbivane-windows-bench";
    std::filesystem::create_directories(dir);
    std::filesystem::current_path(dir);
    for (int32_t i = 0; i < TMessageWindow_LoadOrSaveGameMenu::SLOTS; ++i) {
        TSaveGame::Save(TMessageWindow_LoadOrSaveGameMenu::SlotPath(i));
    }
    for (auto _ : state) {
        auto window = std::make_shared<TMessageWindow_LoadOrSaveGameMenu>();
        window->Open();
        benchmark::DoNotOptimize(window->slotSummaries);
        window->Destroy();
    }
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(dir);
}

// DONE in the settings window to the next in-game frame, alternating
// 960 x 600 and 640 x 400 (the null platform: no textures come back).
void BM_SettingsReopen(benchmark::State& state) {
    TNullPlatform* platform = Prepare();
    TimeSettingsReopen(state, 640, 400, 960, 600, [] {
        Game().Render();
        Hud().Render();
        MessageWindows().Render("ingame");
    });
    platform->calls.clear();
}

} // namespace

BENCHMARK(BM_WindowFrame)->DenseRange(0, WINDOWS - 1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WindowUpdate)->DenseRange(0, WINDOWS - 1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadWindowOverStressSlots)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SettingsReopen)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
