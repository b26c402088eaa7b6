/*
 * Drives the fleet share from the player's keys and wheel through the match fixture and checks the
 * share, its toasts, its figure on screen and the ships an order sends. The fixture puts the share
 * back to its default and rebuilds the toast collection with the game's spawn points around every
 * test, so no share or toast leaks from one test into the next.
 */
#include "game/hud/FleetShare.h"

#include "framework/settings/TGameConfig.h"
#include "framework/toasts/TToastMessageCollection.h"
#include "framework/toasts/TToastMessageSpawnPoint.h"
#include "game/players/TPlayer.h"
#include "game/rules/TOrder.h"
#include "game/space/TPlanet.h"
#include "game/toasts/GameToasts.h"
#include "game/toasts/TGameToastMessage.h"
#include "support/MatchInputFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The match of MatchInputFixture with the game's toast corners.
class FleetShareTest : public MatchInputFixture {
protected:
    void SetUp() override {
        MatchInputFixture::SetUp();
        GameConfig().fleetShare = TGameConfig::FLEET_SHARE_DEFAULT;
        TToastMessageCollection::ResetInstance();
        // Toasts reads the TOPLEFT spawn point with at(), which throws if these points were not
        // created.
        GameToasts::CreateSpawnPoints();
    }
    void TearDown() override {
        GameConfig().fleetShare = TGameConfig::FLEET_SHARE_DEFAULT;
        TToastMessageCollection::ResetInstance();
        MatchInputFixture::TearDown();
    }
    // The captions of the toasts shown in the top left corner, oldest first.
    static std::vector<std::string> Toasts() {
        std::vector<std::string> captions;
        for (const auto& message :
             TToastMessageCollection::GetInstance()->spawnPoints.at("TOPLEFT")->messages) {
            // Messages of other toast types are skipped.
            if (const auto toast = std::dynamic_pointer_cast<TGameToastMessage>(message)) {
                captions.push_back(toast->caption);
            }
        }
        return captions;
    }
    static void ClearToasts() { TToastMessageCollection::GetInstance()->RemoveAllMessages(); }
    // Each edge gets its own update, so the key is seen going down and coming up.
    void Tap(int key) {
        Key(key, true);
        Update();
        Key(key, false);
        Update();
    }
    void Wheel(int notches) {
        null->ScriptWheel(Now(), notches);
        Update();
    }
    // Planet 1 (the human's) sends to planet 3; the population it has left.
    int32_t SendFromFirstPlanet(int32_t population) {
        const auto planet = space()->GetPlanet(1);
        planet->population = population;
        session->DeselectAll();
        Select({1});
        MoveToGalaxy(150, 100);
        Press();
        Update();
        Release();
        Update();
        return planet->population;
    }
    bool FigureDrawn(const std::string& text) {
        Frame();
        for (const auto& call : null->calls) {
            if (call.kind == TDrawCall::TEXT && call.text == text) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(FleetShareTest, DigitKeysChooseTheShareAndEachChangeIsNamed) {
    const struct {
        int key;
        int32_t share;
    } cases[] = {{KEY_0 + 3, 30}, {KEY_0 + 1, 10}, {KEY_0 + 9, 90}, {KEY_0, 100}, {KEY_0 + 5, 50}};
    for (const auto& c : cases) {
        ClearToasts();
        Tap(c.key);
        EXPECT_EQ(FleetShare::Current(), c.share) << "key " << c.key;
        EXPECT_EQ(Toasts(), std::vector<std::string>{"Share " + std::to_string(c.share) + " %"});
    }
    ClearToasts();
    // Pressing 5 again while the share is already 50 changes nothing, so no toast appears.
    Tap(KEY_0 + 5);
    EXPECT_TRUE(Toasts().empty()) << "no toast when the share stays";
}

TEST_F(FleetShareTest, TheWheelOverThePlayfieldStepsWithinTenAndAHundred) {
    MoveToGalaxy(120, 90);
    // The share starts at 50 and each notch moves it by 10; the Wheel(-2) call below is one change
    // and one toast.
    Wheel(1);
    EXPECT_EQ(FleetShare::Current(), 60) << "away from the player: more";
    Wheel(-2);
    EXPECT_EQ(FleetShare::Current(), 40);
    for (int i = 0; i < 8; ++i) {
        Wheel(1);
    }
    EXPECT_EQ(FleetShare::Current(), 100);
    Wheel(-30);
    EXPECT_EQ(FleetShare::Current(), 10);
    Wheel(-1);
    EXPECT_EQ(FleetShare::Current(), 10);
    // Toasts: 60, 40, six more from 50 to 100 (the last two notches hit the bound), and 10: nine
    // in all.
    EXPECT_EQ(Toasts().size(), 9u) << "one toast per change, none at a bound";
    // Over the HUD the wheel leaves the share alone.
    MoveTo(290, 100);
    Wheel(3);
    EXPECT_EQ(FleetShare::Current(), 10);
}

TEST_F(FleetShareTest, AnOrderSendsTheShareAndAPlanetKeepsItsLastShip) {
    // The sent part is share percent of the population rounded down, but a planet with any ships
    // keeps one: 50 % of 7 sends 3 and leaves 4, 70 % of 3 sends 2 and leaves 1, 100 % of 20
    // leaves 1.
    const struct {
        int32_t share;
        int32_t population;
        int32_t left;
    } cases[] = {
        {50, 20, 10}, {50, 7, 4},  {30, 20, 14}, {10, 20, 18}, {10, 5, 5}, {90, 20, 2},
        {100, 20, 1}, {100, 2, 1}, {100, 1, 1},  {100, 0, 0},  {70, 3, 1}, {100, 99999, 1},
    };
    for (const auto& c : cases) {
        GameConfig().fleetShare = c.share;
        EXPECT_EQ(SendFromFirstPlanet(c.population), c.left) << c.share << " % of " << c.population;
    }
}

TEST_F(FleetShareTest, TheFigureShowsOnlyWhileTheShareIsNotFifty) {
    EXPECT_FALSE(FigureDrawn("SHARE 50%"));
    Tap(KEY_0 + 3);
    EXPECT_TRUE(FigureDrawn("SHARE 30%"));
    Tap(KEY_0 + 5);
    EXPECT_FALSE(FigureDrawn("SHARE 30%"));
    EXPECT_FALSE(FigureDrawn("SHARE 50%"));
}

TEST_F(FleetShareTest, ComputerPlayersKeepHalfWhateverThePlayersShare) {
    GameConfig().fleetShare = 100;
    const auto planet = space()->GetPlanet(3);
    planet->population = 20;
    // Player 2's order sends half of 20 although the configured share is 100.
    EXPECT_EQ(match->Apply(TOrder::Send(2, {planet->ID}, 4)), 10);
    EXPECT_EQ(planet->population, 10);
}

} // namespace
