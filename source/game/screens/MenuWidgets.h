#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class TGameGUIButton;

// Widgets as the menus make them.
namespace MenuWidgets {

// A button of the menus at (x, y) of w x h, handled only while
// `limitState` is the GUI's state.
std::shared_ptr<TGameGUIButton> Button(float x, float y, float w, float h, const std::string& caption,
                                       const std::string& limitState);

} // namespace MenuWidgets

class TColor;

namespace MenuWidgets {

// Entry n of the base palette of the game colours, or null when there is none.
const TColor* Palette(int32_t n);
// The drawing colour becomes entry n of the base palette (white when there is none).
void SetPaletteColor(int32_t n);
// Fills the whole graphics area in black and draws the star field and the
// title screen over it; the colour is white afterwards.
void DrawMenuGround(const std::function<void()>& drawStars);

} // namespace MenuWidgets

namespace MenuWidgets {

// The pattern tiled over the area in palette 0 and the three frames of the
// skirmish and campaign menus (the big one on the left, two on the right).
void DrawFramedPanel(const std::string& pattern, int32_t w, int32_t h);
// A heading in the bold small font, centred in (x, 15, 163, 20): a shadow
// in palette 0, the text in palette 1 one pixel higher.
void DrawHeading(const std::string& text, float x);

} // namespace MenuWidgets
