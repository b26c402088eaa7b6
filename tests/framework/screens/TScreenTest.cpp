/*
 * Checks how screens, the screen manager, fading effects and layers work together on the null
 * platform. Journal screens and entities record their calls into the fixture's one shared vector,
 * so tests can compare the order of events. Make registers each screen with the manager, and Step
 * advances only the current screen's fading effect. Draw-call tests read the null platform's
 * recorded calls to check veil alpha, grid cells and the closing rectangles. SetUp and TearDown
 * both clear the singleton manager, so screens from one test never leak into the next.
 */
#include "framework/screens/TScreen.h"
#include "framework/entities/TRenderableEntity.h"
#include "framework/geometry/TRectangle.h"
#include "framework/graphics/TGraphicsManager.h"
#include "framework/screens/TLayer.h"
#include "framework/screens/TScreenFader.h"
#include "framework/screens/TScreenFaderClosingRects.h"
#include "framework/screens/TScreenFaderRectGrid.h"
#include "framework/screens/TScreenManager.h"
#include "framework/time/TDeltaTimer.h"
#include "support/NullPlatformFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// A screen that writes what happens to it into a shared journal.
class TJournalScreen : public TScreen {
public:
    // The journal is held by reference, so the fixture's vector must outlive every screen made
    // from it.
    explicit TJournalScreen(std::vector<std::string>& journal) : journal(journal) {}
    // Only these four calls are recorded; anything else the base screen does leaves no trace in
    // the journal.
    void Render() override { journal.push_back(name + ".Render"); }
    void Update() override { journal.push_back(name + ".Update"); }
    void Kill() override { journal.push_back(name + ".Kill"); }
    void RunAfterFadeIn() override { journal.push_back(name + ".FadedIn"); }
    std::vector<std::string>& journal;
};

// Timing expectations in the tests below count on the fixed 1/30 s step set up here.
class TScreenTest : public NullPlatformFixture {
protected:
    void SetUp() override {
        NullPlatformFixture::SetUp();
        // The manager is a singleton, so without this a screen left by an earlier test could still
        // be current or be found by Get.
        TScreenManager::GetInstance().Clear();
        TDeltaTimer::GetInstance().Init(30, -1, 60);
    }
    void TearDown() override {
        TScreenManager::GetInstance().Clear();
        NullPlatformFixture::TearDown();
    }
    // An empty name registers the screen under the name given to Init; the first test relies on
    // this when it looks screens up.
    std::shared_ptr<TJournalScreen> Make(const std::string& name) {
        auto screen = std::make_shared<TJournalScreen>(journal);
        screen->Init(name);
        TScreenManager::GetInstance().Set(screen, "");
        return screen;
    }
    // One update of the current screen's fading effect, as the main loop runs it.
    void Step() {
        // With no current screen or no fading effect, a step does nothing.
        if (auto screen = TScreenManager::GetInstance().GetCurrent()) {
            if (auto effect = screen->GetFadingEffect()) {
                effect->Update();
            }
        }
    }
    // Updates until no screen is fading; returns how many it took.
    int StepUntilStill() {
        int steps = 0;
        // The cap of 1000 makes an effect that never ends fail the expectation instead of hanging
        // the run. A current screen must exist, because GetCurrent() is dereferenced here without
        // a check.
        while (TScreenManager::GetInstance().GetCurrent()->IsFading() && steps < 1000) {
            Step();
            ++steps;
        }
        return steps;
    }
    std::shared_ptr<TScreen> Current() { return TScreenManager::GetInstance().GetCurrent(); }
    std::vector<std::string> journal;
};

// Lookups ignore letter case. Set under an explicit name overwrites whatever that key held, while
// the screen stays reachable under its own name too.
TEST_F(TScreenTest, NamesIgnoreLetterCaseAndALaterScreenReplacesAnEarlierOne) {
    TScreenManager& manager = TScreenManager::GetInstance();
    auto menu = Make("MainMenu");
    EXPECT_EQ(manager.Get("mainmenu"), menu);
    EXPECT_EQ(manager.Get("MAINMENU"), menu);
    EXPECT_EQ(manager.Get("other"), nullptr);
    auto alias = Make("x");
    manager.Set(alias, "mainMENU");
    EXPECT_EQ(manager.Get("MainMenu"), alias);
    EXPECT_EQ(manager.Get("X"), alias);
    // ToString keeps the name's original spelling after the class prefix.
    EXPECT_EQ(menu->ToString(), "TScreen:MainMenu");
}

TEST_F(TScreenTest, TheFirstScreenShownStaysTheExitScreen) {
    TScreenManager& manager = TScreenManager::GetInstance();
    // With nothing current and nothing shown yet, there is no exit screen.
    manager.SetCurrent(nullptr);
    EXPECT_EQ(manager.GetExit(), nullptr);
    auto menu = Make("menu");
    auto game = Make("game");
    // The first PrepareStart makes menu the exit screen. The later one for game makes game current
    // but leaves the exit screen unchanged.
    menu->PrepareStart();
    EXPECT_EQ(manager.GetExit(), menu);
    game->PrepareStart();
    EXPECT_EQ(Current(), game);
    EXPECT_EQ(manager.GetExit(), menu);
    // A change that names no screen goes to the exit screen.
    game->FadeToScreen(nullptr, 0.1f, 1);
    // The fade-out, the change and the fade-in of the exit screen all finish inside this loop.
    StepUntilStill();
    EXPECT_EQ(Current(), menu);
}

// The new screen fades in with the same duration the change asked for. Between the two halves, the
// old screen's Kill is the only journal entry, because Step drives the effect and never the
// screens' Update or Render.
TEST_F(TScreenTest, AChangeCoversKillsShowsAndUncoversOverTheSameTime) {
    auto menu = Make("menu");
    auto game = Make("game");
    menu->PrepareStart();
    // 0.25 s is passed after the 8th step of 1/30 s (7 steps are 0.233 s).
    menu->FadeToScreen(game, 0.25f, 1);
    EXPECT_EQ(TScreenManager::GetInstance().GetNext(), game);
    // Because a change is already pending, the second request neither replaces it nor restarts the
    // timer.
    menu->FadeToScreen(menu, 0.1f, 1); // ignored while fading
    EXPECT_EQ(TScreenManager::GetInstance().GetNext(), game);
    for (int i = 0; i < 7; ++i) {
        Step();
    }
    EXPECT_EQ(Current(), menu);
    // Seven steps of 1/30 s are 0.2333 s; divided by 0.25 s, that gives 7/7.5 ≈ 0.9333.
    EXPECT_NEAR(menu->GetFadingEffect()->GetProgress(), 7.0f / 7.5f, 1e-4f);
    Step();
    // The eighth step reaches 0.2667 s, which is at least 0.25 s, so the fade-out is complete and
    // the next screen takes over within the same step.
    EXPECT_EQ(Current(), game);
    EXPECT_EQ(journal, (std::vector<std::string>{"menu.Kill"}));
    ASSERT_TRUE(game->IsFading());
    // fadeOut of 0 marks the game screen's effect as a fade-in.
    EXPECT_EQ(game->GetFadingEffect()->fadeOut, 0);
    EXPECT_FLOAT_EQ(game->GetFadingEffect()->duration, 0.25f);
    EXPECT_EQ(game->autoFadeIn, 0);
    // The fade-in also needs 8 steps, again because 8/30 ≥ 0.25 > 7/30. Only when it ends does
    // RunAfterFadeIn get recorded.
    EXPECT_EQ(StepUntilStill(), 8);
    EXPECT_EQ(journal, (std::vector<std::string>{"menu.Kill", "game.FadedIn"}));
}

// A duration of zero or below counts as full progress. The change therefore happens on the first
// Step, and the following Step ends the fade-in.
TEST_F(TScreenTest, AFadeOfNoTimeIsCompleteAndEndsInTheNextUpdate) {
    TScreenFader fader;
    fader.Start(0.0f, 1, 1);
    EXPECT_EQ(fader.GetProgress(), 1.0f);
    fader.duration = -1.0f;
    EXPECT_EQ(fader.GetProgress(), 1.0f);
    auto menu = Make("menu");
    auto game = Make("game");
    menu->PrepareStart();
    menu->FadeToScreen(game, 0.0f, 1);
    Step();
    EXPECT_EQ(Current(), game);
    EXPECT_EQ(StepUntilStill(), 1);
}

// Start takes duration, fadeOut and allowScreenUpdate in that order. While active, it keeps all
// three and the elapsed time; only after Stop does a new Start reset timeGone to zero.
TEST_F(TScreenTest, AStartedEffectIgnoresANewStart) {
    TScreenFader fader;
    fader.Start(1.0f, 1, 0);
    fader.timeGone = 0.5f;
    EXPECT_FLOAT_EQ(fader.GetProgress(), 0.5f);
    fader.Start(2.0f, 0, 1);
    EXPECT_FLOAT_EQ(fader.duration, 1.0f);
    EXPECT_EQ(fader.fadeOut, 1);
    EXPECT_EQ(fader.allowScreenUpdate, 0);
    fader.timeGone = 3.0f;
    // Progress is clamped: 3 s gone of a 1 s effect reads as 1, not 3.
    EXPECT_EQ(fader.GetProgress(), 1.0f);
    fader.Stop();
    fader.Start(2.0f, 0, 1);
    EXPECT_EQ(fader.timeGone, 0.0f);
    EXPECT_EQ(fader.fadeOut, 0);
}

// While the fade-in runs, FadeToScreen sets no next screen and leaves the target untouched.
TEST_F(TScreenTest, AFadingInScreenCannotStartAChange) {
    auto menu = Make("menu");
    auto game = Make("game");
    menu->PrepareStart();
    menu->FadeIn(0.5f);
    menu->FadeToScreen(game, 0.1f, 1);
    EXPECT_EQ(TScreenManager::GetInstance().GetNext(), nullptr);
    EXPECT_EQ(game->autoFadeIn, 0);
    // Below zero the screen's own duration is used.
    menu->fadeInEffect->Stop();
    menu->autoFadeDuration = 0.7f;
    menu->FadeIn(-1);
    EXPECT_FLOAT_EQ(menu->fadeInEffect->duration, 0.7f);
}

// An empty or unknown back name starts nothing. A known name is matched ignoring case and uses the
// duration passed to Back. "exit" goes to the exit screen over 0.2 s, whatever duration was
// passed.
TEST_F(TScreenTest, BackFollowsTheBackScreenName) {
    struct Case {
        std::string back;
        std::string reached; // "" when nothing starts
        float duration;
    } cases[] = {
        {"", "", 0},
        {"nowhere", "", 0},
        {"Options", "options", 0.4f},
        {"exit", "menu", 0.2f}, // the exit screen, always over 0.2 s
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.back);
        // Each case starts from an empty manager, so the exit screen and current screen come only
        // from this case.
        TScreenManager::GetInstance().Clear();
        auto menu = Make("menu");
        Make("options");
        auto game = Make("game");
        // Showing menu first makes it the exit screen; showing game next makes game the screen
        // that goes back.
        menu->PrepareStart();
        game->PrepareStart();
        game->backScreenName = c.back;
        game->Back(0.4f, 0);
        const auto next = TScreenManager::GetInstance().GetNext();
        if (c.reached.empty()) {
            EXPECT_FALSE(game->IsFading());
            EXPECT_EQ(next, nullptr);
            continue;
        }
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(next->GetName(), c.reached);
        EXPECT_FLOAT_EQ(game->GetFadingEffect()->duration, c.duration);
    }
}

// Once a screen has its own fadeOutEffect, leaving uses that effect and fadeInEffect stays
// inactive. The last FadeToScreen argument becomes the leaving effect's allowScreenUpdate.
TEST_F(TScreenTest, ASeparateLeavingEffectIsUsedForLeaving) {
    auto menu = Make("menu");
    auto game = Make("game");
    menu->fadeOutEffect = std::make_shared<TScreenFader>();
    menu->PrepareStart();
    menu->FadeToScreen(game, 0.1f, 0);
    EXPECT_EQ(menu->GetFadingEffect(), menu->fadeOutEffect);
    EXPECT_EQ(menu->fadeInEffect->active, 0);
    EXPECT_EQ(menu->fadeOutEffect->allowScreenUpdate, 0);
    StepUntilStill();
    EXPECT_EQ(Current(), game);
    // After the change, the leaving effect is no longer active.
    EXPECT_EQ(menu->fadeOutEffect->active, 0);
}

// Alpha equals progress when fading out and 1 − progress when fading in. A quarter of 1 s gives
// 0.25 out and 0.75 in, and 2 s clamps to 1. Render makes a single full-width black draw call and
// then restores the colour and alpha that were set before it.
TEST_F(TScreenTest, ThePlainEffectIsABlackVeilFollowingTheProgress) {
    struct Case {
        int fadeOut;
        float timeGone;
        float alpha;
    } cases[] = {{1, 0.25f, 0.25f}, {0, 0.25f, 0.75f}, {1, 2.0f, 1.0f}};
    for (const Case& c : cases) {
        // Earlier cases' calls are cleared, so the size check counts only this render.
        null->calls.clear();
        null->SetColor(10, 20, 30);
        null->SetAlpha(0.5f);
        TScreenFader fader;
        fader.Start(1.0f, c.fadeOut, 1);
        fader.timeGone = c.timeGone;
        fader.Render();
        ASSERT_EQ(null->calls.size(), 1u);
        EXPECT_FLOAT_EQ(null->calls[0].state.alpha, c.alpha);
        EXPECT_EQ(null->calls[0].state.colorR, 0);
        EXPECT_EQ(null->calls[0].w, static_cast<float>(TGraphicsManager::GetInstance().GetWidth()));
        int r = 0, g = 0, b = 0;
        null->GetColor(r, g, b);
        EXPECT_EQ(r, 10);
        EXPECT_EQ(null->GetAlpha(), 0.5f);
    }
}

} // namespace

namespace {

// The black cells a grid dissolve draws, as cell numbers.
std::vector<int32_t> CellsDrawn(const TNullPlatform& platform, int32_t columns) {
    // Every call must be an 8-pixel-wide black rectangle. Its top-left corner maps to cell x/8 +
    // y/8 × columns; for example, (16, 8) with 40 columns is cell 2 + 40 = 42.
    std::vector<int32_t> cells;
    for (const TDrawCall& call : platform.calls) {
        EXPECT_EQ(call.kind, TDrawCall::RECT);
        EXPECT_EQ(call.w, 8.0f);
        EXPECT_EQ(call.state.colorR + call.state.colorG + call.state.colorB, 0);
        cells.push_back(static_cast<int32_t>(call.x) / 8 + static_cast<int32_t>(call.y) / 8 * columns);
    }
    return cells;
}

// A 320 × 200 area in 8-pixel cells gives 40 × 25 = 1000 cells. When fading out, the count drawn
// is the elapsed share divided by 0.8, times 1000: 0.5 s gives 625, 0.1 s gives 125, and 0.8 s or
// more gives all 1000.
TEST_F(TScreenTest, TheGridDissolveCoversCellByCellInOneKeptOrder) {
    TScreenFaderRectGrid grid;
    grid.SetArea(std::make_shared<TRectangle>(0.0f, 0.0f, 320.0f, 200.0f));
    struct Case {
        int fadeOut;
        float timeGone; // of 1 s
        size_t cells;
    } cases[] = {
        {1, 0.5f, 625}, // 40 x 25 cells, covered at 80 % of the time
        {1, 0.8f, 1000}, {1, 0.0f, 0}, {0, 0.25f, 750}, {0, 1.0f, 0}, {1, 0.1f, 125},
    };
    std::vector<int32_t> fullOrder;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fadeOut << " " << c.timeGone);
        null->calls.clear();
        // Stop comes before Start because an active effect ignores a new Start.
        grid.Stop();
        grid.Start(1.0f, c.fadeOut, 1);
        grid.timeGone = c.timeGone;
        grid.Render();
        const std::vector<int32_t> cells = CellsDrawn(*null, 40);
        ASSERT_EQ(cells.size(), c.cells);
        // The first picture with every cell is taken as the complete order.
        if (fullOrder.empty() && cells.size() == 1000) {
            fullOrder = cells;
        }
        // Every picture is a prefix of the one order: cells appear in its
        // sequence and vanish in reverse.
        ASSERT_EQ(grid.gridOrder.size(), 1000u);
        // Each drawn list matches the start of gridOrder, so the order survives every Stop and
        // Start.
        EXPECT_TRUE(std::equal(cells.begin(), cells.end(), grid.gridOrder.begin()));
    }
    // After sorting, the full order must be exactly 0 to 999, which means each cell is drawn once.
    std::vector<int32_t> sorted = fullOrder;
    std::sort(sorted.begin(), sorted.end());
    for (int32_t i = 0; i < 1000; ++i) {
        ASSERT_EQ(sorted[static_cast<size_t>(i)], i);
    }
    // A shorter request keeps the order; a longer one draws a new one.
    const std::vector<int32_t> kept = grid.gridOrder;
    // Asking for no more cells than the order holds returns it whole and unchanged.
    EXPECT_EQ(grid.GetGridOrder(10), kept);
    EXPECT_EQ(grid.GetGridOrder(1200).size(), 1200u);
}

// Zero, negative and oversized areas draw nothing, even with a zero-duration effect that is
// already complete.
TEST_F(TScreenTest, TheGridDissolveDrawsNothingForAnEmptyOrHugeArea) {
    for (const float side : {0.0f, -50.0f, 1.0e9f}) {
        null->calls.clear();
        TScreenFaderRectGrid grid;
        grid.SetArea(std::make_shared<TRectangle>(0.0f, 0.0f, side, side));
        grid.Start(0.0f, 1, 1);
        grid.Render();
        EXPECT_TRUE(null->calls.empty()) << side;
    }
}

} // namespace

namespace {

// An entity that writes its name and the offset it is drawn at.
class TJournalEntity : public TRenderableEntity {
public:
    TJournalEntity(std::vector<std::string>& journal, const std::string& entityName) : journal(journal) {
        // name belongs to the base entity, so it is set in the body rather than in the initializer
        // list.
        name = entityName;
    }
    void Render(float x, float y, const TVec2D*) override {
        // The offsets are cast to int, so the journal shows whole numbers; the third argument is
        // ignored.
        journal.push_back(name + "@" + std::to_string(static_cast<int>(x)) + "," +
                          std::to_string(static_cast<int>(y)));
    }
    std::vector<std::string>& journal;
};

// Layers with negative zIndex are drawn behind the screen in ascending order. zIndex 0 and above
// are drawn in front. A null layer changes nothing.
TEST_F(TScreenTest, LayersAreDrawnBehindAndInFrontOfTheScreenByZIndex) {
    auto menu = Make("menu");
    auto layer = [&](int32_t z, const std::string& entityName) {
        auto made = std::make_shared<TLayer>();
        made->zIndex = z;
        made->AddEntity(std::make_shared<TJournalEntity>(journal, entityName));
        return made;
    };
    // Added out of order; equal zIndex keeps the order of adding.
    for (auto [z, entityName] : std::vector<std::pair<int32_t, std::string>>{
             {0, "front"}, {-2, "far1"}, {5, "top"}, {-2, "far2"}, {-1, "near"}}) {
        menu->AddLayer(layer(z, entityName));
    }
    menu->AddLayer(nullptr);
    menu->RenderBackgroundLayers();
    EXPECT_EQ(journal, (std::vector<std::string>{"far1@0,0", "far2@0,0", "near@0,0"}));
    journal.clear();
    menu->RenderForegroundLayers();
    EXPECT_EQ(journal, (std::vector<std::string>{"front@0,0", "top@0,0"}));
    // The background walk stops at the first layer that is not behind.
    journal.clear();
    // Assigning layers directly skips the sorting that AddLayer does, so this unsorted list shows
    // the walk ending at b without ever reaching c.
    menu->layers = {layer(-1, "a"), layer(0, "b"), layer(-3, "c")};
    menu->RenderBackgroundLayers();
    EXPECT_EQ(journal, (std::vector<std::string>{"a@0,0"}));
}

// Entities are drawn sorted by name ignoring case, so alpha comes before Zeta. Hidden entities are
// skipped and a null entity is ignored, and name lookups also ignore case.
TEST_F(TScreenTest, ALayerDrawsItsVisibleEntitiesInTheOrderOfTheirNames) {
    TLayer layer;
    auto zeta = std::make_shared<TJournalEntity>(journal, "Zeta");
    auto alpha = std::make_shared<TJournalEntity>(journal, "alpha");
    auto hidden = std::make_shared<TJournalEntity>(journal, "Mid");
    hidden->visible = 0;
    for (const auto& entity : {zeta, alpha, hidden}) {
        layer.AddEntity(entity);
    }
    layer.AddEntity(nullptr);
    EXPECT_EQ(layer.GetEntity("ZETA"), zeta);
    EXPECT_EQ(layer.GetEntity("nothing"), nullptr);
    layer.Render(3, 4);
    EXPECT_EQ(journal, (std::vector<std::string>{"alpha@3,4", "Zeta@3,4"}));
    // A later entity of the same name replaces the earlier one.
    auto second = std::make_shared<TJournalEntity>(journal, "ALPHA");
    layer.AddEntity(second);
    EXPECT_EQ(layer.GetEntity("alpha"), second);
    // The three entries are Zeta, Mid and the replacing ALPHA; the null entity was never counted.
    EXPECT_EQ(layer.entities.size(), 3u);
}

// Each of the four black rectangles is half the area's width and height scaled by the share, and
// is anchored at its own corner. At share 0.5 that is 80 × 50, and the top-right one starts at x =
// 330 − 80 = 250. Alpha follows the same share, and fading in runs it backwards.
TEST_F(TScreenTest, ClosingRectanglesGrowFromTheCornersAndMeetInTheMiddle) {
    struct Case {
        int fadeOut;
        float timeGone; // of 1 s
        float share;    // covered share: size and alpha
    } cases[] = {{1, 0.0f, 0.0f}, {1, 0.5f, 0.5f}, {1, 1.0f, 1.0f},
                 {0, 0.0f, 1.0f}, {0, 0.5f, 0.5f}, {0, 1.0f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fadeOut << " " << c.timeGone);
        null->calls.clear();
        TScreenFaderClosingRects rects;
        rects.SetArea(std::make_shared<TRectangle>(10.0f, 20.0f, 320.0f, 200.0f));
        rects.Start(1.0f, c.fadeOut, 1);
        rects.timeGone = c.timeGone;
        rects.Render();
        ASSERT_EQ(null->calls.size(), 4u);
        const float w = 160.0f * c.share, h = 100.0f * c.share;
        const float corners[4][2] = {{10, 20}, {330 - w, 20}, {10, 220 - h}, {330 - w, 220 - h}};
        for (size_t i = 0; i < 4; ++i) {
            const TDrawCall& call = null->calls[i];
            EXPECT_EQ(call.kind, TDrawCall::RECT);
            EXPECT_FLOAT_EQ(call.x, corners[i][0]);
            EXPECT_FLOAT_EQ(call.y, corners[i][1]);
            EXPECT_FLOAT_EQ(call.w, w);
            EXPECT_FLOAT_EQ(call.h, h);
            EXPECT_FLOAT_EQ(call.state.alpha, c.share);
            EXPECT_EQ(call.state.colorR + call.state.colorG + call.state.colorB, 0);
        }
    }
    // Nothing while not running.
    null->calls.clear();
    // An effect that was never started draws nothing.
    TScreenFaderClosingRects idle;
    idle.Render();
    EXPECT_TRUE(null->calls.empty());
}

} // namespace
