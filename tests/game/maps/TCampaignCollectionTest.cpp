/*
 * Tests for the campaign loader. Each test writes XML into the fixture's temporary directory and
 * loads it through one TCampaignCollection while standard output is captured. It then checks the
 * campaigns, maps, player and planet records, localized texts and log lines that result. Load
 * returns the collection's whole campaign list, so a test that loads more than once clears
 * collection.campaigns first. The directory and nesting tests call LoadCampaignsInDirectory
 * directly, some of them inside RunOnSmallStack, and the won-maps test uses AddMapsWon and
 * IsMapWon without any file.
 */
#include "game/maps/TCampaignCollection.h"

#include "framework/data/TData.h"
#include "framework/text/TLocalizedString.h"
#include "framework/xml/TXmlHelper.h"
#include "framework/xml/TxmlDoc.h"
#include "game/maps/TCampaignData.h"
#include "game/maps/TMapData.h"
#include "game/maps/TMapEvent.h"
#include "support/TempDirFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

// Each test gets a fresh collection and an empty printed buffer; Write and Path from
// TempDirFixture place files under the test's temporary directory.
class TCampaignCollectionTest : public testsupport::TempDirFixture {
protected:
    // The campaigns of one file written with `xml`; what was logged goes to `printed`.
    std::vector<std::shared_ptr<TCampaignData>> Load(const std::string& xml,
                                                     const std::string& name = "c.xml") {
        // Write returns the full path of the file it wrote, which is what LoadCampaigns takes.
        const std::string path = Write(name, xml);
        // Capture starts just before the load and GetCapturedStdout ends it, so printed holds only
        // this load's log lines.
        testing::internal::CaptureStdout();
        collection.LoadCampaigns(path);
        printed = testing::internal::GetCapturedStdout();
        // This is every campaign loaded so far, not just this file's, which is why looping tests
        // clear the list before each LoadMap.
        return collection.campaigns;
    }

    // The only map of a file holding one campaign with one map of that content.
    std::shared_ptr<TMapData> LoadMap(const std::string& mapContent, const std::string& mapAttributes = "") {
        // mapAttributes is appended straight after "<map", so a caller must begin it with a space.
        const auto campaigns = Load("<campaigns><campaign id=\"c\"><map" + mapAttributes + ">" + mapContent +
                                    "</map></campaign></campaigns>");
        if (campaigns.size() != 1 || campaigns[0]->maps.size() != 1) {
            ADD_FAILURE() << "expected one campaign with one map";
            // Returning an empty map instead of null lets the calling test keep dereferencing
            // after the failure is recorded.
            return std::make_shared<TMapData>();
        }
        return campaigns[0]->maps[0];
    }

    // Test bodies also read its public campaigns and mapsWon members directly.
    TCampaignCollection collection;
    std::string printed;
};

TEST_F(TCampaignCollectionTest, IdentifiersDefaultToCampaignAndTheMapNumber) {
    const auto campaigns = Load(R"(<anything>
        <campaign><map/><Map/><map id="second"/><map/></campaign>
        <Campaign id="ignored"/>
        <campaign><ID>two</ID></campaign>
    </anything>)");
    // Only lower-case campaign and map elements count, so Campaign and Map are skipped. The second
    // campaign takes its id from an ID child element.
    ASSERT_EQ(campaigns.size(), 2u);
    EXPECT_EQ(campaigns[0]->guid, "campaign");
    ASSERT_EQ(campaigns[0]->maps.size(), 3u);
    // A map without an id gets "map_" plus its position among the map elements. The fourth element
    // is the third map, hence map_3 below.
    EXPECT_EQ(campaigns[0]->maps[0]->guid, "map_1");
    EXPECT_EQ(campaigns[0]->maps[1]->guid, "second");
    // The third "map" element, whatever other elements sit between.
    EXPECT_EQ(campaigns[0]->maps[2]->guid, "map_3");
    for (const auto& map : campaigns[0]->maps) {
        // Each map records the guid of the campaign that holds it.
        EXPECT_EQ(map->campaignGUID, "campaign");
    }
    EXPECT_EQ(campaigns[1]->guid, "two");
    EXPECT_TRUE(campaigns[1]->maps.empty());
}

TEST_F(TCampaignCollectionTest, AMapWithoutContainersTakesEveryDefault) {
    const auto map = LoadMap("");
    EXPECT_FALSE(map->title);
    EXPECT_FALSE(map->description);
    EXPECT_TRUE(map->messageTitles.empty());
    EXPECT_TRUE(map->events.empty());
    EXPECT_TRUE(map->playerConfigs.empty());
    EXPECT_TRUE(map->planetConfigs.empty());
    // Without a config element, the numbers stay at -1, the rebel values at 0, and the win
    // condition at "win".
    EXPECT_EQ(map->winCondition, "win");
    EXPECT_EQ(map->time, -1);
    EXPECT_EQ(map->width, -1);
    EXPECT_EQ(map->height, -1);
    EXPECT_EQ(map->width_relative, -1);
    EXPECT_EQ(map->height_relative, -1);
    EXPECT_EQ(map->galaxyName, "");
    EXPECT_EQ(map->randomSeed, -1);
    EXPECT_EQ(map->rebelsTime, -1);
    EXPECT_EQ(map->rebelsAllowed, 0);
    EXPECT_EQ(map->rebelsUnusedPlanets, 0);
    // Such a map is reported: no players, no size.
    EXPECT_NE(printed.find("c.xml: map \"map_1\" has no players"), std::string::npos) << printed;
    // The log names the default size of 259 by 185, yet width and height above stay -1 in the
    // data.
    EXPECT_NE(printed.find("gives no width: the default 259 is used"), std::string::npos) << printed;
    EXPECT_NE(printed.find("gives no height: the default 185 is used"), std::string::npos) << printed;
}

TEST_F(TCampaignCollectionTest, ConfigValuesAreAttributesChildElementsOrDataAttributesInAnyLetterCase) {
    // The config element is found in any letter case, and only the first is read: the later config
    // with width 1 changes nothing.
    const auto map = LoadMap(R"(<CONFIG Width="300" time="1" galaxy_name="Attribute">
            <width>999</width>
            <HEIGHT>200</HEIGHT>
            <Time>600</Time>
            <data random_seed="42" rebels_time="90" RANDOM_SEED="7"/>
            <random_seed>5</random_seed>
            <rebels_allowed>True</rebels_allowed>
            <rebels_unused_planets>$10</rebels_unused_planets>
            <win_condition></win_condition>
            <width_relative>12.7</width_relative>
            <height_relative>$FFFFFFFF</height_relative>
        </CONFIG>
        <config width="1"/>)");
    // An attribute wins over a child element of the same name.
    EXPECT_EQ(map->width, 300);
    // The time attribute 1 beats the Time child element's 600.
    EXPECT_EQ(map->time, 1);
    EXPECT_EQ(map->galaxyName, "Attribute");
    EXPECT_EQ(map->height, 200);
    // A "data" child is seen only after the child elements before it.
    EXPECT_EQ(map->randomSeed, 42);
    // Inside the data child, random_seed="42" is met before RANDOM_SEED="7" and before the later
    // random_seed element with 5, so 42 is kept.
    EXPECT_EQ(map->rebelsTime, 90);
    EXPECT_EQ(map->rebelsAllowed, 1);
    // A "$" prefix reads the text as hex: $10 is 16.
    EXPECT_EQ(map->rebelsUnusedPlanets, 16);
    // An empty child text does not replace the default.
    EXPECT_EQ(map->winCondition, "win");
    // 12.7 is cut to 12, not rounded.
    EXPECT_EQ(map->width_relative, 12);
    // $FFFFFFFF is 4294967295, which does not fit an int32, so it is held at 2147483647.
    EXPECT_EQ(map->height_relative, 2147483647);
}

TEST_F(TCampaignCollectionTest, BooleansAcceptOnlyOneZeroTrueAndFalse) {
    const std::vector<std::pair<std::string, int32_t>> cases = {
        {"1", 1}, {"TRUE", 1}, {"true", 1}, {"0", 0}, {"False", 0}, {"yes", 0}, {"", 0}};
    for (const auto& [text, expected] : cases) {
        // Needed because LoadMap requires exactly one campaign in the collection.
        collection.campaigns.clear();
        EXPECT_EQ(LoadMap("<config rebels_allowed=\"" + text + "\"/>")->rebelsAllowed, expected) << text;
    }
}

TEST_F(TCampaignCollectionTest, PlayerAndPlanetRecordsHoldThePresentValuesAsTexts) {
    const auto map = LoadMap(R"(<Players>
            <player id="1" race="3" control="Human" difficulty="150" colour="red"/>
            <Player race="1"/>
            <player><race>2</race></player>
        </Players>
        <PLANETS>
            <planet x="20" y="30" owner="1" population="8" missiles="2" missileLimit="5" name="Alpha"/>
            <planet><x>20</x><y>30</y><OWNER>1</OWNER><population>8</population><missiles>2</missiles>
                <missileLimit>5</missileLimit><name>Alpha</name></planet>
            <planet><data x2="40" y2="50"/><researchPoints>3</researchPoints></planet>
        </PLANETS>)");
    // The Player element with a capital P is skipped, leaving the first player and the one whose
    // race is a child element.
    ASSERT_EQ(map->playerConfigs.size(), 2u);
    const TData& human = *map->playerConfigs[0];
    EXPECT_EQ(human.GetString("race"), "3");
    EXPECT_EQ(human.GetString("control"), "Human");
    // The stored 150 is returned; 100 is only the fallback.
    EXPECT_EQ(human.GetInt("difficulty", 100), 150);
    // colour is not among the player values copied.
    EXPECT_FALSE(human.Has("colour"));
    // Without "control": a computer player, no key stored.
    EXPECT_FALSE(map->playerConfigs[1]->Has("control"));
    // A race given as child text is read the same as an attribute.
    EXPECT_EQ(map->playerConfigs[1]->GetInt("race"), 2);

    ASSERT_EQ(map->planetConfigs.size(), 3u);
    // The attribute form and the child-element form of a planet give equal stored texts.
    for (const char* key : {"x", "y", "owner", "population", "missiles", "missileLimit", "name"}) {
        EXPECT_EQ(map->planetConfigs[0]->GetString(key), map->planetConfigs[1]->GetString(key)) << key;
        EXPECT_TRUE(map->planetConfigs[0]->Has(key)) << key;
    }
    EXPECT_EQ(map->planetConfigs[0]->GetString("name"), "Alpha");
    // Attributes of a data child are stored like the planet's own attributes.
    EXPECT_EQ(map->planetConfigs[2]->GetInt("x2"), 40);
    EXPECT_EQ(map->planetConfigs[2]->GetInt("y2"), 50);
    EXPECT_FALSE(map->planetConfigs[2]->Has("x"));
    // Not a value the map reader copies.
    EXPECT_FALSE(map->planetConfigs[2]->Has("researchPoints"));
}

TEST_F(TCampaignCollectionTest, MessagesAndEventsKeepTheirOrder) {
    const auto map = LoadMap(R"(<title><en>Map</en></title>
        <Messages>
            <message game_time="12"><title><en>One</en></title><text><de>Eins</de></text></message>
            <Message game_time="99"/>
            <message/>
        </Messages>
        <EVENTS>
            <event type="message" game_time="30"/>
            <Event type="support"/>
            <event type="rebellion" game_time="45"/>
        </EVENTS>)");
    ASSERT_EQ(map->messageTitles.size(), 2u);
    ASSERT_EQ(map->messageTexts.size(), 2u);
    // The capitalised Message is skipped, so the second record is the bare message, whose missing
    // game_time gives -1.
    EXPECT_EQ(map->messageGameTime, (std::vector<int64_t>{12, -1}));
    EXPECT_EQ(map->messageTitles[0]->Get("en", 0), "One");
    EXPECT_EQ(map->messageTexts[0]->Get("de", 0), "Eins");
    // A message without a title leaves a null entry, which keeps titles, texts and times aligned
    // by index.
    EXPECT_FALSE(map->messageTitles[1]);
    // The capitalised Event is skipped.
    ASSERT_EQ(map->events.size(), 2u);
    EXPECT_EQ(map->events[0]->eventType, "message");
    // A game_time of 30 is stored multiplied by 1000.
    EXPECT_EQ(map->events[0]->gameTime, 30000);
    EXPECT_EQ(map->events[1]->eventType, "rebellion");
}

TEST_F(TCampaignCollectionTest, LocalizedTextsHoldOneLanguagePerChildAndShowGermanFirst) {
    const auto campaigns = Load(R"(<c><campaign>
        <TITLE><EN>Home</EN><De>Heimat</De><fr></fr><!-- note --></TITLE>
        <description><en>Only English</en></description>
        <map><title><fr>Seulement</fr></title></map>
    </campaign></c>)");
    ASSERT_EQ(campaigns.size(), 1u);
    const auto& title = campaigns[0]->title;
    ASSERT_TRUE(title);
    // Language keys are lower-cased, and neither the empty fr element nor the XML comment adds a
    // key.
    EXPECT_EQ(title->GetLanguageKeys(), (std::vector<std::string>{"de", "en"}));
    // With the second argument 1 and no language named, German is returned.
    EXPECT_EQ(title->Get("", 1), "Heimat");
    EXPECT_EQ(title->Get("en", 0), "Home");
    // With 0 and no language named, nothing is returned, even though English exists.
    EXPECT_EQ(campaigns[0]->description->Get("", 0), "");
    // With 1, English is used when there is no German.
    EXPECT_EQ(campaigns[0]->description->Get("", 1), "Only English");
    // A third language only: never shown to a caller that names none.
    EXPECT_EQ(campaigns[0]->maps[0]->title->Get("", 1), "");
}

TEST_F(TCampaignCollectionTest, LocalizedTextsAreTheFirstFoundDepthFirst) {
    const auto campaigns = Load(R"(<c><campaign>
        <map>
            <title><en>Map title</en></title>
            <messages><message><title><en>Message</en></title></message></messages>
        </map>
        <map>
            <messages><message><title><en>Message first</en></title></message></messages>
            <title><en>Too late</en></title>
        </map>
        <title><en>Campaign title after its maps</en></title>
    </campaign></c>)");
    ASSERT_EQ(campaigns.size(), 1u);
    // The campaign's own title comes after its maps, so the first map's is taken.
    EXPECT_EQ(campaigns[0]->title->Get("en", 0), "Map title");
    EXPECT_EQ(campaigns[0]->maps[0]->title->Get("en", 0), "Map title");
    // The search is depth-first, so the message title nested in messages is found before the map's
    // own later title.
    EXPECT_EQ(campaigns[0]->maps[1]->title->Get("en", 0), "Message first");
}

TEST_F(TCampaignCollectionTest, LookupsIgnoreLetterCaseAndTakeTheFirst) {
    Load(R"(<c><campaign id="Main"><map id="One"/><map id="one"/></campaign>
              <campaign id="MAIN"><map id="x"/></campaign></c>)");
    ASSERT_EQ(collection.campaigns.size(), 2u);
    EXPECT_EQ(collection.GetCampaignByGUID("main"), collection.campaigns[0]);
    EXPECT_EQ(collection.GetCampaignMapByGUIDs("mAiN", "ONE"), collection.campaigns[0]->maps[0]);
    // The map lookup stays in the first campaign matching "main", so map "x" of the second
    // campaign, MAIN, is not reached.
    EXPECT_FALSE(collection.GetCampaignMapByGUIDs("main", "x"));
    EXPECT_FALSE(collection.GetCampaignMapByGUIDs("other", "one"));
    // An empty guid matches no campaign.
    EXPECT_FALSE(collection.GetCampaignByGUID(""));
}

TEST_F(TCampaignCollectionTest, TheDirectoryIsReadFlatInPathOrderAndBrokenFilesAreSkipped) {
    Write("maps/b.xml", R"(<c><campaign id="b"/></c>)");
    Write("maps/A.XML", R"(<c><campaign id="upper"/></c>)");
    Write("maps/a.xml", R"(<c><campaign id="a1"/><campaign id="a2"/></c>)");
    Write("maps/broken.xml", R"(<c><campaign id="broken"></c>)");
    Write("maps/notes.txt", R"(<c><campaign id="text"/></c>)");
    Write("maps/old.xml.bak", R"(<c><campaign id="backup"/></c>)");
    Write("maps/sub/z.xml", R"(<c><campaign id="nested"/></c>)");
    testing::internal::CaptureStdout();
    const int32_t added = collection.LoadCampaignsInDirectory(Path("maps"));
    printed = testing::internal::GetCapturedStdout();
    std::vector<std::string> guids;
    for (const auto& campaign : collection.campaigns) {
        guids.push_back(campaign->guid);
    }
    // Only files ending in .xml in any letter case are read, and the subdirectory is not entered.
    // A.XML sorts before a.xml because upper-case letters come first in byte order, and a file's
    // campaigns keep their document order.
    EXPECT_EQ(guids, (std::vector<std::string>{"upper", "a1", "a2", "b"}));
    // The result counts campaigns, not files: a.xml adds two.
    EXPECT_EQ(added, 4);
    // The broken file adds no campaign, and the log names its path.
    EXPECT_NE(printed.find(Path("maps/broken.xml")), std::string::npos) << printed;
    // A directory that is not there adds nothing.
    testing::internal::CaptureStdout();
    EXPECT_EQ(collection.LoadCampaignsInDirectory(Path("missing")), 0);
    // The output is discarded, but reading it ends the capture.
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(collection.campaigns.size(), 4u);
}

TEST_F(TCampaignCollectionTest, DeeplyNestedFilesAreRefusedAndTheOthersStillLoad) {
    // The x elements sit inside the map title, 50 levels past TxmlDoc::MAX_DEPTH, so the whole
    // file is refused.
    std::string deep = "<c><campaign id=\"deep\"><map><title>";
    for (int i = 0; i < TxmlDoc::MAX_DEPTH + 50; ++i) {
        deep += "<x>";
    }
    for (int i = 0; i < TxmlDoc::MAX_DEPTH + 50; ++i) {
        deep += "</x>";
    }
    deep += "</title></map></campaign></c>";
    Write("maps/deep.xml", deep);
    Write("maps/fine.xml", R"(<c><campaign id="fine"/></c>)");
    bool ran = testsupport::RunOnSmallStack([&] {
        testing::internal::CaptureStdout();
        collection.LoadCampaignsInDirectory(Path("maps"));
        printed = testing::internal::GetCapturedStdout();
    });
    // The load has to complete inside RunOnSmallStack, which reports this through its result.
    ASSERT_TRUE(ran);
    ASSERT_EQ(collection.campaigns.size(), 1u);
    EXPECT_EQ(collection.campaigns[0]->guid, "fine");
    EXPECT_NE(printed.find(Path("maps/deep.xml")), std::string::npos) << printed;
}

TEST_F(TCampaignCollectionTest, NestingWithinTheLimitIsSearchedWithoutRecursion) {
    // Deep enough to matter on a small stack, shallow enough to be accepted.
    std::string xml = "<c><campaign id=\"deep\"><map>";
    // The en element ends up at MAX_DEPTH - 5 levels, counting c, campaign and map above the x
    // elements and title below them, so the file stays within the limit.
    const int depth = TxmlDoc::MAX_DEPTH - 10;
    for (int i = 0; i < depth; ++i) {
        xml += "<x>";
    }
    xml += "<title><en>Found</en></title>";
    for (int i = 0; i < depth; ++i) {
        xml += "</x>";
    }
    xml += "</map></campaign></c>";
    std::vector<std::shared_ptr<TCampaignData>> campaigns;
    ASSERT_TRUE(testsupport::RunOnSmallStack([&] { campaigns = Load(xml); }));
    ASSERT_EQ(campaigns.size(), 1u);
    ASSERT_TRUE(campaigns[0]->maps[0]->title);
    EXPECT_EQ(campaigns[0]->maps[0]->title->Get("en", 0), "Found");
}

TEST_F(TCampaignCollectionTest, MoreThanSixPlayersAndAThousandPlanetsAreCut) {
    std::string players;
    for (int i = 1; i <= 9; ++i) {
        // (i - 1) % 6 + 1 keeps races between 1 and 6, for example 7 gives race 1, so no race
        // warning mixes into the log.
        players +=
            "<player race=\"" + std::to_string((i - 1) % 6 + 1) + "\" id=\"" + std::to_string(i) + "\"/>";
    }
    std::string planets;
    for (int i = 1; i <= 1200; ++i) {
        planets += "<planet name=\"p" + std::to_string(i) + "\"/>";
    }
    const auto map = LoadMap("<players>" + players + "</players><planets>" + planets + "</planets>");
    ASSERT_EQ(map->playerConfigs.size(), 6u);
    // The first six players are kept in document order.
    EXPECT_EQ(map->playerConfigs[5]->GetString("id"), "6");
    ASSERT_EQ(map->planetConfigs.size(), 1000u);
    // The planet cut also keeps document order: index 999 is the thousandth planet.
    EXPECT_EQ(map->planetConfigs[999]->GetString("name"), "p1000");
    EXPECT_NE(printed.find("c.xml: map \"map_1\" has 9 players: only the first 6 take part"),
              std::string::npos)
        << printed;
    EXPECT_NE(printed.find("has 1200 planets: only the first 1000 are used"), std::string::npos) << printed;
}

TEST_F(TCampaignCollectionTest, HostilePlanetValuesAreKeptWithinBoundsWithALogLine) {
    const auto map = LoadMap(R"(<config width="300" height="200"/>
        <players><player race="1" control="human"/><player race="2"/></players>
        <planets>
            <planet owner="3" population="2000000000" missiles="-4" missileLimit="$FFFFFFFF"/>
            <planet owner="-1" population="-1"/>
            <planet owner="2" population="-5" missiles="99999" missileLimit="abc"/>
            <planet owner="" population=""/>
        </planets>)");
    ASSERT_EQ(map->planetConfigs.size(), 4u);
    const TData& first = *map->planetConfigs[0];
    // Only two players exist, so owner 3 is reset to 0 with a log line.
    EXPECT_EQ(first.GetInt("owner"), 0);
    EXPECT_EQ(first.GetInt("population"), 99999);
    EXPECT_EQ(first.GetInt("missiles"), 0);
    // $FFFFFFFF reads as 2147483647 and is then held at the upper bound of 99999.
    EXPECT_EQ(first.GetInt("missileLimit"), 99999);
    const TData& second = *map->planetConfigs[1];
    EXPECT_EQ(second.GetInt("owner"), 0);
    // -1 asks for a random population and stays.
    EXPECT_EQ(second.GetInt("population"), -1);
    const TData& third = *map->planetConfigs[2];
    // Owner 2 names an existing player and is kept.
    EXPECT_EQ(third.GetInt("owner"), 2);
    EXPECT_EQ(third.GetInt("population"), 0);
    // 99999 is itself the upper bound and passes unchanged.
    EXPECT_EQ(third.GetInt("missiles"), 99999);
    // A text that is not a number is read as 0.
    EXPECT_EQ(third.GetInt("missileLimit"), 0);
    // Empty texts are stored and read as 0.
    EXPECT_EQ(map->planetConfigs[3]->GetString("population", "x"), "");
    EXPECT_EQ(map->planetConfigs[3]->GetInt("owner", 5), 0);
    for (const char* line : {"planet 1 has owner 3, who is no player of the map",
                             "planet 1 value \"population\" 2000000000 out of range, kept at 99999",
                             "planet 1 value \"missiles\" -4 out of range, kept at 0",
                             "planet 2 has owner -1", "planet 3 value \"population\" -5 out of range"}) {
        EXPECT_NE(printed.find(line), std::string::npos) << line << "\n" << printed;
    }
    // Empty texts read as 0 and bring no log line.
    EXPECT_EQ(printed.find("planet 4"), std::string::npos) << printed;
    // The config gives both width and height, so no size line is written.
    EXPECT_EQ(printed.find("width"), std::string::npos) << printed;
}

TEST_F(TCampaignCollectionTest, PlayersWithoutAKnownRaceAreReported) {
    const auto map = LoadMap(
        R"(<players><player control="human"/><player race="9"/><player race="7"/><player race="6"/></players>)");
    ASSERT_EQ(map->playerConfigs.size(), 4u);
    // A missing race is read as 0 and reported, and every record is still kept.
    EXPECT_NE(printed.find("player 1 has no known race (0)"), std::string::npos) << printed;
    EXPECT_NE(printed.find("player 2 has no known race (9)"), std::string::npos) << printed;
    EXPECT_EQ(printed.find("player 3 has"), std::string::npos) << printed;
    // Race 7 and race 6 are accepted, while 9 is reported.
    EXPECT_EQ(printed.find("player 4 has"), std::string::npos) << printed;
}

TEST_F(TCampaignCollectionTest, SizesOutOfRangeAreReported) {
    struct Case {
        std::string config;
        std::string line;
    };
    const std::vector<Case> cases = {
        {"<config width=\"2000000\" height=\"200\"/>", "width 2000000 out of range, kept at 100000"},
        {"<config width=\"300\" height=\"5\"/>", "height 5 out of range, kept at 31"},
        {"<config width_relative=\"5\" height=\"200\"/>", "width 12 out of range, kept at 31"},
        {"<config width=\"0\" width_relative=\"0\" height=\"200\"/>", "gives no width: the default 259"},
    };
    for (const Case& c : cases) {
        collection.campaigns.clear();
        // The single player keeps the "no players" line out of the log.
        LoadMap("<players><player race=\"1\"/></players>" + c.config);
        EXPECT_NE(printed.find(c.line), std::string::npos) << c.config << "\n" << printed;
    }
    collection.campaigns.clear();
    LoadMap("<players><player race=\"1\"/></players><config width_relative=\"150\" height=\"200\"/>");
    // A width_relative of 150 gives a width within range, so no width line appears.
    EXPECT_EQ(printed.find("width"), std::string::npos) << printed;
}

// The maps won in this run: each match adds what it won; the first win of
// a map keeps its date, whatever a later match (or savegame) brings.
TEST_F(TCampaignCollectionTest, MapsWonKeepTheirFirstDate) {
    // A map that was never added is not won.
    EXPECT_FALSE(collection.IsMapWon("m1"));
    collection.AddMapsWon({{"m1", "2026/01/02 10:00:00"}});
    // m1 is already present, so its first value stays, while m2 is added.
    collection.AddMapsWon({{"m1", "2026/03/04 11:00:00"}, {"m2", "2026/03/04 11:00:00"}});
    // An empty list adds nothing.
    collection.AddMapsWon({});
    EXPECT_TRUE(collection.IsMapWon("m1"));
    EXPECT_TRUE(collection.IsMapWon("m2"));
    EXPECT_FALSE(collection.IsMapWon("m3"));
    // An empty guid is never won.
    EXPECT_FALSE(collection.IsMapWon(""));
    EXPECT_EQ(collection.mapsWon.size(), 2u);
    EXPECT_EQ(collection.mapsWon.at("m1"), "2026/01/02 10:00:00");
}

} // namespace
