/*
 * Exercises the in-match HUD through the match input fixture. MoveTo, Press, Release and Key feed
 * input, Update advances the match, and Frame renders into the null platform, whose recorded draw
 * calls the tests read back. DrawsOf turns those calls into the screen points of one registry
 * sprite, so layout is checked by position. The bar segment counts and the clock's text and colour
 * are static THud functions, checked without a match.
 */
#include "framework/geometry/TRectangle.h"
#include "framework/resources/RegistryLookups.h"
#include "framework/resources/TGameColorCollection.h"
#include "framework/screens/TScreenManager.h"
#include "framework/sprites/TSprite.h"
#include "game/time/GameTime.h"
#include "game/windows/TMessageWindowCollection.h"
#include "game/windows/TMessageWindow_InGameMenu.h"
#include "support/DrawCalls.h"
#include "support/MatchInputFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using THudTest = MatchInputFixture;

// Sprite draws of that registry sprite in the recorded frame, as (x, y) pairs.
std::vector<std::pair<float, float>> DrawsOf(const TNullPlatform& platform, const std::string& name) {
    // A name missing from the registry gives a null sprite, so no call matches and the list comes
    // back empty.
    const auto sprite = GetSpriteFromRegistry(name);
    std::vector<std::pair<float, float>> at;
    for (const TDrawCall& call : CallsOfKind(platform, TDrawCall::SUB_IMAGE_RECT)) {
        // A draw belongs to the sprite only when its source rectangle equals the sprite's area in
        // x, y, width and height; the points collected are where it lands on screen.
        if (sprite && call.sx == sprite->area->GetX() && call.sy == sprite->area->GetY() &&
            call.sw == sprite->area->GetW() && call.sh == sprite->area->GetH()) {
            at.emplace_back(call.x, call.y);
        }
    }
    return at;
}

// One row of the purchase table: the planet IDs to select, the cap written on every planet, the
// player's research points and whether one missile is bought.
struct MissileCase {
    const char* name;
    std::vector<int32_t> selected;
    int32_t missilesLimit;
    float researchPoints;
    bool bought;
};

TEST_F(THudTest, MissileButtonBuysOnlyForOneOwnPlanetBelowTheCapWithResearchPoints) {
    const std::vector<MissileCase> cases = {
        {"one own planet", {1}, 3, 5, true},      {"two planets", {1, 2}, 3, 5, false},
        {"an enemy planet", {3}, 3, 5, false},    {"at the cap", {1}, 50, 5, false},
        {"no research points", {1}, 3, 0, false},
    };
    for (const MissileCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Every row starts from an empty selection, so no planet of an earlier row stays selected.
        session->DeselectAll();
        for (const auto& planet : space()->planets) {
            planet->missilesLimit = c.missilesLimit;
        }
        Select(c.selected);
        game().GetPlayer(-1)->researchPoints = c.researchPoints;
        Frame(); // the panel sums the selection while its doors open
        MoveTo(308, 132);
        // A click is a press and a release with an update after each, the same pattern the menu
        // row uses.
        Press();
        Update();
        Release();
        Update();
        // For "one own planet" the limit goes from 3 to 4 and the points from 5 to 4; the four
        // refused rows keep both, and "at the cap" shows that a limit of 50 is not raised.
        EXPECT_EQ(space()->GetPlanet(c.selected.front())->missilesLimit,
                  c.missilesLimit + (c.bought ? 1 : 0));
        EXPECT_FLOAT_EQ(game().GetPlayer(-1)->researchPoints, c.researchPoints - (c.bought ? 1.0f : 0.0f));
    }
}

// Button spans follow from the comment below: pause 263 to 273, speed 1 275 to 285, speed 2 287 to
// 297, speed 3 299 to 309, menu 311 to 321, so 292, 304 and 316 fall inside buttons and 274 in the
// first gap.
TEST_F(THudTest, MenuRowPausesSetsSpeedsAndOpensTheMenu) {
    const auto click = [this](float x) {
        MoveTo(x, 186);
        Press();
        Update();
        Release();
        Update();
    };
    click(268); // pause: buttons 10 wide from x 263, 2 apart
    EXPECT_TRUE(match->clock.paused);
    click(292); // speed 2
    EXPECT_FALSE(match->clock.paused);
    EXPECT_FLOAT_EQ(match->clock.speedFactor, 2.0f);
    click(304); // speed 3
    EXPECT_FLOAT_EQ(match->clock.speedFactor, 3.0f);
    click(274); // the gap between pause and speed 1
    // Pause has been off since speed 2, so the gap click neither pauses nor changes speed, which
    // the active speed 3 sprite below confirms.
    EXPECT_FALSE(match->clock.paused);
    // Moving without a press, then rendering, shows the hover state of the button under the
    // pointer.
    MoveTo(316, 186);
    Update();
    Frame();
    EXPECT_EQ(DrawsOf(*null, "menu.speed3.active").size(), 1u);
    EXPECT_EQ(DrawsOf(*null, "menu.esc.hover").size(), 1u) << "the pointer rests on it";
    EXPECT_EQ(DrawsOf(*null, "menu.pause.normal").size(), 1u);

    click(316); // menu: the in-game menu opens over the paused match
    EXPECT_TRUE(MessageWindows().Find<TMessageWindow_InGameMenu>());
    EXPECT_TRUE(match->clock.paused);
    // The menu is a message window over the match, not a new screen.
    EXPECT_EQ(TScreenManager::GetInstance().GetNext(), nullptr) << "no change of screen";
}

TEST_F(THudTest, SpaceBarTogglesPauseAndPausedFrameSaysSo) {
    Key(KEY_SPACE, true);
    Update();
    EXPECT_TRUE(match->clock.paused);
    // Holding the key through three more updates leaves the pause on: it toggles on the press, not
    // on every update it is held.
    Update(3);
    EXPECT_TRUE(match->clock.paused) << "one press, one toggle";
    Frame();
    std::vector<TDrawCall> paused;
    for (const TDrawCall& call : CallsOfKind(*null, TDrawCall::TEXT)) {
        if (call.text == "PAUSED") {
            paused.push_back(call);
        }
    }
    ASSERT_EQ(paused.size(), 1u);
    EXPECT_FLOAT_EQ(paused[0].x, 5.0f);
    EXPECT_FLOAT_EQ(paused[0].y, 8.0f);
    // The key is released and two updates pass so that the next press counts as new.
    Key(KEY_SPACE, false);
    Update(2);
    Key(KEY_SPACE, true);
    Update();
    EXPECT_FALSE(match->clock.paused);
}

TEST_F(THudTest, DoorsAndCoversSlideAFixedStepPerFrame) {
    Select({1});
    // The direction is set by the selection itself, before any frame has run.
    EXPECT_EQ(hud().sliderDirection, 1);
    for (int32_t i = 0; i < 20; ++i) {
        Frame(); // 0.4 open after the 20th frame
    }
    EXPECT_EQ(DrawsOf(*null, "slider.door.left"), (std::vector<std::pair<float, float>>{{257, 62}}));
    EXPECT_EQ(DrawsOf(*null, "slider.door.right"), (std::vector<std::pair<float, float>>{{297, 62}}));
    EXPECT_EQ(DrawsOf(*null, "slot.slider"),
              (std::vector<std::pair<float, float>>{{258, 89}, {256, 104}, {253, 119}}));
    // At 0.02 per frame the doors are fully open after 50 frames; the 40 further frames go past
    // that, and the percentage stops at exactly 1 with the direction back to 0.
    for (int32_t i = 0; i < 40; ++i) {
        Frame();
    }
    EXPECT_FLOAT_EQ(hud().sliderOpenPercentage, 1.0f);
    EXPECT_EQ(hud().sliderDirection, 0);
    // From 0.4 to fully open the left door moves from 257 to 245, 12 pixels for the remaining 0.6.
    EXPECT_EQ(DrawsOf(*null, "slider.door.left"), (std::vector<std::pair<float, float>>{{245, 62}}));
    EXPECT_EQ(hud().popCount, 20);
    EXPECT_EQ(hud().selectionTitle, space()->GetPlanet(1)->name);

    // Select adds to the selection: planets 1 and 2 together give the title "MULTIPLE" and a
    // population of 40, taken on the next frame.
    Select({2});
    Frame();
    EXPECT_EQ(hud().selectionTitle, "MULTIPLE");
    EXPECT_EQ(hud().popCount, 40);
    session->DeselectAll();
    // Deselecting starts the doors closing at once, before any frame.
    EXPECT_EQ(hud().sliderDirection, -1);
    Frame();
    EXPECT_EQ(hud().popCount, 40) << "the numbers stay while the doors close";
    EXPECT_EQ(hud().selectionTitle, "MULTIPLE");
}

TEST_F(THudTest, FullResearchBarBlinksItsLastSegmentEvery500Milliseconds) {
    game().GetPlayer(-1)->researchPoints = 20;
    const std::vector<std::pair<float, float>> last = {{140, 197}};
    // The blink phase is ms / 500: 0 and 499 give phase 0 (shown), 500 phase 1 (hidden), 1000
    // phase 2 (shown), 1750 phase 3 (hidden); all twenty segments are drawn throughout.
    for (const int32_t ms : {0, 499, 500, 1000, 1750}) {
        SCOPED_TRACE(ms);
        SetClock(ms);
        Frame();
        EXPECT_EQ(DrawsOf(*null, "bar.researchSmall").size(), 20u);
        EXPECT_EQ(DrawsOf(*null, "bar.researchWarnSmall"), (ms / 500) % 2 == 0 ? last : decltype(last){});
    }
    // With 19 points the bar is not full, so the warning segment is gone.
    game().GetPlayer(-1)->researchPoints = 19;
    Frame();
    EXPECT_TRUE(DrawsOf(*null, "bar.researchWarnSmall").empty());
}

TEST(THudBars, SegmentsStayWithinTheirBars) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float percentage;
        int32_t research, domination;
    };
    for (const Case& c : std::vector<Case>{{0, 0, 0},
                                           {0.5f, 10, 5},
                                           {0.999f, 19, 9},
                                           {1, 20, 10},
                                           {1e30f, 20, 10},
                                           {inf, 20, 10},
                                           {-0.5f, 0, 0},
                                           {nan, 0, 0}}) {
        SCOPED_TRACE(c.percentage);
        EXPECT_EQ(THud::ResearchSegments(c.percentage), c.research);
        EXPECT_EQ(THud::DominationSegments(c.percentage), c.domination);
    }
}

TEST(THudClock, TextAndColourFollowTheTimeLimit) {
    struct Case {
        int32_t limit;
        int64_t seconds, appMillis;
        const char* text;
        int32_t palette;
    };
    const std::vector<Case> cases = {
        {125, 0, 700, "02:05", 1},   // far from the limit: never blinks
        {125, 5, 700, "02:00", 1},   // 120 left
        {125, 6, 700, "01:59", 7},   // 119 left, odd half-second
        {125, 6, 1000, "01:59", 1},  // even half-second
        {125, 66, 500, "00:59", 10}, // the last minute
        {125, 66, 0, "00:59", 1},
        {125, 130, 500, "00:0-5", 10}, // past the limit the match runs on: negative
        {0, 3725, 500, "62:05", 1},    // no limit: the time played
        {-1, 6005, 500, "00:05", 1},   // 100 minutes: the last two figures
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // With a positive limit the clock shows the seconds left, e.g. 125 - 6 = 119 as "01:59"; a
        // limit of 0 or below shows the seconds played.
        EXPECT_EQ(THud::ClockText(c.limit > 0 ? c.limit - c.seconds : c.seconds), c.text);
        // Entry 1 is used unless less than 120 seconds are left and the half-second count
        // appMillis / 500 is odd: 700 gives 1 (odd) and entry 7, 1000 gives 2 (even) and entry 1;
        // in the last minute the odd entry is 10.
        EXPECT_EQ(THud::ClockPaletteEntry(c.limit, c.seconds, c.appMillis), c.palette);
    }
}

} // namespace
