#pragma once

#include "platform/TPlatform.h"

#include <memory>
#include <string>

// The game's platform: one SDL2 window with an OpenGL context (3.3 core,
// or 2.1 when that is all the driver offers) and a small shader pipeline.
// Rectangles, lines, text and images are collected into one vertex array
// and sent as one draw call for as long as texture, blend mode and clipping
// stay the same. Works with a desktop GL driver, under Xvfb with GLX and
// with SDL_VIDEODRIVER=offscreen (EGL, no X server).
class TSDLPlatform : public TPlatform {
public:
    TSDLPlatform();
    ~TSDLPlatform() override;
    TSDLPlatform(const TSDLPlatform&) = delete;
    TSDLPlatform& operator=(const TSDLPlatform&) = delete;

    bool SelectDriver(int flags) override;
    std::string VideoDriver() override;
    void SetAppTitle(const std::string& title) override;
    // Depth > 0 opens a desktop-sized full-screen window. On failure the
    // SDL error is written to standard error and false returned.
    bool OpenGraphics(int width, int height, int depth, int hertz, int flags) override;
    void CloseGraphics() override;
    bool HasGraphics() const override;
    int GraphicsWidth() const override;
    int GraphicsHeight() const override;
    int GraphicsDepth() const override;
    void DesktopSize(int& width, int& height) const override;
    void ShowPointer(bool show) override;
    void MessageBox(const std::string& title, const std::string& text) override;
    void Cls() override;
    void Flip(int sync) override;
    void PollEvents() override;

    int32_t MilliSecs() override;
    void Delay(int milliseconds) override;

    void DrawRect(float x, float y, float w, float h) override;
    // A line one virtual pixel wide that covers both end points.
    void DrawLine(float x1, float y1, float x2, float y2) override;
    void DrawText(const std::string& text, float x, float y) override;
    void DrawImage(const TImage& image, float x, float y, int frame = 0) override;
    void DrawImageRect(const TImage& image, float x, float y, float w, float h, int frame = 0) override;
    void DrawSubImageRect(const TImage& image, float x, float y, float w, float h, float sx, float sy,
                          float sw, float sh, int frame = 0, float hx = 0, float hy = 0) override;
    // Pixels outside the window stay transparent black; pixels inside are
    // opaque. Null without a window or for a side outside 0..TPixmap::MAX_SIDE.
    std::shared_ptr<TPixmap> GrabPixmap(int x, int y, int w, int h) override;

    // OpenGL version and renderer of the open context, empty when none.
    std::string GLDescription() const;
    // True when the open context is a 3.3 core one, false for 2.1.
    bool CoreProfile() const;
    // Draw calls sent to OpenGL since the last Flip, and during the last frame.
    int BatchesThisFrame() const;
    int BatchesLastFrame() const;
    // The virtual key code (1-255) of an SDL key code and scan code, 0 for none.
    static int VirtualKey(int sdlKeycode, int sdlScancode);

    // Message boxes also open as windows unless switched off (automation).
    bool showMessageBoxes = true;
    // Asks for an OpenGL 2.1 context only, as on drivers without 3.3 core.
    bool legacyContext = false;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};
