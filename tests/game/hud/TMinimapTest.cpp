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

bool Drawn(const TDrawCall& call, const TColor& color) {
    return call.state.colorR == color.r && call.state.colorG == color.g && call.state.colorB == color.b;
}

TEST_F(TMinimapTest, PlanetsArePixelsInTheirOwnersColoursAndTheViewAnOutline) {
    // Twice the view in each direction: the outline is half the map.
    Space()->width = 518;
    Space()->height = 370;
    Space()->SetScreenArea(0, 7, 259, 185);
    Space()->GetPlanet(3)->SetPosition(259, 185);
    Space()->GetPlanet(4)->ownerID = 9; // no colour of its own
    TMinimap minimap;
    minimap.Update();
    null->calls.clear();
    minimap.Render();
    const auto rects = CallsOfKind(*null, TDrawCall::RECT);
    ASSERT_EQ(rects.size(), 1u + 4u + 4u);
    EXPECT_EQ(rects[0].x, 267);
    EXPECT_EQ(rects[0].w, 44);
    EXPECT_TRUE(Drawn(rects[0], TColor(0, 0, 0)));
    const TDrawCall& enemy = rects[3];
    EXPECT_FLOAT_EQ(enemy.x, 267 + 22);
    EXPECT_FLOAT_EQ(enemy.y, 16 + 14);
    EXPECT_TRUE(Drawn(enemy, *Game().playerColors[2]));
    EXPECT_TRUE(Drawn(rects[4], *Game().playerColors[0])) << "an unknown owner draws as nobody";
    const TDrawCall& outline = rects[5];
    EXPECT_TRUE(Drawn(outline, *GameColorCollection().basePalette[10]));
    EXPECT_FLOAT_EQ(outline.x, 267);
    EXPECT_FLOAT_EQ(outline.y, 16);
    EXPECT_FLOAT_EQ(outline.w, 22);

    Space()->width = 200; // smaller than the view
    Space()->height = 100;
    minimap.Update();
    null->calls.clear();
    minimap.Render();
    EXPECT_EQ(CallsOfKind(*null, TDrawCall::RECT).size(), 5u) << "no outline when the whole playfield shows";
}

TEST_F(TMinimapTest, EmptyPlayfieldDividesByNothing) {
    Space()->width = 0;
    Space()->height = 0;
    TMinimap minimap;
    MoveTo(289, 30);
    Press();
    Update(2);
    minimap.Update();
    EXPECT_EQ(minimap.scaleX, 0.0f);
    EXPECT_EQ(minimap.spaceViewportScaleY, 0.0f);
    EXPECT_EQ(Space()->viewOffset->x, 0.0f);
    null->calls.clear();
    minimap.Render();
    for (const TDrawCall& call : CallsOfKind(*null, TDrawCall::RECT)) {
        EXPECT_TRUE(std::isfinite(call.x) && std::isfinite(call.y) && std::isfinite(call.w));
    }
}

TEST_F(TMinimapTest, PressOnTheMapCentresTheViewThereAndDraggingFollows) {
    Space()->width = 518;
    Space()->height = 370;
    Space()->SetScreenArea(0, 7, 259, 185);
    MoveTo(289, 30); // the centre of the map
    Press();
    Update();
    EXPECT_NEAR(Space()->viewOffset->x, (518 - 259) / 2.0f, 1.0f);
    EXPECT_NEAR(Space()->viewOffset->y, (370 - 185) / 2.0f, 1.0f);
    MoveTo(267, 16); // dragged to the top-left corner
    Update();
    EXPECT_EQ(Space()->viewOffset->x, 0.0f);
    EXPECT_EQ(Space()->viewOffset->y, 0.0f);
    Release();
    Update();
    MoveTo(300, 40);
    Update();
    EXPECT_EQ(Space()->viewOffset->x, 0.0f) << "moving without the button does nothing";
}

} // namespace
