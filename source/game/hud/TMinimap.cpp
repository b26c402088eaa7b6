/*
 * Registers the minimap's area and its four scales as class fields. Each update derives the scales
 * from the playfield and turns left-button presses on the map into view scrolls. Each frame draws
 * one pixel per planet and the view outline. Render reads the scales that Update writes. Before
 * the first update scaleX and scaleY are 0, so every planet is drawn at the area's top-left
 * corner. The viewport scales start at 1, so no outline is drawn.
 */
#include "game/hud/TMinimap.h"

#include "framework/base/TNumber.h"
#include "framework/geometry/TRectangle.h"
#include "framework/geometry/TVec2D.h"
#include "framework/input/TMouseManager.h"
#include "game/hud/THud.h"
#include "game/rules/TGame.h"
#include "game/rules/TMatch.h"
#include "game/space/TPlanet.h"
#include "game/space/TSpace.h"
#include "game/windows/TMessageWindowCollection.h"
#include "platform/TPlatform.h"

#include <algorithm>

ORBIVANE_DEFINE_CLASS(TMinimap, [](TClassBuilder<TMinimap>& c) {
    c.Field("area", &TMinimap::area);
    c.Field("scaleX", &TMinimap::scaleX);
    c.Field("scaleY", &TMinimap::scaleY);
    c.Field("spaceViewportScaleX", &TMinimap::spaceViewportScaleX);
    c.Field("spaceViewportScaleY", &TMinimap::spaceViewportScaleY);
})

namespace {

// a / b, or 0 when the playfield has no extent on that axis.
float Share(float a, int32_t b) {
    // Guards against division by zero for a playfield of zero or negative size.
    return b > 0 ? a / static_cast<float>(b) : 0.0f;
}

} // namespace

TMinimap::TMinimap() : area(std::make_shared<TRectangle>(267, 16, 44, 28)) {}

void TMinimap::Update(TMatch& match) {
    TSpace* space = match.space.get();
    if (!space) {
        return;
    }
    // For example, an area 44 wide on a playfield 880 wide gives scaleX 0.05; a screen 320 wide
    // gives spaceViewportScaleX about 0.364.
    scaleX = Share(area->GetW(), space->width);
    scaleY = Share(area->GetH(), space->height);
    const float screenW = space->screenArea ? space->screenArea->GetW() : 0.0f;
    const float screenH = space->screenArea ? space->screenArea->GetH() : 0.0f;
    spaceViewportScaleX = Share(screenW, space->width);
    spaceViewportScaleY = Share(screenH, space->height);
    // The scales are refreshed even while a modal window is open; only the pointer input is
    // blocked.
    if (MessageWindows().HasOpenModalWindow()) {
        return;
    }
    const TMouseManager& mouse = MouseManager();
    // A fresh press and a held button both scroll, so dragging on the map keeps moving the view.
    // Zero scales end here, before the divisions below.
    if (!(mouse.isHit(1) || mouse.isDown(1)) || !area->ContainsXY(mouse.x, mouse.y) || scaleX <= 0.0f ||
        scaleY <= 0.0f) {
        return;
    }
    // Half the outline's size in minimap pixels, so the pointer ends up at the centre of the view
    // outline. In the example above, 44 * 0.5 * 0.364 is about 8.0, which truncates to 8.
    const int32_t halfW = TNumber::TruncInt(static_cast<double>(area->GetW() * 0.5f * spaceViewportScaleX));
    const int32_t halfH = TNumber::TruncInt(static_cast<double>(area->GetH() * 0.5f * spaceViewportScaleY));
    // The offset into the map is clamped to 0..area width. With the pointer at x 285 and the area
    // at x 267: 285 - 8 - 267 = 10, and 10 / 0.05 scrolls the view to playfield x 200.
    const float x = std::clamp(mouse.x - static_cast<float>(halfW) - area->GetX(), 0.0f, area->GetW());
    const float y = std::clamp(mouse.y - static_cast<float>(halfH) - area->GetY(), 0.0f, area->GetH());
    space->ScrollViewTo(static_cast<float>(TNumber::TruncInt(static_cast<double>(x / scaleX))),
                        static_cast<float>(TNumber::TruncInt(static_cast<double>(y / scaleY))));
}

void TMinimap::Render(const TMatch& match) {
    TPlatform& platform = Platform();
    platform.SetColor(0, 0, 0);
    platform.DrawRect(area->GetX(), area->GetY(), area->GetW(), area->GetH());
    const TSpace* space = match.space.get();
    if (space) {
        const auto& colors = match.game->playerColors;
        for (const auto& planet : space->planets) {
            if (!planet || !planet->position) {
                continue;
            }
            // An owner without a colour of its own shows as nobody's planet.
            const size_t owner = planet->ownerID > 0 ? static_cast<size_t>(planet->ownerID) : 0;
            const TGameColor* color = owner < colors.size() ? colors[owner].get() : nullptr;
            if (!color && !colors.empty()) {
                color = colors[0].get();
            }
            if (color) {
                platform.SetColor(color->r, color->g, color->b);
            } else {
                platform.SetColor(255, 255, 255);
            }
            // Whole playfield units, so a planet's pixel does not shift with fractional positions.
            const auto px = static_cast<float>(planet->position->GetIntX());
            const auto py = static_cast<float>(planet->position->GetIntY());
            platform.DrawRect(area->GetX() + px * scaleX, area->GetY() + py * scaleY, 1, 1);
        }
    }
    // The outline is drawn only when the view shows less than the whole playfield on at least one
    // axis.
    if (space && (spaceViewportScaleX < 1.0f || spaceViewportScaleY < 1.0f)) {
        RenderViewportRect(match);
    }
    // Resets the colour to white for whatever is drawn next.
    platform.SetColor(255, 255, 255);
}

void TMinimap::RenderViewportRect(const TMatch& match) {
    const TSpace* space = match.space.get();
    // Without a view offset the outline sits at the top-left of the map.
    const float ox = space && space->viewOffset ? space->viewOffset->x : 0.0f;
    const float oy = space && space->viewOffset ? space->viewOffset->y : 0.0f;
    // Position and size are truncated to whole pixels.
    const auto x = static_cast<float>(TNumber::TruncInt(static_cast<double>(area->GetX() + ox * scaleX)));
    const auto y = static_cast<float>(TNumber::TruncInt(static_cast<double>(area->GetY() + oy * scaleY)));
    const auto w =
        static_cast<float>(TNumber::TruncInt(static_cast<double>(area->GetW() * spaceViewportScaleX)));
    const auto h =
        static_cast<float>(TNumber::TruncInt(static_cast<double>(area->GetH() * spaceViewportScaleY)));
    TPlatform& platform = Platform();
    SetPaletteColor(10);
    // Four one-pixel edges. The bottom and right edges sit at h - 1 and w - 1, so the outline
    // stays inside the w × h box.
    platform.DrawRect(x, y, w, 1);
    platform.DrawRect(x, y + h - 1, w, 1);
    platform.DrawRect(x, y, 1, h);
    platform.DrawRect(x + w - 1, y, 1, h);
    platform.SetColor(255, 255, 255);
}
