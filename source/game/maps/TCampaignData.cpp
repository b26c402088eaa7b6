/*
 * Looks up a campaign's maps: GetMapByGUID walks the maps in file order and returns the first one
 * whose guid matches without regard to letter case.
 */
#include "game/maps/TCampaignData.h"

#include "framework/base/TTextCase.h"
#include "framework/text/TLocalizedString.h"
#include "game/maps/TMapData.h"

ORBIVANE_DEFINE_CLASS(TCampaignData, [](TClassBuilder<TCampaignData>& c) {
    c.Field("guid", &TCampaignData::guid);
    c.Field("maps", &TCampaignData::maps);
    c.Field("title", &TCampaignData::title);
    c.Field("description", &TCampaignData::description);
})

std::shared_ptr<TMapData> TCampaignData::GetMapByGUID(const std::string& mapGUID) const {
    for (const auto& map : maps) {
        // Null entries are passed over, and with duplicate guids the earlier map wins.
        if (map && TTextCase::EqualsIgnoreCase(map->guid, mapGUID)) {
            return map;
        }
    }
    return nullptr;
}
