/*
 * Keeps the display settings in the shared manager's fields and turns them into an open window.
 * The setters only store values, and most return 1 when the value changed; only InitGraphics, and
 * SetFullscreen when asked to reopen, touch the platform window. InitGraphics closes any old
 * window, fits the size to the desktop, opens through the virtual _InitGraphicsDefault, falls back
 * to the last mode that opened, and then maps the drawing size onto the window through
 * TVirtualGfx. The viewport methods convert between virtual pixels and platform coordinates using
 * the TVirtualGfx offsets.
 */
#include "framework/graphics/TGraphicsManager.h"

#include "framework/graphics/TGraphicsManagerNG.h"
#include "framework/graphics/TVirtualGfx.h"
#include "framework/log/TLogger.h"
#include "platform/TPlatform.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <stdexcept>

ORBIVANE_DEFINE_CLASS(TGraphicsManager, [](TClassBuilder<TGraphicsManager>& c) {
    c.Field("fullscreen", &TGraphicsManager::fullscreen);
    c.Field("renderer", &TGraphicsManager::renderer);
    c.Field("colorDepth", &TGraphicsManager::colorDepth);
    c.Field("realWidth", &TGraphicsManager::realWidth);
    c.Field("realHeight", &TGraphicsManager::realHeight);
    c.Field("designedWidth", &TGraphicsManager::designedWidth);
    c.Field("designedHeight", &TGraphicsManager::designedHeight);
    c.Field("hertz", &TGraphicsManager::hertz);
    c.Field("vsync", &TGraphicsManager::vsync);
    c.Field("flags", &TGraphicsManager::flags);
})

namespace {
const char* const kLabel = "GraphicsManager.InitGraphics()";

// The last mode that opened, to fall back to when a new one cannot be opened.
struct Mode {
    int32_t width = 640;
    int32_t height = 400;
    int32_t fullscreen = 0;
};
// Shared by every InitGraphics call and written only after a window has opened, so a failed mode
// never becomes the fallback.
Mode lastGoodMode;
} // namespace

TGraphicsManager& TGraphicsManager::GetInstance() {
    // Built once, on the first call, and C++ makes that start-up thread-safe. GL2SDL is marked
    // available before the NG manager is made, and virtual calls on the returned reference reach
    // TGraphicsManagerNG.
    static const std::shared_ptr<TGraphicsManager> instance = [] {
        RENDERER_AVAILABILITY[RENDERER_GL2SDL] = 1;
        return std::make_shared<TGraphicsManagerNG>();
    }();
    return *instance;
}

void TGraphicsManager::SetRendererAvailable(int32_t index, int32_t flag) {
    // A negative index sets the flag for all six renderers, and indexes of 6 and above are ignored
    // without any error.
    if (index < 0) {
        std::fill(std::begin(RENDERER_AVAILABILITY), std::end(RENDERER_AVAILABILITY), flag);
    } else if (index < 6) {
        RENDERER_AVAILABILITY[index] = flag;
    }
}

int32_t TGraphicsManager::SetResolution(int32_t w, int32_t h) {
    // Returns 1 only for a real change. No window is reopened here, so the new size takes effect
    // at the next InitGraphics.
    if (realWidth == w && realHeight == h) {
        return 0;
    }
    realWidth = w;
    realHeight = h;
    return 1;
}

int32_t TGraphicsManager::SetDesignedResolution(int32_t w, int32_t h) {
    designedWidth = w;
    designedHeight = h;
    return 0;
}

int32_t TGraphicsManager::SetFullscreen(int32_t flag, int32_t reopen) {
    if (flag == fullscreen) {
        return 0;
    }
    fullscreen = flag;
    // Reopens only when asked to and a window is already open. Before the first InitGraphics the
    // flag is simply stored, and 1 is still returned.
    if (reopen && graphicsOpen) {
        InitGraphics();
    }
    return 1;
}

int32_t TGraphicsManager::SetVSync(int32_t flag) {
    // The value is stored either way, and Flip reads it on the next frame; the result only reports
    // whether it changed.
    const int32_t changed = vsync != flag;
    vsync = flag;
    return changed;
}

int32_t TGraphicsManager::SetColordepth(int32_t d) {
    const int32_t changed = colorDepth != d;
    colorDepth = d;
    return changed;
}

int32_t TGraphicsManager::SetRenderer(int32_t r) {
    const int32_t changed = renderer != r;
    renderer = r;
    return changed;
}

// Always returns 0, unlike the change-reporting setters.
int32_t TGraphicsManager::SetHertz(int32_t h) {
    hertz = h;
    return 0;
}

int32_t TGraphicsManager::SetFlags(int32_t f) {
    flags = f;
    return 0;
}

std::string TGraphicsManager::GetRendererName(int32_t index) const {
    // -1 picks the current renderer: renderer 5 gives "GL2SDL", and an index of 7 gives "UNKNOWN".
    if (index == -1) {
        index = renderer;
    }
    if (index < 0 || index > 5) {
        return "UNKNOWN";
    }
    return RENDERER_NAMES[index];
}

int32_t TGraphicsManager::GetHeight() const {
    // -1 in a designed side means no designed size is set.
    return designedHeight != -1 ? designedHeight : realHeight;
}

int32_t TGraphicsManager::GetWidth() const {
    return designedWidth != -1 ? designedWidth : realWidth;
}

int32_t TGraphicsManager::HasBlackBars() const {
    // Reports 1 as soon as a designed side is set and either side differs from the real size, even
    // when the aspect ratios match, as with 320 x 200 designed in a 640 x 400 window. A lone -1
    // side counts as differing.
    if (designedWidth == -1 && designedHeight == -1) {
        return 0;
    }
    return (designedWidth != realWidth || designedHeight != realHeight) ? 1 : 0;
}

int32_t TGraphicsManager::SwitchFullscreen() {
    // GetFullscreen is 1 only for fullscreen == 1, so any other stored value switches to 1. The
    // window reopens when one is open.
    return SetFullscreen(1 - GetFullscreen(), 1);
}

bool TGraphicsManager::openWindow() {
    // Success is judged by the platform's HasGraphics rather than by the return value, so the base
    // class, whose _InitGraphicsDefault opens nothing, leaves graphicsOpen false.
    _InitGraphicsDefault();
    graphicsOpen = Platform().HasGraphics();
    return graphicsOpen;
}

int32_t TGraphicsManager::InitGraphics() {
    TPlatform& platform = Platform();
    TLogger::Log(kLabel, "Initializing graphics.", LOG_DEBUG);
    // The default blend is used for a first open. On a reopen, the old window's blend is read
    // before the window closes and is restored after the new one opens.
    int blend = ALPHABLEND;
    if (!platform.HasGraphics()) {
        // A first open with no window yet: TVirtualGfx::Init must run now, while no window exists,
        // to record the desktop size that SetVirtualGraphics checks for.
        TVirtualGfx::getInstance().Init();
    } else {
        blend = platform.GetBlend();
        platform.CloseGraphics();
        graphicsOpen = false;
        // A key held while the old window goes may never see its release
        // (the new window gets it, or nobody): the new window starts with no
        // key held, so no stale key acts again once its block has run out.
        platform.FlushKeys();
    }
    // The size is clamped before opening, so the failure message below names the fitted size that
    // was actually tried.
    FitToDesktop();
    if (!openWindow()) {
        // A mode the platform refuses must not end the game: go back to the
        // last mode that opened (a 640 x 400 window at the first start).
        TLogger::Log(kLabel,
                     "Failed to open " + std::to_string(realWidth) + "x" + std::to_string(realHeight) +
                         (fullscreen ? " full screen" : " window") + ", going back to " +
                         std::to_string(lastGoodMode.width) + "x" + std::to_string(lastGoodMode.height) + ".",
                     LOG_WARNING);
        // The fields are overwritten with the fallback mode, so after success they describe the
        // window that really opened.
        realWidth = lastGoodMode.width;
        realHeight = lastGoodMode.height;
        fullscreen = lastGoodMode.fullscreen;
        if (!openWindow()) {
            TLogger::Log(kLabel, "Failed to initialize graphics.", LOG_ERROR);
            // Graphics are left closed with graphicsOpen false; the caller must handle the
            // exception.
            throw std::runtime_error("Failed to initialize graphics! No render engine available.");
        }
    }
    lastGoodMode = {realWidth, realHeight, fullscreen};
    TLogger::Log(kLabel, "Initialized graphics with \"" + GetRendererName(-1) + "\".", LOG_DEBUG);
    // The blend read from the old window, or the default, is carried over to the new one.
    platform.SetBlend(blend);
    platform.SetClsColor(0, 0, 0);
    // Recomputes the bars and scale for the new window, using the designed size when one is set
    // and the real size otherwise.
    TVirtualGfx::SetVirtualGraphics(GetWidth(), GetHeight(), 0);
    TLogger::Log(kLabel, "Initialized virtual graphics (for optional letterboxes).", LOG_DEBUG);
    return 1;
}

int32_t TGraphicsManager::FitToDesktop() {
    int desktopW = 0, desktopH = 0;
    Platform().DesktopSize(desktopW, desktopH);
    // A desktop side of 0 or less counts as unknown and leaves that side unbounded above. A
    // desktop smaller than the minimum still allows the minimum. For example, 2560 x 1440 on a
    // 1920 x 1080 desktop becomes 1920 x 1080, and 200 x 100 becomes 320 x 200.
    const auto fit = [](int32_t side, int32_t least, int desktop) {
        const int32_t most =
            desktop > 0 ? std::max<int32_t>(least, desktop) : std::numeric_limits<int32_t>::max();
        return std::clamp(side, least, most);
    };
    const int32_t w = fit(realWidth, MIN_REAL_WIDTH, desktopW);
    const int32_t h = fit(realHeight, MIN_REAL_HEIGHT, desktopH);
    if (w == realWidth && h == realHeight) {
        return 0;
    }
    TLogger::Log(kLabel,
                 "A window of " + std::to_string(realWidth) + "x" + std::to_string(realHeight) +
                     " does not fit between " + std::to_string(MIN_REAL_WIDTH) + "x" +
                     std::to_string(MIN_REAL_HEIGHT) + " and the desktop of " + std::to_string(desktopW) +
                     "x" + std::to_string(desktopH) + ", using " + std::to_string(w) + "x" +
                     std::to_string(h) + ".",
                 LOG_WARNING);
    realWidth = w;
    realHeight = h;
    return 1;
}

int32_t TGraphicsManager::_InitGraphicsDefault() {
    // The base opens no window; subclasses override this.
    return 0;
}

void TGraphicsManager::ResetVirtualGraphicsArea() {
    TVirtualGfx::ResetVirtualGraphicsArea();
}

void TGraphicsManager::SetupVirtualGraphicsArea() {
    TVirtualGfx::SetupVirtualGraphicsArea();
}

void TGraphicsManager::Cls() {
    TPlatform& platform = Platform();
    int x = 0, y = 0, w = 0, h = 0;
    // The current viewport is saved, widened to the whole window so the clear also covers the
    // bars, and then restored. All of this is in platform coordinates, so no offset conversion is
    // needed.
    platform.GetViewport(x, y, w, h);
    platform.SetViewport(0, 0, platform.GraphicsWidth(), platform.GraphicsHeight());
    platform.Cls();
    platform.SetViewport(x, y, w, h);
}

void TGraphicsManager::Flip(int32_t restrictFPS) {
    // Vertical sync passes 1. Otherwise -1 is passed when restrictFPS is set and 0 when it is not.
    if (vsync) {
        Platform().Flip(1);
    } else {
        Platform().Flip(restrictFPS ? -1 : 0);
    }
}

void TGraphicsManager::SetViewport(int32_t x, int32_t y, int32_t w, int32_t h) {
    const TVirtualGfx& gfx = TVirtualGfx::getInstance();
    // Negative origins are pulled to 0, and width and height are cut at the designed area's far
    // edge, then shifted by the bar offsets. With vxoff 40 and vwidth 320, x -10 and w 400 give
    // platform x 40 and width 320.
    const int32_t vx = std::max(0, x);
    const int32_t vy = std::max(0, y);
    Platform().SetViewport(vx + gfx.vxoff, vy + gfx.vyoff, std::min(w, gfx.vwidth - vx),
                           std::min(h, gfx.vheight - vy));
}

void TGraphicsManager::GetViewport(int32_t& x, int32_t& y, int32_t& w, int32_t& h) const {
    const TVirtualGfx& gfx = TVirtualGfx::getInstance();
    int px = 0, py = 0, pw = 0, ph = 0;
    Platform().GetViewport(px, py, pw, ph);
    // Undoes only SetViewport's shift, not its clipping, so a clipped viewport reads back clipped.
    x = px - gfx.vxoff;
    y = py - gfx.vyoff;
    w = pw;
    h = ph;
}
