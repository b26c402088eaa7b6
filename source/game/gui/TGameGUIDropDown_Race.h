#pragma once

#include "game/gui/TGameGUIDropDown.h"

// A drop-down of races: the chosen race's colour square before its name.
class TGameGUIDropDown_Race : public TGameGUIDropDown {
    ORBIVANE_CLASS(TGameGUIDropDown_Race, TGameGUIDropDown)
public:
    void DrawContent() override;
};
