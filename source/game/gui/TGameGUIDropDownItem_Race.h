#pragma once

#include "game/gui/TGameGUIDropDownItem.h"

// An entry of a race drop-down: the race's colour square before its name.
class TGameGUIDropDownItem_Race : public TGameGUIDropDownItem {
    ORBIVANE_CLASS(TGameGUIDropDownItem_Race, TGameGUIDropDownItem)
public:
    void DrawValue() override;
};
