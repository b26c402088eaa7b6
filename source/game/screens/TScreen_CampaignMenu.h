#pragma once

#include "game/screens/TGameScreen.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class TCampaignData;
class TGameGUIButton;
class TMapData;
class TBackgroundStarsPanel;

// The campaign menu: every campaign's title and its maps as rows. A map
// can be chosen when it is its campaign's first, when the map before it is
// won, or when it is won itself; the others are greyed. The map under the
// mouse is described on the right. "Start Game" starts the chosen map;
// Escape or the right mouse button goes back to the main menu. The choice
// is forgotten whenever the menu is shown again.
class TScreen_CampaignMenu : public TGameScreen {
    ORBIVANE_CLASS(TScreen_CampaignMenu, TGameScreen)
public:
    TScreen& Init(const std::string& newName) override;
    void PrepareStart() override;
    void Render() override;
    void Update() override;
    // Starts the chosen map; nothing when it is not found, the game refuses
    // it or the menu fades.
    void StartGame();
    // The text describing a map: its own description, or its campaign's when it has none.
    static std::string DescriptionOf(const TMapData& map);

    // One map row: its running index over all campaigns, its campaign, the
    // map, the row's top and whether it can be chosen.
    struct TRow {
        int32_t index = 0;
        const std::shared_ptr<TCampaignData>* campaign = nullptr;
        const std::shared_ptr<TMapData>* map = nullptr;
        float y = 0;
        bool selectable = false;
    };
    // Walks the rows from the top: `campaignTitle` for each campaign's
    // title row, `mapRow` for each map row until it answers false.
    static void WalkRows(const std::function<void(const TCampaignData&, float y)>& campaignTitle,
                         const std::function<bool(const TRow&)>& mapRow);

    std::shared_ptr<TBackgroundStarsPanel> backgroundStarsPanel;
    std::string lsScreenKey = "CAMPAIGNMENU";
    int32_t hoveredMapIndex = -1;
    int32_t selectedMapIndex = -1;
    std::string selectedMapGUID;
    std::string selectedCampaignGUID;
    std::shared_ptr<TGameGUIButton> guiStartButton;
};
