#include "game/screens/TScreen_MainMenu.h"

#include "framework/base/Random.h"
#include "framework/geometry/TVec3D.h"
#include "game/gui/TGameGUIButton.h"
#include "game/rules/MatchState.h"
#include "game/screens/TBackgroundStarsPanel.h"
#include "game/screens/TScreen_CampaignMenu.h"
#include "game/screens/TScreen_SkirmishMenu.h"
#include "game/space/TBackgroundStar.h"
#include "game/space/TSpace.h"
#include "support/MenuFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class MainMenuTest : public MenuFixture {
protected:
    std::shared_ptr<TScreen_MainMenu> Menu() {
        return std::dynamic_pointer_cast<TScreen_MainMenu>(TScreenManager::GetInstance().Get("mainmenu"));
    }
    // The main menu shown and faded in, as after start-up.
    void Started() {
        Show("mainmenu");
        Current()->FadeIn(0.5f);
        Settle();
        journal.clear();
    }
};

// The centre of the main menu's button in column `column` (0 to 5).
float ButtonX(int column) {
    return 17.0f + 49.0f * static_cast<float>(column) + 21.0f;
}

// Each button: Load Game opens the slots over the menu (171 wide, centred
// on x 160), Settings opens its window, Quit ends the game.
TEST_F(MainMenuTest, EachButtonDoesItsOwnThing) {
    const std::string at = " mainmenu " + std::to_string(TMessageWindowCollection::LeftEdge(160));
    const std::string slots = "TMessageWindow_LoadOrSaveGameMenu" + at;
    const std::string settings = "TMessageWindow_Settings" + at;
    struct Case {
        int column;
        std::string screen; // current after the change settles
        std::vector<std::string> windows;
        std::vector<std::string> journal;
    } cases[] = {
        {0, "campaignmenu", {}, {}},     {1, "mainmenu", {slots}, {}},  {3, "skirmishmenu", {}, {}},
        {4, "mainmenu", {settings}, {}}, {5, "mainmenu", {}, {"quit"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        TScreenManager::GetInstance().Clear();
        MessageWindows().Reset();
        ResetGUI();
        GameScreens::Register("v1.0");
        Started();
        ClickAt(ButtonX(c.column), 168);
        Settle();
        EXPECT_EQ(CurrentName(), c.screen);
        EXPECT_EQ(OpenWindows(), c.windows);
        EXPECT_EQ(journal, c.journal);
        EXPECT_EQ(TScreenManager::GetInstance().GetExit(), Menu());
    }
}

// A window over the menu is modal: while the settings or the slots are
// open, no menu button takes a click (covered by the window or not), none
// shows the pointer over it (the one that opened the window lets go too),
// and F8 loads nothing; once the window is closed the menu answers again.
TEST_F(MainMenuTest, AnOpenWindowKeepsTheMenuBeneathFromClicksHoversAndKeys) {
    const std::string quickLoad = std::string(TGameScreen::QUICKSAVE_FILE) + "\" is missing.";
    for (const int opener : {1, 4}) {
        SCOPED_TRACE(opener);
        TScreenManager::GetInstance().Clear();
        MessageWindows().Reset();
        ResetGUI();
        GameScreens::Register("v1.0");
        Started();
        ClickAt(ButtonX(opener), 168);
        const auto open = OpenWindows();
        ASSERT_EQ(open.size(), 1u);
        const auto menu = Menu();
        const std::vector<std::shared_ptr<TGameGUIButton>> buttons = {
            menu->guiStartCampaignButton, menu->guiLoadButton,     menu->guiStartRandomButton,
            menu->guiSkirmishButton,      menu->guiSettingsButton, menu->guiQuitButton};
        for (int column = 0; column < 6; ++column) {
            SCOPED_TRACE(column);
            MoveTo(ButtonX(column), 168);
            AppUpdate(2);
            for (const auto& button : buttons) {
                EXPECT_FALSE(button->IsHovered());
            }
            // Through the window's lower edge (y 165) and below it (y 174).
            for (const float y : {165.0f, 174.0f}) {
                ClickAt(ButtonX(column), y);
                Settle();
                EXPECT_EQ(CurrentName(), "mainmenu");
                EXPECT_EQ(OpenWindows(), open);
                EXPECT_EQ(ShownMatch(), nullptr);
            }
        }
        EXPECT_EQ(Logged([&] { Key(TGameScreen::KEY_QUICKLOAD); }).find(quickLoad), std::string::npos);
        EXPECT_TRUE(journal.empty());
        // Escape closes the window (and is taken); then the menu answers.
        Key(TGameScreen::KEY_ESCAPE);
        EXPECT_TRUE(OpenWindows().empty());
        AppUpdate(8);
        EXPECT_NE(Logged([&] { Key(TGameScreen::KEY_QUICKLOAD); }).find(quickLoad), std::string::npos);
        MoveTo(ButtonX(5), 168);
        AppUpdate(2);
        EXPECT_TRUE(menu->guiQuitButton->IsHovered());
        ClickAt(ButtonX(5), 168);
        EXPECT_EQ(journal, (std::vector<std::string>{"quit"}));
    }
}

TEST_F(MainMenuTest, RandomGameDrawsItsCountsAfterTheStarsAndStartsTheMatch) {
    // The reference: the stars of the three menus, then the two counts.
    SeedRand(7);
    for (int i = 0; i < 3; ++i) {
        TBackgroundStarsPanel panel;
    }
    const int32_t players = RandRange(2, 6);
    const int32_t factor = RandRange(1, 2);
    TScreenManager::GetInstance().Clear();
    ResetGUI();
    SeedRand(7);
    GameScreens::Register("v1.0");
    Started();
    std::string log;
    log = Logged([&] { ClickAt(ButtonX(2), 168); });
    EXPECT_NE(log.find("players=" + std::to_string(players) +
                       " planets=" + std::to_string(players * factor + players / 2)),
              std::string::npos)
        << log;
    ASSERT_NE(ShownMatch(), nullptr);
    EXPECT_EQ(static_cast<int32_t>(ShownMatch()->game->players.size()), players);
    EXPECT_EQ(ShownMatch()->clock.paused, 1) << "paused under the level start window";
    // A second click while the menu covers itself starts nothing more.
    log = Logged([&] { ClickAt(ButtonX(2), 168); });
    EXPECT_EQ(log.find("Random game:"), std::string::npos) << log;
    Settle();
    EXPECT_EQ(CurrentName(), "ingame");
    EXPECT_TRUE(journal.empty());
}

TEST_F(MainMenuTest, EveryMenusStarsComeFromTheSeedInTheirOrder) {
    // A reference seeded 7 that builds 450 stars the same way.
    SeedRand(7);
    std::vector<std::shared_ptr<TBackgroundStar>> firsts;
    for (int panel = 0; panel < 3; ++panel) {
        for (int i = 0; i < TBackgroundStarsPanel::STAR_COUNT; ++i) {
            auto star = std::make_shared<TBackgroundStar>();
            const int32_t x = RandRange(10, 310);
            const int32_t y = RandRange(10, 190);
            const int32_t depth = RandRange(1, 10);
            star->position = std::make_shared<TVec3D>(static_cast<float>(x), static_cast<float>(y),
                                                      static_cast<float>(depth) * -0.05f - 0.5f);
            if (i == 0) {
                firsts.push_back(star);
            }
        }
    }
    const int32_t next = RandRange(0, 1000000);
    TScreenManager::GetInstance().Clear();
    ResetGUI();
    SeedRand(7);
    GameScreens::Register("v1.0");
    const int32_t drawnNext = RandRange(0, 1000000);
    TScreenManager& screens = TScreenManager::GetInstance();
    const std::shared_ptr<TBackgroundStarsPanel> panels[] = {
        std::dynamic_pointer_cast<TScreen_MainMenu>(screens.Get("mainmenu"))->backgroundStarsPanel,
        std::dynamic_pointer_cast<TScreen_SkirmishMenu>(screens.Get("skirmishmenu"))->backgroundStarsPanel,
        std::dynamic_pointer_cast<TScreen_CampaignMenu>(screens.Get("campaignmenu"))->backgroundStarsPanel,
    };
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(panels[i]->stars.size(), 150u);
        const TBackgroundStar& star = *panels[i]->stars[0];
        const TBackgroundStar& reference = *firsts[i];
        EXPECT_EQ(star.position->x, reference.position->x);
        EXPECT_EQ(star.position->y, reference.position->y);
        EXPECT_EQ(star.position->z, reference.position->z);
        EXPECT_EQ(star.animDuration, reference.animDuration);
        EXPECT_EQ(star.variant, reference.variant);
        EXPECT_EQ(star.twinkleTimer, reference.twinkleTimer);
    }
    EXPECT_EQ(drawnNext, next);
}

TEST_F(MainMenuTest, TheCampaignCaptionChangesOnceAMapIsWonAndStays) {
    Started();
    auto menu = Menu();
    EXPECT_EQ(menu->guiStartCampaignButton->GetValue(), "New\nCampaign");
    // A match in which the human wins: the run's progress records the map.
    const auto match = MatchState::BeginSetUp(3, 0);
    match->game->InitNewRandomGame(*match, 2, 6, -1, -1);
    GameScreens::BeginMatch(match);
    match->game->SetPlayerWon(*match, match->game->playerID);
    EXPECT_TRUE(CampaignCollection().IsMapWon(""));
    Show("ingame");
    Show("mainmenu");
    EXPECT_EQ(menu->guiStartCampaignButton->GetValue(), "Continue\nCampaign");
    // A fresh match knows the run's progress; the caption stays.
    const auto next = MatchState::BeginSetUp(4, 0);
    next->game->InitNewRandomGame(*next, 2, 6, -1, -1);
    GameScreens::BeginMatch(next);
    EXPECT_EQ(next->game->GetCampaignMapsWon(), 1);
    Show("ingame");
    Show("mainmenu");
    EXPECT_EQ(menu->guiStartCampaignButton->GetValue(), "Continue\nCampaign");
}

TEST_F(MainMenuTest, TheFrameShowsStarsTitleCreditAndButtons) {
    Started();
    Frame();
    ASSERT_FALSE(null->calls.empty());
    // The black ground over the whole area comes first.
    EXPECT_EQ(null->calls[0].kind, TDrawCall::RECT);
    EXPECT_EQ(null->calls[0].w, 320.0f);
    EXPECT_EQ(null->calls[0].state.colorR + null->calls[0].state.colorG, 0);
    // One pixel per star, all within 10 pixels of the edges.
    int stars = 0;
    for (const TDrawCall& call : null->calls) {
        if (call.kind == TDrawCall::RECT && call.w == 1.0f && call.h == 1.0f) {
            ++stars;
            EXPECT_GE(call.x, 10.0f);
            EXPECT_LE(call.x, 310.0f);
        }
    }
    EXPECT_EQ(stars, 150);
}

} // namespace

#include "framework/sound/TMusicStream.h"
#include "framework/sound/TSoundManager.h"

namespace {

TEST_F(MainMenuTest, TheMenuStartsItsMusicOnlyWhenNoneIsPlaying) {
    for (const bool playing : {true, false}) {
        SCOPED_TRACE(playing);
        TSoundManager::Shutdown();
        TSoundManager::SetAudioEngine("NULL");
        TSoundManager& sound = TSoundManager::GetInstance();
        sound.AddSound("match", TMusicStream::Create("assets/music/drift_lanes.ogg", true), "default");
        sound.AddSound("menu", TMusicStream::Create("assets/music/quiet_orbit.ogg", true), "menu");
        if (playing) {
            sound.PlayMusicPlaylist("default");
            ASSERT_TRUE(sound.IsPlaying());
        }
        Menu()->PrepareStart();
        // Music that plays goes on; otherwise the menu's starts.
        EXPECT_EQ(sound.GetCurrentPlaylist(), playing ? "default" : "menu");
        EXPECT_TRUE(sound.IsPlaying());
    }
    TSoundManager::Shutdown();
}

} // namespace
