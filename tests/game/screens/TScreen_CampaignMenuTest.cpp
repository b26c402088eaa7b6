/*
 * Tests the campaign menu by replacing the shared campaign collection with two small campaigns in
 * SetUp and putting the original list back in TearDown. Each test drives the pointer through
 * MoveTo, Press, Release and AppUpdate, or sets the menu's fields directly. It then checks the
 * hovered and selected indices, the chosen GUIDs and whether the start button is enabled. Further
 * tests cover the description fallback, starts that must be refused, a menu with nothing to
 * choose, and drawing bounds with oversized text.
 */
#include "game/screens/TScreen_CampaignMenu.h"

#include "framework/text/TLocalizedString.h"
#include "game/gui/TGameGUIButton.h"
#include "game/maps/TCampaignCollection.h"
#include "game/maps/TCampaignData.h"
#include "game/maps/TMapData.h"
#include "support/MenuFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Builds a localized string that holds only an "en" entry, enough for menus showing English text.
std::shared_ptr<TLocalizedString> Text(const std::string& text) {
    auto localized = TLocalizedString::Create();
    localized->Set("en", text);
    return localized;
}

class CampaignMenuTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        // Keeps the collection's real campaigns so TearDown can restore them, since the collection
        // is shared by every test.
        saved = CampaignCollection().campaigns;
        // Campaign "a": maps a1 to a3 (rows at y 39, 47, 55); campaign "b": map b1 (row at y 78).
        CampaignCollection().campaigns = {Campaign("a", {"a1", "a2", "a3"}), Campaign("b", {"b1"})};
        // Only a1 gets its own description, so a2 and a3 fall back to campaign "a"'s text.
        CampaignCollection().campaigns[0]->maps[0]->description = Text("Map one text");
        Show("campaignmenu");
        // The ASSERT in SetUp stops the test early if "campaignmenu" is not a
        // TScreen_CampaignMenu.
        menu = std::dynamic_pointer_cast<TScreen_CampaignMenu>(Current());
        ASSERT_NE(menu, nullptr);
    }
    void TearDown() override {
        CampaignCollection().campaigns = saved;
        MenuFixture::TearDown();
    }
    // Each map's campaignGUID points back to its campaign, which DescriptionOf relies on; an empty
    // map list gives a campaign with no map rows.
    static std::shared_ptr<TCampaignData> Campaign(const std::string& guid,
                                                   const std::vector<std::string>& maps) {
        auto campaign = std::make_shared<TCampaignData>();
        campaign->guid = guid;
        campaign->title = Text("Campaign " + guid);
        campaign->description = Text("About " + guid);
        for (const std::string& mapGuid : maps) {
            auto map = std::make_shared<TMapData>();
            map->guid = mapGuid;
            map->campaignGUID = guid;
            map->title = Text("Map " + mapGuid);
            campaign->maps.push_back(map);
        }
        return campaign;
    }

    std::shared_ptr<TScreen_CampaignMenu> menu;
    std::vector<std::shared_ptr<TCampaignData>> saved;
};

TEST_F(CampaignMenuTest, OnlySelectableMapsAreHoveredAndChosen) {
    struct Case {
        std::string won; // a map won before
        float x, y;
        // The index counts maps across all campaigns, so b1 is 3 because campaign "a" has three
        // maps before it.
        int32_t hovered;
        std::string chosen; // "" when the click chooses nothing
    } cases[] = {
        {"", 50, 41, 0, "a1"},   {"", 50, 49, -1, ""},    // a2 is greyed until a1 is won
        {"a1", 50, 49, 1, "a2"}, {"a3", 50, 57, 2, "a3"}, // a won map stays selectable
        {"", 50, 80, 3, "b1"},   {"", 20, 41, -1, ""},    {"", 50, 70, -1, ""}, // a campaign's title row
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.won << " " << c.x << "," << c.y);
        // Clearing before each case makes c.won the only map won.
        CampaignCollection().mapsWon.clear();
        if (!c.won.empty()) {
            CampaignCollection().AddMapsWon({{c.won, "2026/12/14 12:00:00"}});
        }
        // Showing the menu again resets the previous case's selection.
        Show("campaignmenu");
        MoveTo(c.x, c.y);
        AppUpdate();
        EXPECT_EQ(menu->hoveredMapIndex, c.hovered);
        Press();
        AppUpdate();
        Release();
        AppUpdate();
        EXPECT_EQ(menu->selectedMapGUID, c.chosen);
        // Campaign GUIDs are single letters, so the first character of the map GUID names its
        // campaign; for example "a2" gives "a".
        EXPECT_EQ(menu->selectedCampaignGUID, c.chosen.empty() ? "" : c.chosen.substr(0, 1));
        EXPECT_EQ(menu->guiStartButton->IsEnabled(), !c.chosen.empty());
    }
    // Shown again, the menu has forgotten the choice.
    Show("campaignmenu");
    AppUpdate();
    EXPECT_EQ(menu->selectedMapIndex, -1);
    EXPECT_TRUE(menu->selectedMapGUID.empty());
    EXPECT_FALSE(menu->guiStartButton->IsEnabled());
}

TEST_F(CampaignMenuTest, AMapWithoutDescriptionIsDescribedByItsCampaign) {
    const auto& maps = CampaignCollection().campaigns[0]->maps;
    EXPECT_EQ(TScreen_CampaignMenu::DescriptionOf(*maps[0]), "Map one text");
    EXPECT_EQ(TScreen_CampaignMenu::DescriptionOf(*maps[1]), "About a");
    // A map whose campaign cannot be found gets an empty description.
    maps[2]->campaignGUID = "gone";
    EXPECT_EQ(TScreen_CampaignMenu::DescriptionOf(*maps[2]), "");
}

TEST_F(CampaignMenuTest, AMapTheGameRefusesOrCannotFindStartsNothing) {
    // b1 has no players.
    for (const std::string& mapGuid : {std::string("b1"), std::string("missing")}) {
        SCOPED_TRACE(mapGuid);
        // Sets the selection directly, skipping clicks; index 3 is b1's row.
        menu->selectedCampaignGUID = "b";
        menu->selectedMapGUID = mapGuid;
        menu->selectedMapIndex = 3;
        menu->StartGame();
        EXPECT_FALSE(menu->IsFading());
        EXPECT_EQ(CurrentName(), "campaignmenu");
        EXPECT_EQ(ShownMatch(), nullptr);
    }
}

TEST_F(CampaignMenuTest, TheFirstMapOfTheShippedCampaignStarts) {
    CampaignCollection().campaigns.clear();
    // Reads the shipped campaigns, so the test needs "assets/maps" to be reachable from the
    // working directory.
    CampaignCollection().LoadCampaignsInDirectory("assets/maps");
    ASSERT_FALSE(CampaignCollection().campaigns.empty());
    const auto& campaign = CampaignCollection().campaigns[0];
    Show("campaignmenu");
    MoveTo(50, 49); // the second map: greyed
    AppUpdate();
    EXPECT_EQ(menu->hoveredMapIndex, -1);
    ClickAt(50, 41);
    EXPECT_EQ(menu->selectedMapGUID, campaign->maps[0]->guid);
    // Twenty updates pass between choosing the map and clicking the start button at (247, 172).
    AppUpdate(20);
    const std::string log = Logged([&] { ClickAt(247, 172); });
    // The log must name both the campaign and the map that started.
    EXPECT_NE(log.find("campaign=" + campaign->guid + " map=" + campaign->maps[0]->guid), std::string::npos)
        << log;
    Settle();
    EXPECT_EQ(CurrentName(), "ingame");
    ASSERT_NE(ShownMatch(), nullptr);
    EXPECT_FALSE(ShownMatch()->game->players.empty());
}

// Without campaigns, or with one that has no maps, the menu shows what
// there is; no row is hovered or chosen and nothing starts.
TEST_F(CampaignMenuTest, NoCampaignOrOneWithoutMapsOffersNothingToStart) {
    // Covers both an empty collection and a campaign with no maps.
    for (const bool withEmptyCampaign : {false, true}) {
        SCOPED_TRACE(withEmptyCampaign);
        CampaignCollection().campaigns.clear();
        if (withEmptyCampaign) {
            CampaignCollection().campaigns.push_back(Campaign("e", {}));
        }
        Show("campaignmenu");
        // These heights are where the first campaign's rows lie when maps exist.
        for (const float y : {33.0f, 41.0f, 49.0f}) {
            MoveTo(50, y);
            AppUpdate();
            EXPECT_EQ(menu->hoveredMapIndex, -1) << y;
            ClickAt(50, y);
            EXPECT_TRUE(menu->selectedMapGUID.empty()) << y;
        }
        EXPECT_FALSE(menu->guiStartButton->IsEnabled());
        // Neither a click on the start button nor a direct StartGame call may leave the menu.
        ClickAt(247, 172);
        menu->StartGame();
        Settle();
        EXPECT_EQ(CurrentName(), "campaignmenu");
        EXPECT_EQ(ShownMatch(), nullptr);
        Frame();
    }
}

TEST_F(CampaignMenuTest, ManyLongCampaignsAreDrawnWithinTheScreen) {
    CampaignCollection().campaigns.clear();
    // Forty campaigns with 5000-character titles and descriptions that include "|...|" sequences
    // stress the layout.
    for (int i = 0; i < 40; ++i) {
        auto campaign = Campaign("c" + std::to_string(i), {"m1", "m2"});
        campaign->title = Text(std::string(5000, 'W') + "|b|");
        campaign->maps[0]->description = Text(std::string(5000, 'x') + " |color=255,0,0|y");
        CampaignCollection().campaigns.push_back(campaign);
    }
    Show("campaignmenu");
    MoveTo(50, 41);
    AppUpdate();
    EXPECT_EQ(menu->hoveredMapIndex, 0);
    Frame();
    for (const TDrawCall& call : null->calls) {
        // Every drawn rectangle 137 wide must start above y 200, the screen's lower limit.
        if (call.kind == TDrawCall::RECT && call.w == 137.0f) {
            EXPECT_LT(call.y, 200.0f);
        }
    }
}

} // namespace
