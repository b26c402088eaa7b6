// The campaigns shipped in "assets/maps", read as the game reads them at
// start-up (the tests run from the repository root): every file loads
// without a warning, every map is complete in both languages, and every map
// can be started and played for a while.

#include "framework/log/TLogger.h"
#include "framework/text/TLocalizedString.h"
#include "game/maps/TCampaignCollection.h"
#include "game/maps/TCampaignData.h"
#include "game/maps/TMapData.h"
#include "game/maps/TMapEvent.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// Each test loads every campaign under assets/maps into a fresh collection, with stdout captured
// while the logger prints only warnings and errors, so printed holds exactly what the load
// complained about.
class CampaignAssetsTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The global collection is swapped for a new one here and put back in TearDown, so loaded
        // campaigns never reach other tests.
        saved = TCampaignCollection::_instance;
        TCampaignCollection::_instance = std::make_shared<TCampaignCollection>();
        printMode = TLogger::GetPrintMode();
        TLogger::setPrintMode(LOG_WARNING | LOG_ERROR);
        testing::internal::CaptureStdout();
        CampaignCollection().LoadCampaignsInDirectory("assets/maps");
        printed = testing::internal::GetCapturedStdout();
        // Logging is switched off for the rest of the test once the load has been captured.
        TLogger::setPrintMode(0);
        // Without this an empty collection would let every loop below pass without checking
        // anything.
        ASSERT_FALSE(CampaignCollection().campaigns.empty())
            << "no campaign: not run from the repository root?";
    }
    void TearDown() override {
        TLogger::setPrintMode(printMode);
        TCampaignCollection::_instance = saved;
        GameFixture::TearDown();
    }

    // Every map of every campaign.
    static std::vector<std::shared_ptr<TMapData>> Maps() {
        // Maps come in campaign order, then in each campaign's own order, so front() is the first
        // map of the first campaign and back() the last map of the last one.
        std::vector<std::shared_ptr<TMapData>> maps;
        for (const auto& campaign : CampaignCollection().campaigns) {
            maps.insert(maps.end(), campaign->maps.begin(), campaign->maps.end());
        }
        return maps;
    }

    // A text given in both languages of the game.
    static void ExpectBothLanguages(const std::shared_ptr<TLocalizedString>& text, const std::string& what) {
        // ASSERT_TRUE inside a helper returns only from the helper; the caller's checks carry on.
        ASSERT_TRUE(text) << what;
        EXPECT_FALSE(text->Get("de", 0).empty()) << what;
        EXPECT_FALSE(text->Get("en", 0).empty()) << what;
        // Only the German text is checked for the '|' character.
        EXPECT_EQ(text->Get("de", 0).find('|'), std::string::npos) << what << ": no markup";
    }

    std::shared_ptr<TCampaignCollection> saved;
    int32_t printMode = 0;
    std::string printed;
};

TEST_F(CampaignAssetsTest, TheOwnCampaignHasTenMapsAndLoadsWithoutAWarning) {
    // An empty capture means loading printed no warning or error.
    EXPECT_EQ(printed, "");
    const auto campaign = CampaignCollection().GetCampaignByGUID("lantern_reach");
    ASSERT_TRUE(campaign);
    EXPECT_GE(campaign->maps.size(), 10u);
    ExpectBothLanguages(campaign->title, "campaign title");
    ExpectBothLanguages(campaign->description, "campaign description");
    std::set<std::string> guids;
    for (const auto& map : Maps()) {
        // Map GUIDs must be unique across all campaigns, not just within one.
        EXPECT_TRUE(guids.insert(map->guid).second) << "duplicate map " << map->guid;
    }
}

TEST_F(CampaignAssetsTest, EveryMapIsCompleteInBothLanguagesAndGivesItsSizeAndSeed) {
    for (const auto& map : Maps()) {
        SCOPED_TRACE(map->guid);
        ExpectBothLanguages(map->title, "title");
        ExpectBothLanguages(map->description, "description");
        EXPECT_LE(map->title->Get("de", 0).size(), 24u);
        // At least 259 by 185, the playfield size a map gets when it gives none.
        EXPECT_GE(map->width, 259);
        EXPECT_GE(map->height, 185);
        // A map without a seed reads as -1 and is seeded from the clock, so each shipped map must
        // give a positive one.
        EXPECT_GT(map->randomSeed, 0);
        for (const auto& event : map->events) {
            // Only events that open a message window or are announced need a title and a text.
            if (event->eventType == "message" || event->notifyEnabled != 0) {
                ExpectBothLanguages(event->title, "event title " + event->eventType);
                ExpectBothLanguages(event->text, "event text " + event->eventType);
            }
        }
    }
}

TEST_F(CampaignAssetsTest, EveryPlayerHasItsOwnRaceAndAPlanetAndTheFirstIsTheHuman) {
    for (const auto& map : Maps()) {
        SCOPED_TRACE(map->guid);
        ASSERT_GE(map->playerConfigs.size(), 2u);
        std::set<int32_t> races;
        // p counts from 0 while planet owners count from 1, so player p owns the planets with
        // owner p + 1.
        for (size_t p = 0; p < map->playerConfigs.size(); ++p) {
            const TData& player = *map->playerConfigs[p];
            const int32_t race = player.GetInt("race", 0);
            EXPECT_GE(race, 1);
            EXPECT_LE(race, 6);
            races.insert(race);
            // Exactly the first player is human: true for p == 0, false for every other.
            EXPECT_EQ(player.GetString("control", "") == "human", p == 0);
            const auto owns =
                std::count_if(map->planetConfigs.begin(), map->planetConfigs.end(), [&](const auto& planet) {
                    return planet->GetInt("owner", 0) == static_cast<int32_t>(p) + 1;
                });
            EXPECT_GE(owns, 1) << "player " << p + 1;
        }
        // The set is as large as the list only if no race repeats.
        EXPECT_EQ(races.size(), map->playerConfigs.size());
    }
    const auto maps = Maps();
    ASSERT_FALSE(maps.empty());
    // The last map uses all six players.
    EXPECT_EQ(maps.back()->playerConfigs.size(), 6u);
}

TEST_F(CampaignAssetsTest, TheCampaignTeachesEveryRuleOnTheWay) {
    bool timeLimit = false;
    bool rebellion = false;
    bool rebelsByRule = false;
    bool support = false;
    bool announced = false;
    bool randomTime = false;
    bool missiles = false;
    for (const auto& map : Maps()) {
        // Each flag is ORed over all maps, events and planets, so a rule needs to appear in only
        // one map.
        timeLimit = timeLimit || map->time > 0;
        rebelsByRule = rebelsByRule ||
                       (map->rebelsAllowed != 0 && (map->rebelsTime > 0 || map->rebelsUnusedPlanets > 0));
        for (const auto& event : map->events) {
            rebellion = rebellion || event->eventType == "rebellion";
            support = support || (event->eventType == "support" && event->amount > 0);
            announced = announced || event->notifyEnabled != 0;
            // A game time of -1 marks an event whose time is drawn from a window.
            randomTime = randomTime || event->gameTime == -1;
        }
        for (const auto& planet : map->planetConfigs) {
            missiles = missiles || planet->GetInt("missileLimit", 0) > 0;
        }
    }
    EXPECT_TRUE(timeLimit);
    EXPECT_TRUE(rebellion);
    EXPECT_TRUE(rebelsByRule);
    EXPECT_TRUE(support);
    EXPECT_TRUE(announced);
    EXPECT_TRUE(randomTime);
    EXPECT_TRUE(missiles);
    // The first map starts with exactly one free planet.
    const auto first = Maps().front();
    const auto free = std::count_if(first->planetConfigs.begin(), first->planetConfigs.end(),
                                    [](const auto& planet) { return planet->GetInt("owner", 0) == 0; });
    EXPECT_EQ(free, 1);
}

TEST_F(CampaignAssetsTest, EveryMapStartsAndRunsForAMinute) {
    for (const auto& map : Maps()) {
        SCOPED_TRACE(map->guid);
        // Each map gets its own match, all with the same seed 12345.
        NewMatch(12345);
        match->clock.paused = 1;
        TGame& game = *match->game;
        // InitNewMapGame returns 1 when the map was set up; the game still has to be started.
        ASSERT_EQ(game.InitNewMapGame(*match, map), 1);
        game.Start(*match);
        ASSERT_TRUE(space());
        EXPECT_EQ(space()->planets.size(), map->planetConfigs.size());
        EXPECT_EQ(space()->width, map->width);
        // The match's map name is the German title.
        EXPECT_EQ(game.mapName, map->title->Get("de", 0));
        // Every given position lies inside the playfield's margins already.
        for (size_t i = 0; i < map->planetConfigs.size(); ++i) {
            const TData& record = *map->planetConfigs[i];
            if (record.Has("x")) {
                EXPECT_EQ(space()->planets[i]->position->GetIntX(), record.GetInt("x")) << "planet " << i + 1;
                EXPECT_EQ(space()->planets[i]->position->GetIntY(), record.GetInt("y")) << "planet " << i + 1;
            }
        }
        // 30 * 60 = 1800 updates at 30 per second is one minute; game time runs 33 ms behind
        // (floor(k * 1000 / 30) - 33), giving 59967, past 59000.
        Step(30 * 60);
        EXPECT_GT(match->clock.GetTimeGone(), 59000);
    }
}

} // namespace
