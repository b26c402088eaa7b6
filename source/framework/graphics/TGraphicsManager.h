#pragma once

#include "framework/base/TClassBuilder.h"
#include "framework/base/TObject.h"

#include <cstdint>
#include <string>

// Renderers.
enum : int32_t {
    RENDERER_OPENGL = 0,
    RENDERER_DIRECTX7 = 1,
    RENDERER_DIRECTX9 = 2,
    RENDERER_DIRECTX11 = 3,
    RENDERER_BUFFEREDOPENGL = 4,
    RENDERER_GL2SDL = 5,
};

// Opens the window and keeps the display settings (size, full screen,
// colour depth, refresh rate, vertical sync, renderer); maps the designed
// 320 x 200 area onto the window through TVirtualGfx and offers a viewport
// in virtual pixels. Every other part draws in virtual pixels.
class TGraphicsManager : public TObject {
    ORBIVANE_CLASS(TGraphicsManager, TObject)
public:
    // The smallest window: the game's designed area.
    static constexpr int32_t MIN_REAL_WIDTH = 320;
    static constexpr int32_t MIN_REAL_HEIGHT = 200;
    static TGraphicsManager& GetInstance();

    void SetRendererAvailable(int32_t index, int32_t flag);
    int32_t SetResolution(int32_t w, int32_t h);
    int32_t SetDesignedResolution(int32_t w, int32_t h);
    int32_t SetFullscreen(int32_t flag, int32_t reopen);
    int32_t GetFullscreen() const { return fullscreen == 1; }
    int32_t SetVSync(int32_t flag);
    int32_t SetColordepth(int32_t d);
    int32_t SetRenderer(int32_t r);
    int32_t SetHertz(int32_t h);
    int32_t SetFlags(int32_t f);
    int32_t GetColordepth() const { return colorDepth; }
    int32_t GetRenderer() const { return renderer; }
    // The name of a renderer; -1 the current one; "UNKNOWN" outside the table.
    std::string GetRendererName(int32_t index) const;
    // The size every part draws in: the designed size when set, else the real size.
    int32_t GetHeight() const;
    int32_t GetWidth() const;
    int32_t GetRealHeight() const { return realHeight; }
    int32_t GetRealWidth() const { return realWidth; }
    int32_t HasBlackBars() const;
    int32_t SwitchFullscreen();
    // Opens or reopens the window. The size is first kept within 320 x 200
    // and the desktop (logged when changed). When the mode cannot be opened,
    // the last mode that opened (or a 640 x 400 window at the first start)
    // is tried before giving up; returns 1 when a window is open, and the
    // fields then hold the mode that opened.
    int32_t InitGraphics();
    // Keeps the real size within 320 x 200 and the desktop size (when the
    // platform knows it); logged when a side changes. 1 when changed.
    int32_t FitToDesktop();
    virtual int32_t _InitGraphicsDefault();
    void ResetVirtualGraphicsArea();
    void SetupVirtualGraphicsArea();
    // Clears the whole window, bars included.
    void Cls();
    // Presents the frame: vertical sync when on, else paced or not.
    void Flip(int32_t restrictFPS);
    // Viewport in virtual pixels, clipped to the designed area.
    void SetViewport(int32_t x, int32_t y, int32_t w, int32_t h);
    void GetViewport(int32_t& x, int32_t& y, int32_t& w, int32_t& h) const;
    virtual int32_t EnableSmoothLines() { return 0; }
    void CenterDisplay() {}

    int32_t fullscreen = 0;
    int32_t renderer = 0;
    int32_t colorDepth = 16;
    int32_t realWidth = 800;
    int32_t realHeight = 600;
    int32_t designedWidth = -1;
    int32_t designedHeight = -1;
    int32_t hertz = 60;
    int32_t vsync = 1;
    int32_t flags = 0;

    static inline int32_t RENDERER_AVAILABILITY[6] = {0, 0, 0, 0, 0, 0};
    static constexpr const char* RENDERER_NAMES[6] = {"OpenGL",     "DirectX 7",       "DirectX 9",
                                                      "DirectX 11", "Buffered OpenGL", "GL2SDL"};

private:
    // Opens the window with the current fields; true when it is open.
    bool openWindow();
    bool graphicsOpen = false;
};
