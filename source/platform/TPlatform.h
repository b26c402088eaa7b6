#pragma once

#include "platform/TImage.h"
#include "platform/TPixmap.h"

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

class TImageFont;

// Blend modes.
enum : int {
    MASKBLEND = 1,  // pixels with alpha below one half are skipped, others drawn opaque
    SOLIDBLEND = 2, // no blending
    ALPHABLEND = 3, // source alpha blending
    LIGHTBLEND = 4, // additive
    SHADEBLEND = 5, // multiplicative (weighted by alpha: transparent pixels leave the background)
};

// Graphics driver flags.
enum : int {
    GRAPHICS_BACKBUFFER = 2,
};

// Key codes are the platform's virtual key codes 0-255 (8 Backspace, 9 Tab,
// 13 Enter, 27 Escape, 32 Space, 35 End, 36 Home, 37-40 arrows, 46 Delete,
// 48-57 digits, 65-90 letters, 112-123 F1-F12, 160/161 Shift, 162/163 Control).
enum : int {
    KEY_BACKSPACE = 8,
    KEY_TAB = 9,
    KEY_ENTER = 13,
    KEY_ESCAPE = 27,
    KEY_SPACE = 32,
    KEY_PAGEUP = 33,
    KEY_PAGEDOWN = 34,
    KEY_END = 35,
    KEY_HOME = 36,
    KEY_LEFT = 37,
    KEY_UP = 38,
    KEY_RIGHT = 39,
    KEY_DOWN = 40,
    KEY_INSERT = 45,
    KEY_DELETE = 46,
    KEY_0 = 48,
    KEY_A = 65,
    KEY_C = 67,
    KEY_F1 = 112,
    KEY_F5 = 116,
    KEY_F8 = 119,
    KEY_F12 = 123,
    KEY_LSHIFT = 160,
    KEY_RSHIFT = 161,
    KEY_LCONTROL = 162,
    KEY_RCONTROL = 163,
};

// The drawing state. Every position handed to a primitive is in virtual
// coordinates: it is rotated and scaled about its own handle, moved by the
// origin, then mapped from the virtual resolution onto the window. The
// viewport is given in virtual coordinates too and clips everything drawn.
struct TDrawState {
    int colorR = 255, colorG = 255, colorB = 255;
    float alpha = 1.0f;
    int clsR = 0, clsG = 0, clsB = 0;
    float clsAlpha = 1.0f;
    int blend = MASKBLEND;
    float rotation = 0.0f;
    float scaleX = 1.0f, scaleY = 1.0f;
    float originX = 0.0f, originY = 0.0f;
    int viewportX = 0, viewportY = 0, viewportW = 0, viewportH = 0;
    float virtualW = 0.0f, virtualH = 0.0f; // 0: the graphics size
    uint32_t maskRGB = 0;
};

// One recorded drawing call of the null back end, with the state it was
// drawn in (positions as passed, before origin and virtual mapping). IMAGE
// and TEXT also carry their size in w and h; FLIP keeps its sync in frame.
struct TDrawCall {
    enum Kind { CLS, RECT, LINE, IMAGE, IMAGE_RECT, SUB_IMAGE_RECT, TEXT, FLIP };
    Kind kind = RECT;
    float x = 0, y = 0, w = 0, h = 0;     // RECT, IMAGE_RECT, SUB_IMAGE_RECT target; IMAGE/TEXT position
    float x2 = 0, y2 = 0;                 // LINE end point
    float sx = 0, sy = 0, sw = 0, sh = 0; // SUB_IMAGE_RECT source rectangle
    float hx = 0, hy = 0;                 // SUB_IMAGE_RECT handle in source pixels
    const TImage* image = nullptr;
    int frame = 0;
    std::string text;
    TDrawState state;
};

// The drawing, window and input platform: the one window, its drawing state,
// images and polled input. The game reaches SDL and OpenGL only through this
// class. Two back ends exist: the SDL2/OpenGL one of the game, and the null
// back end (no window; every drawing call is recorded with its state) used
// by tests and headless tools. The platform in use is reached with Platform().
class TPlatform {
public:
    virtual ~TPlatform() = default;

    // --- window and process ---
    // Selects the graphics driver (flags: GRAPHICS_BACKBUFFER). False when unavailable.
    virtual bool SelectDriver(int flags) = 0;
    // The window system's video driver in use ("x11", "wayland", "offscreen",
    // ...), starting it when needed; empty when there is none.
    virtual std::string VideoDriver() { return std::string(); }
    // Title used when the window opens (and changed at once when it is open).
    virtual void SetAppTitle(const std::string& title);
    const std::string& AppTitle() const { return appTitle; }
    // Opens the window (depth 0) or full screen (depth > 0) and resets the
    // drawing state. False when it cannot be opened.
    virtual bool OpenGraphics(int width, int height, int depth, int hertz, int flags) = 0;
    virtual void CloseGraphics() = 0;
    virtual bool HasGraphics() const = 0;
    // Size of the open window in real pixels (0 when none is open).
    virtual int GraphicsWidth() const = 0;
    virtual int GraphicsHeight() const = 0;
    virtual int GraphicsDepth() const = 0;
    virtual void DesktopSize(int& width, int& height) const = 0;
    virtual void ShowPointer(bool show) = 0;
    // Shows a message to the user (and logs it to standard error).
    virtual void MessageBox(const std::string& title, const std::string& text);
    // Clears the viewport with the clear colour.
    virtual void Cls() = 0;
    // Presents the frame: 1 waits for vertical sync, 0 does not, -1 paces to the refresh rate.
    virtual void Flip(int sync) = 0;
    // Processes pending window-system events (input, quit, focus).
    virtual void PollEvents() = 0;
    // True once after the window was closed or a quit was requested.
    bool TakeQuitRequest();
    void RequestQuit() { quitRequested = true; }
    // True while the application is in the background (no input focus).
    virtual bool AppSuspended() const { return suspended; }

    // Command-line arguments (without the program name).
    std::vector<std::string> appArgs;

    // --- clock and general random numbers ---
    // A signed 32-bit millisecond counter that wraps.
    virtual int32_t MilliSecs() = 0;
    virtual void Delay(int milliseconds) = 0;
    // An unseeded random integer in [lo, hi] (either order), independent of
    // the game's seeded generator.
    int Rand(int lo, int hi);
    // Seeds that generator (a recorded session fixes it, so its draws repeat).
    void SeedRandom(uint32_t seed) { generalRandom.seed(seed); }

    // --- drawing state ---
    void SetColor(int r, int g, int b);
    void GetColor(int& r, int& g, int& b) const;
    void SetAlpha(float a) { state.alpha = a; }
    float GetAlpha() const { return state.alpha; }
    void SetClsColor(int r, int g, int b, float a = 1.0f);
    void GetClsColor(int& r, int& g, int& b) const;
    float GetClsAlpha() const { return state.clsAlpha; }
    void SetBlend(int mode) { state.blend = mode; }
    int GetBlend() const { return state.blend; }
    void SetRotation(float degrees) { state.rotation = degrees; }
    float GetRotation() const { return state.rotation; }
    void SetScale(float x, float y);
    void GetScale(float& x, float& y) const;
    void SetOrigin(float x, float y);
    void GetOrigin(float& x, float& y) const;
    void SetViewport(int x, int y, int w, int h);
    void GetViewport(int& x, int& y, int& w, int& h) const;
    // Drawing coordinates 0..w, 0..h cover the window; 0 means real pixels.
    void SetVirtualResolution(float w, float h);
    float VirtualResolutionWidth() const;
    float VirtualResolutionHeight() const;
    void SetMaskColor(int r, int g, int b);
    uint32_t GetMaskColor() const { return state.maskRGB; }
    void SetImageFont(std::shared_ptr<TImageFont> font) { imageFont = std::move(font); }
    std::shared_ptr<TImageFont> GetImageFont() const { return imageFont; }
    // Rotation and scale as a 2 x 2 matrix (ix, iy, jx, jy): a point (x, y)
    // relative to the handle goes to (ix x + iy y, jx x + jy y); positive
    // degrees turn clockwise on the screen.
    void GetTransform(float& ix, float& iy, float& jx, float& jy) const;
    const TDrawState& State() const { return state; }
    void SetState(const TDrawState& s) { state = s; }

    // --- primitives (positions in virtual coordinates) ---
    virtual void DrawRect(float x, float y, float w, float h) = 0;
    virtual void DrawLine(float x1, float y1, float x2, float y2) = 0;
    // Text in the current image font (each line's top at y + n line heights,
    // its baseline the font's ascent below that), or in the built-in 3 x 5
    // pixel font (4 pixels advance, 6 pixels line height) when none is set.
    virtual void DrawText(const std::string& text, float x, float y) = 0;
    // Width and height of a text in the current font.
    virtual float TextWidth(const std::string& text) const;
    virtual float TextHeight(const std::string& text) const;
    virtual void DrawImage(const TImage& image, float x, float y, int frame = 0) = 0;
    // The whole frame stretched to w x h.
    virtual void DrawImageRect(const TImage& image, float x, float y, float w, float h, int frame = 0) = 0;
    // The source rectangle (sx, sy, sw, sh) of the frame stretched to (x, y, w, h).
    // The handle (hx, hy), in source pixels, is the point of the source
    // placed on (x, y); rotation and scale turn about it.
    virtual void DrawSubImageRect(const TImage& image, float x, float y, float w, float h, float sx, float sy,
                                  float sw, float sh, int frame = 0, float hx = 0, float hy = 0) = 0;

    // --- images and pixmaps ---
    // The mask colour of the drawing state is used for MASKEDIMAGE.
    std::shared_ptr<TImage> LoadImage(const TPixmap& pixmap, int flags = -1) const;
    std::shared_ptr<TImage> LoadAnimImage(const TPixmap& pixmap, int cellW, int cellH, int first, int count,
                                          int flags = -1) const;
    // The rectangle (x, y, w, h) of the back buffer in real pixels, as RGBA.
    // Null when no window is open.
    virtual std::shared_ptr<TPixmap> GrabPixmap(int x, int y, int w, int h) = 0;

    // --- polled input ---
    bool KeyDown(int key) const;
    // Presses since the last call for this key.
    int KeyHit(int key);
    // The next typed character (a Unicode code point), 0 when none.
    int GetChar();
    void FlushKeys();
    // Pointer position in window pixels.
    int MouseX() const { return mouseX; }
    int MouseY() const { return mouseY; }
    // Pointer position in virtual-resolution coordinates.
    float VirtualMouseX() const;
    float VirtualMouseY() const;
    // Buttons 1 left, 2 right, 3 middle.
    bool MouseDown(int button) const;
    int MouseHit(int button);
    // Cumulative wheel position.
    int MouseZ() const { return mouseZ; }
    void FlushMouse();

    // Input injection, used by the back ends and by tests.
    void InjectKey(int key, bool down);
    void InjectChar(int codePoint);
    void InjectMouseMove(int x, int y);
    void InjectMouseButton(int button, bool down);
    void InjectMouseWheel(int delta);
    // Going into the background releases every held key and button: their
    // releases would not be seen while another window has the input.
    void InjectSuspended(bool isSuspended);

protected:
    // Resets the drawing state to its defaults for a window of w x h.
    void ResetState(int width, int height);
    // Window pixels per virtual pixel, horizontally and vertically (1 when
    // no window is open), for back ends.
    float VirtualScaleX() const;
    float VirtualScaleY() const;

    TDrawState state;
    std::shared_ptr<TImageFont> imageFont;
    std::string appTitle;
    bool quitRequested = false;
    bool suspended = false;

    bool keyDown[256] = {};
    int keyHits[256] = {};
    std::vector<int> typedChars;
    int mouseX = 0, mouseY = 0, mouseZ = 0;
    bool mouseDown[4] = {};
    int mouseHits[4] = {};

private:
    std::mt19937 generalRandom{std::random_device{}()};
};

// The platform in use. Until one is installed this is a null back end, so
// code that draws or reads input never finds it missing.
TPlatform& Platform();
// Installs a platform and returns the previous one.
std::unique_ptr<TPlatform> SetPlatform(std::unique_ptr<TPlatform> platform);
