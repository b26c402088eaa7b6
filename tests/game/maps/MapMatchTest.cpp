// Matches set up from campaign maps (TGame::InitNewMapGame, as the menu and
// "Try again" start them) and the map events they arm, read from small map
// files.

#include "framework/base/Random.h"
#include "framework/log/TLogger.h"
#include "framework/text/TLocalizedString.h"
#include "framework/time/Time.h"
#include "framework/xml/TXmlHelper.h"
#include "game/ai/TAI.h"
#include "game/generation/NameGenerator.h"
#include "game/maps/TCampaignCollection.h"
#include "game/maps/TCampaignData.h"
#include "game/maps/TMapData.h"
#include "game/maps/TMapEvent.h"
#include "game/rules/MatchState.h"
#include "game/rules/TMatchListener.h"
#include "game/screens/GameScreens.h"
#include "game/space/TBackgroundStar.h"
#include "game/space/TShip.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

// Builds matches from small map documents loaded into a fresh campaign collection, with logging
// off for the whole test.
class MapMatchTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The global collection is restored in TearDown.
        savedCollection = TCampaignCollection::_instance;
        TCampaignCollection::_instance = std::make_shared<TCampaignCollection>();
        printMode = TLogger::GetPrintMode();
        TLogger::setPrintMode(0);
    }
    void TearDown() override {
        TLogger::setPrintMode(printMode);
        TCampaignCollection::_instance = savedCollection;
        GameFixture::TearDown();
    }

    // Adds a campaign "camp" (titled "Feldzug" / "Campaign") holding one map
    // with that content to the collection and returns the map.
    std::shared_ptr<TMapData> MapFrom(const std::string& content, const std::string& id = "m1") {
        // The content and the id are spliced into the XML as given, so they must be well-formed
        // fragments.
        const auto helper = TXmlHelper::CreateFromString(
            "<campaign id=\"camp\"><title><de>Feldzug</de><en>Campaign</en></title><map id=\"" + id + "\">" +
            content + "</map></campaign>");
        auto campaign = CampaignCollection().LoadCampaignData(helper->GetRootNode());
        // The campaign joins the collection so the match can find its title through the map's
        // campaign GUID; the "elsewhere" case below relies on that lookup failing.
        CampaignCollection().campaigns.push_back(campaign);
        // Content that yields no map gives a null pointer.
        return campaign->maps.empty() ? nullptr : campaign->maps[0];
    }

    // The menu's way of starting a map: a new match at the real time, the
    // map set up in it, then started. The recorder listens to it.
    int32_t StartMap(const std::shared_ptr<TMapData>& map) {
        // Each call replaces the fixture's match with a new one seeded from the platform time,
        // which SetClock fixes in tests that need a known seed.
        match = MatchState::BeginSetUp(-1, Time::MilliSecsLong());
        updates = 0;
        // The same recorder is subscribed to every new match, so seen and levelStarts collect over
        // restarts.
        match->Subscribe(&recorder);
        const int32_t result = match->game->InitNewMapGame(*match, map);
        // Only a map that was set up (result non-zero) is started; a refused map leaves the new
        // match unstarted.
        if (result != 0) {
            match->game->Start(*match);
        }
        return result;
    }

    // Steps until the game time has passed `ms`.
    void StepPast(int64_t ms) {
        // Stops on the first update whose game time is strictly greater than ms.
        while (match->clock.GetTimeGone() <= ms) {
            Step();
        }
    }

    // Records the maps' message windows and toasts as the match tells them,
    // as "window <caption> <time>" and "toast <caption> <time>", and the
    // starts of matches.
    struct Recorder : TMatchListener {
        void OnMapMessage(TMatch& match, const TMapEvent& event) override {
            // The time recorded is the game time, in milliseconds, of the update in which the
            // listener is told.
            seen.push_back("window " + event.GetTitleText() + " " +
                           std::to_string(match.clock.GetTimeGone()));
        }
        void OnMapNotice(TMatch& match, const TMapEvent& event) override {
            seen.push_back("toast " + event.GetTitleText() + " " + std::to_string(match.clock.GetTimeGone()));
        }
        void OnLevelStart(TMatch&) override { ++levelStarts; }
        std::vector<std::string> seen;
        int32_t levelStarts = 0;
    };

    // 300 by 200 with seed 5: a human of race 1 as player 1, a computer of race 2 as player 2, one
    // home planet each and a free planet between them.
    static constexpr const char* TWO_PLAYERS = R"(<config width="300" height="200" random_seed="5"/>
        <players><player race="1" control="human"/><player race="2"/></players>
        <planets><planet x="30" y="30" owner="1" population="10"/>
                 <planet x="270" y="170" owner="2" population="10"/>
                 <planet x="150" y="100" population="4"/></planets>)";

    std::shared_ptr<TCampaignCollection> savedCollection;
    int32_t printMode = 0;
    Recorder recorder;
    // A reference into the recorder, so clearing seen clears the record.
    std::vector<std::string>& seen = recorder.seen;
};

TEST_F(MapMatchTest, TheMatchIsBuiltFromTheMapsRecordsAndRules) {
    const auto map = MapFrom(R"(<title><de>Erster Flug</de><en>First Flight</en></title>
        <config width="320" height="240" time="600" random_seed="11" galaxy_name="Test Reach"
                rebels_allowed="1" rebels_time="300" rebels_unused_planets="4"/>
        <players><player race="3" control="human"/><player race="5" difficulty="150"/></players>
        <planets>
            <planet name="Home" x="40" y="50" owner="1" population="12" missiles="3" missileLimit="6"/>
            <planet name="Rival" x2="40" y2="50" owner="2" population="12"/>
            <planet name="Rim" x="5" y="500"/>
        </planets>)");
    ASSERT_TRUE(map);
    ASSERT_EQ(StartMap(map), 1);
    TGame& game = *match->game;
    EXPECT_EQ(game.gameType, TGame::GAMETYPE_CAMPAIGN);
    EXPECT_EQ(game.mapName, "Erster Flug");
    EXPECT_EQ(game.campaignName, "Feldzug");
    EXPECT_EQ(game.galaxyName, "Test Reach");
    EXPECT_EQ(game.mapGUID, "m1");
    EXPECT_EQ(game.campaignGUID, "camp");
    EXPECT_EQ(game.mapTimeLimit, 600);
    EXPECT_EQ(game.rebelsAllowed, 1);
    EXPECT_EQ(game.rebelsTime, 300);
    EXPECT_EQ(game.rebelsUnusedPlanets, 4);

    ASSERT_EQ(game.players.size(), 2u);
    // The human is the first player record, so playerID is 1.
    EXPECT_EQ(game.playerID, 1);
    EXPECT_EQ(game.players[0]->raceID, 3);
    EXPECT_EQ(game.players[0]->name, "Blyshyn");
    EXPECT_FALSE(game.players[0]->AI);
    ASSERT_TRUE(game.players[1]->AI);
    EXPECT_EQ(game.players[1]->difficulty, 150);
    EXPECT_EQ(game.players[1]->AI->difficulty, 150);
    EXPECT_EQ(game.players[1]->AI->playerID, 2);
    // One colour per player plus index 0 for nobody; each player's entry is its race's colour:
    // race 3 gives racesColors[3], race 5 racesColors[5].
    ASSERT_EQ(game.playerColors.size(), 3u);
    EXPECT_EQ(game.playerColors[0], game.racesColors[0]);
    EXPECT_EQ(game.playerColors[1], game.racesColors[3]);
    EXPECT_EQ(game.playerColors[2], game.racesColors[5]);

    TSpace* space = match->space.get();
    ASSERT_TRUE(space);
    EXPECT_EQ(space->width, 320);
    EXPECT_EQ(space->height, 240);
    EXPECT_EQ(space->backgroundStars.size(), 100u);
    ASSERT_EQ(space->planets.size(), 3u);
    const auto& home = *space->planets[0];
    EXPECT_EQ(home.name, "Home");
    EXPECT_EQ(home.ownerID, 1);
    EXPECT_EQ(home.position->GetIntX(), 40);
    EXPECT_EQ(home.position->GetIntY(), 50);
    EXPECT_EQ(home.missiles, 3);
    // The map's missile capacity reaches the planet.
    EXPECT_EQ(home.missilesLimit, 6);
    EXPECT_EQ(home.population, 12);
    const auto& rival = *space->planets[1];
    // x2 and y2 count from the right and bottom edges: 320 - 40 = 280 and 240 - 50 = 190.
    EXPECT_EQ(rival.position->GetIntX(), 280);
    EXPECT_EQ(rival.position->GetIntY(), 190);
    // Difficulty 150: trunc(1.5) - 1 = 0 more, nothing less.
    EXPECT_EQ(rival.population, 12);
    const auto& rim = *space->planets[2];
    // Positions outside the playfield are pulled 15 inside the edges: x 5 becomes 15 and y 500
    // becomes 240 - 15 = 225.
    EXPECT_EQ(rim.position->GetIntX(), 15);
    EXPECT_EQ(rim.position->GetIntY(), 225);
    EXPECT_EQ(rim.ownerID, 0);
    // A planet without a population gets one from 5 to 10.
    EXPECT_GE(rim.population, 5);
    EXPECT_LE(rim.population, 10);
    EXPECT_EQ(game.state, TGame::GAMESTATE_RUNNING);
}

TEST_F(MapMatchTest, TitlesFallBackToEnglishThenToTheGalaxyName) {
    const auto english = MapFrom(std::string("<title><en>Only English</en></title>") + TWO_PLAYERS, "en");
    ASSERT_EQ(StartMap(english), 1);
    // Without a German title the English one is used.
    EXPECT_EQ(game().mapName, "Only English");
    const auto untitled = MapFrom(R"(<config galaxy_name="Quiet Drift"/>
        <players><player race="1"/></players><planets><planet owner="1"/></planets>)",
                                  "untitled");
    ASSERT_EQ(StartMap(untitled), 1);
    // Without any title the name is built from the galaxy name.
    EXPECT_EQ(game().mapName, "Mission in Quiet Drift");
    // A map whose campaign is not in the collection has no campaign name.
    untitled->campaignGUID = "elsewhere";
    ASSERT_EQ(StartMap(untitled), 1);
    EXPECT_EQ(game().campaignName, "");
    // The GUID is kept as the map gives it even though no campaign matches.
    EXPECT_EQ(game().campaignGUID, "elsewhere");
}

TEST_F(MapMatchTest, ASeededMapDrawsInTheDocumentedOrderAndRepeats) {
    const auto map = MapFrom(R"(<config width="400" height="300" random_seed="77"/>
        <events><event type="message" game_time="-1" game_time_from="60" game_time_to="120"/>
                <event type="message" game_time="5"/></events>
        <players><player race="1" control="human"/><player race="2"/><player race="4"/></players>
        <planets><planet owner="1"/><planet owner="2"/><planet owner="3"/><planet/><planet/></planets>)");
    // The platform clock is fixed so the match's seed is known.
    SetClock(123456);
    // A copy of the program's generator, compared after the start to show the set-up drew nothing
    // from it.
    const TRandom program = ProgramRandom();
    ASSERT_EQ(StartMap(map), 1);
    // The match's real time seeds what follows the set-up; the program's generator took no draw.
    EXPECT_EQ(match->random.GetSeed(), 123456);
    EXPECT_TRUE(ProgramRandom() == program);

    // The same draws in the same order from a generator seeded with the map's 77: the galaxy name,
    // then the windowed event's time in 60000 to 120000, then the characters of computer players 2
    // and 3; the fixed event at 5 s takes no draw.
    TRandom byHand;
    byHand.Seed(77);
    const std::string galaxy = GenerateGalaxyName(byHand);
    const int32_t eventTime = byHand.Range(60000, 120000);
    TAI second;
    second.RandomizeCharacter(byHand);
    TAI third;
    third.RandomizeCharacter(byHand);
    TGame& game = *match->game;
    EXPECT_EQ(game.galaxyName, galaxy);
    ASSERT_EQ(game.mapEvents.size(), 2u);
    // Events are keyed by their time in milliseconds, so the 5 s event comes first and the
    // windowed one last.
    EXPECT_EQ(game.mapEvents.begin()->first, 5000);
    EXPECT_EQ(game.mapEvents.rbegin()->first, eventTime);
    // The armed event gives back the time fixed at set-up, even from a generator whose draws have
    // moved on.
    EXPECT_EQ(game.mapEvents.rbegin()->second->GetTime(byHand), eventTime);
    const auto& ai2 = *game.players[1]->AI;
    const auto& ai3 = *game.players[2]->AI;
    EXPECT_EQ(ai2.riskyness, second.riskyness);
    EXPECT_EQ(ai2.expansiveness, second.expansiveness);
    EXPECT_FLOAT_EQ(ai2.populationAttractionMod, second.populationAttractionMod);
    EXPECT_FLOAT_EQ(ai3.distanceAttractionMod, third.distanceAttractionMod);

    struct Planet {
        std::string name;
        int32_t x, y, population;
    };
    const auto snapshot = [this] {
        std::vector<Planet> planets;
        for (const auto& planet : space()->planets) {
            planets.push_back(
                {planet->name, planet->position->GetIntX(), planet->position->GetIntY(), planet->population});
        }
        return planets;
    };
    const auto first = snapshot();
    // Star 99 is the last of the 100 background stars, drawn after all the others.
    const auto star = *space()->backgroundStars[99]->position;
    // Starting again with the same platform time and map seed gives the same planets, the same
    // last star and the same event time.
    ASSERT_EQ(StartMap(map), 1);
    const auto again = snapshot();
    ASSERT_EQ(first.size(), again.size());
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].name, again[i].name);
        EXPECT_EQ(first[i].x, again[i].x);
        EXPECT_EQ(first[i].y, again[i].y);
        EXPECT_EQ(first[i].population, again[i].population);
    }
    EXPECT_EQ(space()->backgroundStars[99]->position->x, star.x);
    EXPECT_EQ(match->game->mapEvents.rbegin()->first, eventTime);
}

TEST_F(MapMatchTest, AMapWithoutASeedIsSeededFromTheClock) {
    const auto map = MapFrom(R"(<players><player race="1"/><player race="2"/></players>
        <planets><planet owner="1"/><planet owner="2"/></planets>)");
    EXPECT_EQ(map->randomSeed, -1);
    SetClock(4321);
    // The clock time 4321 then seeds both the map's draws, as the galaxy name shows, and the
    // match's generator.
    ASSERT_EQ(StartMap(map), 1);
    TRandom byHand;
    byHand.Seed(4321);
    EXPECT_EQ(game().galaxyName, GenerateGalaxyName(byHand));
    EXPECT_EQ(match->random.GetSeed(), 4321);
}

TEST_F(MapMatchTest, TheHumanIsDecidedBeforeTheComputerPlayersAreMade) {
    struct Case {
        std::vector<std::string> controls;
        int32_t human;
    };
    const std::vector<Case> cases = {
        {{"", "Human", ""}, 2},
        {{"HUMAN", "human", ""}, 2},
        {{"", "", ""}, 1},
        {{"cpu", "", "human"}, 3},
    };
    int n = 0;
    for (const Case& c : cases) {
        std::string players;
        for (size_t i = 0; i < c.controls.size(); ++i) {
            // Player i + 1 gets difficulty 50 * (i + 1) in the file: 50, 100, 150.
            players += "<player race=\"" + std::to_string(i + 1) + "\" control=\"" + c.controls[i] +
                       "\" difficulty=\"" + std::to_string(50 * (i + 1)) + "\"/>";
        }
        const auto map = MapFrom("<players>" + players +
                                     "</players><planets><planet owner=\"1\"/><planet owner=\"2\"/>"
                                     "<planet owner=\"3\"/></planets>",
                                 "case" + std::to_string(n++));
        ASSERT_EQ(StartMap(map), 1);
        TGame& game = *match->game;
        EXPECT_EQ(game.playerID, c.human);
        for (int32_t p = 1; p <= 3; ++p) {
            const auto player = game.GetPlayer(p);
            // Only the human has no AI.
            EXPECT_EQ(player->AI == nullptr, p == c.human) << "player " << p;
            // The human keeps the default difficulty; the others take the map's.
            EXPECT_EQ(player->difficulty, p == c.human ? 100 : 50 * p) << "player " << p;
        }
    }
}

TEST_F(MapMatchTest, OwnedPlanetsAreAdjustedByTheirOwnersDifficultyWithoutClamping) {
    const auto map = MapFrom(R"(<players>
            <player race="1" control="human"/>
            <player race="2" difficulty="50"/>
            <player race="3" difficulty="200"/>
            <player race="4" difficulty="300"/>
            <player race="5" difficulty="1"/>
            <player race="6" difficulty="1000"/>
        </players>
        <planets>
            <planet owner="1" population="10"/><planet owner="2" population="10"/>
            <planet owner="3" population="10"/><planet owner="4" population="10"/>
            <planet owner="5" population="10"/><planet owner="6" population="10"/>
            <planet owner="5" population="2"/><planet population="10"/>
        </planets>)");
    ASSERT_EQ(StartMap(map), 1);
    // Populations come in planet order: owners 1 to 6, then player 5's second planet with 2, then
    // a free planet.
    std::vector<int32_t> populations;
    for (const auto& planet : space()->planets) {
        populations.push_back(planet->population);
    }
    // 100: 0; 50: -3; 200: +1; 300: +2; 1: -5; 1000 (kept at 300): +2; nobody: unchanged.
    EXPECT_EQ(populations, (std::vector<int32_t>{10, 7, 11, 12, 5, 12, -3, 10}));
}

TEST_F(MapMatchTest, PlayfieldSizesFollowTheMapWithinBounds) {
    struct Case {
        std::string config;
        int32_t width, height;
    };
    // Default 259 by 185; relative sizes are percentages of it, truncated: 150% of 259 is 388.5,
    // giving 388, and 50% of 185 is 92.5, giving 92. A width of 99999999 is held at 100000, a
    // height of 3 raised to 31, and zero or negative values fall back to the default.
    const std::vector<Case> cases = {
        {"", 259, 185},
        {"<config width_relative=\"150\" height_relative=\"50\"/>", 388, 92},
        {"<config width=\"99999999\" height=\"3\"/>", 100000, 31},
        {"<config width=\"0\" width_relative=\"-20\" height=\"-4\"/>", 259, 185},
    };
    int n = 0;
    for (const Case& c : cases) {
        const auto map = MapFrom(c.config + "<players><player race=\"1\"/></players>"
                                            "<planets><planet owner=\"1\" x=\"500000\" y=\"-9\"/></planets>",
                                 "size" + std::to_string(n++));
        ASSERT_EQ(StartMap(map), 1);
        EXPECT_EQ(space()->width, c.width) << c.config;
        EXPECT_EQ(space()->height, c.height) << c.config;
        // Given positions stay inside the margins.
        EXPECT_EQ(space()->planets[0]->position->GetIntX(), c.width - 15) << c.config;
        EXPECT_EQ(space()->planets[0]->position->GetIntY(), 15) << c.config;
    }
}

TEST_F(MapMatchTest, PlayersWithoutAKnownRacePlayAsUnknownInTheColourOfNobody) {
    const auto map = MapFrom(R"(<config width="300" height="200" random_seed="3"/>
        <players><player control="human"/><player race="9"/><player race="-4"/></players>
        <planets><planet owner="1" population="20"/><planet owner="2" population="20"/>
                 <planet owner="3" population="20"/><planet/></planets>)");
    ASSERT_EQ(StartMap(map), 1);
    TGame& game = *match->game;
    ASSERT_EQ(game.players.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(game.players[i]->name, "Unknown");
        // A missing race, 9 and -4 all give "Unknown" and nobody's colour, though the raw race ID
        // 9 is kept.
        EXPECT_EQ(game.playerColors[i + 1], game.racesColors[0]);
    }
    EXPECT_EQ(game.players[1]->raceID, 9);
    // The match runs: every player sends ships, nothing reads out of range.
    game.players[0]->SpawnShipsFromPlanets(*match, {space()->planets[0]}, 4);
    // 300 updates are ten seconds at 30 updates per second.
    Step(300);
    EXPECT_GT(game.GetPlayerGameStats(1)->shipsStarted, 0);
}

TEST_F(MapMatchTest, AMapWithoutPlayersIsRefusedAndChangesNothing) {
    const auto map = MapFrom(R"(<title><en>Empty</en></title><planets><planet/></planets>)");
    ASSERT_TRUE(map);
    TGame& game = *match->game;
    game.mapGUID = "before";
    const TRandom before = match->random;
    // A map without player records and a null map both return 0.
    EXPECT_EQ(game.InitNewMapGame(*match, map), 0);
    EXPECT_EQ(game.InitNewMapGame(*match, nullptr), 0);
    // Nothing was touched: no players, the old mapGUID, no space and the generator's state
    // unchanged.
    EXPECT_TRUE(game.players.empty());
    EXPECT_EQ(game.mapGUID, "before");
    EXPECT_EQ(match->space, nullptr);
    EXPECT_TRUE(match->random == before);
}

TEST_F(MapMatchTest, MoreThanSixPlayerRecordsAndStrayOwnersNeverReachTheMatch) {
    // A map made in code, past the file reader's bounds.
    auto map = std::make_shared<TMapData>();
    map->guid = "code";
    // Eight players and eight planets, planet i owned by player i; races cycle 1 to 6, then 1 and
    // 2.
    for (int32_t i = 1; i <= 8; ++i) {
        auto player = TData::Create();
        player->AddString("race", std::to_string((i - 1) % 6 + 1));
        map->playerConfigs.push_back(player);
        auto planet = TData::Create();
        planet->AddString("owner", std::to_string(i));
        map->planetConfigs.push_back(planet);
    }
    ASSERT_EQ(StartMap(map), 1);
    // Only six players are made, and the planets of owners 7 and 8 become free.
    EXPECT_EQ(game().players.size(), 6u);
    EXPECT_EQ(space()->planets[5]->ownerID, 6);
    EXPECT_EQ(space()->planets[6]->ownerID, 0);
    EXPECT_EQ(space()->planets[7]->ownerID, 0);
    Step(30);
    // The rebels join as player 7 of six.
    EXPECT_EQ(game().StartRebels(*match), 1);
    EXPECT_EQ(space()->planets[7]->ownerID, 7);
    Step(30);
    EXPECT_EQ(game().players.size(), 7u);
}

TEST_F(MapMatchTest, EventsRunWhenDueAnnouncedOnlyStrictlyBefore) {
    const auto map = MapFrom(std::string(TWO_PLAYERS) + R"(<events>
        <event type="message" notify_enabled="1"><title><en>at0</en></title></event>
        <event type="message" game_time="1" notify_enabled="1"><title><en>at1000</en></title></event>
        <event type="message" game_time="1.01" notify_enabled="1"><title><en>at1010</en></title></event>
        <event type="message" game_time="2" notify_enabled="1" notify_delay="-0.5"><title><en>at2000</en></title></event>
    </events>)");
    // File times are seconds: 1.01 becomes 1010 ms. The event at 1010 runs at 1033, the first time
    // past it, with its toast just before in the same update. The 2000 event is announced at 1533,
    // not at 1500, which is also a game time: an announcement needs the time strictly past its
    // moment, while windows run on reaching theirs, as at 1000 and 2000.
    ASSERT_EQ(StartMap(map), 1);
    StepPast(2000);
    // Game time after update k is floor(k * 1000 / 30) - 33: 0, 33, ..., 1000, 1033, ...
    EXPECT_EQ(seen,
              (std::vector<std::string>{"window at0 0", "window at1000 1000", "toast at1010 1033",
                                        "window at1010 1033", "toast at2000 1533", "window at2000 2000"}));
    // Every event that has run is removed from mapEvents.
    EXPECT_TRUE(game().mapEvents.empty());
}

TEST_F(MapMatchTest, AnAnnouncementTenSecondsAheadShowsAfterFiftySeconds) {
    const auto map = MapFrom(std::string(TWO_PLAYERS) + R"(<events>
        <event type="message" game_time="60" notify_enabled="true" notify_delay="-10">
            <title><de>Achtung</de><en>Attention</en></title></event></events>)");
    // notify_enabled="true" is accepted as well as "1".
    ASSERT_EQ(StartMap(map), 1);
    // At speed 3 each update moves game time by about 100 ms, so both times are checked to within
    // 100.
    match->clock.speedFactor = 3;
    StepPast(60000);
    ASSERT_EQ(seen.size(), 2u);
    // The captions are the German titles; the prefix is cut off to read the time.
    EXPECT_EQ(seen[0].substr(0, 14), "toast Achtung ");
    const int64_t shown = std::stoll(seen[0].substr(14));
    EXPECT_GT(shown, 50000);
    EXPECT_LT(shown, 50000 + 100);
    EXPECT_EQ(seen[1].substr(0, 15), "window Achtung ");
    const int64_t ran = std::stoll(seen[1].substr(15));
    EXPECT_GE(ran, 60000);
    EXPECT_LT(ran, 60000 + 100);
}

TEST_F(MapMatchTest, EventsDueAtTheSameTimeReplaceTheEarlierOne) {
    const auto map = MapFrom(std::string(TWO_PLAYERS) + R"(<events>
        <event type="message" game_time="0.5"><title><en>first</en></title></event>
        <event type="message" game_time="0.5"><title><en>second</en></title></event>
        <event type="message" game_time="0.4"><title><en>earlier</en></title></event>
    </events>)");
    ASSERT_EQ(StartMap(map), 1);
    // Two events share 500 ms, so only two remain, and the one later in the file wins.
    EXPECT_EQ(game().mapEvents.size(), 2u);
    StepPast(600);
    EXPECT_EQ(seen, (std::vector<std::string>{"window earlier 400", "window second 500"}));
}

TEST_F(MapMatchTest, ARandomWindowGivesATimeInsideItTheSameForTheSameSeed) {
    const auto map = MapFrom(std::string(TWO_PLAYERS) + R"(<events>
        <event type="message" game_time="-1" game_time_from="60" game_time_to="120"><title><en>w</en></title></event>
    </events>)");
    ASSERT_EQ(StartMap(map), 1);
    // The drawn time is the key in milliseconds, inside the window's 60 to 120 seconds.
    const int32_t key = game().mapEvents.begin()->first;
    EXPECT_GE(key, 60000);
    EXPECT_LE(key, 120000);
    match->clock.speedFactor = 3;
    StepPast(key);
    ASSERT_EQ(seen.size(), 1u);
    // substr(9) drops "window w ".
    const int64_t ran = std::stoll(seen[0].substr(9));
    EXPECT_GE(ran, key);
    EXPECT_LT(ran, key + 100);
    // A restart with the map's seed 5 draws the same time again.
    ASSERT_EQ(StartMap(map), 1);
    EXPECT_EQ(game().mapEvents.begin()->first, key);
}

TEST_F(MapMatchTest, SupportAndRebellionEventsActOnTheMatch) {
    const auto map = MapFrom(std::string(TWO_PLAYERS) + R"(<events>
        <event type="support" amount="6"/>
        <event type="Support" game_time="0.1" player="2" amount="4"/>
        <event type="support" game_time="0.2" player="7" amount="4"/>
        <event type="REBELLION" game_time="0.3"/>
    </events>)");
    // Support fleets come from nowhere: no source planet.
    const auto fleet = [this](int32_t owner) {
        int32_t count = 0;
        for (const auto& entry : space()->ships) {
            count += entry.second->sourcePlanetID == -1 && entry.second->ownerID == owner ? 1 : 0;
        }
        return count;
    };
    ASSERT_EQ(StartMap(map), 1);
    // One update runs the event at time 0.
    Step();
    // Without a player the human gets the fleet, owned by its real ID.
    EXPECT_EQ(fleet(1), 6);
    EXPECT_EQ(fleet(-1), 0);
    StepPast(300);
    // Type names match regardless of case, so "Support" and "REBELLION" both act; the support for
    // the absent player 7 adds nothing to the human's 6.
    EXPECT_EQ(fleet(2), 4);
    EXPECT_EQ(fleet(1), 6);
    // The rebellion at 300 ms adds a third player, who takes the free planet.
    EXPECT_EQ(game().rebelsActivated, 1);
    EXPECT_EQ(game().players.size(), 3u);
    EXPECT_EQ(space()->planets[2]->ownerID, 3);
}

// "Try again" sets the map up afresh in a new match: its events are armed
// once again and announce themselves again; nothing of the first run is left
// over, in the new match or in the map. A random game is no map: there is
// nothing to try again.
TEST_F(MapMatchTest, TryAgainStartsTheMapAfreshWithItsAnnouncementsAndNoOldEvents) {
    const auto map = MapFrom(std::string(TWO_PLAYERS) + R"(<events>
        <event type="message" game_time="0.5" notify_enabled="1" notify_delay="-0.3"><title><en>soon</en></title></event>
        <event type="message" game_time="-1" game_time_from="100" game_time_to="200"><title><en>late</en></title></event>
    </events>)");
    ASSERT_EQ(StartMap(map), 1);
    StepPast(600);
    // By 600 ms "soon" has been announced and shown; the windowed event at 100 to 200 s is still
    // pending.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(game().mapEvents.size(), 1u);
    // The first match is kept to check afterwards that the restart left it alone.
    const auto first = match;
    const auto firstPlayers = game().players;
    // The match armed copies: the map's own events are as the file gave them.
    for (const auto& event : map->events) {
        EXPECT_EQ(event->notifyDone, 0);
    }

    ASSERT_EQ(StartMap(map), 1);
    // The recorder listens to both matches, so two level starts are counted.
    EXPECT_EQ(recorder.levelStarts, 2);
    // The players are new objects, not carried over.
    EXPECT_NE(game().players[0], firstPlayers[0]);
    EXPECT_EQ(game().state, TGame::GAMESTATE_RUNNING);
    // The new match's clock starts from zero.
    EXPECT_EQ(match->clock.GetTimeGone(), 0);
    // Both events armed once again; the pending one is not left over from the first run.
    EXPECT_EQ(game().mapEvents.size(), 2u);
    seen.clear();
    StepPast(600);
    // The announcement shows again.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].substr(0, 11), "toast soon ");
    EXPECT_EQ(seen[1].substr(0, 12), "window soon ");
    // The first match is as it was left.
    EXPECT_EQ(first->game->mapEvents.size(), 1u);
    EXPECT_EQ(first->game->players, firstPlayers);

    // A random game is no map: "Try again" does nothing.
    NewMatch(3);
    game().InitNewRandomGame(*match, 2, 4, -1, -1);
    // After a random game is set up in a fresh match, RestartMap refuses with false.
    EXPECT_FALSE(GameScreens::RestartMap(*match));
}

TEST_F(MapMatchTest, EventsOfAnEarlierMapDoNotRunInTheNextOne) {
    const auto first = MapFrom(std::string(TWO_PLAYERS) + R"(<events>
        <event type="message" game_time="0.5"><title><en>old</en></title></event></events>)",
                               "first");
    const auto second = MapFrom(TWO_PLAYERS, "second");
    ASSERT_EQ(StartMap(first), 1);
    Step();
    ASSERT_EQ(StartMap(second), 1);
    // The second map starts with no events, although the first left one pending after a single
    // update.
    EXPECT_TRUE(game().mapEvents.empty());
    StepPast(600);
    EXPECT_TRUE(seen.empty());
}

} // namespace
