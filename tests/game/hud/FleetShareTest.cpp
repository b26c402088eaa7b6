#include "game/hud/FleetShare.h"

#include "framework/settings/TGameConfig.h"
#include "game/TGameHooks.h"
#include "game/players/TPlayer.h"
#include "game/space/TPlanet.h"
#include "support/MatchInputFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The match of MatchInputFixture; toasts are recorded by caption.
class FleetShareTest : public MatchInputFixture {
protected:
    void SetUp() override {
        MatchInputFixture::SetUp();
        GameConfig().fleetShare = TGameConfig::FLEET_SHARE_DEFAULT;
        GameHooks().showToast = [this](const std::string&, const std::string& caption, const std::string&,
                                       const TColor*, const std::string&, const std::string&,
                                       float) { toasts.push_back(caption); };
    }
    void TearDown() override {
        GameConfig().fleetShare = TGameConfig::FLEET_SHARE_DEFAULT;
        GameHooks().showToast = nullptr;
        MatchInputFixture::TearDown();
    }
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
        const auto planet = Space()->GetPlanet(1);
        planet->population = population;
        Space()->DeselectPlanets();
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
    std::vector<std::string> toasts;
};

TEST_F(FleetShareTest, DigitKeysChooseTheShareAndEachChangeIsNamed) {
    const struct {
        int key;
        int32_t share;
    } cases[] = {{KEY_0 + 3, 30}, {KEY_0 + 1, 10}, {KEY_0 + 9, 90}, {KEY_0, 100}, {KEY_0 + 5, 50}};
    for (const auto& c : cases) {
        toasts.clear();
        Tap(c.key);
        EXPECT_EQ(FleetShare::Current(), c.share) << "key " << c.key;
        EXPECT_EQ(toasts, std::vector<std::string>{"Share " + std::to_string(c.share) + " %"});
    }
    toasts.clear();
    Tap(KEY_0 + 5);
    EXPECT_TRUE(toasts.empty()) << "no toast when the share stays";
}

TEST_F(FleetShareTest, TheWheelOverThePlayfieldStepsWithinTenAndAHundred) {
    MoveToGalaxy(120, 90);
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
    EXPECT_EQ(toasts.size(), 9u) << "one toast per change, none at a bound";
    // Over the HUD the wheel leaves the share alone.
    MoveTo(290, 100);
    Wheel(3);
    EXPECT_EQ(FleetShare::Current(), 10);
}

TEST_F(FleetShareTest, AnOrderSendsTheShareAndAPlanetKeepsItsLastShip) {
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
    const auto planet = Space()->GetPlanet(3);
    planet->population = 20;
    EXPECT_EQ(Game().GetPlayer(2)->SpawnShipsFromPlanet(planet, 4), 10);
    EXPECT_EQ(planet->population, 10);
}

} // namespace
