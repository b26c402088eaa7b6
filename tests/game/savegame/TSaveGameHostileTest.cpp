/*
 * Feeds TSaveGame::Load files that are broken, tampered or oversized, and checks that each is
 * refused with its log message while the match from StartMatch() stays as it was. Most cases start
 * from one sound save, edit its text with string replacements, write it and pass it to
 * ExpectRefused. That helper starts a match, snapshots it with Untouched, loads the file and
 * compares the snapshot afterwards. Further tests check that a "nan" number reads as zero, that
 * playfield events from foreign senders are dropped, and that repeated loads keep no earlier match
 * alive.
 */
#include "game/savegame/TSaveGame.h"

#include "framework/data/TData.h"
#include "framework/event/TEventSimple.h"
#include "framework/geometry/TVec2D.h"
#include "game/ai/TAI.h"
#include "game/players/TPlayer.h"
#include "game/players/TTechTree.h"
#include "game/space/TPlanet.h"
#include "game/space/TSpawnShipsCommand.h"
#include "support/SaveGameFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>

namespace {

// Savegames from someone else: whatever a file holds, loading it gives its
// message and leaves the running match and every global as they were.
class TSaveGameHostileTest : public SaveGameFixture {
protected:
    // Loads the file over the running match of StartMatch() and expects
    // refusal with `message` ("is corrupt." ...).
    void ExpectRefused(const std::string& name, const std::string& path, const std::string& message) {
        // The match is started inside the helper, so each case is judged against a snapshot taken
        // just before its own load.
        StartMatch();
        const Untouched before(*match);
        std::shared_ptr<TSaveGame> loaded;
        // Printed captures the load's log. The message must follow the quoted path directly, e.g.
        // Savegame file "…/hostile.xml" is corrupt.
        const std::string printed = Printed([&] { loaded = TSaveGame::Load(path); });
        EXPECT_EQ(loaded, nullptr) << name;
        EXPECT_NE(printed.find("Savegame file \"" + path + "\"" + message), std::string::npos)
            << name << ": " << printed;
        EXPECT_TRUE(Untouched(*match) == before) << name << ": the running match changed";
    }

    // The text of a sound savegame of the match of StartMatch().
    std::string SoundSave() {
        // SoundSave restarts the match, so a caller that goes on to tamper or to refuse works on
        // that new match.
        StartMatch();
        const std::string path = Path("sound.xml");
        EXPECT_EQ(Save(path), 1);
        return Read(path);
    }
};

// Only the first occurrence is replaced. A missing needle fails the test but still returns the
// text unchanged, so the case table can be built.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// The content of the first field element of that name set to `value`.
std::string withField(const std::string& text, const std::string& name, const std::string& value) {
    const size_t field = text.find("<field name=\"" + name + "\"");
    EXPECT_NE(field, std::string::npos) << name;
    // begin lies just past the '>' that closes the field's opening tag, and end is the next '<'.
    // Whatever text lies between them is replaced by value.
    const size_t begin = text.find('>', field) + 1;
    const size_t end = text.find('<', begin);
    return text.substr(0, begin) + value + text.substr(end);
}

TEST_F(TSaveGameHostileTest, BrokenFilesAreCorruptOrTooOld) {
    const std::string sound = SoundSave();
    const std::string deep = std::string(10000 * 3, ' ');
    // Ten thousand opened and then closed <a> elements are inserted right after the _Game field
    // tag, so the loader must meet nesting 10,000 deep and answer "is corrupt."
    std::string nested;
    for (int i = 0; i < 10000; ++i) {
        nested += "<a>";
    }
    for (int i = 0; i < 10000; ++i) {
        nested += "</a>";
    }
    const std::string gameField = "<field name=\"_Game\" type=\"TGame\">";
    // 11 is the length of <TGame id=", so gameId points at the first character of the id value,
    // and the substring runs to its closing quote.
    const size_t gameId = sound.find("<TGame id=\"") + 11;
    const std::string gameIdText = sound.substr(gameId, sound.find('"', gameId) - gameId);
    // Each case changes the sound text in one place. The game's id becomes 1, which the case names
    // a duplicate. A TPlanet element is renamed to a class outside the allow-list. The game's id
    // attribute becomes a ref to an id that no element has.
    struct Case {
        const char* name;
        std::string text;
        const char* message;
    } cases[] = {
        {"truncated", sound.substr(0, sound.size() / 2), " is corrupt."},
        {"version 7", replaced(sound, "<bmo ver=\"8\">", "<bmo ver=\"7\">"), " is corrupt or too old."},
        {"not a savegame", "<?xml version=\"1.0\"?>\n<data>\n<a/>\n<b/>\n</data>\n",
         " is corrupt or too old."},
        {"empty", "", " is corrupt or too old."},
        {"nested 10,000 deep", replaced(sound, gameField, gameField + "\n" + nested), " is corrupt."},
        {"duplicate id", replaced(sound, "<TGame id=\"" + gameIdText + "\"", "<TGame id=\"1\""),
         " is corrupt."},
        {"class outside the allow-list",
         replaced(replaced(sound, "<TPlanet id=", "<TCampaignCollection id="), "</TPlanet>",
                  "</TCampaignCollection>"),
         " is corrupt."},
        {"reference to nothing", replaced(sound, "<TGame id=\"" + gameIdText + "\"", "<TGame ref=\"ZZZZ\""),
         " is corrupt."},
    };
    // The same path is rewritten for every case before its refusal is checked.
    for (const Case& c : cases) {
        Write(Path("hostile.xml"), c.text);
        ExpectRefused(c.name, Path("hostile.xml"), c.message);
    }
    // A missing file and a directory at the path give the same "is missing." message.
    ExpectRefused("missing", Path("nothing.xml"), " is missing.");
    std::filesystem::create_directories(Path("folder.xml"));
    ExpectRefused("a directory", Path("folder.xml"), " is missing.");
}

TEST_F(TSaveGameHostileTest, AFileOf200MegabytesIsRefusedUnread) {
    Write(Path("huge.xml"), SoundSave());
    // resize_file extends the sound save with zero bytes up to 200 MiB (209,715,200 bytes). Only
    // the size sets this file apart from a sound one.
    std::filesystem::resize_file(Path("huge.xml"), 200ull * 1024 * 1024);
    ExpectRefused("200 MB", Path("huge.xml"), " is corrupt.");
}

// Values a match cannot run with, written by a tampered game: each file is
// refused as being in bad state.
TEST_F(TSaveGameHostileTest, UnsoundMatchesAreInBadState) {
    const float infinity = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        std::function<void()> tamper;
    } cases[] = {
        {"no player", [this] { game().players.clear(); }},
        {"9 players",
         [this] {
             // Ids 4 through 9 add six players to those of StartMatch, which makes nine players.
             for (int32_t id = 4; id <= 9; ++id) {
                 game().players.push_back(TPlayer::New(id));
             }
         }},
        {"human not a player", [this] { game().playerID = 4; }},
        {"owner out of range", [this] { space()->planets[2]->ownerID = 9; }},
        {"planet numbered wrongly", [this] { space()->planets[1]->ID = 7; }},
        {"tech level 99", [this] { game().players[1]->techTree->shipSpeedLevel = 99; }},
        {"riskyness 0", [this] { game().players[2]->AI->riskyness = 0; }},
        {"research points huge", [this] { game().players[0]->researchPoints = 1.0e30f; }},
        {"infinite speed factor", [this, infinity] { match->clock.speedFactor = infinity; }},
        {"negative game time", [this] { match->clock.gameMillisecs = -5; }},
        {"game time past 2^31", [this] { match->clock.gameMillisecs = 3000000000LL; }},
        {"spawn amount 10^9",
         [this] {
             auto command = std::make_shared<TSpawnShipsCommand>();
             command->amount = 1000000000;
             space()->planets[0]->spawnShipsQueue.push_back(command);
         }},
        {"short player counters", [this] { space()->_shipsAlive.resize(2); }},
        {"planet far away", [this] { space()->planets[0]->position->x = 3.0e9f; }},
        {"negative entity counter", [] { TEntityBase::LastID = -3; }},
        {"pending event from a planet elsewhere",
         [this] {
             match->pendingEvents.push_back(
                 TEventSimple::Create("Planet.SpawnShip", nullptr, std::make_shared<TPlanet>()));
         }},
        {"pending event holding a record",
         [this] {
             auto data = TData::Create();
             data->Add("inner", TData::Create());
             match->pendingEvents.push_back(TEventSimple::Create("Test.Pending", data));
         }},
    };
    // Save must still succeed for every case, so the unsound values reach the file and only Load
    // rejects them.
    for (const Case& c : cases) {
        StartMatch();
        c.tamper();
        const std::string path = Path("tampered.xml");
        ASSERT_EQ(Save(path), 1) << c.name;
        // The tampered counter (-3 in one case) is already in the file. Resetting it here keeps it
        // out of the match that ExpectRefused starts.
        TEntityBase::LastID = 0;
        ExpectRefused(c.name, path, " is in bad state.");
    }
}

// The number rules of the format turn what is not a finite number into 0, so
// a position of "nan" in a file never reaches the match.
TEST_F(TSaveGameHostileTest, NotANumberInTheFileReadsAsZero) {
    const std::string sound = SoundSave();
    const size_t planet = sound.find("<TPlanet id=");
    const size_t x = sound.find("<field name=\"x\"", planet);
    ASSERT_NE(x, std::string::npos);
    // The text is split at the first planet, so withField edits that planet's x field and not an
    // earlier field with the same name.
    Write(Path("nan.xml"), sound.substr(0, planet) + withField(sound.substr(planet), "x", "nan"));
    const auto loaded = TSaveGame::Load(Path("nan.xml"));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->match->space->planets[0]->position->x, 0.0f);
}

TEST_F(TSaveGameHostileTest, ClocksOutOfRangeAreInBadState) {
    const std::string sound = SoundSave();
    // Each pair is applied alone to the sound text. 2147483648 is 2^31, one past the signed 32-bit
    // maximum, and 1e999 lies beyond any finite float.
    const std::pair<const char*, const char*> cases[] = {
        {"_Time_timeGone", "-1"},          {"_Time_timeGone", "2147483648"},
        {"_GameTimeGameMillisecs", "-20"}, {"_GameTimeSpeedFactor", "0"},
        {"_GameTimeSpeedFactor", "1e999"}, {"_Entity_globalWorldSpeedFactor", "-1"},
    };
    for (const auto& [field, value] : cases) {
        Write(Path("clock.xml"), withField(sound, field, value));
        ExpectRefused(std::string(field) + "=" + value, Path("clock.xml"), " is in bad state.");
    }
}

// Events of the playfield act only for the playfield's own planets and
// crafts; one naming anything else (restored from a file) is dropped.
TEST_F(TSaveGameHostileTest, PlayfieldEventsFromOutsideThePlayfieldAreDropped) {
    StartMatch();
    const Untouched before(*match);
    // The strangers are new objects, not planets or ships from space(). Their IDs of 1 therefore
    // do not make them part of the playfield. A null sender is dropped as well.
    auto stranger = std::make_shared<TPlanet>();
    stranger->ID = 1;
    stranger->ownerID = 9;
    auto strangeShip = std::make_shared<TShip>();
    strangeShip->ID = 1;
    auto strangeMissile = std::make_shared<TMissile>();
    const std::pair<const char*, TObjectPtr> cases[] = {
        {"Planet.SpawnShip", stranger},     {"Planet.SpawnMissile", stranger},
        {"Ship.ArriveTarget", strangeShip}, {"Missile.ArriveTarget", strangeMissile},
        {"Ship.ArriveTarget", nullptr},
    };
    for (const auto& [trigger, sender] : cases) {
        auto data = TData::Create();
        // targetPlanetID names a planet number 2, so the drop message depends only on the sender.
        data->AddNumber("targetPlanetID", 2);
        const std::string printed =
            Printed([&] { space()->Deliver(*match, *TEventSimple::Create(trigger, data, sender)); });
        EXPECT_NE(printed.find("dropped: its sender is not part of the playfield"), std::string::npos)
            << trigger << ": " << printed;
    }
    EXPECT_TRUE(Untouched(*match) == before);
}

// Nothing keeps a replaced match: after many loads only the last one lives.
TEST_F(TSaveGameHostileTest, LoadingManyTimesKeepsNoOldMatch) {
    SoundSave();
    // Weak pointers watch the first load's match, game and space without keeping them alive. Each
    // later loop pass replaces loaded, so an unexpired pointer at the end means some other object
    // still holds one of them.
    std::weak_ptr<TMatch> firstMatch;
    std::weak_ptr<TGame> firstGame;
    std::weak_ptr<TSpace> firstSpace;
    for (int i = 0; i < 100; ++i) {
        const auto loaded = TSaveGame::Load(Path("sound.xml"));
        ASSERT_NE(loaded, nullptr);
        if (i == 0) {
            firstMatch = loaded->match;
            firstGame = loaded->match->game;
            firstSpace = loaded->match->space;
        }
    }
    EXPECT_TRUE(firstMatch.expired());
    EXPECT_TRUE(firstGame.expired());
    EXPECT_TRUE(firstSpace.expired());
}

} // namespace
