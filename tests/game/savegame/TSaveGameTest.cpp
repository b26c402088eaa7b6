#include "game/savegame/TSaveGame.h"

#include "framework/base/TNumber.h"
#include "framework/data/TData.h"
#include "framework/entities/TEntity.h"
#include "framework/event/TEventSimple.h"
#include "framework/files/TSafeFile.h"
#include "framework/screens/TScreen.h"
#include "framework/screens/TScreenManager.h"
#include "game/players/TPlayer.h"
#include "support/SaveGameFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

namespace {

using TSaveGameTest = SaveGameFixture;

// A screen that shows nothing.
class TBlankScreen : public TScreen {
public:
    void Render() override {}
    void Update() override {}
};

// The text without the lines that change with every save: the local time
// of saving (in the summary) and the application clock.
std::string withoutTimes(const std::string& text) {
    static const std::regex date(R"(\d{4}/\d{2}/\d{2} \d{2}:\d{2}:\d{2})");
    std::istringstream in(text);
    std::string kept;
    for (std::string line; std::getline(in, line);) {
        if (line.find("name=\"_Time_timeGone\"") == std::string::npos && !std::regex_search(line, date)) {
            kept += line + "\n";
        }
    }
    return kept;
}

TEST_F(TSaveGameTest, LoadBringsBackTheSavedMatchAndFiresTheFourEventsInOrder) {
    StartMatch();
    Hud().popCount = 321;
    EventManager().registerEvent(TEventSimple::Create("Test.Pending"));
    GameTime::speedFactor = 2.0f;
    const std::string saved = TMatchChecksum::OfSavedState();
    std::vector<std::string> events;
    for (const char* trigger :
         {"SaveGame.OnBeginSave", "SaveGame.OnSave", "SaveGame.OnBeginLoad", "SaveGame.OnLoad"}) {
        Listen(trigger, [&events](const std::shared_ptr<TEventBase>& event) {
            const auto data = event->GetData();
            events.push_back(event->getTrigger() + " " + data->GetString("saveName") +
                             (data->Get("saveGame") ? " +game" : ""));
            return 0;
        });
    }
    const std::string path = Path("savegames/slot1.xml");
    ASSERT_EQ(TSaveGame::Save(path), 1);

    // Another match runs meanwhile; loading replaces it entirely.
    StartMatch(99, 5, 30);
    EventManager().SetQueuedEvents({});
    const auto oldGame = GetGameInstance();
    const auto loaded = TSaveGame::Load(path);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(TMatchChecksum::OfSavedState(), saved);
    EXPECT_NE(GetGameInstance(), oldGame);
    EXPECT_EQ(GetGameInstance(), loaded->_Game);
    EXPECT_EQ(GetSpaceInstance(), loaded->_Space);
    EXPECT_EQ(GetHudInstance(), loaded->_Hud);
    EXPECT_EQ(Hud().popCount, 321);
    EXPECT_EQ(GameTime::speedFactor, 2.0f);
    ASSERT_EQ(EventManager().GetQueuedEvents().size(), 1u);
    EXPECT_EQ(EventManager().GetQueuedEvents()[0]->getTrigger(), "test.pending");
    EXPECT_EQ(events, (std::vector<std::string>{
                          "savegame.onbeginsave " + path, "savegame.onsave " + path + " +game",
                          "savegame.onbeginload " + path, "savegame.onload " + path + " +game"}));
}

TEST_F(TSaveGameTest, SaveLoadSaveWritesTheSameFileApartFromTheTimes) {
    StartMatch();
    ASSERT_EQ(TSaveGame::Save(Path("first.xml")), 1);
    StartMatch(5, 2, 10);
    ASSERT_NE(TSaveGame::Load(Path("first.xml")), nullptr);
    Time::SetTimeGone(Time::GetTimeGone() + 12345);
    ASSERT_EQ(TSaveGame::Save(Path("second.xml")), 1);
    const std::string first = Read(Path("first.xml"));
    const std::string second = Read(Path("second.xml"));
    EXPECT_GT(first.size(), 10000u);
    EXPECT_EQ(withoutTimes(first), withoutTimes(second));
}

TEST_F(TSaveGameTest, TheFileStartsWithTheSummaryAndEveryStartTagBeginsALine) {
    StartMatch();
    ASSERT_EQ(TSaveGame::Save(Path("layout.xml")), 1);
    std::istringstream in(Read(Path("layout.xml")));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    ASSERT_GT(lines.size(), 4u);
    EXPECT_EQ(lines[0].rfind("<?xml ", 0), 0u);
    EXPECT_EQ(lines[1], "<bmo ver=\"8\">");
    EXPECT_NE(lines[2].find("<TSaveGame id="), std::string::npos);
    EXPECT_NE(lines[3].find("<field name=\"_gameSummary\" type=\"TData\">"), std::string::npos);
    bool gameFieldAlone = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        const size_t first = line.find_first_not_of(" \t");
        for (size_t at = line.find('<', first + 1); at != std::string::npos; at = line.find('<', at + 1)) {
            EXPECT_EQ(line[at + 1], '/') << "a start tag inside line " << i + 1 << ": " << line;
        }
        gameFieldAlone = gameFieldAlone || line.substr(first) == "<field name=\"_Game\" type=\"TGame\">";
    }
    EXPECT_TRUE(gameFieldAlone);
}

TEST_F(TSaveGameTest, TheSummaryDescribesTheMatchWithoutRestoringIt) {
    StartMatch();
    Game().GetPlayer(-1)->name = "Ada";
    Game().galaxyName = "Cinder";
    TEntityBase::LastID = 4711;
    const std::string path = Path("savegames/quick.xml");
    ASSERT_EQ(TSaveGame::Save(path), 1);
    const Globals before;
    const auto summary = TSaveGame::GetGameSummary(path);
    ASSERT_NE(summary, nullptr);
    EXPECT_TRUE(Globals() == before);
    EXPECT_EQ(summary->GetString("player_name"), "Ada");
    EXPECT_EQ(summary->GetString("map_galaxy_name"), "Cinder");
    EXPECT_EQ(summary->GetLong("game_timeGone"), GameTime::gameMillisecs);
    EXPECT_EQ(summary->GetInt("map_type"), TGame::GAMETYPE_RANDOM);
    EXPECT_EQ(summary->GetString("savegame_version"), "12");
    EXPECT_EQ(summary->GetInt("entitybase_lastID"), 4711);
    EXPECT_EQ(summary->GetString("fileURI"), path);
    EXPECT_EQ(summary->GetString("fileName"), "quick");
    EXPECT_GT(summary->GetDouble("fileTime"), 1.0e9);
    EXPECT_EQ(summary->GetString("savegame_time").size(), 19u);
}

TEST_F(TSaveGameTest, SummaryReaderRefusesWhatIsNoSavegame) {
    const std::string header = "<?xml version=\"1.0\"?>\n<bmo ver=\"8\">\n\t<TSaveGame id=\"1\">\n";
    const std::string summaryLine = "\t\t<field name=\"_gameSummary\" type=\"TData\">\n";
    struct Case {
        const char* name;
        std::string text;
        const char* printed;
    } cases[] = {
        {"old format", "<?xml version=\"1.0\"?>\n<bmo ver=\"7\">\n\t<TSaveGame id=\"1\">\n" + summaryLine,
         ""},
        {"version without end", "<?xml version=\"1.0\"?>\n<bmo ver=\"8\n" + summaryLine, ""},
        {"fourth line is no summary", header + "\t\t<field name=\"_Game\" type=\"TData\">\n</field>\n",
         "unknown savegamefile"},
        {"three lines", header, "unknown savegamefile"},
        {"empty", "", "unknown savegamefile"},
        {"one huge line", header + std::string(200000, 'x') + "\n" + summaryLine, "unknown savegamefile"},
    };
    for (const Case& c : cases) {
        Write(Path("s.xml"), c.text);
        std::shared_ptr<TData> summary;
        const std::string printed = Printed([&] { summary = TSaveGame::GetGameSummary(Path("s.xml")); });
        EXPECT_EQ(summary, nullptr) << c.name;
        EXPECT_NE(printed.find(c.printed), std::string::npos) << c.name << ": " << printed;
    }
    const std::string printed =
        Printed([&] { EXPECT_EQ(TSaveGame::GetGameSummary(Path("none.xml")), nullptr); });
    EXPECT_NE(printed.find("file not found: " + Path("none.xml")), std::string::npos);
}

TEST_F(TSaveGameTest, NamesAndPathsOfSavegames) {
    const std::pair<const char*, const char*> names[] = {
        {"savegames/slot1.xml", "slot1"},   {"savegames\\quicksave.xml", "quicksave"},
        {"a/b/mine.save.xml", "mine.save"}, {"plain", "plain"},
        {"/abs/dir/slot3.xml", "slot3"},
    };
    for (const auto& [path, name] : names) {
        EXPECT_EQ(TSaveGame::GetSavegameName(path), name) << path;
    }
    EXPECT_EQ(TSaveGame::GetSavegameURI("savegames/slot2.xml"), "savegames/slot2.xml");
    EXPECT_EQ(TSaveGame::GetSavegameURI("x/y/slot2.xml"), "savegames/slot2.xml");
}

TEST_F(TSaveGameTest, SavingCreatesTheMissingDirectoriesOneByOne) {
    StartMatch();
    const std::string path = Path("savegames/deeper/slot2.xml");
    const std::string printed = Printed([&] { EXPECT_EQ(TSaveGame::Save(path), 1); });
    EXPECT_NE(
        printed.find("Savegame path contains missing directories. Creating \"" + Path("savegames") + "\"."),
        std::string::npos)
        << printed;
    EXPECT_NE(printed.find("Creating \"" + Path("savegames/deeper") + "\"."), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_regular_file(path));
}

// A failed write never costs the older save and is reported: 0, a log line
// and no "SaveGame.OnSave".
TEST_F(TSaveGameTest, AFailedSaveKeepsTheOldFileAndReportsIt) {
    StartMatch();
    const std::string path = Path("savegames/slot1.xml");
    ASSERT_EQ(TSaveGame::Save(path), 1);
    const std::string old = Read(path);
    Step(30);
    const auto saves = CountEvents("SaveGame.OnSave");
    for (const TSafeFile::EStep step :
         {TSafeFile::STEP_OPEN, TSafeFile::STEP_WRITE, TSafeFile::STEP_FLUSH, TSafeFile::STEP_RENAME}) {
        TSafeFile::FailStepForTesting(step);
        int32_t result = -1;
        const std::string printed = Printed([&] { result = TSaveGame::Save(path); });
        TSafeFile::FailStepForTesting(TSafeFile::STEP_NONE);
        EXPECT_EQ(result, 0) << step;
        EXPECT_NE(printed.find("Savegame file \"" + path + "\" could not be written."), std::string::npos)
            << printed;
        EXPECT_EQ(Read(path), old) << step;
        EXPECT_FALSE(std::filesystem::exists(TSafeFile::TemporaryPath(path))) << step;
    }
    EXPECT_EQ(*saves, 0);
}

TEST_F(TSaveGameTest, SavingIntoAReadOnlyPlaceFails) {
    StartMatch();
    const auto saves = CountEvents("SaveGame.OnSave");
    // Nobody, not even the superuser, creates directories in /proc.
    const std::string path = "/proc/orbivane-savegames/slot1.xml";
    int32_t result = -1;
    const std::string printed = Printed([&] { result = TSaveGame::Save(path); });
    EXPECT_EQ(result, 0);
    EXPECT_NE(printed.find("Savegame file \"" + path + "\" could not be written."), std::string::npos)
        << printed;
    EXPECT_EQ(*saves, 0);
}

TEST_F(TSaveGameTest, SavingWhereTheDirectoryIsAFileFailsAndKeepsTheFile) {
    StartMatch();
    Write(Path("savegames"), "not a directory");
    int32_t result = -1;
    const std::string printed = Printed([&] { result = TSaveGame::Save(Path("savegames/slot1.xml")); });
    EXPECT_EQ(result, 0);
    EXPECT_NE(printed.find("Failed to create directories for"), std::string::npos) << printed;
    EXPECT_NE(printed.find("could not be written."), std::string::npos);
    EXPECT_EQ(Read(Path("savegames")), "not a directory");
}

// Leaving the match for the menus and coming back by loading: the game time
// goes on from the saved value, whatever real time passed meanwhile.
TEST_F(TSaveGameTest, LoadingAfterTimeOutsideTheMatchContinuesFromTheSavedGameTime) {
    StartMatch();
    const std::string path = Path("quick.xml");
    ASSERT_EQ(TSaveGame::Save(path), 1);
    const int64_t savedTime = GameTime::gameMillisecs;
    // Away in the main menu for a minute: no update of the match runs.
    updates += 60 * 30;
    SetClock(static_cast<int32_t>(updates * 1000 / 30));
    ASSERT_NE(TSaveGame::Load(path), nullptr);
    Step(3);
    EXPECT_GE(GameTime::gameMillisecs, savedTime);
    EXPECT_LE(GameTime::gameMillisecs, savedTime + 100);
}

// New crafts after a load never take the ID of a restored craft in flight,
// and the entity counter is taken from the summary only when the load succeeds.
TEST_F(TSaveGameTest, CountersAfterALoad) {
    StartMatch();
    const auto human = Game().GetPlayer(-1);
    const auto home = Space()->GetPlanets(human->playerID).front();
    human->SpawnShipsFromPlanet(home, home->ID == 1 ? 2 : 1);
    Step(10);
    ASSERT_GT(Space()->ships.size(), 0u);
    int32_t largest = 0;
    for (const auto& entry : Space()->ships) {
        largest = std::max(largest, entry.first);
    }
    TEntityBase::LastID = 777;
    ASSERT_EQ(TSaveGame::Save(Path("q.xml")), 1);
    StartMatch(3, 2, 0);
    TEntityBase::LastID = 5;
    ASSERT_NE(TSaveGame::Load(Path("q.xml")), nullptr);
    EXPECT_GE(TShip::lastID, largest);
    EXPECT_GE(TSpacecraft::lastID, largest);
    EXPECT_EQ(TEntityBase::LastID, 777);
    EXPECT_GT(TShip().ID, largest);

    // A summary without the counter restores it to the default.
    std::string text = Read(Path("q.xml"));
    const std::string key = "serialized=\"entitybase_lastID\"";
    const size_t at = text.find(key);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, key.size(), "serialized=\"entitybase_other\"");
    Write(Path("r.xml"), text);
    ASSERT_NE(TSaveGame::Load(Path("r.xml")), nullptr);
    EXPECT_EQ(TEntityBase::LastID, TSaveGame::ENTITY_LAST_ID_DEFAULT);
}

TEST_F(TSaveGameTest, ALoadedMatchPlaysOnTheSameWayEveryTime) {
    StartMatch(21, 3, 200);
    ASSERT_EQ(TSaveGame::Save(Path("q.xml")), 1);
    std::vector<std::string> ends;
    for (int i = 0; i < 2; ++i) {
        StartMatch(40 + i, 2, 5);
        ASSERT_NE(TSaveGame::Load(Path("q.xml")), nullptr);
        SeedRand(8);
        Step(300);
        ends.push_back(TMatchChecksum::OfCurrentMatch());
    }
    EXPECT_EQ(ends[0], ends[1]);
}

TEST_F(TSaveGameTest, TheHooksLoadAndFadeToTheSavedScreenOnlyWhenItIsKnownAndDifferent) {
    StartMatch();
    TScreenManager& screens = TScreenManager::GetInstance();
    screens.Clear();
    for (const char* name : {"ingame", "mainmenu"}) {
        auto screen = std::make_shared<TBlankScreen>();
        screen->Init(name);
        screens.Set(screen, "");
    }
    screens.SetCurrent(screens.Get("ingame"));
    TSaveGame::InstallHooks();
    std::vector<std::string> calls;
    GameHooks().changeScreen = [&calls](const std::string& screen, float seconds) {
        calls.push_back("fade " + screen + " " + TNumber::FormatFloat(seconds));
    };
    GameHooks().closeMessageWindows = [&calls] { calls.push_back("close"); };
    Game().SaveGame(Path("q.xml"));
    std::string text = Read(Path("q.xml"));
    const size_t at = text.find(">ingame<");
    ASSERT_NE(at, std::string::npos);
    Write(Path("unknown.xml"), text.replace(at, 8, ">nowhere<"));

    screens.SetCurrent(screens.Get("mainmenu"));
    Game().LoadGame(Path("q.xml"));       // from the menu: back to the match
    Game().LoadGame(Path("unknown.xml")); // no such screen: stays
    Game().LoadGame(Path("missing.xml")); // not loaded: stays
    screens.SetCurrent(screens.Get("ingame"));
    Game().LoadGame(Path("q.xml")); // already there
    screens.Clear();
    EXPECT_EQ(calls,
              (std::vector<std::string>{"close", "fade ingame 0.200000003", "close", "close", "close"}));
}

} // namespace
