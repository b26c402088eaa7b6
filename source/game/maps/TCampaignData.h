#pragma once

#include "framework/base/TClassBuilder.h"
#include "framework/base/TObject.h"

#include <memory>
#include <string>
#include <vector>

class TLocalizedString;
class TMapData;

// One campaign: its identifier, its title and description for the campaign
// menu, and its maps in the order of the file.
class TCampaignData : public TObject {
    ORBIVANE_CLASS(TCampaignData, TObject)
public:
    // The first map whose guid equals `mapGUID` ignoring letter case, or null.
    virtual std::shared_ptr<TMapData> GetMapByGUID(const std::string& mapGUID) const;

    std::string guid;
    std::vector<std::shared_ptr<TMapData>> maps;
    std::shared_ptr<TLocalizedString> title;
    std::shared_ptr<TLocalizedString> description;
};
