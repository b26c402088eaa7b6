#pragma once

#include <cstdint>
#include <string>

class TBackgroundStar;
class TColor;
class TGame;
class TMatch;
class TMissile;
class TPlanet;
class TSelection;
class TShip;
class TSpace;

// How a match looks: the playfield with its stars, planets, frames and
// populations, the ships and missiles in flight. Everything here reads the
// match and never changes what the match plays by; the one thing drawing
// leaves behind is where each ship was last drawn (TSpacecraft::lastPosition).
namespace MatchView {

// The playfield of the match in its screen area: stars, then every planet
// the viewport can show (picture, then the hover or selection frame of the
// seat and the population), missiles, ships. What the viewport cannot show
// is not drawn.
void DrawSpace(const TMatch& match, const TSelection* seat);
// The planet's picture of its owner's race centred on its position moved by
// (ox, oy), with the owner's ring under the colour-vision palette.
void DrawPlanet(const TGame& game, const TPlanet& planet, float ox, float oy);
// The hover or the selection frame, and the population above the planet.
void DrawPlanetOverlays(const TPlanet& planet, bool hovered, bool selected, float ox, float oy);
// A ship: one pixel in its owner's colour; remembered as drawn.
void DrawShip(const TGame& game, const TShip& ship, float ox, float oy);
// A missile: one pixel blinking between palette entry 15 and its owner's colour.
void DrawMissile(const TGame& game, const TMissile& missile, float ox, float oy);
// A background star (and its twinkle) at its position moved by the
// offsets, scaled down by its depth.
void DrawStar(const TBackgroundStar& star, int32_t offsetX, int32_t offsetY);
// The animated corner frame around (x, y, w, h) in two colours; the
// player's selection band uses it too.
void DrawFrame(float x, float y, float w, float h, const TColor* color1, const TColor* color2);
// The frame colours of a hovered and of a selected planet (palette entries
// nearest to light and dark red, and to white and grey), looked up in the
// palette as it is now: a palette loaded or switched later is followed.
struct FrameColours {
    const TColor* hover1 = nullptr;
    const TColor* hover2 = nullptr;
    const TColor* selection1 = nullptr;
    const TColor* selection2 = nullptr;
};
FrameColours Frames();
// Draws a text centred in the box (x, y, w, h) in the named bitmap font,
// or, while no such font is available, in the platform's built-in font in
// the current colour.
void DrawCenteredText(const char* font, const std::string& text, float x, float y, float w, float h);

} // namespace MatchView
