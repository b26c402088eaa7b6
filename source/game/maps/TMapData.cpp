/*
 * Registers the fields of a map and works out the playfield size of its match. Each side comes
 * from MatchSize, which is given the map's absolute and relative values and the game's default
 * side.
 */
#include "game/maps/TMapData.h"

#include "framework/base/TNumber.h"
#include "framework/data/TData.h"
#include "framework/text/TLocalizedString.h"
#include "game/maps/TMapEvent.h"
#include "game/rules/TGame.h"

#include <algorithm>

// Each field is registered under the name given here; a field left out of this list is not
// registered by name.
ORBIVANE_DEFINE_CLASS(TMapData, [](TClassBuilder<TMapData>& c) {
    c.Field("guid", &TMapData::guid);
    c.Field("campaignGUID", &TMapData::campaignGUID);
    c.Field("title", &TMapData::title);
    c.Field("description", &TMapData::description);
    c.Field("messageTitles", &TMapData::messageTitles);
    c.Field("messageTexts", &TMapData::messageTexts);
    c.Field("messageGameTime", &TMapData::messageGameTime);
    c.Field("winCondition", &TMapData::winCondition);
    c.Field("time", &TMapData::time);
    c.Field("width", &TMapData::width);
    c.Field("height", &TMapData::height);
    c.Field("width_relative", &TMapData::width_relative);
    c.Field("height_relative", &TMapData::height_relative);
    c.Field("randomSeed", &TMapData::randomSeed);
    c.Field("galaxyName", &TMapData::galaxyName);
    c.Field("playerConfigs", &TMapData::playerConfigs);
    c.Field("planetConfigs", &TMapData::planetConfigs);
    c.Field("rebelsAllowed", &TMapData::rebelsAllowed);
    c.Field("rebelsUnusedPlanets", &TMapData::rebelsUnusedPlanets);
    c.Field("rebelsTime", &TMapData::rebelsTime);
    c.Field("events", &TMapData::events);
})

int32_t TMapData::AddEvent(const std::shared_ptr<TMapEvent>& event) {
    // The pointer is appended as given, after the events already present, and the result is always
    // 1.
    events.push_back(event);
    return 1;
}

int32_t TMapData::GetMatchWidth() const {
    return MatchSize(width, width_relative, TGame::defaultMapSizeX);
}

int32_t TMapData::GetMatchHeight() const {
    return MatchSize(height, height_relative, TGame::defaultMapSizeY);
}

int32_t TMapData::MatchSize(int32_t size, int32_t relative, int32_t defaultSize) {
    int32_t side = defaultSize;
    // An absolute size wins over a relative one. Zero and negative values, including the default
    // -1, count as not given.
    if (size > 0) {
        side = size;
    } else if (relative > 0) {
        // Single precision, as the playfield has always been sized.
        const float share = static_cast<float>(relative) * 0.01f;
        // Example: a default of 1000 and a relative value of 150 give a share of 1.5 and a side of
        // 1500; a relative value of 50 gives 500.
        side = TNumber::TruncInt(static_cast<float>(defaultSize) * share);
    }
    // The clamp applies to absolute sizes too: a size of 20 is raised to TGame::MAP_SIZE_MIN, and
    // one of 200000 is lowered to SIDE_MAX.
    return std::clamp(side, TGame::MAP_SIZE_MIN, SIDE_MAX);
}
