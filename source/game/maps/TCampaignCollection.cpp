/*
 * Loads campaigns from XML into the singleton collection. A directory scan passes file paths, in
 * code-point order, to LoadCampaigns. LoadCampaigns turns each "campaign" element into a
 * TCampaignData, each of its "map" children into a TMapData through LoadMapData, and each map is
 * then checked and corrected by checkMap. _source holds the path being read, so warnings and map
 * events can name the file; it is restored when that file is done. The collection also keeps the
 * maps won, keyed by GUID and merged from each game's record.
 */
#include "game/maps/TCampaignCollection.h"

#include "framework/base/TNumber.h"
#include "framework/base/TTextCase.h"
#include "framework/data/TData.h"
#include "framework/data/TLowerString.h"
#include "framework/files/TDirectoryTree.h"
#include "framework/log/TLogger.h"
#include "framework/text/TLocalizedString.h"
#include "framework/xml/TXmlHelper.h"
#include "game/maps/TCampaignData.h"
#include "game/maps/TMapData.h"
#include "game/maps/TMapEvent.h"
#include "game/rules/TGame.h"

#include <algorithm>

ORBIVANE_DEFINE_CLASS(TCampaignCollection, [](TClassBuilder<TCampaignCollection>& c) {
    c.Field("campaigns", &TCampaignCollection::campaigns);
})

namespace {

// The values of a "player" and of a "planet" element copied into its record.
const std::vector<std::string> PLAYER_VALUES = {"id", "race", "control", "difficulty"};
const std::vector<std::string> PLANET_VALUES = {"id",    "x",          "y",        "x2",           "y2",
                                                "owner", "population", "missiles", "missileLimit", "name"};

// The child elements named exactly `name` (item elements are recognised by
// their lower-case name only).
std::vector<TxmlNodePtr> items(const TxmlNodePtr& container, std::string_view name) {
    // Only direct children are searched, and names must match exactly. A null container gives an
    // empty list.
    std::vector<TxmlNodePtr> found;
    if (!container) {
        return found;
    }
    for (const TxmlNodePtr& child : container->GetChildren()) {
        if (child->IsElement() && child->GetName() == name) {
            found.push_back(child);
        }
    }
    return found;
}

} // namespace

TCampaignCollection& CampaignCollection() {
    return *TCampaignCollection::GetInstance();
}

std::shared_ptr<TCampaignCollection> TCampaignCollection::GetInstance() {
    // Created on the first call and shared by every later one.
    if (!_instance) {
        _instance = std::make_shared<TCampaignCollection>();
    }
    return _instance;
}

std::shared_ptr<TCampaignData> TCampaignCollection::GetCampaignByGUID(const std::string& campaignGUID) const {
    for (const auto& campaign : campaigns) {
        // Null entries are skipped, and GUIDs are compared ignoring case. With duplicate GUIDs the
        // campaign loaded first wins.
        if (campaign && TTextCase::EqualsIgnoreCase(campaign->guid, campaignGUID)) {
            return campaign;
        }
    }
    return nullptr;
}

std::shared_ptr<TMapData> TCampaignCollection::GetCampaignMapByGUIDs(const std::string& campaignGUID,
                                                                     const std::string& mapGUID) const {
    const auto campaign = GetCampaignByGUID(campaignGUID);
    // Null when either the campaign or the map is not found.
    return campaign ? campaign->GetMapByGUID(mapGUID) : nullptr;
}

int32_t TCampaignCollection::LoadCampaignsInDirectory(const std::string& directory) {
    TDirectoryTree tree;
    tree.Init(directory, {}, {}, {}, {});
    tree.relativePaths = 0;
    tree.AddIncludeFileEndings({"xml"});
    tree.AddIncludeFileNames({"*"});
    tree.ScanDir("", 1);
    std::vector<std::string> paths = tree.GetFiles();
    // Sorting makes the load order, and with it the order of the campaigns, independent of the
    // order in which the file system lists files.
    std::sort(paths.begin(), paths.end(), TDirectoryTree::CodePointLess);
    int32_t added = 0;
    for (const std::string& path : paths) {
        added += LoadCampaigns(path);
    }
    return added;
}

int32_t TCampaignCollection::LoadCampaigns(const std::string& path) {
    // A missing or broken file gives an empty document (the XML layer logs
    // a file it could not parse), hence no campaigns.
    const auto helper = TXmlHelper::Create(path, "", 1);
    // The previous source is saved here and put back below, so warnings name the right file before
    // and after this load.
    const std::string previous = _source;
    _source = path;
    int32_t added = 0;
    for (const TxmlNodePtr& node : items(helper->GetRootNode(), "campaign")) {
        // Every "campaign" element is appended, including ones whose GUID is already present.
        campaigns.push_back(LoadCampaignData(node));
        ++added;
    }
    _source = previous;
    TLogger::Log("TCampaignCollection.LoadCampaigns",
                 path + ": " + std::to_string(added) + (added == 1 ? " campaign" : " campaigns"),
                 LOG_LOADING);
    return added;
}

std::shared_ptr<TCampaignData> TCampaignCollection::LoadCampaignData(const TxmlNodePtr& node) {
    auto campaign = std::make_shared<TCampaignData>();
    if (!node) {
        return campaign;
    }
    // A campaign without an "id" gets the GUID "campaign".
    campaign->guid = TXmlHelper::FindValue(node, "id", "campaign");
    campaign->title = FindLocalizedText(node, "title");
    campaign->description = FindLocalizedText(node, "description");
    int32_t number = 0;
    for (const TxmlNodePtr& mapNode : items(node, "map")) {
        // Maps are numbered from 1 in document order. That number gives the fallback GUID, such as
        // "map_2" for the second map.
        ++number;
        auto map = LoadMapData(mapNode, number);
        // Each map carries its campaign's GUID, so a map can be traced back to its campaign.
        map->campaignGUID = campaign->guid;
        campaign->maps.push_back(map);
    }
    return campaign;
}

std::shared_ptr<TMapData> TCampaignCollection::LoadMapData(const TxmlNodePtr& node, int32_t number) {
    auto map = std::make_shared<TMapData>();
    // Set before the null check, so even an empty map has a GUID.
    map->guid = "map_" + std::to_string(number);
    if (!node) {
        return map;
    }
    map->guid = TXmlHelper::FindValue(node, "id", map->guid);
    map->title = FindLocalizedText(node, "title");
    map->description = FindLocalizedText(node, "description");

    // Three parallel lists sharing one index per message. A message without "game_time" stores -1.
    for (const TxmlNodePtr& message : items(TXmlHelper::FindChild(node, "messages"), "message")) {
        map->messageTitles.push_back(FindLocalizedText(message, "title"));
        map->messageTexts.push_back(FindLocalizedText(message, "text"));
        map->messageGameTime.push_back(TXmlHelper::FindValueInt(message, "game_time", -1));
    }

    for (const TxmlNodePtr& event : items(TXmlHelper::FindChild(node, "events"), "event")) {
        // Each event receives the source path of the file being read.
        map->AddEvent(TMapEvent::CreateFromNode(event, _source));
    }

    // A missing "config" reads every value's default.
    const TxmlNodePtr config = TXmlHelper::FindChild(node, "config");
    map->winCondition = TXmlHelper::FindValue(config, "win_condition", "win");
    map->time = TXmlHelper::FindValueInt(config, "time", -1);
    map->width = TXmlHelper::FindValueInt(config, "width", -1);
    map->height = TXmlHelper::FindValueInt(config, "height", -1);
    map->width_relative = TXmlHelper::FindValueInt(config, "width_relative", -1);
    map->height_relative = TXmlHelper::FindValueInt(config, "height_relative", -1);
    map->galaxyName = TXmlHelper::FindValue(config, "galaxy_name", "");
    map->randomSeed = TXmlHelper::FindValueInt(config, "random_seed", -1);
    map->rebelsTime = TXmlHelper::FindValueInt(config, "rebels_time", -1);
    // The boolean read is stored as an integer through truncation.
    map->rebelsAllowed = TNumber::TruncInt(TXmlHelper::FindValueBool(config, "rebels_allowed", 0));
    map->rebelsUnusedPlanets = TXmlHelper::FindValueInt(config, "rebels_unused_planets", 0);
    // An empty value counts as not given: the default.
    if (map->winCondition.empty()) {
        map->winCondition = "win";
    }

    const auto players = items(TXmlHelper::FindChild(node, "players"), "player");
    for (const TxmlNodePtr& player : players) {
        // Reading stops at PLAYER_RECORDS_MAX records, and one warning names the total number of
        // elements. With more elements, the first PLAYER_RECORDS_MAX are kept.
        if (map->playerConfigs.size() == static_cast<size_t>(PLAYER_RECORDS_MAX)) {
            warn("map \"" + map->guid + "\" has " + std::to_string(players.size()) +
                 " players: only the first " + std::to_string(PLAYER_RECORDS_MAX) + " take part");
            break;
        }
        map->playerConfigs.push_back(TXmlHelper::LoadValuesToData(player, TData::Create(), PLAYER_VALUES));
    }
    const auto planets = items(TXmlHelper::FindChild(node, "planets"), "planet");
    for (const TxmlNodePtr& planet : planets) {
        if (map->planetConfigs.size() == static_cast<size_t>(PLANET_RECORDS_MAX)) {
            warn("map \"" + map->guid + "\" has " + std::to_string(planets.size()) +
                 " planets: only the first " + std::to_string(PLANET_RECORDS_MAX) + " are used");
            break;
        }
        map->planetConfigs.push_back(TXmlHelper::LoadValuesToData(planet, TData::Create(), PLANET_VALUES));
    }

    // The check runs after every record is read, because it may rewrite the owner and count values
    // of the planet records.
    checkMap(*map);
    return map;
}

std::shared_ptr<TLocalizedString> TCampaignCollection::FindLocalizedText(const TxmlNodePtr& node,
                                                                         std::string_view name) {
    // The element is looked up by its lower-case name.
    const TxmlNodePtr found = TXmlHelper::_FindElementNodeLS(node, TLowerString(name));
    if (!found) {
        return nullptr;
    }
    auto text = TLocalizedString::Create();
    // Each child element is one language, keyed by its lower-cased name. A language with empty
    // content is not set, yet the text object is returned even when no language was set.
    for (const TxmlNodePtr& language : found->GetChildElements()) {
        // Comments sit among the child elements; they are no language.
        if (language->IsMarkup()) {
            continue;
        }
        const std::string content = language->GetContent();
        if (!content.empty()) {
            text->Set(TTextCase::Lower(language->GetName()), content);
        }
    }
    return text;
}

void TCampaignCollection::warn(const std::string& message) const {
    TLogger::Log("TCampaignCollection.LoadMapData", _source + ": " + message, LOG_XML | LOG_WARNING);
}

void TCampaignCollection::checkMap(TMapData& map) const {
    const std::string name = "map \"" + map.guid + "\"";
    const int32_t playerCount = static_cast<int32_t>(map.playerConfigs.size());
    // Only a warning: the map stays in its campaign.
    if (playerCount == 0) {
        warn(name + " has no players: it cannot be started");
    }
    // Players are numbered from 1, the same numbers that planet owners use.
    for (int32_t p = 1; p <= playerCount; ++p) {
        const auto& record = map.playerConfigs[static_cast<size_t>(p - 1)];
        const int32_t race = record->GetInt("race", 0);
        // An unknown race only produces a warning; the record keeps its value.
        if (race < 1 || race > 7) {
            warn(name + ": player " + std::to_string(p) + " has no known race (" + std::to_string(race) +
                 "): it plays as \"Unknown\"");
        }
    }

    // Keeps a planet value within min..max, writing the kept value back;
    // `unchanged` is a value with a meaning of its own that stays as it is.
    const auto keep = [&](TData& record, int32_t id, const char* key, int32_t min, int32_t max,
                          int32_t unchanged) {
        // A missing key stays missing, so its reader's own default applies later.
        if (!record.Has(key)) {
            return;
        }
        const int32_t value = record.GetInt(key, 0);
        // For example, missiles -3 is kept at 0. Population -1 is left as it is, while population
        // -5 becomes 0.
        const int32_t kept = value == unchanged ? value : std::clamp(value, min, max);
        if (kept == value) {
            return;
        }
        // The kept value is written back as text, replacing the value that was read.
        record.AddString(key, TNumber::FormatLong(kept));
        warn(name + ": planet " + std::to_string(id) + " value \"" + key + "\" " + std::to_string(value) +
             " out of range, kept at " + std::to_string(kept));
    };
    for (size_t i = 0; i < map.planetConfigs.size(); ++i) {
        TData& record = *map.planetConfigs[i];
        const int32_t id = static_cast<int32_t>(i) + 1;
        // An owner that names no player of the map becomes nobody.
        const int32_t owner = record.GetInt("owner", 0);
        // Owner 0 means nobody. On a map with 2 players, owner 3 or owner -1 becomes "0".
        if (owner < 0 || owner > playerCount) {
            record.AddString("owner", "0");
            warn(name + ": planet " + std::to_string(id) + " has owner " + std::to_string(owner) +
                 ", who is no player of the map: it belongs to nobody");
        }
        // A population of -1 asks for a random one.
        keep(record, id, "population", 0, COUNT_MAX, -1);
        keep(record, id, "missiles", 0, COUNT_MAX, 0);
        keep(record, id, "missileLimit", 0, COUNT_MAX, 0);
    }

    // Playfield sides the match could not take are replaced or kept within bounds.
    const auto checkSide = [&](const char* side, int32_t size, int32_t relative, int32_t defaultSize) {
        const int32_t kept = TMapData::MatchSize(size, relative, defaultSize);
        // With neither an absolute nor a relative size the default is used, and only this warning
        // is logged.
        if (size <= 0 && relative <= 0) {
            warn(name + " gives no " + side + ": the default " + std::to_string(kept) + " is used");
            return;
        }
        // A relative side is a percentage of the default. For example, 150 with a default of 800
        // asks for 1200.
        const int32_t asked =
            size > 0
                ? size
                : TNumber::TruncInt(static_cast<float>(defaultSize) * (static_cast<float>(relative) * 0.01f));
        // The warning appears only when MatchSize returns something other than the size asked for.
        if (asked != kept) {
            warn(name + ": " + side + " " + std::to_string(asked) + " out of range, kept at " +
                 std::to_string(kept));
        }
    };
    checkSide("width", map.width, map.width_relative, TGame::defaultMapSizeX);
    checkSide("height", map.height, map.height_relative, TGame::defaultMapSizeY);
}

void TCampaignCollection::AddMapsWon(const std::map<std::string, std::string>& won) {
    for (const auto& [guid, when] : won) {
        // emplace leaves an existing entry alone, so a GUID keeps the value it was first recorded
        // with.
        mapsWon.emplace(guid, when);
    }
}

bool TCampaignCollection::IsMapWon(const std::string& mapGUID) const {
    // Map GUIDs must match exactly here, unlike the case-insensitive campaign lookup.
    return mapsWon.count(mapGUID) > 0;
}
