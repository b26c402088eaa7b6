/*
 * Checks the human's planet selection: an ordered set of planet IDs with a separate hovered ID.
 * The set is filled one ID at a time or by rectangle, resolved back to planets on the playfield,
 * and seeded by ShowHomePlanet at match start. The fixture builds a 518 by 370 playfield with
 * three planets, IDs 1 to 3 in creation order.
 */
#include "game/players/TSelection.h"

#include "framework/geometry/TRectangle.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

TEST(TSelection, KeepsEachPlanetOnceInTheOrderSelected) {
    TSelection selection;
    EXPECT_TRUE(selection.Empty());
    // Add reports whether the ID was new; a repeated 4 is refused, and the order stays 4, 2.
    EXPECT_TRUE(selection.Add(4));
    EXPECT_TRUE(selection.Add(2));
    EXPECT_FALSE(selection.Add(4));
    EXPECT_EQ(selection.planetIDs, (std::vector<int32_t>{4, 2}));
    EXPECT_EQ(selection.IndexOf(2), 1);
    // IndexOf gives the position in selection order, or -1 when the ID is absent.
    EXPECT_EQ(selection.IndexOf(7), -1);
    EXPECT_TRUE(selection.IsSelected(4));
    EXPECT_FALSE(selection.IsSelected(7));
    EXPECT_TRUE(selection.Remove(4));
    // Removing an absent ID reports false.
    EXPECT_FALSE(selection.Remove(4));
    EXPECT_EQ(selection.planetIDs, std::vector<int32_t>{2});
    selection.hoveredID = 2;
    selection.Clear();
    EXPECT_TRUE(selection.Empty());
    // Clearing leaves the hover.
    EXPECT_TRUE(selection.IsHovered(2));
    EXPECT_FALSE(selection.IsHovered(3));
    // Planet ID 0 is no planet: never hovered.
    selection.hoveredID = 0;
    EXPECT_FALSE(selection.IsHovered(0));
}

// Planets of a small playfield: the human (player 1) owns planets 1 and 3.
class TSelectionTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        AddPlayers({5, 5});
        MakeSpace(2, 518, 370);
        AddPlanet(30, 30, 1, 4);
        AddPlanet(60, 40, 2, 6);
        AddPlanet(300, 200, 1, 6);
    }

    TSelection selection;
};

TEST_F(TSelectionTest, ARectangleSelectsPlanetsOfTheOwnerOrAllForMinusOne) {
    const TRectangle rect(0.0f, 0.0f, 100.0f, 100.0f);
    // The 100 by 100 square holds planets 1 and 2, and owner 1 takes only planet 1.
    selection.AddInRect(*space(), rect, 1);
    EXPECT_EQ(selection.planetIDs, std::vector<int32_t>{1});
    // Owner -1 accepts any owner, adding planet 2 without repeating planet 1.
    selection.AddInRect(*space(), rect, -1);
    EXPECT_EQ(selection.planetIDs, (std::vector<int32_t>{1, 2}));
    // This square holds planet 3, which player 1 owns, so asking for owner 2 adds nothing.
    selection.AddInRect(*space(), TRectangle(250.0f, 150.0f, 100.0f, 100.0f), 2);
    EXPECT_EQ(selection.planetIDs, (std::vector<int32_t>{1, 2}));
}

TEST_F(TSelectionTest, ThePlanetsAreThoseStillOnThePlayfieldInSelectionOrder) {
    selection.Add(3);
    selection.Add(9);
    selection.Add(1);
    // ID 9 is not on the playfield and is dropped; the rest keep their selection order.
    const auto planets = selection.Planets(*space());
    ASSERT_EQ(planets.size(), 2u);
    EXPECT_EQ(planets[0], space()->GetPlanet(3));
    EXPECT_EQ(planets[1], space()->GetPlanet(1));
}

// The start of a match shows the human its first planet, selected.
TEST_F(TSelectionTest, ShowingTheHomePlanetCentresAndSelectsIt) {
    // The screen area is 259 by 185; its half sizes, truncated to 129 and 92, are subtracted from
    // the planet's position to centre the view.
    space()->SetScreenArea(0, 7, 259, 185);
    // Planet 1 goes to player 2, so the human's first planet is now planet 3.
    space()->planets[0]->ownerID = 2;
    EXPECT_EQ(ShowHomePlanet(*match, selection), 3);
    EXPECT_EQ(space()->viewOffset->x, 300.0f - 129.0f);
    EXPECT_EQ(space()->viewOffset->y, 200.0f - 92.0f);
    EXPECT_EQ(selection.planetIDs, std::vector<int32_t>{3});
    // Once only, however often.
    EXPECT_EQ(ShowHomePlanet(*match, selection), 3);
    EXPECT_EQ(selection.planetIDs, std::vector<int32_t>{3});
    // A human without planets, or a match without a playfield: nothing.
    TSelection other;
    // Player 2 becomes the human while planets 1 and 2 both belong to player 1, so the new human
    // owns no planet.
    game().playerID = 2;
    space()->planets[0]->ownerID = 1;
    space()->planets[1]->ownerID = 1;
    EXPECT_EQ(ShowHomePlanet(*match, other), 0);
    EXPECT_TRUE(other.Empty());
    // Removing the playfield from the match also leaves nothing to show.
    match->space = nullptr;
    EXPECT_EQ(ShowHomePlanet(*match, other), 0);
}

} // namespace
