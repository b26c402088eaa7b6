/*
 * Draws a match with the platform's immediate drawing calls. DrawSpace sets the viewport to the
 * space's screen area, derives one whole-pixel offset from that area and the view offset, and
 * draws stars, then planets with their overlays, then missiles, then ships, skipping planets and
 * crafts outside the ShownArea. The ring, ship, missile, star and frame drawers set the colour
 * back to white when they finish. The blinking and the frame animation are computed from the app
 * time, so drawing keeps no animation state; the only thing it records is each ship's drawn
 * position.
 */
#include "game/view/MatchView.h"

#include "framework/base/TNumber.h"
#include "framework/fonts/TBitmapFont.h"
#include "framework/fonts/TBitmapFontManager.h"
#include "framework/geometry/TColor.h"
#include "framework/geometry/TRectangle.h"
#include "framework/geometry/TVec2D.h"
#include "framework/geometry/TVec3D.h"
#include "framework/graphics/TGraphicsManager.h"
#include "framework/resources/RegistryLookups.h"
#include "framework/resources/TGameColorCollection.h"
#include "framework/settings/TGameConfig.h"
#include "framework/sprites/TSprite.h"
#include "framework/time/Time.h"
#include "game/players/TPlayer.h"
#include "game/players/TSelection.h"
#include "game/rules/TGame.h"
#include "game/rules/TMatch.h"
#include "game/space/TBackgroundStar.h"
#include "game/space/TMissile.h"
#include "game/space/TPlanet.h"
#include "game/space/TShip.h"
#include "game/space/TSpace.h"
#include "platform/TPlatform.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace MatchView {

namespace {

// The part of the drawing coordinates that the current viewport shows. A
// rotated or scaled drawing state shows an area this does not describe:
// then everything counts as shown.
struct ShownArea {
    // Defaults to true, so a default-made area culls nothing.
    bool everything = true;
    float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;

    // The viewport is moved by the drawing origin into drawing coordinates: a viewport at x 10
    // with origin x 4 gives left 6.
    static ShownArea OfViewport() {
        ShownArea area;
        const TPlatform& platform = Platform();
        float scaleX = 1.0f;
        float scaleY = 1.0f;
        platform.GetScale(scaleX, scaleY);
        if (platform.GetRotation() != 0.0f || scaleX != 1.0f || scaleY != 1.0f) {
            return area;
        }
        int x = 0;
        int y = 0;
        int w = 0;
        int h = 0;
        float originX = 0.0f;
        float originY = 0.0f;
        platform.GetViewport(x, y, w, h);
        platform.GetOrigin(originX, originY);
        area.everything = false;
        area.left = static_cast<float>(x) - originX;
        area.top = static_cast<float>(y) - originY;
        // A negative width or height is clamped to 0, so then only the reach can make something
        // count as shown.
        area.right = area.left + static_cast<float>(std::max(w, 0));
        area.bottom = area.top + static_cast<float>(std::max(h, 0));
        return area;
    }
    // Something drawn within `reach` pixels of (x, y) can show.
    bool Shows(float x, float y, float reach) const {
        // The reach widens every side of the area. With left 0, a planet at x -60 and reach 64
        // gives -60 + 64 = 4 >= 0, so it is drawn.
        return everything ||
               (x + reach >= left && x - reach <= right && y + reach >= top && y - reach <= bottom);
    }
};

// How far from its centre a planet draws: picture, frame, owner ring and
// the population above it (ten digits of the small font).
constexpr float PLANET_REACH = 64.0f;
// A craft is one pixel at its position.
constexpr float CRAFT_REACH = 2.0f;

// Sets the drawing colour to the player's (unchanged when it has none).
void setOwnerColour(const TGame& game, int32_t ownerID) {
    const auto& colors = game.playerColors;
    // A negative ID, an ID past the table or an empty entry leaves the colour as it is.
    if (ownerID >= 0 && static_cast<size_t>(ownerID) < colors.size() &&
        colors[static_cast<size_t>(ownerID)]) {
        const auto& color = colors[static_cast<size_t>(ownerID)];
        Platform().SetColor(color->r, color->g, color->b);
    }
}

// With the colour-vision palette: a ring in the owner's colour around the picture.
void drawOwnerRing(const TGame& game, const TPlanet& planet, float ox, float oy) {
    // The planet pictures keep their race colours; with the colour-vision
    // palette a ring in the owner's colour tells the owners apart.
    const auto& colors = game.playerColors;
    const int32_t ownerID = planet.ownerID;
    const auto& position = planet.position;
    if (ownerID < 0 || static_cast<size_t>(ownerID) >= colors.size() ||
        !colors[static_cast<size_t>(ownerID)]) {
        return;
    }
    const auto& color = colors[static_cast<size_t>(ownerID)];
    TPlatform& platform = Platform();
    platform.SetColor(color->r, color->g, color->b);
    // For radius 7 the octant loop runs dx 0 to 4, because 2·dx² <= 49 holds only up to 4.
    constexpr int32_t RADIUS = 7;
    const float cx = static_cast<float>(position->GetIntX()) + ox;
    const float cy = static_cast<float>(position->GetIntY()) + oy;
    // One pixel per step of the octant, mirrored eight ways.
    for (int32_t dx = 0; dx * dx * 2 <= RADIUS * RADIUS; ++dx) {
        // Adding 0.5 before flooring rounds to the nearest pixel: dx 4 gives sqrt(33) ≈ 5.74, so
        // dy is 6.
        const int32_t dy = TNumber::FloorInt(std::sqrt(static_cast<double>(RADIUS * RADIUS - dx * dx)) + 0.5);
        for (const auto& [px, py] : {std::pair{dx, dy}, std::pair{dy, dx}}) {
            for (const int32_t sx : {-1, 1}) {
                for (const int32_t sy : {-1, 1}) {
                    platform.DrawRect(cx + static_cast<float>(sx * px), cy + static_cast<float>(sy * py),
                                      1.0f, 1.0f);
                }
            }
        }
    }
    platform.SetColor(255, 255, 255);
}

} // namespace

FrameColours Frames() {
    TGameColorCollection& palette = GameColorCollection();
    FrameColours made;
    // Looked up again on each call, as DrawPlanetOverlays does for every planet.
    made.hover1 = palette.FindSimilarRGB(255, 0, 0, nullptr).get();
    made.hover2 = palette.FindSimilarRGB(150, 0, 0, nullptr).get();
    made.selection1 = palette.FindSimilarRGB(255, 255, 255, nullptr).get();
    made.selection2 = palette.FindSimilarRGB(150, 150, 150, nullptr).get();
    return made;
}

void DrawCenteredText(const char* font, const std::string& text, float x, float y, float w, float h) {
    // Before the fonts are loaded (and in tools without them) the platform's
    // built-in font draws it.
    if (const auto bitmapFont = GetBitmapFontManager().Has(font) ? GetBitmapFont(font) : nullptr) {
        // Centred in the box; one line is centred on its capitals.
        bitmapFont->drawBlock(text, x, y, w, h, ALIGN_CENTER_CENTER.get(), nullptr, TBitmapFont::STYLE_NONE,
                              1, 1.0f, 1, 1, -1);
        return;
    }
    TPlatform& platform = Platform();
    // Floored to whole pixels: a box 20 wide and a text 13 wide give an offset of floor(3.5) = 3.
    const float textX = x + std::floor((w - platform.TextWidth(text)) * 0.5f);
    const float textY = y + std::floor((h - platform.TextHeight(text)) * 0.5f);
    platform.DrawText(text, textX, textY);
}

void DrawSpace(const TMatch& match, const TSelection* seat) {
    const TSpace* space = match.space.get();
    // Without a space nothing is drawn and the viewport is left untouched.
    if (!space) {
        return;
    }
    const TGame& game = *match.game;
    const auto& screenArea = space->screenArea;
    const auto& viewOffset = space->viewOffset;
    TGraphicsManager& graphics = TGraphicsManager::GetInstance();
    int32_t savedX = 0;
    int32_t savedY = 0;
    int32_t savedW = 0;
    int32_t savedH = 0;
    // The viewport is saved and restored only when there is a screen area; otherwise drawing uses
    // the current viewport with a left and top of 0.
    if (screenArea) {
        graphics.GetViewport(savedX, savedY, savedW, savedH);
        graphics.SetViewport(screenArea->GetIntX(), screenArea->GetIntY(), screenArea->GetIntW(),
                             screenArea->GetIntH());
    }
    const float left = screenArea ? screenArea->GetX() : 0.0f;
    const float top = screenArea ? screenArea->GetY() : 0.0f;
    // Truncated so every object lands on whole pixels: a left of 10 and a view offset of 35.7 give
    // -25.7, which truncates toward zero to -25.
    const int32_t ox = TNumber::TruncInt(left - (viewOffset ? viewOffset->x : 0.0f));
    const int32_t oy = TNumber::TruncInt(top - (viewOffset ? viewOffset->y : 0.0f));
    // Stars are not culled; each gets the integer offsets, which it may change further for
    // parallax.
    for (const auto& star : space->backgroundStars) {
        if (star) {
            DrawStar(*star, ox, oy);
        }
    }
    // What the viewport cannot show is not drawn: a large galaxy shows a
    // small part of its planets and crafts at a time.
    const ShownArea shown = ShownArea::OfViewport();
    const float fx = static_cast<float>(ox);
    const float fy = static_cast<float>(oy);
    for (const auto& planet : space->planets) {
        if (!planet) {
            continue;
        }
        // A planet without a position is passed on anyway; both drawers return early for it.
        if (!planet->position ||
            shown.Shows(static_cast<float>(planet->position->GetIntX()) + fx,
                        static_cast<float>(planet->position->GetIntY()) + fy, PLANET_REACH)) {
            DrawPlanet(game, *planet, fx, fy);
            // Without a seat, neither frame is drawn; when a planet is both hovered and selected,
            // the hover frame wins.
            DrawPlanetOverlays(*planet, seat && seat->IsHovered(planet->ID),
                               seat && seat->IsSelected(planet->ID), fx, fy);
        }
    }
    // Missiles are drawn before ships, so a ship covers a missile on the same pixel.
    for (const auto& entry : space->missiles) {
        const auto& missile = entry.second;
        if (missile && (!missile->position ||
                        shown.Shows(static_cast<float>(missile->position->GetIntX()) + fx,
                                    static_cast<float>(missile->position->GetIntY()) + fy, CRAFT_REACH))) {
            DrawMissile(game, *missile, fx, fy);
        }
    }
    for (const auto& entry : space->ships) {
        const auto& ship = entry.second;
        if (!ship) {
            continue;
        }
        if (!ship->position || shown.Shows(static_cast<float>(ship->position->GetIntX()) + fx,
                                           static_cast<float>(ship->position->GetIntY()) + fy, CRAFT_REACH)) {
            DrawShip(game, *ship, fx, fy);
        } else {
            // A culled ship still records its position, so the record stays current for every
            // ship, drawn or not.
            ship->RememberDrawnPosition();
        }
    }
    if (screenArea) {
        graphics.SetViewport(savedX, savedY, savedW, savedH);
    }
}

void DrawPlanet(const TGame& game, const TPlanet& planet, float ox, float oy) {
    if (!planet.position) {
        return;
    }
    // Planets of nobody and of the rebels show the neutral picture.
    int32_t race = 0;
    if (const TPlayer* player = planet.Owner(game)) {
        // Race 7 maps to picture 0 along with unowned planets; any other race picks the sprite
        // "planet.<race>".
        race = player->raceID == 7 ? 0 : player->raceID;
    }
    // A missing sprite draws no picture, but the ring can still be drawn.
    if (const auto sprite = GetSpriteFromRegistry("planet." + std::to_string(race))) {
        sprite->Draw(static_cast<float>(planet.position->GetIntX()) + ox,
                     static_cast<float>(planet.position->GetIntY()) + oy, -1, ALIGN_CENTER_CENTER.get(),
                     1.0f);
    }
    // Only planets with a non-neutral picture get the ring.
    if (race != 0 && GameConfig().colourVision) {
        drawOwnerRing(game, planet, ox, oy);
    }
}

void DrawPlanetOverlays(const TPlanet& planet, bool hovered, bool selected, float ox, float oy) {
    if (!planet.position) {
        return;
    }
    // The frame sits 2 pixels outside the planet's area on each side, hence 4 added to the width
    // and height.
    const TRectangle rect = planet.Area();
    const float x = rect.GetX() + ox - 2.0f;
    const float y = rect.GetY() + oy - 2.0f;
    const float w = rect.GetW() + 4.0f;
    const float h = rect.GetH() + 4.0f;
    const FrameColours frames = Frames();
    if (hovered) {
        DrawFrame(x, y, w, h, frames.hover1, frames.hover2);
    } else if (selected) {
        DrawFrame(x, y, w, h, frames.selection1, frames.selection2);
    }
    // Set here because DrawFrame runs only for hovered or selected planets; the population is
    // drawn in white whatever earlier drawers left.
    Platform().SetColor(255, 255, 255);
    // A 20 by 10 box starting 8 left of and 14 above the position, so its centre is 2 right of the
    // planet's centre and 9 above it.
    const float boxX = static_cast<float>(planet.position->GetIntX()) + ox - 8.0f;
    const float boxY = static_cast<float>(planet.position->GetIntY()) + oy - 14.0f;
    DrawCenteredText("small", std::to_string(planet.population), boxX, boxY, 20.0f, 10.0f);
}

void DrawShip(const TGame& game, const TShip& ship, float ox, float oy) {
    if (!ship.position) {
        return;
    }
    TPlatform& platform = Platform();
    // A ship whose owner has no colour is drawn in the current colour, which is white after the
    // previous drawer's reset.
    setOwnerColour(game, ship.ownerID);
    platform.DrawRect(static_cast<float>(ship.position->GetIntX()) + ox,
                      static_cast<float>(ship.position->GetIntY()) + oy, 1.0f, 1.0f);
    ship.RememberDrawnPosition();
    platform.SetColor(255, 255, 255);
}

void DrawMissile(const TGame& game, const TMissile& missile, float ox, float oy) {
    if (!missile.position) {
        return;
    }
    TPlatform& platform = Platform();
    // The quotient's parity flips every 150 units of app time, so the missile alternates between
    // palette entry 15 and its owner's colour.
    if ((Time::GetAppTimeGone() / 150) % 2 != 0) {
        const auto& color = GameColorCollection().basePalette[15];
        platform.SetColor(color->r, color->g, color->b);
    } else {
        setOwnerColour(game, missile.ownerID);
    }
    platform.DrawRect(static_cast<float>(missile.position->GetIntX()) + ox,
                      static_cast<float>(missile.position->GetIntY()) + oy, 1.0f, 1.0f);
    platform.SetColor(255, 255, 255);
}

void DrawStar(const TBackgroundStar& star, int32_t offsetX, int32_t offsetY) {
    if (!star.position) {
        return;
    }
    if (star.colors.empty()) {
        // Colours are made on the first draw of each star.
        star.InitColors();
    }
    // Only stars with a negative depth get parallax: an offset of -100 at z -2 gives -80 + 0.1 =
    // -79.9, which truncates to -79.
    if (star.position->z < 0.0f) {
        // Parallax: deeper stars move less with the view.
        offsetX = TNumber::TruncInt(static_cast<float>(offsetX) * 0.8f - 0.2f / star.position->z);
        offsetY = TNumber::TruncInt(static_cast<float>(offsetY) * 0.8f - 0.2f / star.position->z);
    }
    // The brightness index rises and falls: animPos 0 to 4 is used as it is, and higher values map
    // to 9 - animPos, clamped at 0. So 7 gives 2, and 9 or more gives 0.
    const int32_t level = star.animPos < 5 ? star.animPos : std::max(0, 10 - star.animPos - 1);
    // The sum is taken in 64 bits so a large offset cannot overflow before the conversion.
    const float x = static_cast<float>(static_cast<int64_t>(star.position->GetIntX()) + offsetX);
    const float y = static_cast<float>(static_cast<int64_t>(star.position->GetIntY()) + offsetY);
    TPlatform& platform = Platform();
    if (star.twinkleAnimTimer > 0.0f) {
        // The timer's fraction of twinkleAnimTime gives stage 2 below one third, 1 from one third
        // to two thirds, and 0 above that (exactly 1 gives 1 again).
        const int32_t stage =
            std::abs(2 - TNumber::TruncInt(star.twinkleAnimTimer / TBackgroundStar::twinkleAnimTime * 3.0f));
        const auto& palette = GameColorCollection().extendedPalette;
        // Stages 1 and 2 draw a three-pixel cross, swapping palette entries 11 and 12 between its
        // arms; the size check guards those two entries.
        if ((stage == 1 || stage == 2) && palette.size() > 12) {
            const auto& horizontal = palette[stage == 1 ? 11 : 12];
            const auto& vertical = palette[stage == 1 ? 12 : 11];
            platform.SetColor(horizontal->r, horizontal->g, horizontal->b);
            platform.DrawRect(x - 1.0f, y, 3.0f, 1.0f);
            platform.SetColor(vertical->r, vertical->g, vertical->b);
            platform.DrawRect(x, y - 1.0f, 1.0f, 3.0f);
        }
    }
    // An index out of range or an empty entry keeps the previous colour: the twinkle's vertical
    // colour or white.
    if (level >= 0 && static_cast<size_t>(level) < star.colors.size() &&
        star.colors[static_cast<size_t>(level)]) {
        const auto& color = star.colors[static_cast<size_t>(level)];
        platform.SetColor(color->r, color->g, color->b);
    }
    platform.DrawRect(x, y, 1.0f, 1.0f);
    platform.SetColor(255, 255, 255);
}

void DrawFrame(float x, float y, float w, float h, const TColor* color1, const TColor* color2) {
    const float x2 = x + w;
    const float y2 = y + h;
    // The phase steps through 0 to 2 every 200 units of app time; pixel i takes color1 when i % 3
    // equals it, so with phase 0 both pixel 0 and pixel 3 are lit.
    const int64_t phase = (Time::GetAppTimeGone() / 200) % 3;
    TPlatform& platform = Platform();
    // Each corner gets two four-pixel arms. As i grows, every arm steps clockwise around the
    // frame, so the lit pixel appears to travel clockwise. A null colour keeps the previous one.
    for (int32_t i = 0; i < 4; ++i) {
        const TColor* color = (i % 3 == phase) ? color1 : color2;
        if (color) {
            platform.SetColor(color->r, color->g, color->b);
        }
        const float f = static_cast<float>(i);
        platform.DrawRect(x + f, y, 1.0f, 1.0f);
        platform.DrawRect(x2 - 3.0f + f, y, 1.0f, 1.0f);
        platform.DrawRect(x + 3.0f - f, y2, 1.0f, 1.0f);
        platform.DrawRect(x2 - f, y2, 1.0f, 1.0f);
        platform.DrawRect(x, y + 3.0f - f, 1.0f, 1.0f);
        platform.DrawRect(x2, y + f, 1.0f, 1.0f);
        platform.DrawRect(x, y2 - f, 1.0f, 1.0f);
        platform.DrawRect(x2, y2 - 3.0f + f, 1.0f, 1.0f);
    }
    platform.SetColor(255, 255, 255);
}

} // namespace MatchView
