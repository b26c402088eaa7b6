#include "app/TAppOptions.h"
#include "app/TGraphicalApp.h"
#include "app/TMain.h"
#include "app/TMyApp.h"
#include "framework/base/Random.h"
#include "framework/base/TNumber.h"
#include "framework/gui/TGUIManager.h"
#include "framework/input/TKeyManager.h"
#include "framework/screens/TScreen.h"
#include "framework/screens/TScreenManager.h"
#include "framework/time/TDeltaTimer.h"
#include "game/hud/TMatchSession.h"
#include "game/maps/TCampaignCollection.h"
#include "game/maps/TMapData.h"
#include "game/players/TPlayer.h"
#include "game/rules/MatchState.h"
#include "game/rules/TGame.h"
#include "game/rules/TMatch.h"
#include "game/rules/TMatchChecksum.h"
#include "game/screens/GameScreens.h"
#include "game/screens/TScreen_InGame.h"
#include "game/space/TPlanet.h"
#include "game/space/TSpace.h"
#include "game/windows/TMessageWindowCollection.h"
#include "game/windows/TMessageWindow_GameLost.h"
#include "game/windows/TMessageWindow_GameWon.h"
#include "game/windows/TMessageWindow_InGameMenu.h"
#include "game/windows/TMessageWindow_LevelStart.h"
#include "support/InputFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

class TCommandLineMatchTest : public InputFixture {
protected:
    void SetUp() override {
        InputFixture::SetUp();
        TDeltaTimer::GetInstance().Init(30, -1, 60);
        TScreenManager::GetInstance().Clear();
        TMain::CreateScreens();
    }
    void TearDown() override {
        MessageWindows().Reset();
        TScreenManager::GetInstance().Clear();
        TMain::commandLineMap = nullptr;
        TMain::soak = {-1, 0, false};
        TMessageWindow::goOnByItself = false;
        TMessageWindow_LevelStart::startByItself = false;
        InputFixture::TearDown();
    }
    static TAppOptions Options(const std::vector<std::string>& args) {
        TAppOptions options;
        std::string error;
        EXPECT_TRUE(options.Parse(args, error)) << error;
        return options;
    }
    // The match the in-game screen shows, its game and its playfield.
    static TMatch& ShownMatch() {
        const auto match = TMain::ShownMatch();
        EXPECT_NE(match, nullptr) << "no match shown";
        static TMatch none;
        return match ? *match : none;
    }
    static TGame& ShownGame() { return *ShownMatch().game; }
    static TSpace* ShownSpace() { return ShownMatch().space.get(); }
    // The galaxy as a text: size, then every planet's place, size, owner and population.
    static std::string Galaxy(const TMatch& match) {
        std::ostringstream text;
        const TSpace* space = match.space.get();
        if (!space) {
            return "none";
        }
        text << space->width << "x" << space->height << " players=" << match.game->players.size();
        for (const auto& planet : space->planets) {
            text << " (" << planet->position->x << "," << planet->position->y << " " << planet->size << " "
                 << planet->ownerID << " " << planet->population << ")";
        }
        return text.str();
    }
    // The galaxy the headless runner sets up for these counts and seed.
    static std::string RunnerGalaxy(int32_t seed, int32_t players, int32_t planets, int32_t width,
                                    int32_t height) {
        const auto match = MatchState::BeginSetUp(seed, 0);
        match->game->InitNewRandomGame(*match, players, planets, width, height);
        return Galaxy(*match);
    }
    // Updates as the game's application runs them, GUI included.
    void Tick(TGraphicalApp& app, int n = 1) {
        for (int i = 0; i < n; ++i) {
            Step();
            GUIManager().StartUpdates();
            app.Update();
            GUIManager().EndUpdates();
        }
    }
    // Updates until the in-game screen is current and has faded in.
    void TickIntoTheMatch(TGraphicalApp& app) {
        TScreenManager& screens = TScreenManager::GetInstance();
        while (screens.GetCurrent() != screens.Get("ingame") || screens.GetCurrent()->IsFading()) {
            Tick(app);
        }
    }
    static std::string StartAndDescribe(const TAppOptions& options) {
        testing::internal::CaptureStdout();
        TMain::StartCommandLineMatch(options, nullptr);
        testing::internal::GetCapturedStdout();
        return Galaxy(ShownMatch());
    }
};

TEST_F(TCommandLineMatchTest, GivenCountsGiveTheRunnersGalaxy) {
    struct Case {
        std::vector<std::string> args;
        int32_t players, planets, width, height;
    } cases[] = {
        {{"--play", "--seed", "7", "--players", "3", "--planets", "9"}, 3, 9, -1, -1},
        {{"--play", "--seed", "11", "--planets", "4", "--width", "400", "--height", "300"}, -1, 4, 400, 300},
        {{"--watch", "--seed", "7"}, -1, -1, -1, -1},
        {{"--watch", "--seed", "3", "--players", "5"}, 5, -1, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[2]);
        const std::string expected =
            RunnerGalaxy(TNumber::ParseInt(c.args[2]), c.players, c.planets, c.width, c.height);
        EXPECT_EQ(StartAndDescribe(Options(c.args)), expected);
    }
}

TEST_F(TCommandLineMatchTest, PlayDrawsMissingCountsAsTheMainMenuDoes) {
    for (int32_t seed = 1; seed <= 12; ++seed) {
        StartAndDescribe(Options({"--play", "--seed", std::to_string(seed)}));
        // n players from 2 to 6 and n x (1 or 2) + n div 2 planets: the
        // neutral ones and one home planet each.
        const int32_t players = static_cast<int32_t>(ShownGame().players.size());
        const int32_t planets = static_cast<int32_t>(ShownSpace()->planets.size());
        ASSERT_GE(players, 2);
        ASSERT_LE(players, 6);
        EXPECT_TRUE(planets == players + players / 2 || planets == 2 * players + players / 2)
            << players << " players, " << planets << " planets";
    }
}

TEST_F(TCommandLineMatchTest, PlayLeavesThePlayerInChargeAndWatchHandsOver) {
    for (const bool watch : {false, true}) {
        SCOPED_TRACE(watch);
        StartAndDescribe(Options({watch ? "--watch" : "--play", "--seed", "5", "--players", "3"}));
        const auto human = ShownGame().GetPlayer(ShownGame().playerID);
        ASSERT_TRUE(human);
        EXPECT_EQ(human->AI != nullptr, watch);
        EXPECT_EQ(human->isObserving, watch ? 1 : 0);
        for (const auto& player : ShownGame().players) {
            if (player != human) {
                EXPECT_TRUE(player->AI);
            }
        }
    }
}

TEST_F(TCommandLineMatchTest, TheMatchIsShownAfterTheMainMenuHasFadedOut) {
    TScreenManager& screens = TScreenManager::GetInstance();
    TGraphicalApp app;
    TMain::ScheduleCommandLineMatch(Options({"--play", "--seed", "2"}));
    app.Start(); // the main menu fades in over 0.5 s: 16 updates of 1/30 s
    for (int i = 0; i < 15; ++i) {
        app.Update();
    }
    EXPECT_EQ(TMain::ShownMatch(), nullptr) << "no match before the menu has faded in";
    EXPECT_TRUE(screens.GetCurrent()->IsFading());
    testing::internal::CaptureStdout();
    app.Update();
    testing::internal::GetCapturedStdout();
    EXPECT_NE(TMain::ShownMatch(), nullptr);
    EXPECT_EQ(screens.GetCurrent(), screens.Get("mainmenu"));
    EXPECT_EQ(screens.GetNext(), screens.Get("ingame"));
    EXPECT_EQ(screens.GetExit(), screens.Get("mainmenu"));
    // A change of 0.2 s: 7 updates of 1/30 s.
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(screens.GetCurrent(), screens.Get("mainmenu"));
        app.Update();
    }
    EXPECT_EQ(screens.GetCurrent(), screens.Get("ingame"));
    // The in-game screen runs the match.
    const int64_t before = ShownMatch().clock.GetTimeGone();
    ShownMatch().clock.paused = 0;
    for (int i = 0; i < 10; ++i) {
        Step();
        app.Update();
    }
    EXPECT_GT(ShownMatch().clock.GetTimeGone(), before);
}

// The match waits paused behind the level start window: Escape starts it,
// the next Escape opens the in-game menu, whose "Back to Main Menu" leaves
// for the main menu, where Escape quits.
TEST_F(TCommandLineMatchTest, EscapeStartsTheMatchThenOpensTheMenuThatLeadsBackToTheMainMenu) {
    TScreenManager& screens = TScreenManager::GetInstance();
    TGraphicalApp app;
    TMain::ScheduleCommandLineMatch(Options({"--play", "--seed", "2"}));
    app.Start();
    const auto tick = [this, &app] { Tick(app); };
    const auto ticks = [this, &app](int n) { Tick(app, n); };
    TickIntoTheMatch(app);
    ASSERT_TRUE(MessageWindows().Find<TMessageWindow_LevelStart>());
    EXPECT_TRUE(ShownMatch().clock.paused);
    null->ScriptKeyPress(null->fakeMillis + 1, KEY_ESCAPE, 100);
    ticks(10);
    EXPECT_FALSE(MessageWindows().HasOpenModalWindow());
    EXPECT_FALSE(ShownMatch().clock.paused);
    null->ScriptKeyPress(null->fakeMillis + 1, KEY_ESCAPE, 100);
    ticks(10);
    ASSERT_TRUE(MessageWindows().Find<TMessageWindow_InGameMenu>());
    EXPECT_TRUE(ShownMatch().clock.paused);
    // "Back to Main Menu" at (89, 139), 80 x 17; the window is 640 x 400.
    null->ScriptMove(null->fakeMillis + 1, 2 * 129, 2 * 147);
    null->ScriptClick(null->fakeMillis + 40, 1, 70);
    ticks(6);
    EXPECT_EQ(app.exitApp, 0);
    EXPECT_EQ(screens.GetNext(), screens.Get("mainmenu"));
    while (screens.GetCurrent() != screens.Get("mainmenu")) {
        tick();
    }
    EXPECT_FALSE(MessageWindows().HasOpenModalWindow()) << "the in-game screen took its windows along";
    ticks(10);
    null->ScriptKeyPress(null->fakeMillis + 1, KEY_ESCAPE, 100);
    for (int i = 0; i < 3 && !app.exitApp; ++i) {
        tick();
    }
    EXPECT_EQ(app.exitApp, 1);
}

// "Try again" in the lost window of a map started from the command line:
// the map starts once more on the in-game screen that shows it, paused
// behind its level start window, which stays. The button clicked twice
// starts the map once.
TEST_F(TCommandLineMatchTest, TryAgainKeepsTheScreenAndItsLevelStartWindow) {
    TScreenManager& screens = TScreenManager::GetInstance();
    TGraphicalApp app;
    const TAppOptions options = Options({"--play", "--map", "lantern_reach/lr01_first_light"});
    std::string error;
    ASSERT_TRUE(TMain::CheckCommandLineMatch(options, error)) << error;
    TMain::ScheduleCommandLineMatch(options);
    app.Start();
    TickIntoTheMatch(app);
    ASSERT_TRUE(MessageWindows().Find<TMessageWindow_LevelStart>());
    null->ScriptKeyPress(null->fakeMillis + 1, KEY_ESCAPE, 100);
    Tick(app, 40);
    ASSERT_FALSE(MessageWindows().Find<TMessageWindow_LevelStart>());
    const auto ingame = screens.GetCurrent();
    const auto lost = TMain::ShownMatch();
    ShownGame().SetPlayerLost(ShownMatch(), ShownGame().playerID);
    ASSERT_TRUE(MessageWindows().Find<TMessageWindow_GameLost>());
    // "Try again" tops the lost window's stack at (89, 88), 80 x 17; the
    // window is 640 x 400.
    null->ScriptMove(null->fakeMillis + 1, 2 * 129, 2 * 96);
    null->ScriptClick(null->fakeMillis + 40, 1, 70);
    null->ScriptClick(null->fakeMillis + 200, 1, 70);
    std::shared_ptr<TMatch> restarted;
    for (int i = 0; i < 30; ++i) {
        Tick(app);
        if (!restarted && TMain::ShownMatch() != lost) {
            restarted = TMain::ShownMatch();
        }
    }
    ASSERT_NE(restarted, nullptr) << "the map did not start again";
    EXPECT_EQ(TMain::ShownMatch(), restarted) << "the second click started nothing more";
    EXPECT_EQ(screens.GetCurrent(), ingame);
    EXPECT_FALSE(ingame->IsFading());
    EXPECT_FALSE(MessageWindows().Find<TMessageWindow_GameLost>());
    EXPECT_TRUE(MessageWindows().Find<TMessageWindow_LevelStart>());
    EXPECT_TRUE(ShownMatch().clock.paused);
    EXPECT_EQ(ShownGame().state, TGame::GAMESTATE_RUNNING);
    EXPECT_EQ(ShownGame().mapGUID, "lr01_first_light");
    CampaignCollection().campaigns.clear();
}

TEST_F(TCommandLineMatchTest, DumpStartPrintsTheSetUpAndTheView) {
    testing::internal::CaptureStdout();
    TMain::StartCommandLineMatch(Options({"--play", "--seed", "7", "--players", "2", "--dump-start"}),
                                 nullptr);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.rfind("galaxy name=", 0), 0u) << out;
    EXPECT_NE(out.find("\nplayer id=1 "), std::string::npos);
    EXPECT_NE(out.find("\nplanet id=1 "), std::string::npos);
    const size_t view = out.rfind("view x=");
    ASSERT_NE(view, std::string::npos);
    EXPECT_EQ(out.find('\n', view), out.size() - 1);
    const TSpace* space = ShownSpace();
    EXPECT_EQ(out.substr(view), "view x=" + TNumber::Format("%g", static_cast<double>(space->viewOffset->x)) +
                                    " y=" + TNumber::Format("%g", static_cast<double>(space->viewOffset->y)) +
                                    "\n");
}

TEST_F(TCommandLineMatchTest, MapsAreCheckedBeforeTheWindowOpens) {
    CampaignCollection().campaigns.clear();
    struct Case {
        std::string map;
        bool ok;
    } cases[] = {
        {"lantern_reach/lr01_first_light", true},
        {"lantern_reach/nothing", false},
        {"nothing/lr01_first_light", false},
        {"/", false},
    };
    for (const Case& c : cases) {
        CampaignCollection().campaigns.clear();
        std::string error;
        const bool ok = TMain::CheckCommandLineMatch(Options({"--play", "--map", c.map}), error);
        EXPECT_EQ(ok, c.ok) << c.map << ": " << error;
        EXPECT_EQ(error.empty(), c.ok) << error;
        EXPECT_EQ(TMain::commandLineMap != nullptr, c.ok);
    }
    std::string error;
    ASSERT_TRUE(
        TMain::CheckCommandLineMatch(Options({"--play", "--map", "lantern_reach/lr02_picket_fires"}), error));
    testing::internal::CaptureStdout();
    TMain::StartCommandLineMatch(Options({"--play", "--map", "lantern_reach/lr02_picket_fires"}),
                                 TMain::commandLineMap);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(ShownGame().mapGUID, "lr02_picket_fires");
    EXPECT_EQ(ShownGame().campaignGUID, "lantern_reach");
    EXPECT_EQ(ShownSpace()->planets.size(), 5u);
    CampaignCollection().campaigns.clear();
}

// The stress galaxy watched in the window is the headless runner's: played
// as the runner plays it (update k at k * 1000 / 30 ms), it reaches the
// checksum the runner recorded for it after one minute of game time.
TEST_F(TCommandLineMatchTest, WatchedStressGalaxyPlaysAsTheRunnersStressMatch) {
    const std::string runnerArgs =
        "$ --scenario stress --seed 2 --planets 80 --width 900 --height 700 --max-minutes 1";
    std::ifstream golden("tests/data/sim_golden.txt");
    ASSERT_TRUE(golden) << "run from the repository root";
    std::string line;
    std::string expected;
    while (std::getline(golden, line)) {
        if (line == runnerArgs && std::getline(golden, line)) {
            expected = line.substr(line.find("checksum=") + 9);
        }
    }
    ASSERT_EQ(expected.size(), 16u) << "the runner's line for " << runnerArgs;

    SetClock(0);
    Time::Initialize();
    const TAppOptions options = Options({"--watch", "--scenario", "stress", "--seed", "2", "--planets", "80",
                                         "--width", "900", "--height", "700"});
    StartAndDescribe(options);
    EXPECT_GT(ShownSpace()->ships.size() + ShownSpace()->planets[0]->spawnShipsQueue.size(), 0u);
    // The runner has nobody watching; the flag changes nothing of the match.
    ShownGame().GetPlayer(ShownGame().playerID)->isObserving = 0;
    // Nor does it wait for the level start window, which holds the match
    // paused until it is started.
    ShownMatch().clock.paused = 0;
    for (int64_t k = 1; ShownMatch().clock.GetTimeGone() < 60000; ++k) {
        SetClock(static_cast<int32_t>(k * 1000 / 30));
        MatchState::RunUpdate(ShownMatch(), k * 1000 / 30);
    }
    EXPECT_EQ(TMatchChecksum::OfMatch(ShownMatch(), &GameScreens::InGame()->Session()->selection), expected);
}

// A soak of small galaxies (2 players on 3 or 2 planets) in the application,
// played update by update as the game plays it; nobody clicks.
class TSoakTest : public TCommandLineMatchTest {
protected:
    void StartSoak(int32_t seed, int32_t planets) {
        TMessageWindow::goOnByItself = true;
        TMessageWindow_LevelStart::startByItself = true;
        TMain::InstallSoak(app);
        TMain::ScheduleCommandLineMatch(
            Options({"--watch", "--soak", "--seed", std::to_string(seed), "--players", "2", "--planets",
                     std::to_string(planets), "--width", "200", "--height", "150"}));
        app.Start();
        testing::internal::CaptureStdout();
    }
    // Updates until `done` holds, at most `limit`; the updates run.
    template <typename Done>
    int32_t UpdateUntil(Done done, int32_t limit) {
        int32_t updates = 0;
        while (!done() && updates < limit) {
            Step();
            app.Update();
            ++updates;
        }
        return updates;
    }
    // The shown match, once the menu has faded in and started it.
    static const TMatch* Started() { return TMain::ShownMatch().get(); }
    bool InNextMatch() const {
        const TScreenManager& screens = TScreenManager::GetInstance();
        return TMain::soak.matches >= 2 && screens.GetCurrent() == screens.Get("ingame");
    }
    // The line that ended soak match 1 (standard output is taken).
    static std::string FirstMatchLine() {
        const std::string out = testing::internal::GetCapturedStdout();
        const size_t over = out.find("Soak match 1 over:");
        return over == std::string::npos ? "none in: " + out.substr(out.size() > 2000 ? out.size() - 2000 : 0)
                                         : out.substr(over, out.find('\n', over) - over);
    }
    TMyApp app;
};

// A decided match closes its won window by itself, the main menu fades in
// and the next seed's match follows; one line tells the decided match's
// seed, game time and winner.
TEST_F(TSoakTest, MovesOnToTheNextSeedAfterADecidedMatch) {
    StartSoak(3, 3);
    const int32_t played = UpdateUntil([] { return Started() && Started()->game->IsDecided(); }, 20000);
    ASSERT_TRUE(ShownGame().IsDecided()) << "no winner in " << played << " updates";
    const int32_t winner = ShownGame().GetWinnerID();
    const int64_t decidedAt = ShownMatch().clock.GetTimeGone();
    EXPECT_EQ(TMain::soak.seed, 3);
    EXPECT_TRUE(MessageWindows().Find<TMessageWindow_GameWon>());
    // The window's wait, the fade out and the menu's fade in.
    const int32_t between = UpdateUntil([this] { return InNextMatch(); }, 600);
    const std::string line = FirstMatchLine();
    ASSERT_TRUE(InNextMatch()) << line;
    EXPECT_GT(between, TMessageWindow::GO_ON_SECONDS * 30) << "the won window was shown a while";
    EXPECT_EQ(TMain::soak.seed, 4);
    EXPECT_FALSE(ShownGame().IsDecided());
    EXPECT_EQ(line.rfind("Soak match 1 over: seed=3 game_ms=" + std::to_string(decidedAt) +
                             " winner=" + std::to_string(winner) + " (",
                         0),
              0u)
        << line;
    // The second match is the runner's galaxy of the next seed.
    const std::string second = Galaxy(ShownMatch()); // before the runner's galaxy replaces it
    EXPECT_EQ(second, RunnerGalaxy(4, 2, 3, 200, 150));
}

// Two home planets and nothing between them: nobody wins. Once the match
// has run TMain::SOAK_MATCH_MAX_MS of game time it is left for the next.
TEST_F(TSoakTest, LeavesAMatchNobodyWinsForTheNext) {
    StartSoak(3, 2);
    UpdateUntil([] { return Started() && Started()->clock.GetTimeGone() > 5000; }, 1000);
    ASSERT_GT(ShownMatch().clock.GetTimeGone(), 5000);
    UpdateUntil([] { return false; }, 30);
    EXPECT_EQ(TMain::soak.matches, 1) << "not before its time";
    ShownMatch().clock.gameMillisecs = TMain::SOAK_MATCH_MAX_MS;
    UpdateUntil([this] { return InNextMatch(); }, 600);
    const std::string line = FirstMatchLine();
    ASSERT_TRUE(InNextMatch()) << line;
    EXPECT_EQ(TMain::soak.seed, 4);
    EXPECT_EQ(line.rfind("Soak match 1 over: seed=3 game_ms=", 0), 0u) << line;
    EXPECT_NE(line.find(" winner=0 undecided"), std::string::npos) << line;
}

} // namespace
