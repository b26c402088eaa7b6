#pragma once

#include "framework/gui/TGUICheckBox.h"

#include <memory>
#include <string>

// The game's checkbox: the small button sprite with the check sign and a
// white small caption.
class TGameGUICheckbox : public TGUICheckBox {
    ORBIVANE_CLASS(TGameGUICheckbox, TGUICheckBox)
public:
    std::shared_ptr<TGameGUICheckbox> Create(const TVec2D* position, const TVec2D* dimension,
                                             const std::string& value, const std::string& limitState);
};
