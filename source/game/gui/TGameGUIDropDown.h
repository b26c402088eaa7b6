#pragma once

#include "framework/gui/TGUIDropDown.h"

#include <cstdint>
#include <memory>
#include <string>

// The game's drop-down: small white text on the "gui.input" field, a list
// 3 pixels up into the field. Making one sets the look of every input and
// drop-down made afterwards: the "gui.input" field, the "gui.icon.arrowDown"
// overlay and a minimum size of 18 x 12.
class TGameGUIDropDown : public TGUIDropDown {
    ORBIVANE_CLASS(TGameGUIDropDown, TGUIDropDown)
public:
    TGameGUIDropDown();
    std::shared_ptr<TGUIinput> Create(const TVec2D* position, const TVec2D* dimension,
                                      const std::string& value, int32_t maxLength,
                                      const std::string& limitState) override;
};
