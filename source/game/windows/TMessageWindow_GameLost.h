#pragma once

#include "game/windows/TMessageWindow.h"

// The window of a lost match: back to the main menu, the statistics, go on
// watching the others, or (for a match started from a map) try again.
class TMessageWindow_GameLost : public TMessageWindow {
    ORBIVANE_CLASS(TMessageWindow_GameLost, TMessageWindow)
public:
    TMessageWindow_GameLost();

    void Destroy() override;
    void Open() override;
    int32_t Update() override;
    void Render(float x, float y) override;

    std::shared_ptr<TGameGUIButton> buttonDone;
    std::shared_ptr<TGameGUIButton> buttonRetry;
    std::shared_ptr<TGameGUIButton> buttonContinueWatching;
    std::shared_ptr<TGameGUIButton> buttonStatistics;
};
