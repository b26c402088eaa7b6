/*
 * Sets up matches for the benchmarks and drives them. SetUpMatch seeds a random galaxy and begins
 * it in a session. GiveEveryPlanetAnOwner and TopUp then put crafts in flight, and
 * TimeSettingsReopen times round trips through the settings window. OpenMatchBench ties a
 * six-player match to the null platform that BenchNullPlatform opens once.
 */
#include "BenchMatch.h"

#include "BenchPlatform.h"

#include "framework/base/Random.h"
#include "framework/graphics/TGraphicsManager.h"
#include "framework/time/TDeltaTimer.h"
#include "framework/time/Time.h"
#include "game/gui/TGameGUIInput.h"
#include "game/hud/TMatchSession.h"
#include "game/rules/MatchState.h"
#include "game/rules/TGame.h"
#include "game/rules/TMatch.h"
#include "game/screens/GameScreens.h"
#include "game/space/TPlanet.h"
#include "game/space/TSpace.h"
#include "game/windows/TMessageWindowCollection.h"
#include "game/windows/TMessageWindow_Settings.h"

#include <benchmark/benchmark.h>

#include <string>

std::shared_ptr<TMatchSession> SetUpMatch(int32_t players, int32_t planets, int32_t width, int32_t height) {
    Time::Initialize();
    // Time and the update rate are set before the match is begun, with a fixed seed plus the
    // current milliseconds.
    TDeltaTimer::GetInstance().SetUpdateRate(30);
    const auto match = MatchState::BeginSetUp(20240601, Time::MilliSecsLong());
    match->game->InitNewRandomGame(*match, players, planets, width, height);
    const auto session = GameScreens::BeginMatch(match);
    // Runs after the session has begun, so the missile values set here are the ones the match
    // starts with.
    for (const auto& planet : match->space->planets) {
        planet->missilesLimit = 5;
        planet->missiles = 5;
    }
    return session;
}

void GiveEveryPlanetAnOwner(TMatch& match, int32_t players) {
    int32_t next = 1;
    for (const auto& planet : match.space->planets) {
        if (planet->ownerID == 0) {
            planet->ownerID = next;
            // Hands neutral planets to owners 1..players in turn. With 3 players the owners run 1,
            // 2, 3, 1.
            next = next % players + 1;
        }
        planet->population = 1000;
    }
}

void TopUp(TMatch& match, int32_t crafts) {
    TSpace* space = match.space.get();
    const int32_t count = static_cast<int32_t>(space->planets.size());
    // Redraws until it finds two distinct planets whose source is owned, so owned planets must
    // already exist, as GiveEveryPlanetAnOwner ensures.
    while (static_cast<int32_t>(space->ships.size() + space->missiles.size()) < crafts) {
        const int32_t from = match.random.Range(0, count - 1);
        const int32_t to = match.random.Range(0, count - 1);
        if (from == to) {
            continue;
        }
        const auto& source = space->planets[static_cast<size_t>(from)];
        if (source->ownerID == 0) {
            continue;
        }
        source->SpawnShip(match, space->planets[static_cast<size_t>(to)]->ID);
    }
}

void TimeSettingsReopen(benchmark::State& state, int32_t w1, int32_t h1, int32_t w2, int32_t h2,
                        void (*frame)()) {
    TGraphicsManager& graphics = TGraphicsManager::GetInstance();
    graphics.SetDesignedResolution(320, 200);
    graphics.SetResolution(w1, h1);
    graphics.InitGraphics();
    // Flips on each iteration, so the typed size alternates w2, w1, w2, and so on.
    bool second = false;
    for (auto _ : state) {
        // Opening the window and typing the sizes stay outside the measured time.
        state.PauseTiming();
        MessageWindows().OpenSettings(nullptr, -1);
        const auto window = MessageWindows().Find<TMessageWindow_Settings>();
        window->screenLimit = "ingame";
        second = !second;
        window->inputResolutionX->SetValue(std::to_string(second ? w2 : w1));
        window->inputResolutionY->SetValue(std::to_string(second ? h2 : h1));
        state.ResumeTiming();
        window->Close();
        window->Destroy();
        // Lets the window stack drop the destroyed window before the frame is drawn.
        MessageWindows().Update("ingame");
        frame();
    }
    state.counters["reopens"] = static_cast<double>(state.iterations());
    MessageWindows().Reset();
}

TNullPlatform* BenchNullPlatform() {
    // The static local opens the platform once per process; later calls return the cached pointer.
    static TNullPlatform* platform = OpenBenchPlatform();
    return platform;
}

std::shared_ptr<TMatchSession> OpenMatchBench(int32_t planets, int32_t width, int32_t height) {
    BenchNullPlatform();
    return SetUpMatch(6, planets, width, height);
}
