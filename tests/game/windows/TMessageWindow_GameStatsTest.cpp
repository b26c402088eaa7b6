#include "game/windows/TMessageWindow_GameStats.h"
#include "framework/resources/TGameColor.h"
#include "framework/time/Time.h"
#include "game/gui/TGameGUIButton.h"
#include "game/players/TGameStats.h"
#include "game/players/TGameStatsArchive.h"
#include "game/players/TPlayer.h"
#include "game/windows/TChartsCurvePoints.h"
#include "game/windows/TMessageWindowCollection.h"
#include "game/windows/TMessageWindow_GameLost.h"
#include "support/DrawCalls.h"
#include "support/MatchInputFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace {

// The statistics window over the running match, at (21, 20, 217, 156):
// chart (31, 40, 135, 65), player buttons from (180, 40), table columns
// 33, 83, 141, 195 and rows 110, 118, 126, 134.
// The match is paused, so its archives hold only the snapshots a test makes.
class TMessageWindow_GameStatsTest : public MatchInputFixture {
protected:
    static constexpr int32_t CHART_X = 31, CHART_Y = 40, CHART_W = 135, CHART_H = 65;

    void SetUp() override {
        MatchInputFixture::SetUp();
        match->clock.paused = 1;
    }

    // One archive per player with a snapshot per value (population; the
    // other statistics follow from it: domination value / 100, won 2 x value).
    void Archives(const std::vector<std::vector<int32_t>>& populations) {
        game().gameStatsArchive.clear();
        for (const auto& values : populations) {
            auto archive = std::make_shared<TGameStatsArchive>();
            for (const int32_t value : values) {
                auto snapshot = std::make_shared<TGameStats>();
                snapshot->population = value;
                snapshot->domination = static_cast<float>(value) / 100.0f;
                snapshot->planetsWon = 2 * value;
                archive->AddStats(snapshot, static_cast<int64_t>(archive->stats.size()) * 15000);
            }
            game().gameStatsArchive.push_back(archive);
        }
        game().gameStatsArchiveTimer = 1e9f; // no snapshot of the game's own
    }
    std::shared_ptr<TMessageWindow_GameStats> Open() {
        MessageWindows().OpenGameStatsWindow(session, 0);
        Update();
        return MessageWindows().Find<TMessageWindow_GameStats>();
    }
    void Click(float x, float y, int32_t button = 1) {
        MoveTo(x, y);
        Press(button);
        Update();
        Release(button);
        Update(2);
    }
    // The 1 x 1 pixels of the windows drawn now, with their colour.
    std::vector<TDrawCall> Pixels() {
        null->calls.clear();
        MessageWindows().Render("");
        std::vector<TDrawCall> pixels;
        for (const TDrawCall& call : CallsOfKind(*null, TDrawCall::RECT)) {
            if (call.w == 1 && call.h == 1) {
                pixels.push_back(call);
            }
        }
        return pixels;
    }
    static bool InChart(const TDrawCall& pixel) {
        return pixel.x >= CHART_X && pixel.x < CHART_X + CHART_W && pixel.y >= CHART_Y &&
               pixel.y < CHART_Y + CHART_H;
    }
    // Sprite draws of the frame whose source starts at (sx, sy) of the sheet.
    size_t DrawsFrom(float sx, float sy) const {
        size_t n = 0;
        for (const TDrawCall& call : CallsOfKind(*null, TDrawCall::SUB_IMAGE_RECT)) {
            n += call.sx == sx && call.sy == sy ? 1 : 0;
        }
        return n;
    }
};

// Three players: buttons 4 to 6 are disabled and cannot be chosen; a click
// on the shown player cycles every 5 seconds; any button stops it.
TEST_F(TMessageWindow_GameStatsTest, PlayerButtonsAndCycling) {
    AddPlayers({3});
    Archives({{1}, {2}, {3}});
    const auto window = Open();
    ASSERT_TRUE(window);
    Click(185, 45); // button 1, the shown player: cycling
    EXPECT_EQ(window->playerIDAuto, 1);
    std::set<int32_t> shown;
    for (int32_t i = 0; i < 16 * 30; ++i) {
        Update();
        EXPECT_EQ(window->playerID, (Time::GetTimeGone() / 5000) % 3 + 1);
        shown.insert(window->playerID);
    }
    EXPECT_EQ(shown, (std::set<int32_t>{1, 2, 3}));
    Click(209, 60); // button 5: nobody
    EXPECT_EQ(window->playerIDAuto, 1);
    Click(185, 60); // button 2
    EXPECT_EQ(window->playerIDAuto, 0);
    EXPECT_EQ(window->playerID, 2);
    Update(200);
    EXPECT_EQ(window->playerID, 2);
    Pixels();
    // Frames: active at (12, 0) for the shown player, disabled (34, 0) for 4 to 6.
    EXPECT_EQ(DrawsFrom(34, 0), 3u);
    EXPECT_EQ(DrawsFrom(12, 0), 1u);
}

// Each label charts its statistic; a click beside every cell changes nothing.
TEST_F(TMessageWindow_GameStatsTest, TableCellsChooseTheStatistic) {
    Archives({{10, 40}, {20, 30}});
    const auto window = Open();
    const std::vector<std::pair<std::pair<float, float>, int32_t>> cases = {
        {{35, 121}, 1},  {{35, 129}, 10}, {{35, 137}, 5},  {{143, 113}, 2}, {{143, 121}, 3},
        {{173, 121}, 4}, {{143, 129}, 6}, {{143, 137}, 7}, {{100, 145}, 7}, {{35, 113}, 0},
    };
    for (const auto& [at, statistic] : cases) {
        SCOPED_TRACE(at.first + at.second);
        Click(at.first, at.second);
        EXPECT_EQ(window->curveDataID, statistic);
        EXPECT_EQ(window->curveDataIDBefore, statistic);
    }
    Click(35, 121); // domination, in whole percent
    ASSERT_EQ(window->curvePoints.size(), 2u);
    EXPECT_EQ(window->curvePoints[1]->y, (std::vector<int32_t>{20, 30}));
    EXPECT_EQ(window->curvePointsYMax, 40);
}

// Before the first snapshot only the chart's ground and frame are drawn; a
// statistic that is 0 throughout lies flat on the bottom line.
TEST_F(TMessageWindow_GameStatsTest, EmptyAndFlatCharts) {
    struct Case {
        std::vector<std::vector<int32_t>> archives;
        bool drawn;
    };
    const std::vector<Case> cases = {{{{}, {}}, false}, {{{0, 0, 0}, {0, 0}}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drawn);
        MessageWindows().Reset();
        Update();
        Archives(c.archives);
        Open();
        const auto pixels = Pixels();
        EXPECT_GT(DrawsFrom(90, 36), 0u); // charts.bg tiles
        if (!c.drawn) {
            EXPECT_TRUE(pixels.empty());
            continue;
        }
        ASSERT_FALSE(pixels.empty());
        for (const TDrawCall& pixel : pixels) {
            // The shadow starts one pixel lower and meets the line at the next point.
            const bool shadow = pixel.state.colorR == 0 && pixel.state.colorG == 0 && pixel.state.colorB == 0;
            EXPECT_TRUE(pixel.y == CHART_Y + CHART_H - 3 || (shadow && pixel.y == CHART_Y + CHART_H - 2));
        }
    }
}

// Player 1 left early (a short archive) and values below 0: every pixel of
// every curve stays inside the chart.
TEST_F(TMessageWindow_GameStatsTest, CurvesStayInsideTheChart) {
    std::vector<int32_t> long_;
    for (int32_t i = 0; i < 40; ++i) {
        long_.push_back(i % 7 == 0 ? -50 : i * 10);
    }
    Archives({{5, 3}, long_});
    Open();
    const auto pixels = Pixels();
    ASSERT_FALSE(pixels.empty());
    float right = 0;
    for (const TDrawCall& pixel : pixels) {
        EXPECT_TRUE(InChart(pixel)) << pixel.x << "," << pixel.y;
        right = std::max(right, pixel.x);
    }
    EXPECT_GT(right, CHART_X + CHART_W - 10); // the long curve spans the chart
}

// Opened over the lost window, which does not pause: the rebels join as a
// third player without an archive and another statistic is charted; clicks
// on the chart and the table never reach the lost window's buttons beneath.
TEST_F(TMessageWindow_GameStatsTest, OverTheLostWindowWhileRebelsRise) {
    Archives({{1, 2}, {3, 4}});
    game().mapGUID = "somewhere";
    MessageWindows().OpenGameLostWindow(session, -1);
    Update();
    Click(129, 134); // "Show Statistics"
    const auto window = MessageWindows().Find<TMessageWindow_GameStats>();
    ASSERT_TRUE(window);
    AddPlayers({7});
    Click(143, 121); // planets won
    ASSERT_EQ(window->curvePoints.size(), 3u);
    EXPECT_TRUE(window->curvePoints[2]->y.empty());
    EXPECT_EQ(window->curvePoints[1]->y, (std::vector<int32_t>{6, 8}));
    EXPECT_FALSE(Pixels().empty());
    window->playerID = 3; // the table of a player without an archive shows zeros
    Pixels();
    Click(120, 96);  // chart over "Try again"
    Click(100, 115); // table over "Continue Watching"
    EXPECT_EQ(MessageWindows().windows.size(), 2u);
    EXPECT_EQ(game().GetPlayer(-1)->isObserving, 0);
    EXPECT_EQ(window->curveDataID, 0);
}

// DONE and the right button close the window; the window under it stays.
TEST_F(TMessageWindow_GameStatsTest, DoneAndRightClickClose) {
    const std::vector<std::pair<int32_t, std::pair<float, float>>> cases = {{1, {125, 157}}, {2, {60, 60}}};
    for (const auto& [button, at] : cases) {
        SCOPED_TRACE(button);
        MessageWindows().Reset();
        MessageWindows().OpenGameLostWindow(session, -1);
        Open();
        ASSERT_EQ(MessageWindows().windows.size(), 2u);
        Click(at.first, at.second, button);
        EXPECT_EQ(MessageWindows().windows.size(), 1u);
        EXPECT_FALSE(MessageWindows().Find<TMessageWindow_GameStats>());
    }
}

// Without players the cycle keeps the shown player.
TEST_F(TMessageWindow_GameStatsTest, CyclingWithoutPlayersKeepsTheShownPlayer) {
    const auto window = Open();
    window->playerID = 2;
    window->playerIDAuto = 1;
    game().players.clear();
    Update(200);
    EXPECT_EQ(window->playerID, 2);
    Pixels();
}

// Lines of 1 x 1 rectangles, both ends included, along the longer axis: the
// other coordinate steps once twice its accumulated extent exceeds the longer one.
TEST(TMessageWindow_GameStatsLineTest, LinesStepAlongTheLongerAxis) {
    using Points = std::vector<std::pair<int32_t, int32_t>>;
    struct Case {
        int32_t x1, y1, x2, y2;
        Points points;
    };
    const std::vector<Case> cases = {
        {0, 0, 0, 0, {{0, 0}}},
        {0, 0, 4, 1, {{0, 0}, {1, 0}, {2, 0}, {3, 1}, {4, 1}}},
        {4, 1, 0, 0, {{4, 1}, {3, 1}, {2, 1}, {1, 0}, {0, 0}}},
        {0, 0, 1, 3, {{0, 0}, {0, 1}, {1, 2}, {1, 3}}},
        {2, 2, 0, 4, {{2, 2}, {1, 3}, {0, 4}}},
    };
    TNullPlatform* null = nullptr;
    auto platform = std::make_unique<TNullPlatform>();
    null = platform.get();
    auto previous = SetPlatform(std::move(platform));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x2 * 10 + c.y2);
        null->calls.clear();
        TMessageWindow_GameStats::DrawLine(c.x1, c.y1, c.x2, c.y2);
        Points drawn;
        for (const TDrawCall& call : null->calls) {
            drawn.emplace_back(static_cast<int32_t>(call.x), static_cast<int32_t>(call.y));
        }
        EXPECT_EQ(drawn, c.points);
    }
    SetPlatform(std::move(previous));
}

} // namespace
