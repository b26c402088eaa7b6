/*
 * Maps a virtual drawing area of fixed size onto the real window with one scale for both axes,
 * centring it and filling the leftover side with bars. One shared instance holds the mapping, and
 * each SetVirtualGraphics replaces it. Init must run before any window opens, to record the
 * desktop size, and SetVirtualGraphics must run after the window opens; either wrong order is
 * logged and shown in a message box. Setup applies the mapping to the platform, Reset returns the
 * platform to plain window pixels, and the mouse and grab helpers convert between the two.
 */
#include "framework/graphics/TVirtualGfx.h"

#include "framework/base/TNumber.h"
#include "framework/log/TLogger.h"
#include "platform/TPlatform.h"

#include <algorithm>
#include <cmath>

ORBIVANE_DEFINE_CLASS(TVirtualGfx, [](TClassBuilder<TVirtualGfx>& c) {
    c.Field("vwidth", &TVirtualGfx::vwidth);
    c.Field("vheight", &TVirtualGfx::vheight);
    c.Field("effectiveVWidth", &TVirtualGfx::effectiveVWidth);
    c.Field("effectiveVHeight", &TVirtualGfx::effectiveVHeight);
    c.Field("vxoff", &TVirtualGfx::vxoff);
    c.Field("vyoff", &TVirtualGfx::vyoff);
    c.Field("vscale", &TVirtualGfx::vscale);
})

namespace {
// Logs the message and shows a box but does not stop; callers carry on after it.
void programmerError(const std::string& message) {
    TLogger::Log("TVirtualGfx", message, LOG_ERROR);
    Platform().MessageBox("Orbivane", message);
}
} // namespace

std::shared_ptr<TVirtualGfx>& TVirtualGfx::instance() {
    // Empty until the first Create, and each Create replaces it.
    static std::shared_ptr<TVirtualGfx> current;
    return current;
}

std::shared_ptr<TVirtualGfx> TVirtualGfx::Create(int32_t w, int32_t h) {
    auto gfx = std::make_shared<TVirtualGfx>();
    gfx->vwidth = w;
    gfx->vheight = h;
    gfx->effectiveVWidth = w;
    gfx->effectiveVHeight = h;
    instance() = gfx;
    return gfx;
}

TVirtualGfx& TVirtualGfx::getInstance() {
    if (!instance()) {
        // Used before SetVirtualGraphics, this gives an 800 x 600 area with no offsets and with
        // scale at its default.
        Create(800, 600);
    }
    return *instance();
}

void TVirtualGfx::Init() {
    TPlatform& platform = Platform();
    // When a window is already open, it is closed and the error shown, and then the desktop size
    // is recorded anyway.
    if (platform.GraphicsWidth() > 0 || platform.GraphicsHeight() > 0) {
        platform.CloseGraphics();
        programmerError("Programmer error! Call InitVirtualGraphics BEFORE Graphics!");
    }
    int w = 0, h = 0;
    platform.DesktopSize(w, h);
    // Used by SetVirtualGraphics in place of the window size when monitorAspect is set.
    DTW = w;
    DTH = h;
    DTInitComplete = 1;
}

void TVirtualGfx::ResetVirtualGraphicsArea() {
    TPlatform& platform = Platform();
    // Window pixels one to one: the virtual resolution equals the window, the viewport spans it,
    // and the origin is at the corner.
    platform.SetVirtualResolution(static_cast<float>(platform.GraphicsWidth()),
                                  static_cast<float>(platform.GraphicsHeight()));
    platform.SetViewport(0, 0, platform.GraphicsWidth(), platform.GraphicsHeight());
    platform.SetOrigin(0, 0);
}

void TVirtualGfx::SetupVirtualGraphicsArea() {
    const TVirtualGfx& gfx = getInstance();
    TPlatform& platform = Platform();
    // The virtual resolution is the effective area, bars included, while the viewport covers only
    // the designed area. The origin moves to that area's corner, so drawing at (0, 0) lands at its
    // top-left.
    platform.SetVirtualResolution(static_cast<float>(gfx.effectiveVWidth),
                                  static_cast<float>(gfx.effectiveVHeight));
    platform.SetViewport(gfx.vxoff, gfx.vyoff, gfx.vwidth, gfx.vheight);
    platform.SetOrigin(static_cast<float>(gfx.vxoff), static_cast<float>(gfx.vyoff));
}

void TVirtualGfx::SetVirtualGraphics(int32_t vwidth, int32_t vheight, int32_t monitorAspect) {
    TPlatform& platform = Platform();
    // Both errors are reported, but the mapping is still computed.
    if (!DTInitComplete) {
        platform.CloseGraphics();
        programmerError("Programmer error! Call InitVirtualGraphics before Graphics!");
    } else if (platform.GraphicsWidth() == 0 || platform.GraphicsHeight() == 0) {
        programmerError("Programmer error! Must call Graphics before SetVirtualGraphics");
    }
    ResetVirtualGraphicsArea();
    // Every back buffer black, so the bars stay black.
    int r = 0, g = 0, b = 0;
    platform.GetClsColor(r, g, b);
    const float a = platform.GetClsAlpha();
    platform.SetClsColor(0, 0, 0);
    for (int i = 0; i < 3; ++i) {
        platform.Cls();
        platform.Flip(-1);
    }
    // The caller's clear colour, alpha included, comes back after the black rounds.
    platform.SetClsColor(r, g, b, a);

    TVirtualGfx& gfx = *Create(vwidth, vheight);
    float w = static_cast<float>(platform.GraphicsWidth());
    float h = static_cast<float>(platform.GraphicsHeight());
    // With monitorAspect set and a non-zero graphics depth, the desktop's size decides the aspect
    // instead of the window's.
    if (monitorAspect && platform.GraphicsDepth() != 0) {
        w = static_cast<float>(DTW);
        h = static_cast<float>(DTH);
    }
    // All in single precision, as the mapping has always been computed.
    const float cur = w / h;
    const float va = static_cast<float>(vwidth) / static_cast<float>(vheight);
    // The window is at least as wide as the design, so height sets the scale and the bars go left
    // and right. For a 1280 x 720 window and 320 x 200: vscale 3.6, effectiveVWidth floor(1.1111 *
    // 320) = 355, used 1152, and vxoff floor(128 * 0.5 / 3.6 + 0.5) = 18 virtual pixels.
    if (cur >= va) {
        gfx.vscale = h / static_cast<float>(vheight);
        gfx.effectiveVWidth = TNumber::FloorInt((cur / va) * static_cast<float>(vwidth));
        gfx.effectiveVHeight = vheight;
        const float used = static_cast<float>(TNumber::TruncInt(static_cast<float>(vwidth) * gfx.vscale));
        gfx.vxoff = TNumber::FloorInt((w - used) * (0.5f / gfx.vscale) + 0.5f);
        gfx.vyoff = 0;
    } else {
        // The window is taller than the design, so width sets the scale and the bars go top and
        // bottom, centred in the same way.
        gfx.vscale = w / static_cast<float>(vwidth);
        gfx.effectiveVWidth = vwidth;
        gfx.effectiveVHeight = TNumber::FloorInt((va / cur) * static_cast<float>(vheight));
        gfx.vxoff = 0;
        const float used = static_cast<float>(TNumber::TruncInt(static_cast<float>(vheight) * gfx.vscale));
        gfx.vyoff = TNumber::FloorInt((h - used) * (0.5f / gfx.vscale) + 0.5f);
    }
    SetupVirtualGraphicsArea();
}

float TVirtualGfx::VMouseX() const {
    const float x = Platform().VirtualMouseX() - static_cast<float>(vxoff);
    // Clamped to 0 .. vwidth - 1, so a mouse over the bars reports the nearest edge of the
    // designed area.
    return std::clamp(x, 0.0f, static_cast<float>(vwidth - 1));
}

float TVirtualGfx::VMouseY() const {
    const float y = Platform().VirtualMouseY() - static_cast<float>(vyoff);
    return std::clamp(y, 0.0f, static_cast<float>(vheight - 1));
}

std::shared_ptr<TPixmap> TVirtualGfx::VirtualGrabPixmap(int32_t x, int32_t y, int32_t w, int32_t h) const {
    // The real pixels the virtual rectangle is drawn to: offsets and size go
    // through the same mapping as drawing, so a window with bars grabs the
    // picture and none of the bars. A pixel belongs to the area when its
    // centre does.
    TPlatform& platform = Platform();
    // The effective area spans the whole window, so dividing by it gives window pixels per virtual
    // pixel on each axis.
    const float sx = static_cast<float>(platform.GraphicsWidth()) / static_cast<float>(effectiveVWidth);
    const float sy = static_cast<float>(platform.GraphicsHeight()) / static_cast<float>(effectiveVHeight);
    // With the 1280 x 720 mapping above (sx 1280 / 355, vxoff 18), x 0 and w 320 give x0 =
    // trunc(65.4) = 65 and x1 = trunc(1219.2) = 1219, so columns 65 to 1218 are grabbed.
    const int32_t x0 = TNumber::TruncInt(static_cast<float>(vxoff + x) * sx + 0.5f);
    const int32_t y0 = TNumber::TruncInt(static_cast<float>(vyoff + y) * sy + 0.5f);
    const int32_t x1 = TNumber::TruncInt(static_cast<float>(vxoff + x + w) * sx + 0.5f);
    const int32_t y1 = TNumber::TruncInt(static_cast<float>(vyoff + y + h) * sy + 0.5f);
    return platform.GrabPixmap(x0, y0, x1 - x0, y1 - y0);
}
