/*
 * Checks start-up resources as the game loads them. The TAssets singleton must load only once and
 * report no failures. A planet drawn through MatchView must use the registry's sprite for its
 * race. The title screen pack must be registered under its name.
 */
#include "app/TMain.h"
#include "framework/resources/RegistryLookups.h"
#include "framework/resources/TAssets.h"
#include "framework/resources/TGameColorCollection.h"
#include "framework/resources/TRegistry.h"
#include "framework/sprites/TGameSpritePack.h"
#include "framework/sprites/TSprite.h"
#include "framework/sprites/TSpritePack.h"
#include "game/players/TPlayer.h"
#include "game/rules/TGame.h"
#include "game/space/TPlanet.h"
#include "game/view/MatchView.h"
#include "support/NullPlatformFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Start-up as the game runs it from its directory (the repository root).
using TMainAssetsTest = NullPlatformFixture;

TEST_F(TMainAssetsTest, AssetsLoadOnceWithNoFailuresAndPlanetsDrawFromThem) {
    testing::internal::CaptureStdout();
    // Two calls with stdout captured show the load log appearing once, so the second call reuses
    // what the first one loaded.
    TAssets::GetInstance();
    TAssets::GetInstance();
    const std::string log = testing::internal::GetCapturedStdout();
    const size_t line = log.find("Loaded assets (");
    ASSERT_NE(line, std::string::npos) << log;
    EXPECT_EQ(log.find("Loaded assets (", line + 1), std::string::npos); // once
    // The summary on the load line must report zero failures.
    EXPECT_NE(log.find(" loaded, 0 failed)", line), std::string::npos) << log.substr(line);

    // A planet of race 3 at (100, 50), drawn as the match draws it.
    TGame game;
    auto player = TPlayer::New(1);
    // Race 3 selects the registry sprite "planet.3", which is the one compared against below.
    player->SetRace(game, 3);
    game.players.push_back(player);
    TPlanet owned;
    owned.ownerID = 1;
    owned.SetPosition(100, 50);
    MatchView::DrawPlanet(game, owned, 0, 0);
    // The null platform records every draw call, and a planet must take exactly one.
    ASSERT_EQ(null->calls.size(), 1u);
    const TDrawCall& call = null->calls[0];
    const auto planet = GetSpriteFromRegistry("planet.3");
    EXPECT_EQ(call.image, planet->parent->GetImage().get());
    EXPECT_EQ(call.sx, planet->area->GetX());
    // The hotspot is half the sprite width truncated to an integer. For example, a width of 25
    // gives 12.
    EXPECT_EQ(call.hx, static_cast<float>(static_cast<int>(planet->area->GetW() * 0.5f)));
    EXPECT_EQ(call.x, 100);
}

TEST_F(TMainAssetsTest, TitleScreenIsAPaletteMappedPackInTheRegistry) {
    auto pack = TMain::CreateTitleScreen();
    ASSERT_NE(pack->image, nullptr);
    EXPECT_EQ(GetGameSpritePackFromRegistry("TitleScreen"), pack);
    EXPECT_NE(pack->baseImage1, nullptr);
    // The pack keeps a base image beside its drawable image, and that image carries only the
    // DYNAMICIMAGE flag.
    EXPECT_EQ(pack->image->Flags(), DYNAMICIMAGE);
}

} // namespace
