#pragma once

#include "framework/base/TClassBuilder.h"
#include "framework/base/TObject.h"
#include "framework/xml/TxmlNode.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TCampaignData;
class TLocalizedString;
class TMapData;

// Every campaign the game knows, read once at start-up from the XML files
// directly in "assets/maps" (in the order of their paths) and never written
// back. The campaign menu lists them; starting a map hands its TMapData to
// the game.
//
// Map files are data anyone can hand around, so the reader is careful with
// them: a file that does not parse gives no campaigns (the others still
// load), and values a match cannot take are kept within bounds with a log
// line naming the file: at most six players and a thousand planets, owners
// that name no player become nobody, counts (populations, missiles, missile
// capacities, fleet sizes) within 0..99999, times within +-10^9 ms.
class TCampaignCollection : public TObject {
    ORBIVANE_CLASS(TCampaignCollection, TObject)
public:
    // Player records a map may give; later ones are ignored.
    static constexpr int32_t PLAYER_RECORDS_MAX = 6;
    // Planet records a map may give; later ones are ignored.
    static constexpr int32_t PLANET_RECORDS_MAX = 1000;
    // Largest population, missile store or missile capacity of a map planet.
    static constexpr int32_t COUNT_MAX = 99999;

    // The collection of the run, made on first use.
    static std::shared_ptr<TCampaignCollection> GetInstance();
    // The first campaign whose guid equals `campaignGUID` ignoring letter case, or null.
    virtual std::shared_ptr<TCampaignData> GetCampaignByGUID(const std::string& campaignGUID) const;
    // The map `mapGUID` of the campaign `campaignGUID`; null when either is missing.
    virtual std::shared_ptr<TMapData> GetCampaignMapByGUIDs(const std::string& campaignGUID,
                                                            const std::string& mapGUID) const;
    // Loads every file ending in ".xml" (any case) directly in `directory`,
    // in ascending order of the full paths. Returns the number of campaigns added.
    virtual int32_t LoadCampaignsInDirectory(const std::string& directory);
    // Appends the "campaign" children of the file's root element. A missing
    // or broken file adds nothing. Returns the number of campaigns added.
    virtual int32_t LoadCampaigns(const std::string& path);
    // A campaign read from a "campaign" element, with its "map" children.
    virtual std::shared_ptr<TCampaignData> LoadCampaignData(const TxmlNodePtr& node);
    // A map read from a "map" element, the n-th of its campaign (from 1).
    virtual std::shared_ptr<TMapData> LoadMapData(const TxmlNodePtr& node, int32_t number);

    // The localized text of the first element named `name` (letter case
    // ignored) in a depth-first search from `node`, the node included: one
    // language per child element (its lower-cased name is the code, its
    // content the text; empty ones skipped). Null when there is no such element.
    static std::shared_ptr<TLocalizedString> FindLocalizedText(const TxmlNodePtr& node,
                                                               std::string_view name);

    // The maps won in this run (their GUIDs, with the local date and time
    // of the first win): the progress the menus show. Each match carries a
    // copy in its game (and so in its savegames); the session of a match
    // adds what the match adds.
    virtual void AddMapsWon(const std::map<std::string, std::string>& won);
    virtual bool IsMapWon(const std::string& mapGUID) const;

    std::vector<std::shared_ptr<TCampaignData>> campaigns;
    std::map<std::string, std::string> mapsWon;
    static inline std::shared_ptr<TCampaignCollection> _instance;
    // The file being read, named in log lines ("memory" outside LoadCampaigns).
    std::string _source = "memory";

private:
    // Logs a warning about the file being read.
    void warn(const std::string& message) const;
    // Keeps the records and sizes of a freshly read map within what a match can take.
    void checkMap(TMapData& map) const;
};

// The campaign collection of the run.
TCampaignCollection& CampaignCollection();
