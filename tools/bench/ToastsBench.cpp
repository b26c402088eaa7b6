// Toasts and the statistics window on the null platform with the asset
// tree loaded: an update and a frame of the toasts with 50 notices (and
// 10,000 announced in one update), and a frame of the statistics window
// over a two-hour archive (480 snapshots for each of 7 players, the rebels
// included). Run from the repository root.
#include "BenchMatch.h"

#include "framework/resources/TGameColor.h"
#include "framework/toasts/TToastMessageCollection.h"
#include "game/hud/TMatchSession.h"
#include "game/players/TGameStats.h"
#include "game/players/TGameStatsArchive.h"
#include "game/players/TPlayer.h"
#include "game/rules/TGame.h"
#include "game/rules/TMatch.h"
#include "game/toasts/GameToasts.h"
#include "game/view/MatchView.h"
#include "game/windows/TMessageWindowCollection.h"
#include "game/windows/TMessageWindow_GameStats.h"
#include "platform/TNullPlatform.h"

#include "BenchPlatform.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

namespace {

// Opens the benchmark match, then resets the toast collection and creates its spawn points, so
// every case starts from a fresh collection; the caller holds the returned session for as long as
// it runs.
std::shared_ptr<TMatchSession> Prepare() {
    auto session = OpenMatchBench(40, 518, 370);
    TToastMessageCollection::ResetInstance();
    GameToasts::CreateSpawnPoints();
    return session;
}

void ShowToasts(int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        // Odd indices go to "TOPLEFT" and even ones to "BOTTOMRIGHT", so a count of 50 splits 25
        // and 25 between the two names.
        GameToasts::Show(i % 2 ? "TOPLEFT" : "BOTTOMRIGHT", "Gone...", "default", nullptr,
                         "Race " + std::to_string(i) + " was removed from the system.", "small", 1e9f);
    }
}

// Only Update is timed, over the notices shown once before the loop; nothing is rendered in this
// case.
void BM_ToastsUpdate(benchmark::State& state) {
    const auto session = Prepare();
    ShowToasts(static_cast<int32_t>(state.range(0)));
    for (auto _ : state) {
        TToastMessageCollection::GetInstance()->Update();
    }
}

void BM_ToastsFrame(benchmark::State& state) {
    const auto session = Prepare();
    TNullPlatform* platform = BenchNullPlatform();
    ShowToasts(static_cast<int32_t>(state.range(0)));
    // Ten updates run before timing starts, so the timed renders draw the notices as those updates
    // left them, not as first shown.
    for (int32_t i = 0; i < 10; ++i) {
        TToastMessageCollection::GetInstance()->Update(); // open
    }
    for (auto _ : state) {
        TToastMessageCollection::GetInstance()->Render(0, 0, nullptr);
        // Clearing the platform's recorded calls is kept out of the timing; without the clear, the
        // record would grow with every iteration.
        state.PauseTiming();
        platform->calls.clear();
        state.ResumeTiming();
    }
}

// Announced, updated and drawn once: what the update that brings them costs.
void BM_ToastsAnnouncedAtOnce(benchmark::State& state) {
    const auto session = Prepare();
    TNullPlatform* platform = BenchNullPlatform();
    for (auto _ : state) {
        // Emptying the collection first makes each iteration announce the same count afresh
        // instead of piling onto the last iteration's notices.
        TToastMessageCollection::GetInstance()->RemoveAllMessages();
        ShowToasts(static_cast<int32_t>(state.range(0)));
        TToastMessageCollection::GetInstance()->Update();
        TToastMessageCollection::GetInstance()->Render(0, 0, nullptr);
        state.PauseTiming();
        platform->calls.clear();
        state.ResumeTiming();
    }
}

void BM_StatisticsFrame(benchmark::State& state) {
    const auto session = Prepare();
    TNullPlatform* platform = BenchNullPlatform();
    TGame& game = *session->Match().game;
    // The rebels as a seventh player.
    game.players.push_back(TPlayer::New(7));
    // The colour list grows with the player list, the new entry copying the last colour.
    game.playerColors.push_back(game.playerColors.back());
    // The archive is rebuilt from empty with one archive per player, seven in all, each of
    // state.range(0) snapshots.
    game.gameStatsArchive.clear();
    const auto snapshots = static_cast<int32_t>(state.range(0));
    for (int32_t p = 0; p < 7; ++p) {
        auto archive = std::make_shared<TGameStatsArchive>();
        for (int32_t j = 0; j < snapshots; ++j) {
            auto stats = std::make_shared<TGameStats>();
            // Values stay in 0..499; for p = 0 and j = 5 this gives 555 % 500 = 55. Stamps are
            // 15,000 apart, so 480 snapshots end at 479 × 15,000 = 7,185,000.
            stats->population = (j * (p + 3) * 37) % 500;
            archive->AddStats(stats, j * 15000);
        }
        game.gameStatsArchive.push_back(archive);
    }
    MessageWindows().Reset();
    MessageWindows().OpenGameStatsWindow(session, 0);
    // The curve is built once before timing, so each timed Render draws an already built curve.
    MessageWindows().Find<TMessageWindow_GameStats>()->UpdateCurve();
    for (auto _ : state) {
        MessageWindows().Render("ingame");
        state.PauseTiming();
        platform->calls.clear();
        state.ResumeTiming();
    }
    // Closes the window again so it does not stay open into a later case.
    MessageWindows().Reset();
}

} // namespace

BENCHMARK(BM_ToastsUpdate)->Arg(50)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ToastsFrame)->Arg(50)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ToastsAnnouncedAtOnce)->Arg(50)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StatisticsFrame)->Arg(480)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
