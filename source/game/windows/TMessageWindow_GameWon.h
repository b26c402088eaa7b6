#pragma once

#include "game/windows/TMessageWindow.h"

// The window of a won match: back to the main menu, the statistics and,
// in a campaign, on to the campaign menu.
class TMessageWindow_GameWon : public TMessageWindow {
    ORBIVANE_CLASS(TMessageWindow_GameWon, TMessageWindow)
public:
    TMessageWindow_GameWon();

    void Destroy() override;
    void Open() override;
    int32_t Update() override;
    void Render(float x, float y) override;

    std::shared_ptr<TGameGUIButton> buttonDone;
    std::shared_ptr<TGameGUIButton> buttonNextCampaignMap;
    std::shared_ptr<TGameGUIButton> buttonStatistics;
};
