#include "game/view/MatchView.h"

#include "framework/geometry/TColor.h"
#include "framework/resources/RegistryLookups.h"
#include "framework/resources/TGameColorCollection.h"
#include "framework/resources/TRegistry.h"
#include "framework/resources/TRegistryLoader.h"
#include "framework/resources/TRegistryUnloadedResourceCollection.h"
#include "framework/settings/TGameConfig.h"
#include "framework/sprites/TSprite.h"
#include "game/players/TSelection.h"
#include "game/rules/TMatchChecksum.h"
#include "game/space/TBackgroundStar.h"
#include "game/space/TMissile.h"
#include "game/space/TShip.h"
#include "support/DrawCalls.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

// A match of two players of race 5 on the null platform; drawing calls are
// recorded. Without sprites in the registry a planet body draws nothing.
class MatchViewTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        AddPlayers({5, 5});
        space = MakeSpace(2);
    }
    void TearDown() override {
        if (registryLoaded) {
            TRegistryUnloadedResourceCollection::GetInstance().Reset();
            GetRegistry().Init();
        }
        GameConfig().colourVision = 0;
        GameFixture::TearDown();
    }

    // The game's sprites (planets among them) in a fresh registry.
    void LoadGameSprites() {
        TRegistryLoader::RegisterStandardLoaders();
        TRegistryLoader::Create();
        TRegistryUnloadedResourceCollection::GetInstance().Reset();
        GetRegistry().Init();
        TRegistryLoader::Create()->LoadFromXML("config/resources/gfx_game.xml", 1);
        registryLoaded = true;
    }

    // A ship of `owner` in flight at (x, y) towards the planet.
    std::shared_ptr<TShip> Fly(int32_t owner, float x, float y, const std::shared_ptr<TPlanet>& target) {
        auto ship = std::make_shared<TShip>();
        ship->ID = match->crafts.NextShip();
        ship->ownerID = owner;
        ship->targetPlanetID = target->ID;
        ship->position = std::make_shared<TVec2D>(x, y);
        ship->targetPosition = target->position;
        space->AddShip(ship);
        return ship;
    }

    // The one-pixel rectangles drawn, as positions.
    std::vector<std::pair<float, float>> Pixels() const {
        std::vector<std::pair<float, float>> pixels;
        for (const TDrawCall& call : CallsOfKind(*null, TDrawCall::RECT)) {
            if (call.w == 1.0f && call.h == 1.0f) {
                pixels.emplace_back(call.x, call.y);
            }
        }
        return pixels;
    }

    std::shared_ptr<TSpace> space;
    bool registryLoaded = false;
};

TEST_F(MatchViewTest, AStarIsAPixelWithDepthParallaxAndTheTwinkleCross) {
    TBackgroundStar star;
    star.position->SetXYZ(100.0f, 50.0f, -1.0f);
    MatchView::DrawStar(star, 10, 20);
    ASSERT_EQ(null->calls.size(), 1u);
    // Offsets at depth -1: trunc(10 * 0.8 + 0.2) = 8, trunc(20 * 0.8 + 0.2) = 16.
    EXPECT_EQ(null->calls[0].x, 108.0f);
    EXPECT_EQ(null->calls[0].y, 66.0f);
    // Its colours are made when it is first drawn.
    EXPECT_EQ(star.colors.size(), 5u);
    null->calls.clear();
    star.twinkleAnimTimer = 0.5f;
    MatchView::DrawStar(star, 0, 0);
    ASSERT_EQ(null->calls.size(), 3u);
    EXPECT_EQ(null->calls[0].w, 3.0f);
    EXPECT_EQ(null->calls[1].h, 3.0f);
    EXPECT_EQ(Platform().State().colorR, 255);
}

TEST_F(MatchViewTest, OverlaysDrawTheAnimatedFrameAndThePopulation) {
    auto planet = AddPlanet(50, 40, 1, 23);
    MatchView::DrawPlanet(game(), *planet, 0.0f, 0.0f);
    // No sprite registry: the planet body draws nothing.
    EXPECT_TRUE(null->calls.empty());
    MatchView::DrawPlanetOverlays(*planet, false, true, 10.0f, 5.0f);
    int32_t dots = 0;
    int32_t texts = 0;
    for (const TDrawCall& call : null->calls) {
        if (call.kind == TDrawCall::RECT && call.w == 1.0f && call.h == 1.0f) {
            ++dots;
            EXPECT_GE(call.x, 53.0f);
            EXPECT_LE(call.x, 53.0f + 15.0f);
        }
        if (call.kind == TDrawCall::TEXT) {
            ++texts;
            EXPECT_EQ(call.text, "23");
            EXPECT_GE(call.x, 52.0f);
            EXPECT_LT(call.x, 72.0f);
        }
    }
    EXPECT_EQ(dots, 32);
    EXPECT_EQ(texts, 1);
    // Neither hovered nor selected: only the population.
    null->calls.clear();
    MatchView::DrawPlanetOverlays(*planet, false, false, 0.0f, 0.0f);
    EXPECT_TRUE(Pixels().empty());
    EXPECT_EQ(CallsOfKind(*null, TDrawCall::TEXT).size(), 1u);
}

// The body is the picture of the owner's race at the planet's position; a
// planet of nobody and one of the rebels show the neutral picture.
TEST_F(MatchViewTest, APlanetShowsThePictureOfItsOwnersRace) {
    LoadGameSprites();
    auto planet = AddPlanet(50, 40, 1, 23);
    game().GetPlayer(2)->raceID = 7;
    struct Case {
        int32_t owner;
        const char* picture;
    } cases[] = {{1, "planet.5"}, {0, "planet.0"}, {2, "planet.0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        planet->ownerID = c.owner;
        const auto sprite = GetSpriteFromRegistry(c.picture);
        ASSERT_NE(sprite, nullptr);
        null->calls.clear();
        sprite->Draw(51.0f, 42.0f, -1, ALIGN_CENTER_CENTER.get(), 1.0f);
        const std::vector<TDrawCall> expected = null->calls;
        ASSERT_EQ(expected.size(), 1u);
        null->calls.clear();
        MatchView::DrawPlanet(game(), *planet, 1.0f, 2.0f);
        ASSERT_EQ(null->calls.size(), 1u);
        EXPECT_EQ(null->calls[0].kind, expected[0].kind);
        EXPECT_EQ(null->calls[0].sx, expected[0].sx);
        EXPECT_EQ(null->calls[0].sy, expected[0].sy);
        EXPECT_EQ(null->calls[0].x, expected[0].x);
        EXPECT_EQ(null->calls[0].y, expected[0].y);
    }
}

// With the colour-vision palette a ring in the owner's colour goes around
// the picture of a race (never around the neutral one).
TEST_F(MatchViewTest, TheColourVisionPaletteRingsPlanetsInTheirOwnersColour) {
    auto planet = AddPlanet(50, 40, 2, 5);
    GameConfig().colourVision = 1;
    MatchView::DrawPlanet(game(), *planet, 0.0f, 0.0f);
    const auto ring = CallsOfKind(*null, TDrawCall::RECT);
    ASSERT_EQ(ring.size(), 40u);
    const auto& colour = game().playerColors[2];
    for (const TDrawCall& call : ring) {
        EXPECT_EQ(call.state.colorR, colour->r);
        EXPECT_EQ(call.state.colorB, colour->b);
        EXPECT_LE(std::abs(call.x - 50.0f), 7.0f);
        EXPECT_LE(std::abs(call.y - 40.0f), 7.0f);
    }
    null->calls.clear();
    planet->ownerID = 0;
    MatchView::DrawPlanet(game(), *planet, 0.0f, 0.0f);
    EXPECT_TRUE(CallsOfKind(*null, TDrawCall::RECT).empty());
    GameConfig().colourVision = 0;
    planet->ownerID = 2;
    MatchView::DrawPlanet(game(), *planet, 0.0f, 0.0f);
    EXPECT_TRUE(CallsOfKind(*null, TDrawCall::RECT).empty());
}

TEST_F(MatchViewTest, TheFrameDotsMoveEveryTwoHundredMilliseconds) {
    const auto red = TColor::clRed;
    const auto blue = TColor::clBlue;
    MatchView::DrawFrame(0.0f, 0.0f, 10.0f, 10.0f, red.get(), blue.get());
    // At 0 ms the first step of dots (i = 0) is bright, the next three are not.
    ASSERT_EQ(null->calls.size(), 32u);
    EXPECT_EQ(null->calls[0].state.colorR, 255);
    EXPECT_EQ(null->calls[8].state.colorB, 255);
    EXPECT_EQ(null->calls[24].state.colorR, 255);
    null->calls.clear();
    SetClock(200);
    MatchView::DrawFrame(0.0f, 0.0f, 10.0f, 10.0f, red.get(), blue.get());
    EXPECT_EQ(null->calls[0].state.colorB, 255);
    EXPECT_EQ(null->calls[8].state.colorR, 255);
    EXPECT_EQ(Platform().State().colorG, 255);
}

TEST_F(MatchViewTest, CraftsDrawOnePixelInTheirOwnersColour) {
    auto target = AddPlanet(100, 100, 2, 5);
    auto ship = Fly(2, 40.7f, 50.2f, target);
    MatchView::DrawShip(game(), *ship, 3.0f, 4.0f);
    ASSERT_EQ(null->calls.size(), 1u);
    const TDrawCall& dot = null->calls[0];
    EXPECT_EQ(dot.x, 43.0f);
    EXPECT_EQ(dot.y, 54.0f);
    EXPECT_EQ(dot.state.colorR, game().playerColors[2]->r);
    EXPECT_EQ(dot.state.colorG, game().playerColors[2]->g);
    ASSERT_TRUE(ship->lastPosition);
    EXPECT_EQ(ship->lastPosition->x, 40.7f);
    EXPECT_EQ(Platform().State().colorB, 255);
}

// A missile blinks every 150 ms between palette entry 15 and its owner's colour.
TEST_F(MatchViewTest, MissilesBlinkBetweenWhiteAndTheirOwnersColour) {
    auto missile = std::make_shared<TMissile>();
    missile->ownerID = 1;
    missile->position = std::make_shared<TVec2D>(20.0f, 30.0f);
    const auto& blink = GameColorCollection().basePalette[15];
    const auto& owner = game().playerColors[1];
    struct Case {
        int32_t millis;
        bool blinking;
    } cases[] = {{0, false}, {149, false}, {150, true}, {299, true}, {300, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.millis);
        null->calls.clear();
        SetClock(c.millis);
        MatchView::DrawMissile(game(), *missile, 1.0f, 1.0f);
        ASSERT_EQ(null->calls.size(), 1u);
        EXPECT_EQ(null->calls[0].x, 21.0f);
        EXPECT_EQ(null->calls[0].state.colorR, c.blinking ? blink->r : owner->r);
        EXPECT_EQ(null->calls[0].state.colorG, c.blinking ? blink->g : owner->g);
        EXPECT_EQ(null->calls[0].state.colorB, c.blinking ? blink->b : owner->b);
    }
}

TEST_F(MatchViewTest, ThePlayfieldDrawsIntoTheScreenAreaAndRestoresTheViewport) {
    space->SetScreenArea(0, 7, 259, 185);
    auto planet = AddPlanet(50, 50, 1, 12);
    auto target = AddPlanet(150, 100, 2, 5);
    Fly(1, 50.0f, 50.0f, target);
    int x = 0, y = 0, w = 0, h = 0;
    Platform().SetViewport(1, 2, 300, 190);
    MatchView::DrawSpace(*match, nullptr);
    Platform().GetViewport(x, y, w, h);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 2);
    EXPECT_EQ(w, 300);
    EXPECT_EQ(h, 190);
    bool sawShip = false;
    int32_t texts = 0;
    for (const TDrawCall& call : null->calls) {
        if (call.kind == TDrawCall::TEXT) {
            ++texts;
        }
        if (call.kind == TDrawCall::TEXT || call.kind == TDrawCall::RECT) {
            // Everything is clipped to the screen area.
            EXPECT_EQ(call.state.viewportW, 259);
            EXPECT_EQ(call.state.viewportH, 185);
        }
        if (call.kind == TDrawCall::RECT && call.x == 50.0f && call.y == 57.0f) {
            sawShip = true;
        }
    }
    EXPECT_EQ(texts, 2);
    EXPECT_TRUE(sawShip);
    (void)planet;
    // A match without a playfield draws nothing.
    null->calls.clear();
    match->space = nullptr;
    MatchView::DrawSpace(*match, nullptr);
    EXPECT_TRUE(null->calls.empty());
}

// The seat's hover and selection show as frames: the hover frame wins over
// the selection frame on a planet that is both; without a seat there are none.
TEST_F(MatchViewTest, TheSeatsHoverAndSelectionShowAsFrames) {
    Platform().SetViewport(0, 0, 320, 200);
    const auto selected = AddPlanet(50, 50, 1, 12);
    const auto both = AddPlanet(90, 60, 1, 12);
    AddPlanet(100, 120, 2, 12);
    TSelection seat;
    seat.Add(selected->ID);
    seat.Add(both->ID);
    seat.hoveredID = both->ID;
    const auto frames = [this] {
        // Frame dots by their two colours: the first colour of a frame
        // draws one step of four, the second three.
        int32_t hover = 0;
        int32_t selection = 0;
        const MatchView::FrameColours& colours = MatchView::Frames();
        for (const TDrawCall& call : CallsOfKind(*null, TDrawCall::RECT)) {
            const auto is = [&call](const TColor* colour) {
                return colour && call.state.colorR == colour->r && call.state.colorG == colour->g &&
                       call.state.colorB == colour->b;
            };
            hover += is(colours.hover1) || is(colours.hover2) ? 1 : 0;
            selection += is(colours.selection1) || is(colours.selection2) ? 1 : 0;
        }
        return std::make_pair(hover, selection);
    };
    MatchView::DrawSpace(*match, &seat);
    EXPECT_EQ(frames(), std::make_pair(32, 32));
    null->calls.clear();
    MatchView::DrawSpace(*match, nullptr);
    EXPECT_EQ(frames(), std::make_pair(0, 0));
}

// A large playfield shows a small part of itself: what lies beyond the
// view's edges is not drawn (a planet reaching over an edge is), and every
// craft remembers its position as drawn all the same. Drawing leaves the
// planets as they were.
TEST_F(MatchViewTest, ThePlayfieldLeavesOutWhatTheViewCannotShow) {
    space->width = 2000;
    space->height = 2000;
    space->SetScreenArea(0, 7, 259, 185);
    space->viewOffset->Init(100.0f, 100.0f); // world (100, 100) is drawn at (0, 7)
    auto near = AddPlanet(95, 150, 1, 12);   // reaches over the left edge
    auto inside = AddPlanet(200, 200, 2, 5);
    auto far = AddPlanet(1800, 1700, 1, 8);
    struct Case {
        float x, y;
        bool drawn;
    } cases[] = {
        {100, 100, true}, {358, 284, true},  {200, 150, true},  {1500, 1500, false},
        {10, 10, false},  {200, 400, false}, {600, 150, false}, {200, 40, false},
    };
    std::vector<std::shared_ptr<TShip>> ships;
    for (const Case& c : cases) {
        ships.push_back(Fly(1, c.x, c.y, far));
    }
    Platform().SetViewport(0, 0, 320, 200);
    MatchView::DrawSpace(*match, nullptr);
    EXPECT_EQ(CallsOfKind(*null, TDrawCall::TEXT).size(), 2u)
        << "the populations of the near and the inside planet";
    const auto pixels = Pixels();
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const bool drawn = std::find(pixels.begin(), pixels.end(),
                                     std::make_pair(c.x - 100.0f, c.y - 93.0f)) != pixels.end();
        EXPECT_EQ(drawn, c.drawn) << c.x << "," << c.y;
        ASSERT_TRUE(ships[i]->lastPosition);
        EXPECT_EQ(ships[i]->lastPosition->x, c.x);
        EXPECT_EQ(ships[i]->lastPosition->y, c.y);
    }
    for (const auto& planet : {near, inside, far}) {
        EXPECT_EQ(planet->area, nullptr);
    }
    // Drawn again, nothing of the match changes.
    const std::string drawnOnce = TMatchChecksum::OfMatch(*match, nullptr);
    MatchView::DrawSpace(*match, nullptr);
    EXPECT_EQ(TMatchChecksum::OfMatch(*match, nullptr), drawnOnce);
}

} // namespace
