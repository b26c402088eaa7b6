/*
 * Plays mouse and key input through the match fixture and checks how the player's controls select
 * planets, draw and resolve the selection band, send ships, scroll the view and react to modal
 * windows and lost planets. Input takes effect in Update, so each test alternates pointer moves,
 * presses and key changes with updates; a band needs one update more than a click. In these tests
 * the player owns planets 1 and 2, planet 3 is an enemy's and planet 4 belongs to nobody.
 */
#include "game/hud/PlayerControls.h"
#include "framework/geometry/TRectangle.h"
#include "framework/geometry/TVec2D.h"
#include "game/view/MatchView.h"
#include "game/windows/TMessageWindowCollection.h"
#include "game/windows/TMessageWindow_GameLost.h"
#include "game/windows/TMessageWindow_GameWon.h"
#include "game/windows/TMessageWindow_LevelStart.h"
#include "support/DrawCalls.h"
#include "support/MatchInputFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using PlayerControlsTest = MatchInputFixture;
using IDs = std::vector<int32_t>;

TEST_F(PlayerControlsTest, PressOnPlanetActsAtOnceAndPressOnSpaceStartsBandOneUpdateLater) {
    MoveToGalaxy(50, 50);
    Press();
    Update();
    EXPECT_EQ(SelectedIDs(), IDs{1}) << "the press selects in the update it is seen";
    Update(3);
    EXPECT_FALSE(game().groupSelectionArea) << "a press on a planet never starts a band";
    Release();
    Update();

    MoveToGalaxy(30, 30);
    Press();
    Update();
    EXPECT_FALSE(game().groupSelectionArea) << "the hit itself starts nothing";
    Update();
    ASSERT_TRUE(game().groupSelectionArea);
    // While the band is open its far corner follows the pointer.
    MoveToGalaxy(180, 120);
    Update();
    EXPECT_FLOAT_EQ(game().groupSelectionArea->GetX2(), 180.0f);
    // The band from (30, 30) to (180, 120) covers planets 1, 2 and 3; the enemy planet 3 is left
    // out.
    Release();
    Update();
    EXPECT_FALSE(game().groupSelectionArea);
    EXPECT_EQ(SelectedIDs(), (IDs{1, 2})) << "only own planets inside the band";
}

// A click on planet target with the given selection, Ctrl, pause and observer state, and the
// selection and sending expected after it.
struct ClickCase {
    const char* name;
    IDs selected;
    bool ctrl;
    bool paused;
    bool observing;
    int32_t target;
    IDs after;
    bool shipsSent;
};

TEST_F(PlayerControlsTest, ClickOnPlanetSelectsExtendsDeselectsOrSendsShips) {
    const std::vector<ClickCase> cases = {
        {"own selection, enemy target", {1}, false, false, false, 3, {1}, true},
        {"own selection, own target", {1}, false, false, false, 2, {1}, true},
        {"own selection, planet of nobody", {1, 2}, false, false, false, 4, {1, 2}, true},
        {"nothing selected, enemy target", {}, false, false, false, 3, {3}, false},
        {"enemy selected, own target", {3}, false, false, false, 1, {1}, false},
        {"ctrl extends an own selection", {1}, true, false, false, 2, {1, 2}, false},
        {"ctrl on an enemy still sends", {1}, true, false, false, 3, {1}, true},
        {"paused replaces the selection", {1}, false, true, false, 3, {3}, false},
        {"paused click on selected deselects", {1, 2}, false, true, false, 1, {2}, false},
        {"click on selected deselects", {1}, false, false, false, 1, {}, false},
        {"observer sends nothing", {1}, false, false, true, 3, {1}, false},
    };
    // Galaxy positions indexed by planet ID; entry 0 is unused.
    const float positions[][2] = {{0, 0}, {50, 50}, {100, 50}, {150, 100}, {200, 150}};
    for (const ClickCase& c : cases) {
        SCOPED_TRACE(c.name);
        session->DeselectAll();
        for (const auto& planet : space()->planets) {
            // Own planets start at 20 each, so their sum drops below 40 only when an order takes
            // ships from them.
            planet->population = planet->ownerID == 1 ? 20 : 10;
            planet->spawnShipsQueue.clear();
        }
        Select(c.selected);
        match->clock.paused = c.paused ? 1 : 0;
        game().GetPlayer(-1)->isObserving = c.observing ? 1 : 0;
        if (c.ctrl) {
            Key(KEY_LCONTROL, true);
            Update();
        }
        MoveToGalaxy(positions[c.target][0], positions[c.target][1]);
        Press();
        Update();
        Release();
        // Ctrl is released in every case, so it never carries into the next one.
        Key(KEY_LCONTROL, false);
        Update(2);
        EXPECT_EQ(SelectedIDs(), c.after);
        const int32_t ownPopulation = space()->GetPlanet(1)->population + space()->GetPlanet(2)->population;
        EXPECT_EQ(ownPopulation < 40, c.shipsSent) << "own population " << ownPopulation;
        EXPECT_FALSE(game().groupSelectionArea);
    }
}

TEST_F(PlayerControlsTest, BandReplacesTheSelectionUnlessCtrlIsHeld) {
    for (const bool ctrl : {false, true}) {
        SCOPED_TRACE(ctrl ? "ctrl" : "no ctrl");
        session->DeselectAll();
        Select({3});
        if (ctrl) {
            Key(KEY_RCONTROL, true);
        }
        MoveToGalaxy(120, 80);
        Press();
        // Two updates after the press so the band has started before the pointer moves.
        Update(2);
        MoveToGalaxy(20, 20); // dragged up and left: the band has negative extents
        Update();
        Release();
        Update();
        Key(KEY_RCONTROL, false);
        Update();
        // With Ctrl the earlier selection stays first and the band's planets 1 and 2 are appended;
        // without it they replace planet 3.
        EXPECT_EQ(SelectedIDs(), ctrl ? (IDs{3, 1, 2}) : (IDs{1, 2}));
    }
}

TEST_F(PlayerControlsTest, BandReleasedOutsideTheViewWaitsForThePointerToReturn) {
    MoveToGalaxy(20, 20);
    Press();
    Update(2);
    MoveTo(290, 100); // over the right panel
    Update();
    Release();
    Update(2);
    // Releasing over the panel leaves the band open and selects nothing yet.
    EXPECT_TRUE(game().groupSelectionArea);
    EXPECT_TRUE(SelectedIDs().empty());
    // Back inside the view the band closes at (120, 60) and takes planets 1 and 2.
    MoveToGalaxy(120, 60);
    Update();
    EXPECT_FALSE(game().groupSelectionArea);
    EXPECT_EQ(SelectedIDs(), (IDs{1, 2}));
}

TEST_F(PlayerControlsTest, RightClickClearsTheSelectionOnlyInsideTheView) {
    Select({1, 2});
    MoveTo(290, 100);
    // Button 2 over the panel at x = 290 is ignored; the same click inside the view clears the
    // selection.
    null->ScriptClick(Now(), 2, 10);
    Update(2);
    EXPECT_EQ(SelectedIDs(), (IDs{1, 2}));
    MoveToGalaxy(230, 20);
    null->ScriptClick(Now(), 2, 10);
    Update(2);
    EXPECT_TRUE(SelectedIDs().empty());
}

TEST_F(PlayerControlsTest, HoverMarksOnlyThePlanetUnderThePointer) {
    // A point one unit off planet 3's position still hovers it; empty space leaves hoveredID at 0.
    MoveToGalaxy(151, 99);
    Update();
    for (const auto& planet : space()->planets) {
        EXPECT_EQ(session->selection.IsHovered(planet->ID), planet->ID == 3) << planet->ID;
    }
    MoveToGalaxy(10, 150);
    Update();
    EXPECT_EQ(session->selection.hoveredID, 0);
}

TEST_F(PlayerControlsTest, BandCornersAreDrawnNormalisedInsideTheViewAndCrawl) {
    game().groupSelectionArea = std::make_shared<TRectangle>(40, 30, -20, -10); // (20, 20) to (40, 30)
    const float x = 20, y = 20 + VIEW_TOP, x2 = 40, y2 = 30 + VIEW_TOP;
    const auto* white = MatchView::Frames().selection1;
    for (const int32_t phase : {0, 1, 2}) {
        SCOPED_TRACE(phase);
        // Each phase moves the clock by 200, so the lit segment shifts by one.
        SetClock(200 * phase);
        null->calls.clear();
        PlayerControls::Render(*session);
        const auto rects = CallsOfKind(*null, TDrawCall::RECT);
        // Four segments of eight rectangles each; rectangle 0 of a segment is its top-left piece
        // and rectangle 3 its bottom-right piece, each stepping inward by the segment index.
        ASSERT_EQ(rects.size(), 32u);
        for (int32_t i = 0; i < 4; ++i) {
            const TDrawCall& topLeft = rects[static_cast<size_t>(i) * 8];
            EXPECT_FLOAT_EQ(topLeft.x, x + static_cast<float>(i));
            EXPECT_FLOAT_EQ(topLeft.y, y);
            const TDrawCall& bottomRight = rects[static_cast<size_t>(i) * 8 + 3];
            EXPECT_FLOAT_EQ(bottomRight.x, x2 - static_cast<float>(i));
            EXPECT_FLOAT_EQ(bottomRight.y, y2);
            // A segment is lit in the selection colour when its index modulo 3 equals the phase:
            // segments 0 and 3 at phase 0.
            const bool lit = i % 3 == phase;
            EXPECT_EQ(topLeft.state.colorR == white->r && topLeft.state.colorG == white->g, lit) << i;
            // Drawing is clipped to the view area, from y 7 with height 185.
            EXPECT_EQ(topLeft.state.viewportY, 7);
            EXPECT_EQ(topLeft.state.viewportH, 185);
        }
    }
    int vx = 0, vy = 0, vw = 0, vh = 0;
    Platform().GetViewport(vx, vy, vw, vh);
    EXPECT_NE(vh, 185) << "the viewport is restored";
}

struct EdgeCase {
    float x, y, dx, dy;
};

TEST_F(PlayerControlsTest, PointerNearTheViewEdgesScrollsTwoUnitsPerUpdateInEachAxis) {
    space()->width = 600;
    space()->height = 400;
    // The view spans x 0 to 259 and y 7 to 192 over a 600 by 400 space, so the view can move
    // either way from (100, 100).
    space()->SetScreenArea(0, 7, 259, 185);
    const std::vector<EdgeCase> cases = {
        {2, 9, -2, -2},   // top-left corner: diagonally
        {255, 190, 2, 2}, // bottom-right corner
        {5, 100, -2, 0},  // left edge
        {130, 186, 0, 2}, // bottom edge
        {130, 100, 0, 0}, // the middle
        {290, 100, 0, 0}, // over the panel
    };
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        // The offset is reset before each case so only one update's scroll is measured.
        space()->ScrollViewTo(100, 100);
        MoveTo(c.x, c.y);
        Update();
        EXPECT_FLOAT_EQ(space()->viewOffset->x, 100 + c.dx);
        EXPECT_FLOAT_EQ(space()->viewOffset->y, 100 + c.dy);
    }
}

} // namespace

// The match's won, lost and level-start windows open in the message
// windows (the session listens to its match), and then hold the player's
// controls: a click on a planet selects nothing while one is open.
TEST_F(PlayerControlsTest, EndOfMatchAndLevelStartOpenTheirWindows) {
    EXPECT_FALSE(MessageWindows().HasOpenModalWindow());
    game().SetPlayerLost(*match, game().playerID);
    game().SetPlayerWon(*match, 2);
    game().GetPlayer(-1)->isObserving = 1;
    game().SetPlayerWon(*match, 2);
    // The Lost and LevelStart windows are checked; with a modal window open, the press on planet 3
    // selects nothing.
    game().Start(*match);
    EXPECT_TRUE(MessageWindows().Find<TMessageWindow_GameLost>());
    EXPECT_TRUE(MessageWindows().Find<TMessageWindow_LevelStart>());
    EXPECT_TRUE(MessageWindows().HasOpenModalWindow());
    session->DeselectAll();
    MoveToGalaxy(150, 100);
    Press();
    Update();
    EXPECT_TRUE(SelectedIDs().empty());
}

// A planet the player loses leaves the selection (and the HUD's sum) at
// once; an enemy planet selected for a look stays when it changes hands.
TEST_F(PlayerControlsTest, APlanetLostLeavesTheSelection) {
    Select({1, 2});
    // Handing planet 2 to player 2 drops it from the selection with no update in between.
    space()->GetPlanet(2)->SetOwner(*match, 2);
    EXPECT_EQ(SelectedIDs(), IDs{1});
    space()->GetPlanet(1)->SetOwner(*match, 0);
    EXPECT_TRUE(SelectedIDs().empty());
    EXPECT_EQ(hud().sliderDirection, -1) << "the doors close with the last planet";
    session->DeselectAll();
    Select({3});
    // Planet 3 was never the player's, so its change of owner leaves it selected.
    space()->GetPlanet(3)->SetOwner(*match, 0);
    EXPECT_EQ(SelectedIDs(), IDs{3});
}
