/*
 * Tests the won and lost windows: which buttons each one stacks by game type and map, Continue
 * Watching making the player an observer, both windows going on alone when goOnByItself is set,
 * and Try again restarting a campaign map. MatchInputFixture supplies the match, the session and
 * designed-pixel input, and each Update advances the game by one step. ScreenLog records which
 * screens the player is sent to. The last test loads the shipped campaigns into its own
 * collection, sets up an in-game screen and plays the map twice, so it depends on the assets
 * directory.
 */
#include "game/windows/TMessageWindow_GameLost.h"
#include "framework/screens/TScreenManager.h"
#include "game/gui/TGameGUIButton.h"
#include "game/hud/TMatchSession.h"
#include "game/maps/TCampaignCollection.h"
#include "game/players/TPlayer.h"
#include "game/rules/MatchState.h"
#include "game/rules/TGame.h"
#include "game/rules/TMatch.h"
#include "game/screens/GameScreens.h"
#include "game/screens/TScreen_InGame.h"
#include "game/time/GameTime.h"
#include "game/windows/TMessageWindowCollection.h"
#include "game/windows/TMessageWindow_GameWon.h"
#include "game/windows/TMessageWindow_LevelStart.h"
#include "game/windows/TMessageWindow_SimpleMessage.h"
#include "support/MatchInputFixture.h"
#include "support/ScreenLog.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace {

using TMessageWindow_GameLostTest = MatchInputFixture;

// The visible buttons' captions from the bottom up with their top edges.
std::vector<std::string> Stack(const std::vector<std::shared_ptr<TGameGUIButton>>& buttons) {
    // Hidden buttons are left out, so a button passed in that the window did not show is dropped;
    // the remaining lines keep the order of the argument list.
    std::vector<std::string> lines;
    for (const auto& button : buttons) {
        if (button->IsVisible()) {
            lines.push_back(button->GetValue() + " " + std::to_string(button->GetX()) + "," +
                            std::to_string(button->GetY()));
        }
    }
    return lines;
}

// Won and lost windows stack their buttons from 8 pixels above the
// bottom of (44, 20, 171, 150), 2 apart, centred: x 89, tops 145, 126, ...
TEST_F(TMessageWindow_GameLostTest, ButtonsStackByGameTypeAndMap) {
    struct Case {
        std::string name;
        int32_t gameType;
        std::string mapGUID;
        bool won;
        std::vector<std::string> stack;
    };
    // Tops step by 19 up the stack, 145, 126, 107, 88; a won campaign with a map adds Continue
    // Campaign, every lost window adds Continue Watching, and only the lost case with a map GUID
    // adds Try again.
    const std::vector<Case> cases = {
        {"won skirmish",
         TGame::GAMETYPE_SKIRMISH,
         "",
         true,
         {"Back to Main Menu 89,145", "Show Statistics 89,126"}},
        {"won campaign",
         TGame::GAMETYPE_CAMPAIGN,
         "map1",
         true,
         {"Back to Main Menu 89,145", "Show Statistics 89,126", "Continue Campaign 89,107"}},
        {"lost random",
         TGame::GAMETYPE_RANDOM,
         "",
         false,
         {"Back to Main Menu 89,145", "Show Statistics 89,126", "Continue Watching 89,107"}},
        {"lost map",
         TGame::GAMETYPE_CAMPAIGN,
         "map1",
         false,
         {"Back to Main Menu 89,145", "Show Statistics 89,126", "Continue Watching 89,107",
          "Try again 89,88"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reset is needed so that Find sees only the window this case opened.
        MessageWindows().Reset();
        game().gameType = c.gameType;
        game().mapGUID = c.mapGUID;
        if (c.won) {
            MessageWindows().OpenGameWonWindow(session, -1);
            const auto w = MessageWindows().Find<TMessageWindow_GameWon>();
            ASSERT_TRUE(w);
            // buttonNextCampaignMap is passed even in the skirmish case; Stack drops it because it
            // is hidden.
            EXPECT_EQ(Stack({w->buttonDone, w->buttonStatistics, w->buttonNextCampaignMap}), c.stack);
        } else {
            MessageWindows().OpenGameLostWindow(session, -1);
            const auto w = MessageWindows().Find<TMessageWindow_GameLost>();
            ASSERT_TRUE(w);
            EXPECT_EQ(Stack({w->buttonDone, w->buttonStatistics, w->buttonContinueWatching, w->buttonRetry}),
                      c.stack);
        }
    }
}

TEST_F(TMessageWindow_GameLostTest, ContinueWatchingMakesThePlayerAnObserver) {
    ScreenLog screens;
    MessageWindows().OpenGameLostWindow(session, -1);
    // The point (129, 115) falls inside Continue Watching, whose top is at 107 in the lost
    // window's stack.
    MoveTo(129, 115);
    Press();
    Update();
    Release();
    Update(2);
    EXPECT_TRUE(MessageWindows().windows.empty());
    // The button marks the player as observing and closes the window without sending the player to
    // another screen.
    EXPECT_EQ(game().GetPlayer(-1)->isObserving, 1);
    EXPECT_TRUE(screens.Entries().empty());
}

// In a watched match nobody clicks: after GO_ON_SECONDS the won window goes
// back to the main menu; the lost window watches on while the match is
// undecided and goes back to the main menu once it is decided.
TEST_F(TMessageWindow_GameLostTest, WatchedTheEndWindowsGoOnByThemselves) {
    struct Case {
        const char* name;
        bool won;
        bool decided;
        std::vector<std::string> screens;
        int32_t observing;
    } cases[] = {
        {"won", true, true, {"mainmenu"}, 0},
        {"lost, match on", false, false, {}, 1},
        {"lost, match decided", false, true, {"mainmenu"}, 0},
    };
    // The flag is static, so it is set back at the end of the test to keep later tests from going
    // on alone.
    TMessageWindow::goOnByItself = true;
    // The fixture runs 30 updates per game second, the same rate that makes 1800 updates a minute
    // below, so wait is GO_ON_SECONDS converted to updates.
    const int32_t wait = static_cast<int32_t>(TMessageWindow::GO_ON_SECONDS * 30);
    ScreenLog screens;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Entries is expected empty after this call until the window goes on by itself.
        screens.Return();
        game().GetPlayer(-1)->isObserving = 0;
        for (const auto& player : game().players) {
            player->state = TPlayer::PLAYERSTATE_ALIVE;
        }
        // A decided match here means its last player has won; otherwise every player is alive.
        if (c.decided) {
            game().players.back()->state = TPlayer::PLAYERSTATE_WON;
        }
        if (c.won) {
            MessageWindows().OpenGameWonWindow(session, -1);
        } else {
            MessageWindows().OpenGameLostWindow(session, -1);
        }
        // Checking two updates before wait and two after it pins the moment the window goes on to
        // within a few updates.
        Update(wait - 2);
        EXPECT_FALSE(MessageWindows().windows.empty()) << "shown a while first";
        EXPECT_TRUE(screens.Entries().empty());
        Update(4);
        EXPECT_TRUE(MessageWindows().windows.empty());
        EXPECT_EQ(screens.Entries(), c.screens);
        EXPECT_EQ(game().GetPlayer(-1)->isObserving, c.observing);
    }
    TMessageWindow::goOnByItself = false;
}

// The first map of the shipped campaign, lost and tried again with the
// lost window's button: the level start window comes once more, and so does
// the map's first message, each once.
TEST_F(TMessageWindow_GameLostTest, TryAgainStartsTheMapOnceMoreWithItsFirstMessage) {
    // Swaps in a fresh campaign collection and puts the saved one back in the destructor, which
    // also runs when an ASSERT returns early.
    struct OwnCampaigns {
        std::shared_ptr<TCampaignCollection> saved = TCampaignCollection::_instance;
        OwnCampaigns() { TCampaignCollection::_instance = std::make_shared<TCampaignCollection>(); }
        ~OwnCampaigns() { TCampaignCollection::_instance = saved; }
    } campaigns;
    CampaignCollection().LoadCampaignsInDirectory("assets/maps");
    std::string error;
    const auto map = MatchState::FindMap("lantern_reach/lr01_first_light", error);
    ASSERT_TRUE(map) << error;
    // The in-game screen shows the match and takes the restarted one.
    TScreenManager::GetInstance().Clear();
    auto inGame = std::make_shared<TScreen_InGame>();
    inGame->Init("ingame");
    TScreenManager::GetInstance().Set(inGame, "");
    TScreenManager::GetInstance().SetCurrent(inGame);

    // The null pointer only names a type; dynamic_pointer_cast counts windows of that type and of
    // any type derived from it.
    const auto count = [](const auto* kind) {
        using T = std::remove_const_t<std::remove_pointer_t<decltype(kind)>>;
        size_t n = 0;
        for (const auto& window : MessageWindows().windows) {
            n += std::dynamic_pointer_cast<T>(window) != nullptr;
        }
        return n;
    };
    const TMessageWindow_LevelStart* levelStart = nullptr;
    const TMessageWindow_SimpleMessage* message = nullptr;
    const auto click = [this](float x, float y) {
        MoveTo(x, y);
        Press();
        Update();
        Release();
        Update(9);
    };
    const auto escape = [this] {
        Key(KEY_ESCAPE, true);
        Update(4);
        Key(KEY_ESCAPE, false);
        Update(8);
    };
    // Past the level start window, then on until the first message pauses
    // the match (at most a minute of updates); its caption.
    const auto playToFirstMessage = [&]() -> std::string {
        EXPECT_EQ(count(levelStart), 1u);
        EXPECT_NE(match->clock.paused, 0);
        escape();
        EXPECT_EQ(count(levelStart), 0u);
        // The loop ends as soon as a message is open, or after 1800 updates, which is one minute
        // at 30 updates per second.
        for (int i = 0; i < 1800 && count(message) == 0; ++i) {
            Update();
        }
        EXPECT_EQ(count(message), 1u);
        EXPECT_NE(match->clock.paused, 0);
        const auto shown = MessageWindows().Find<TMessageWindow_SimpleMessage>();
        // An empty caption stands for no message found, which the caller's check on the first
        // caption then rejects.
        return shown ? shown->caption : std::string();
    };

    match = MatchState::BeginSetUp(-1, Now());
    ASSERT_EQ(game().InitNewMapGame(*match, map), 1);
    session = GameScreens::BeginMatch(match);
    // BeginMatch has to hand its session to the in-game screen, because the restart is later
    // detected through that screen's session.
    ASSERT_EQ(inGame->Session(), session);
    const std::string first = playToFirstMessage();
    EXPECT_FALSE(first.empty());
    // The game time at the first message is recorded so the restarted match can be shown to start
    // earlier than this.
    const int64_t firstTime = match->clock.GetTimeGone();
    click(125, 167); // the message's OK
    EXPECT_EQ(count(message), 0u);

    game().SetPlayerLost(*match, game().playerID);
    ASSERT_TRUE(MessageWindows().Find<TMessageWindow_GameLost>());
    const auto lostSession = session;
    // The point (129, 96) falls inside Try again, whose top is 88 in the four-button stack of a
    // lost map.
    click(129, 96); // "Try again", the top of the lost window's stack
    EXPECT_FALSE(MessageWindows().Find<TMessageWindow_GameLost>());
    ASSERT_NE(inGame->Session(), lostSession) << "the map starts again as a new match";
    // The fixture's session and match are switched to the new match, so later updates and clock
    // checks read the restarted game.
    session = inGame->Session();
    match = session->match;
    EXPECT_EQ(game().state, TGame::GAMESTATE_RUNNING);
    EXPECT_LT(match->clock.GetTimeGone(), firstTime);
    // The same caption as before, with the counts inside playToFirstMessage each 1, shows the
    // first message came again exactly once.
    EXPECT_EQ(playToFirstMessage(), first);
    TScreenManager::GetInstance().Clear();
}

} // namespace
