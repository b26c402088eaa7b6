#pragma once

#include <cstdint>
#include <string>

class TColor;
class TRectangle;

// Texts the message windows share.
namespace WindowText {

// Palette entry n of the game colours (null outside the palette).
const TColor* Palette(int32_t n);
// "r,g,b" of palette entry n ("255,255,255" outside the palette).
std::string PaletteRGB(int32_t n);
// Every "|color=n|" with n from 0 to 15 becomes "|color=r,g,b|" of that palette entry.
std::string ExpandPaletteColors(const std::string& text);
// A window's heading: the title in "default" (palette 1) and the line
// below in "small" (palette 15), both from the area's top left corner.
void Heading(const TRectangle& area, const std::string& title, const std::string& subtitle);

} // namespace WindowText
