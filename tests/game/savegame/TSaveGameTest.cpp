#include "game/savegame/TSaveGame.h"

#include "framework/base/TNumber.h"
#include "framework/data/TData.h"
#include "framework/entities/TEntity.h"
#include "framework/event/TEventSimple.h"
#include "framework/files/TSafeFile.h"
#include "framework/screens/TScreen.h"
#include "framework/screens/TScreenManager.h"
#include "game/hud/THud.h"
#include "game/hud/TMinimap.h"
#include "game/players/TPlayer.h"
#include "game/rules/TOrder.h"
#include "game/screens/GameScreens.h"
#include "game/windows/TMessageWindow.h"
#include "game/windows/TMessageWindowCollection.h"
#include "support/SaveGameFixture.h"
#include "support/ScreenLog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <regex>
#include <string>
#include <utility>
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

// A savegame holds one match: loading builds a new match of it (with the
// HUD and the seat of the player who saved), whatever match runs meanwhile,
// which loading leaves alone. The events a match left pending take effect
// in its next update.
TEST_F(TSaveGameTest, LoadBringsBackTheSavedMatchAndFiresTheFourEventsInOrder) {
    StartMatch();
    auto hud = std::make_shared<THud>();
    hud->popCount = 321;
    const auto home = space()->GetPlanet(seat.planetIDs.front());
    const int32_t target = home->ID == 1 ? 2 : 1;
    auto data = TData::Create();
    data->AddNumber("targetPlanetID", target);
    match->pendingEvents.push_back(TEventSimple::Create("Planet.SpawnShip", data, home));
    match->clock.speedFactor = 2.0f;
    const std::string saved = TMatchChecksum::OfSavedState(*match);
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
    ASSERT_EQ(TSaveGame::Save(path, *match, hud, &seat, "ingame"), 1);

    // Another match runs meanwhile; loading leaves it alone.
    StartMatch(99, 5, 30);
    const std::string other = TMatchChecksum::OfMatch(*match, nullptr);
    const auto loaded = TSaveGame::Load(path);
    ASSERT_NE(loaded, nullptr);
    ASSERT_NE(loaded->match, nullptr);
    EXPECT_EQ(TMatchChecksum::OfMatch(*match, nullptr), other);
    TMatch& restored = *loaded->match;
    EXPECT_EQ(TMatchChecksum::OfSavedState(restored), saved);
    EXPECT_EQ(restored.game, loaded->_Game);
    EXPECT_EQ(restored.space, loaded->_Space);
    const auto loadedHud = ObjectAs<THud>(loaded->_Hud);
    ASSERT_NE(loadedHud, nullptr);
    EXPECT_EQ(loadedHud->popCount, 321);
    ASSERT_NE(loaded->seat, nullptr);
    EXPECT_EQ(loaded->seat->planetIDs, seat.planetIDs);
    EXPECT_EQ(restored.clock.speedFactor, 2.0f);
    EXPECT_TRUE(loaded->randomRestored);
    ASSERT_EQ(restored.pendingEvents.size(), 1u);
    const size_t ships = restored.space->ships.size();
    MatchState::RunUpdate(restored, 0);
    EXPECT_TRUE(restored.pendingEvents.empty());
    EXPECT_EQ(restored.space->ships.size(), ships + 1) << "the pending launch took effect";
    EXPECT_EQ(events, (std::vector<std::string>{
                          "savegame.onbeginsave " + path, "savegame.onsave " + path + " +game",
                          "savegame.onbeginload " + path, "savegame.onload " + path + " +game"}));
}

// The HUD record is the game's to check (THud::FindProblem, given to Load
// before a loaded match is shown): a HUD the game cannot show puts the
// savegame in bad state there, while the match alone, as the runner reads
// it, loads. A record of another class is refused by both. The file names
// the record's class as it always has.
TEST_F(TSaveGameTest, TheGameChecksTheHudRecordItLoads) {
    struct Case {
        const char* name;
        std::function<void(THud&)> tamper;
        bool shown;
    } cases[] = {
        {"as made", [](THud&) {}, true},
        {"no minimap", [](THud& hud) { hud.minimap = nullptr; }, false},
        {"a minimap without area", [](THud& hud) { hud.minimap->area = nullptr; }, false},
        {"doors far open", [](THud& hud) { hud.sliderOpenPercentage = 2.0e6f; }, false},
        {"a minimap scale out of range", [](THud& hud) { hud.minimap->scaleY = -5.0e6f; }, false},
    };
    StartMatch();
    const std::string path = Path("hud.xml");
    for (const Case& c : cases) {
        auto hud = std::make_shared<THud>();
        c.tamper(*hud);
        ASSERT_EQ(TSaveGame::Save(path, *match, hud, &seat, "ingame"), 1) << c.name;
        EXPECT_NE(Read(path).find("<field name=\"_Hud\" type=\"THud\">"), std::string::npos) << c.name;
        EXPECT_NE(TSaveGame::Load(path), nullptr) << c.name << ": the match alone is sound";
        EXPECT_EQ(TSaveGame::Load(path, THud::FindProblem) != nullptr, c.shown) << c.name;
    }
    ASSERT_EQ(TSaveGame::Save(path, *match, std::make_shared<THud>(), &seat, "ingame"), 1);
    std::string text = Read(path);
    for (const auto& [from, to] : {std::pair<std::string, std::string>{"<THud id=", "<TGameStats id="},
                                   {"</THud>", "</TGameStats>"}}) {
        text.replace(text.find(from), from.size(), to);
    }
    Write(path, text);
    EXPECT_EQ(TSaveGame::Load(path), nullptr) << "a HUD record of another class";
}

TEST_F(TSaveGameTest, SaveLoadSaveWritesTheSameFileApartFromTheTimes) {
    StartMatch();
    ASSERT_EQ(Save(Path("first.xml")), 1);
    const auto loaded = TSaveGame::Load(Path("first.xml"));
    ASSERT_NE(loaded, nullptr);
    Time::SetTimeGone(Time::GetTimeGone() + 12345);
    ASSERT_EQ(TSaveGame::Save(Path("second.xml"), *loaded->match, nullptr, loaded->seat.get(), "ingame"), 1);
    const std::string first = Read(Path("first.xml"));
    const std::string second = Read(Path("second.xml"));
    EXPECT_GT(first.size(), 10000u);
    EXPECT_EQ(withoutTimes(first), withoutTimes(second));
}

TEST_F(TSaveGameTest, TheFileStartsWithTheSummaryAndEveryStartTagBeginsALine) {
    StartMatch();
    ASSERT_EQ(Save(Path("layout.xml")), 1);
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
    game().GetPlayer(-1)->name = "Ada";
    game().galaxyName = "Cinder";
    TEntityBase::LastID = 4711;
    const std::string path = Path("savegames/quick.xml");
    ASSERT_EQ(Save(path), 1);
    const Untouched before(*match);
    const auto summary = TSaveGame::GetGameSummary(path);
    ASSERT_NE(summary, nullptr);
    EXPECT_TRUE(Untouched(*match) == before);
    EXPECT_EQ(summary->GetString("player_name"), "Ada");
    EXPECT_EQ(summary->GetString("map_galaxy_name"), "Cinder");
    EXPECT_EQ(summary->GetLong("game_timeGone"), match->clock.gameMillisecs);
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
    const std::string printed = Printed([&] { EXPECT_EQ(Save(path), 1); });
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
    ASSERT_EQ(Save(path), 1);
    const std::string old = Read(path);
    Step(30);
    const auto saves = CountEvents("SaveGame.OnSave");
    for (const TSafeFile::EStep step :
         {TSafeFile::STEP_OPEN, TSafeFile::STEP_WRITE, TSafeFile::STEP_FLUSH, TSafeFile::STEP_RENAME}) {
        TSafeFile::FailStepForTesting(step);
        int32_t result = -1;
        const std::string printed = Printed([&] { result = Save(path); });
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
    const std::string printed = Printed([&] { result = Save(path); });
    EXPECT_EQ(result, 0);
    EXPECT_NE(printed.find("Savegame file \"" + path + "\" could not be written."), std::string::npos)
        << printed;
    EXPECT_EQ(*saves, 0);
}

TEST_F(TSaveGameTest, SavingWhereTheDirectoryIsAFileFailsAndKeepsTheFile) {
    StartMatch();
    Write(Path("savegames"), "not a directory");
    int32_t result = -1;
    const std::string printed = Printed([&] { result = Save(Path("savegames/slot1.xml")); });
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
    ASSERT_EQ(Save(path), 1);
    const int64_t savedTime = match->clock.gameMillisecs;
    // Away in the main menu for a minute: no update of the match runs.
    updates += 60 * 30;
    SetClock(static_cast<int32_t>(updates * 1000 / 30));
    const auto loaded = TSaveGame::Load(path);
    ASSERT_NE(loaded, nullptr);
    match = loaded->match;
    Step(3);
    EXPECT_GE(match->clock.gameMillisecs, savedTime);
    EXPECT_LE(match->clock.gameMillisecs, savedTime + 100);
}

// The craft counters go on from where they stood; a savegame of an earlier
// version (without them) or one whose counters lie below a craft in flight
// takes the largest IDs in flight instead, so a new craft never takes the ID
// of a restored one. The entity counter is the program's: the game takes
// it from the summary when it swaps the loaded match in.
TEST_F(TSaveGameTest, CountersAfterALoad) {
    StartMatch();
    const auto human = game().GetPlayer(-1);
    const auto home = space()->GetPlanets(human->playerID).front();
    match->Apply(TOrder::Send(human->playerID, {home->ID}, home->ID == 1 ? 2 : 1));
    Step(10);
    ASSERT_GT(space()->ships.size(), 0u);
    int32_t largest = 0;
    for (const auto& entry : space()->ships) {
        largest = std::max(largest, entry.first);
    }
    const TCraftCounters counters = match->crafts;
    TEntityBase::LastID = 777;
    ASSERT_EQ(Save(Path("q.xml")), 1);
    TEntityBase::LastID = 5;
    const auto loaded = TSaveGame::Load(Path("q.xml"));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->match->crafts.ship, counters.ship);
    EXPECT_EQ(loaded->match->crafts.missile, counters.missile);
    EXPECT_EQ(loaded->match->crafts.craft, counters.craft);
    EXPECT_EQ(TEntityBase::LastID, 5) << "loading alone changes nothing of the program";
    loaded->RestoreProgramClocks();
    EXPECT_EQ(TEntityBase::LastID, 777);

    // Without the counters (an earlier version), or with counters below the
    // crafts in flight: the largest IDs in flight.
    const std::string text = Read(Path("q.xml"));
    const auto without = [&text](const std::string& field, const std::string& value) {
        const std::string open = "name=\"" + field + "\" type=\"int\">";
        std::string changed = text;
        const size_t at = changed.find(open);
        const size_t end = changed.find('<', at + open.size());
        changed.replace(at + open.size(), end - at - open.size(), value);
        return changed;
    };
    for (const std::string& value : {std::string("-1"), std::string("1")}) {
        SCOPED_TRACE(value);
        Write(Path("r.xml"), without("_ShipCounter", value));
        const auto settled = TSaveGame::Load(Path("r.xml"));
        ASSERT_NE(settled, nullptr);
        EXPECT_EQ(settled->match->crafts.ship, largest);
        EXPECT_GE(settled->match->crafts.craft, largest);
    }

    // A summary without the counter restores it to the default.
    std::string edited = text;
    const std::string key = "serialized=\"entitybase_lastID\"";
    const size_t at = edited.find(key);
    ASSERT_NE(at, std::string::npos);
    edited.replace(at, key.size(), "serialized=\"entitybase_other\"");
    Write(Path("r.xml"), edited);
    const auto old = TSaveGame::Load(Path("r.xml"));
    ASSERT_NE(old, nullptr);
    old->RestoreProgramClocks();
    EXPECT_EQ(TEntityBase::LastID, TSaveGame::ENTITY_LAST_ID_DEFAULT);
}

// A saved match plays on exactly as the match never saved: the generator,
// the clock and the craft counters go on from where they stood. Saved at
// several moments, loaded, and played on from the same simulated time.
TEST_F(TSaveGameTest, ASavedMatchPlaysOnAsTheMatchNeverSaved) {
    constexpr int64_t END = 900;
    for (const int64_t at : {int64_t{1}, int64_t{200}, int64_t{451}, END - 1}) {
        SCOPED_TRACE(at);
        StartMatch(21, 3, 0);
        for (int64_t k = 1; k <= END; ++k) {
            if (k == at + 1) {
                ASSERT_EQ(Save(Path("q.xml")), 1);
            }
            MatchState::RunUpdate(*match, k * 1000 / 30);
        }
        const std::string never = TMatchChecksum::OfMatch(*match, &seat);
        const auto loaded = TSaveGame::Load(Path("q.xml"));
        ASSERT_NE(loaded, nullptr);
        TMatch& restored = *loaded->match;
        EXPECT_EQ(restored.updates, at);
        restored.clock.lastGameMillisecsUpdate = at * 1000 / 30;
        for (int64_t k = at + 1; k <= END; ++k) {
            MatchState::RunUpdate(restored, k * 1000 / 30);
        }
        EXPECT_EQ(TMatchChecksum::OfMatch(restored, loaded->seat.get()), never);
    }
}

// Savegames of earlier versions hold no generator: such a match loads with
// a new generator (whoever plays it on seeds it), and so does one whose
// generator state is malformed; each says so in one log line.
TEST_F(TSaveGameTest, AGeneratorThatIsMissingOrMalformedIsReplacedWithALogLine) {
    StartMatch();
    ASSERT_EQ(Save(Path("q.xml")), 1);
    const std::string text = Read(Path("q.xml"));
    // The field holds its text as a "String" element: <String id="..">state</String>.
    const size_t field = text.find("name=\"_RandomState\" type=\"String\">");
    ASSERT_NE(field, std::string::npos);
    const size_t element = text.find("<String", field);
    ASSERT_NE(element, std::string::npos);
    const std::string open = text.substr(element, text.find('>', element) + 1 - element);
    const size_t at = element;
    const size_t end = text.find('<', at + open.size());
    const std::string state = text.substr(at + open.size(), end - at - open.size());
    ASSERT_GT(state.size(), 100u) << state;
    const size_t fieldEnd = text.find("</field>", end);
    const std::string removed =
        text.substr(0, text.rfind('\n', field) + 1) + text.substr(text.find('\n', fieldEnd) + 1);
    struct Case {
        const char* name;
        std::string file;
        const char* line;
    } cases[] = {
        {"no generator", removed, "holds no generator state"},
        {"one word short",
         text.substr(0, at + open.size()) + state.substr(0, state.rfind(' ')) + text.substr(end),
         "is no generator's"},
        {"not numbers", text.substr(0, at + open.size()) + "seed and words" + text.substr(end),
         "is no generator's"},
        {"a word too large",
         text.substr(0, at + open.size()) + "7 99999999999" + state.substr(state.find(' ', 2)) +
             text.substr(end),
         "is no generator's"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write(Path("r.xml"), c.file);
        std::shared_ptr<TSaveGame> loaded;
        const std::string printed = Printed([&] { loaded = TSaveGame::Load(Path("r.xml")); });
        ASSERT_NE(loaded, nullptr) << printed;
        EXPECT_FALSE(loaded->randomRestored);
        EXPECT_NE(printed.find(c.line), std::string::npos) << printed;
        EXPECT_EQ(TMatchChecksum::OfSavedState(*loaded->match), TMatchChecksum::OfSavedState(*match));
    }
}

// Loading a match in the game: the message windows close, the loaded
// match plays in a session of its own, and the game fades to the screen the
// match was saved on when that screen exists and is not the current one.
TEST_F(TSaveGameTest, LoadingAMatchFadesToTheSavedScreenOnlyWhenItIsKnownAndDifferent) {
    StartMatch();
    ScreenLog screens;
    ASSERT_EQ(Save(Path("q.xml")), 1);
    std::string text = Read(Path("q.xml"));
    const size_t at = text.find(">ingame<");
    ASSERT_NE(at, std::string::npos);
    Write(Path("unknown.xml"), text.replace(at, 8, ">nowhere<"));
    const auto marker = [] {
        auto window = std::make_shared<TMessageWindow>();
        window->screenLimit = "mainmenu";
        MessageWindows().AddMessageWindow(window);
    };
    TScreenManager& manager = TScreenManager::GetInstance();
    manager.SetCurrent(manager.Get("mainmenu"));
    screens.Return();
    manager.SetCurrent(manager.Get("mainmenu"));
    marker();
    EXPECT_NE(GameScreens::LoadMatch(Path("q.xml")), nullptr); // from the menu: back to the match
    EXPECT_TRUE(MessageWindows().windows.empty());
    EXPECT_EQ(screens.Entries(), std::vector<std::string>{"ingame"});
    screens.Return();
    manager.SetCurrent(manager.Get("mainmenu"));
    EXPECT_NE(GameScreens::LoadMatch(Path("unknown.xml")), nullptr); // no such screen: stays
    marker();
    EXPECT_EQ(GameScreens::LoadMatch(Path("missing.xml")), nullptr); // not loaded: stays
    EXPECT_TRUE(MessageWindows().windows.empty());
    screens.Return();
    EXPECT_NE(GameScreens::LoadMatch(Path("q.xml")), nullptr); // already there
    EXPECT_TRUE(screens.Entries().empty());
}

} // namespace
