/*
 * Checks that TCampaignData::GetMapByGUID ignores letter case, returns the first matching map,
 * passes over null entries, and returns null when nothing matches.
 */
#include "game/maps/TCampaignData.h"

#include "game/maps/TMapData.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

std::shared_ptr<TMapData> Map(const std::string& guid) {
    auto map = std::make_shared<TMapData>();
    map->guid = guid;
    return map;
}

TEST(TCampaignDataTest, MapsAreFoundIgnoringLetterCaseFirstOneWins) {
    TCampaignData campaign;
    const auto first = Map("Alpha.One");
    const auto twin = Map("alpha.one");
    const auto other = Map("\xC3\x84rger"); // "Ärger"
    // The null entry is passed over during the search.
    campaign.maps = {first, nullptr, twin, other};
    EXPECT_EQ(campaign.GetMapByGUID("ALPHA.ONE"), first);
    EXPECT_EQ(campaign.GetMapByGUID("\xC3\xA4rger"), other); // "ärger"
    EXPECT_FALSE(campaign.GetMapByGUID("alpha"));
    // A default campaign has no maps, so every lookup yields null.
    EXPECT_FALSE(TCampaignData().GetMapByGUID(""));
}

} // namespace
