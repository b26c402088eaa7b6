// The cost of drawing one frame of a match in a real OpenGL window: SDL's
// offscreen driver on Mesa's software renderer, 640 x 400 pixels showing the
// 320 x 200 designed area, with the asset tree, the fonts and the drawing
// hooks the game installs. A frame is what the game draws while watching a
// match: clear, palette step, the match, present. The default galaxy
// (6 players, 40 planets, about 500 crafts) and the stress galaxy (1,000
// planets, 20,000 crafts); the counter "batches" is the number of draw calls
// sent to OpenGL per frame; the "WithHud" cases draw the whole in-game frame
// (match, player's controls, HUD); the settings window's DONE to the next
// frame reopens the display. Run from the repository root.
#include "BenchMatch.h"

#include "app/TMain.h"
#include "framework/graphics/TGraphicsManager.h"
#include "framework/resources/TAssets.h"
#include "framework/resources/TGameColorCollection.h"
#include "framework/sound/TSoundManager.h"
#include "game/hud/MatchScreen.h"
#include "game/hud/TMatchSession.h"
#include "game/rules/TGame.h"
#include "game/rules/TMatch.h"
#include "game/space/TSpace.h"
#include "game/view/MatchView.h"
#include "platform/TSDLPlatform.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

// The window and everything the game draws with, made once for all cases.
TSDLPlatform* OpenWindow() {
    static TSDLPlatform* window = [] {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        auto owned = std::make_unique<TSDLPlatform>();
        TSDLPlatform* platform = owned.get();
        platform->showMessageBoxes = false;
        SetPlatform(std::move(owned));
        if (!platform->OpenGraphics(640, 400, 0, 60, GRAPHICS_BACKBUFFER)) {
            return static_cast<TSDLPlatform*>(nullptr);
        }
        platform->SetVirtualResolution(320, 200);
        platform->SetViewport(0, 0, 320, 200);
        TSoundManager::SetAudioEngine("NULL");
        TAssets::GetInstance();
        TMain::PrepareDrawing();
        return platform;
    }();
    return window;
}

void DrawFrames(benchmark::State& state, int32_t players, int32_t planets, int32_t width, int32_t height,
                int32_t crafts, bool withHud = false) {
    TSDLPlatform* platform = OpenWindow();
    if (platform == nullptr) {
        state.SkipWithError("no OpenGL window from the offscreen driver");
        return;
    }
    const auto session = SetUpMatch(players, planets, width, height);
    TMatch& match = session->Match();
    GiveEveryPlanetAnOwner(match, players);
    TopUp(match, crafts);
    int64_t batches = 0;
    for (auto _ : state) {
        platform->SetClsColor(0, 0, 0);
        platform->Cls();
        GameColorCollection().Update();
        if (withHud) {
            MatchScreen::Render(*session);
        } else {
            MatchView::DrawSpace(match, &session->selection);
        }
        platform->Flip(0);
        batches += platform->BatchesLastFrame();
    }
    state.counters["batches"] =
        benchmark::Counter(static_cast<double>(batches), benchmark::Counter::kAvgIterations);
    state.counters["crafts"] = static_cast<double>(match.space->ships.size() + match.space->missiles.size());
}

void BM_FrameDefault(benchmark::State& state) {
    DrawFrames(state, 6, 40, 518, 370, 500);
}

void BM_FrameStress(benchmark::State& state) {
    DrawFrames(state, 6, 1000, 4000, 3000, 20000);
}

// The whole in-game frame: the match, the player's controls and the HUD.
void BM_FrameWithHudDefault(benchmark::State& state) {
    DrawFrames(state, 6, 40, 518, 370, 500, true);
}

void BM_FrameWithHudStress(benchmark::State& state) {
    DrawFrames(state, 6, 1000, 4000, 3000, 20000, true);
}

// The swarm: 200,000 crafts in flight over the stress galaxy.
void BM_FrameWithHudSwarm(benchmark::State& state) {
    DrawFrames(state, 6, 1000, 4000, 3000, 200000, true);
}

// DONE in the settings window to the next in-game frame: the OpenGL
// context is made anew at the other size (640 x 400 and 960 x 600 in turn)
// and the frame loads every picture it draws again. Runs last: the window
// is back at 640 x 400 afterwards.
void BM_SettingsReopenWithHud(benchmark::State& state) {
    TSDLPlatform* platform = OpenWindow();
    if (platform == nullptr) {
        state.SkipWithError("no OpenGL window from the offscreen driver");
        return;
    }
    static std::shared_ptr<TMatchSession> session;
    session = SetUpMatch(6, 40, 518, 370);
    // From here on the graphics manager opens the window, as in the game.
    platform->CloseGraphics();
    TimeSettingsReopen(state, 640, 400, 960, 600, [] {
        TPlatform& current = Platform();
        current.SetClsColor(0, 0, 0);
        current.Cls();
        MatchScreen::Render(*session);
        current.Flip(0);
    });
    session = nullptr;
    TGraphicsManager::GetInstance().SetResolution(640, 400);
    TGraphicsManager::GetInstance().InitGraphics();
}

} // namespace

BENCHMARK(BM_FrameDefault)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameStress)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameWithHudDefault)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameWithHudStress)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameWithHudSwarm)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SettingsReopenWithHud)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
