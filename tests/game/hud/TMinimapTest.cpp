/*
 * Checks the minimap against a match. Update takes the playfield size and the view from the
 * match's space and derives the scales, Render draws rectangles that the null platform records,
 * and presses on the map move the view. The recorded calls are cleared between Update and Render
 * so only the map's own rectangles are counted.
 */
#include "game/hud/TMinimap.h"
#include "framework/geometry/TRectangle.h"
#include "framework/geometry/TVec2D.h"
#include "framework/resources/TGameColorCollection.h"
#include "support/DrawCalls.h"
#include "support/MatchInputFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using TMinimapTest = MatchInputFixture;

// Only red, green and blue are compared; alpha is not looked at.
bool Drawn(const TDrawCall& call, const TColor& color) {
    return call.state.colorR == color.r && call.state.colorG == color.g && call.state.colorB == color.b;
}

TEST_F(TMinimapTest, PlanetsArePixelsInTheirOwnersColoursAndTheViewAnOutline) {
    // Twice the view in each direction: the outline is half the map.
    space()->width = 518;
    space()->height = 370;
    space()->SetScreenArea(0, 7, 259, 185);
    space()->GetPlanet(3)->SetPosition(259, 185);
    space()->GetPlanet(4)->ownerID = 9; // no colour of its own
    TMinimap minimap;
    minimap.Update(*match);
    null->calls.clear();
    minimap.Render(*match);
    const auto rects = CallsOfKind(*null, TDrawCall::RECT);
    // One background, one pixel for each of the four planets, and four rectangles for the
    // outline's sides.
    ASSERT_EQ(rects.size(), 1u + 4u + 4u);
    EXPECT_EQ(rects[0].x, 267);
    EXPECT_EQ(rects[0].w, 44);
    EXPECT_TRUE(Drawn(rects[0], TColor(0, 0, 0)));
    const TDrawCall& enemy = rects[3];
    // The map box starts at (267, 16) and is 44 wide; planet 3 at (259, 185), half of 518 by 370,
    // lands 22 across and 14 down.
    EXPECT_FLOAT_EQ(enemy.x, 267 + 22);
    EXPECT_FLOAT_EQ(enemy.y, 16 + 14);
    EXPECT_TRUE(Drawn(enemy, *game().playerColors[2]));
    EXPECT_TRUE(Drawn(rects[4], *game().playerColors[0])) << "an unknown owner draws as nobody";
    const TDrawCall& outline = rects[5];
    EXPECT_TRUE(Drawn(outline, *GameColorCollection().basePalette[10]));
    EXPECT_FLOAT_EQ(outline.x, 267);
    EXPECT_FLOAT_EQ(outline.y, 16);
    // The outline is half the box wide, as the view is half the playfield.
    EXPECT_FLOAT_EQ(outline.w, 22);

    space()->width = 200; // smaller than the view
    space()->height = 100;
    minimap.Update(*match);
    null->calls.clear();
    minimap.Render(*match);
    EXPECT_EQ(CallsOfKind(*null, TDrawCall::RECT).size(), 5u) << "no outline when the whole playfield shows";
}

TEST_F(TMinimapTest, EmptyPlayfieldDividesByNothing) {
    space()->width = 0;
    space()->height = 0;
    TMinimap minimap;
    MoveTo(289, 30);
    Press();
    Update(2);
    minimap.Update(*match);
    // With a zero playfield both scales come out 0, so the press at the map's centre leaves the
    // view offset at 0 instead of producing infinities.
    EXPECT_EQ(minimap.scaleX, 0.0f);
    EXPECT_EQ(minimap.spaceViewportScaleY, 0.0f);
    EXPECT_EQ(space()->viewOffset->x, 0.0f);
    null->calls.clear();
    minimap.Render(*match);
    for (const TDrawCall& call : CallsOfKind(*null, TDrawCall::RECT)) {
        EXPECT_TRUE(std::isfinite(call.x) && std::isfinite(call.y) && std::isfinite(call.w));
    }
}

TEST_F(TMinimapTest, PressOnTheMapCentresTheViewThereAndDraggingFollows) {
    space()->width = 518;
    space()->height = 370;
    space()->SetScreenArea(0, 7, 259, 185);
    MoveTo(289, 30); // the centre of the map
    Press();
    Update();
    // (289, 30) is the box centre, 267 + 22 and 16 + 14; centring the view there gives an offset
    // of half the difference between playfield and view.
    EXPECT_NEAR(space()->viewOffset->x, (518 - 259) / 2.0f, 1.0f);
    EXPECT_NEAR(space()->viewOffset->y, (370 - 185) / 2.0f, 1.0f);
    MoveTo(267, 16); // dragged to the top-left corner
    Update();
    // Centring the view on the top-left corner would need a negative offset; it is held at 0.
    EXPECT_EQ(space()->viewOffset->x, 0.0f);
    EXPECT_EQ(space()->viewOffset->y, 0.0f);
    Release();
    Update();
    MoveTo(300, 40);
    Update();
    EXPECT_EQ(space()->viewOffset->x, 0.0f) << "moving without the button does nothing";
}

} // namespace
