#pragma once

#include "game/windows/TMessageWindow.h"

#include <array>

class TTechTree;

// The "Knowledge Hub": the human player spends research points on the next
// level of fertility, ship speed, research efficiency or missile refill
// rate. A branch at its maximum or too dear for the points shows a dead
// button. Pauses the match while open.
class TMessageWindow_Upgrade : public TMessageWindow {
    ORBIVANE_CLASS(TMessageWindow_Upgrade, TMessageWindow)
public:
    static constexpr size_t BRANCHES = 4;

    TMessageWindow_Upgrade();

    void Destroy() override;
    void Open() override;
    void Close() override;
    int32_t Update() override;
    void Render(float x, float y) override;
    virtual void EnableOrDisableButtons();

    // The caption and description of branch i (0 fertility, 1 ship speed,
    // 2 research efficiency, 3 missile refill rate) for the human's tree.
    std::string ButtonCaption(size_t branch) const;
    std::string Description(size_t branch) const;

    std::shared_ptr<TGameGUIButton> buttonFertility;
    std::shared_ptr<TGameGUIButton> buttonShipspeed;
    std::shared_ptr<TGameGUIButton> buttonResearchPoints;
    std::shared_ptr<TGameGUIButton> buttonMissileRefillRate;
    std::shared_ptr<TGameGUIButton> buttonDone;
    int32_t planetID = 0;

private:
    std::array<std::shared_ptr<TGameGUIButton>, BRANCHES> upgradeButtons() const;
};
