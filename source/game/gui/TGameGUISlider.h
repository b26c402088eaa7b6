#pragma once

#include "framework/gui/TGUISlider.h"

#include <memory>
#include <string>

// The game's slider: its own handle and gauge sprites, the gauge one
// pixel down.
class TGameGUISlider : public TGUISlider {
    ORBIVANE_CLASS(TGameGUISlider, TGUISlider)
public:
    std::shared_ptr<TGameGUISlider> Create(const TVec2D* position, const TVec2D* dimension,
                                           const std::string& value, const std::string& limitState);
};
