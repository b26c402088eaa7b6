/*
 * Builds the game's slider. The sprite names and gauge offset are set only after the base Create
 * has run. The result is this object itself, cast to the game's class.
 */
#include "game/gui/TGameGUISlider.h"

#include "framework/geometry/TVec2D.h"

ORBIVANE_DEFINE_CLASS(TGameGUISlider, [](TClassBuilder<TGameGUISlider>&) {})

std::shared_ptr<TGameGUISlider> TGameGUISlider::Create(const TVec2D* position, const TVec2D* dimension,
                                                       const std::string& text,
                                                       const std::string& limitState) {
    TGUISlider::Create(position, dimension, text, limitState);
    handleSpriteName = "gui.slider.handle";
    gaugeSpriteName = "gui.slider.gauge";
    gaugeFilledSpriteName = "gui.slider.gauge.filled";
    _gaugeOffset = std::make_shared<TVec2D>(0.0f, 1.0f);
    return std::static_pointer_cast<TGameGUISlider>(Self());
}
