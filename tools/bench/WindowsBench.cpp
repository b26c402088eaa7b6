// The message windows on the null platform with the asset tree loaded: a
// drawn frame and an update of the stack with each kind of window open
// over the default match (the statistics window's frame is measured with
// the toasts), and the load window opening over three slots
// saved from the stress match (1,000 planets; the summaries are read from
// the files), and the settings window's DONE to the next frame. Run from the
// repository root.
#include "BenchMatch.h"

#include "game/hud/THud.h"
#include "game/hud/TMatchSession.h"
#include "game/rules/TGame.h"
#include "game/rules/TMatch.h"
#include "game/savegame/TSaveGame.h"
#include "game/view/MatchView.h"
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

using Session = std::shared_ptr<TMatchSession>;

// The benchmark's match; its session stays while the case runs.
Session Prepare() {
    return OpenMatchBench(40, 518, 370);
}

const std::vector<std::function<void(const Session&)>> OPENERS = {
    [](const Session& s) { MessageWindows().OpenIngameMenu(s); },
    [](const Session& s) { MessageWindows().OpenLevelStartWindow(s); },
    [](const Session& s) { MessageWindows().OpenGameWonWindow(s, -1); },
    [](const Session& s) { MessageWindows().OpenGameLostWindow(s, -1); },
    [](const Session& s) { MessageWindows().OpenLoadMenu(s, -1); },
    [](const Session& s) { MessageWindows().OpenUpgradeWindow(s); },
    [](const Session& s) {
        MessageWindows().OpenSimpleMessage(s, 15, 16, 229, 168, "ingame", "Incoming",
                                           "The |color=7|rebels|/color| gather at the rim. Hold your planets "
                                           "until the fleet arrives.");
    },
    [](const Session& s) { MessageWindows().OpenSaveMenu(s, -1); },
    [](const Session& s) { MessageWindows().OpenSettings(s, -1); },
};
const char* const NAMES[] = {"menu",    "level start", "won",  "lost",    "load",
                             "upgrade", "message",     "save", "settings"};
constexpr int64_t WINDOWS = static_cast<int64_t>(std::size(NAMES));

void BM_WindowFrame(benchmark::State& state) {
    const Session session = Prepare();
    TNullPlatform* platform = BenchNullPlatform();
    const auto index = static_cast<size_t>(state.range(0));
    OPENERS[index](session);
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
    const Session session = Prepare();
    const auto index = static_cast<size_t>(state.range(0));
    OPENERS[index](session);
    for (auto _ : state) {
        MessageWindows().Update("ingame");
    }
    state.SetLabel(NAMES[index]);
    MessageWindows().Reset();
}

void BM_LoadWindowOverStressSlots(benchmark::State& state) {
    BenchNullPlatform();
    const Session session = SetUpMatch(6, 1000, 4000, 3000);
    const auto previous = std::filesystem::current_path();
    const auto dir = std::filesystem::temp_directory_path() / "orbivane-windows-bench";
    std::filesystem::create_directories(dir);
    std::filesystem::current_path(dir);
    for (int32_t i = 0; i < TMessageWindow_LoadOrSaveGameMenu::SLOTS; ++i) {
        session->Save(TMessageWindow_LoadOrSaveGameMenu::SlotPath(i));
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
    static Session session;
    session = Prepare();
    TimeSettingsReopen(state, 640, 400, 960, 600, [] {
        MatchView::DrawSpace(session->Match(), &session->selection);
        session->hud->Render(*session);
        MessageWindows().Render("ingame");
    });
    BenchNullPlatform()->calls.clear();
    session = nullptr;
}

} // namespace

BENCHMARK(BM_WindowFrame)->DenseRange(0, WINDOWS - 1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WindowUpdate)->DenseRange(0, WINDOWS - 1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadWindowOverStressSlots)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SettingsReopen)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
