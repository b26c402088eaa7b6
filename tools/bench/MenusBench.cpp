// The menus on the null platform with the asset tree loaded (run from the
// repository root): one simulation update plus one frame of the main, the
// skirmish and the campaign menu (the pointer over a button or a map row),
// and making the four screens as start-up makes them (three star fields,
// the menus' widgets).
#include "app/TMain.h"
#include "framework/base/Random.h"
#include "framework/graphics/TGraphicsManager.h"
#include "framework/gui/TGUIManager.h"
#include "framework/input/TMouseManager.h"
#include "framework/screens/TScreen.h"
#include "framework/screens/TScreenManager.h"
#include "game/maps/TCampaignCollection.h"
#include "game/screens/GameScreens.h"
#include "platform/TNullPlatform.h"

#include "BenchPlatform.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

TNullPlatform* Prepare() {
    static TNullPlatform* platform = [] {
        TNullPlatform* raw = OpenBenchPlatform();
        TGraphicsManager::GetInstance().SetDesignedResolution(320, 200);
        TMain::PrepareDrawing();
        TMain::titleScreen = TMain::CreateTitleScreen();
        CampaignCollection().LoadCampaignsInDirectory("assets/maps");
        return raw;
    }();
    TScreenManager::GetInstance().Clear();
    TGUIManager::ResetInstance();
    MouseManager() = TMouseManager();
    return platform;
}

void MenuUpdateAndFrame(benchmark::State& state) {
    TNullPlatform* platform = Prepare();
    SeedRand(7);
    GameScreens::Register("v1.0");
    const char* screens[] = {"mainmenu", "skirmishmenu", "campaignmenu"};
    const auto screen = TScreenManager::GetInstance().Get(screens[state.range(0)]);
    screen->PrepareStart();
    // Over "Random Game", over the skirmish's first race, over the first map.
    const float pointers[3][2] = {{136, 168}, {92, 53}, {60, 41}};
    MouseManager().x = pointers[state.range(0)][0];
    MouseManager().y = pointers[state.range(0)][1];
    for (auto _ : state) {
        GUIManager().StartUpdates();
        screen->Update();
        GUIManager().EndUpdates();
        screen->Render();
        platform->calls.clear();
    }
    state.SetLabel(screens[state.range(0)]);
}
BENCHMARK(MenuUpdateAndFrame)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

void MakeScreens(benchmark::State& state) {
    Prepare();
    for (auto _ : state) {
        state.PauseTiming();
        TScreenManager::GetInstance().Clear();
        TGUIManager::ResetInstance();
        SeedRand(7);
        state.ResumeTiming();
        GameScreens::Register("v1.0");
    }
}
BENCHMARK(MakeScreens)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
