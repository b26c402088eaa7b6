/*
 * Implements the part of every platform back end that does not depend on a window system. It keeps
 * the drawing state in one TDrawState, and the colour, viewport and virtual-resolution setters
 * clamp their inputs so that back ends can read the state as stored. Back ends fill the
 * polled-input buffers through the Inject methods, and the game drains them through KeyHit,
 * MouseHit and GetChar; each of these clears what it returns. An unseeded random generator is kept
 * apart from the game's own. Platform() and SetPlatform() guard the process-wide current platform
 * with one mutex, and a null back end is created on first use.
 */
#include "platform/TPlatform.h"

#include "platform/BuiltinFont.h"
#include "platform/TImageFont.h"
#include "platform/TNullPlatform.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <mutex>

namespace {

// Typed characters nobody reads are dropped beyond this many.
constexpr size_t MAX_TYPED_CHARS = 256;

// Pins colour channels to the ends of 0..255, so 300 becomes 255 and -4 becomes 0.
int clampByte(int v) {
    return std::clamp(v, 0, 255);
}

// Used for the clear alpha, because std::clamp would pass a NaN through unchanged. A NaN or
// infinite alpha becomes fully opaque instead.
float finiteOr(float v, float fallback) {
    return std::isfinite(v) ? v : fallback;
}

// Guards currentPlatform only while it is looked up or swapped, not during calls made on the
// platform that was returned.
std::mutex platformMutex;
std::unique_ptr<TPlatform> currentPlatform;

} // namespace

// --- window and process ---

void TPlatform::SetAppTitle(const std::string& title) {
    appTitle = title;
}

void TPlatform::MessageBox(const std::string& title, const std::string& text) {
    std::cerr << title << ": " << text << std::endl;
}

// Reads and clears the flag in one call, so each quit request is reported once. RequestQuit or a
// window close sets it again.
bool TPlatform::TakeQuitRequest() {
    const bool requested = quitRequested;
    quitRequested = false;
    return requested;
}

// --- random numbers ---

int TPlatform::Rand(int lo, int hi) {
    // Lets callers pass the bounds in either order, so Rand(6, 1) draws from 1..6.
    // uniform_int_distribution needs lo <= hi.
    if (lo > hi) {
        std::swap(lo, hi);
    }
    std::uniform_int_distribution<int> distribution(lo, hi);
    return distribution(generalRandom);
}

// --- drawing state ---

void TPlatform::SetColor(int r, int g, int b) {
    state.colorR = clampByte(r);
    state.colorG = clampByte(g);
    state.colorB = clampByte(b);
}

void TPlatform::GetColor(int& r, int& g, int& b) const {
    r = state.colorR;
    g = state.colorG;
    b = state.colorB;
}

void TPlatform::SetClsColor(int r, int g, int b, float a) {
    state.clsR = clampByte(r);
    state.clsG = clampByte(g);
    state.clsB = clampByte(b);
    // Replaces a non-finite alpha with 1 before clamping. Clamping alone would keep a NaN.
    state.clsAlpha = std::clamp(finiteOr(a, 1.0f), 0.0f, 1.0f);
}

void TPlatform::GetClsColor(int& r, int& g, int& b) const {
    r = state.clsR;
    g = state.clsG;
    b = state.clsB;
}

void TPlatform::SetScale(float x, float y) {
    state.scaleX = x;
    state.scaleY = y;
}

void TPlatform::GetScale(float& x, float& y) const {
    x = state.scaleX;
    y = state.scaleY;
}

void TPlatform::SetOrigin(float x, float y) {
    state.originX = x;
    state.originY = y;
}

void TPlatform::GetOrigin(float& x, float& y) const {
    x = state.originX;
    y = state.originY;
}

void TPlatform::SetViewport(int x, int y, int w, int h) {
    state.viewportX = x;
    state.viewportY = y;
    // Turns negative sizes into 0, which gives an empty viewport. The SDL back end then draws
    // nothing.
    state.viewportW = std::max(w, 0);
    state.viewportH = std::max(h, 0);
}

void TPlatform::GetViewport(int& x, int& y, int& w, int& h) const {
    x = state.viewportX;
    y = state.viewportY;
    w = state.viewportW;
    h = state.viewportH;
}

void TPlatform::SetVirtualResolution(float w, float h) {
    // Stores zero, negative and non-finite sizes as 0. The getters below read 0 as "use the
    // graphics size".
    state.virtualW = std::isfinite(w) && w > 0 ? w : 0.0f;
    state.virtualH = std::isfinite(h) && h > 0 ? h : 0.0f;
}

float TPlatform::VirtualResolutionWidth() const {
    // Returns the window width when no virtual width is set, and that width is 0 when no window is
    // open.
    return state.virtualW > 0 ? state.virtualW : static_cast<float>(GraphicsWidth());
}

float TPlatform::VirtualResolutionHeight() const {
    return state.virtualH > 0 ? state.virtualH : static_cast<float>(GraphicsHeight());
}

void TPlatform::SetMaskColor(int r, int g, int b) {
    // Packs the clamped channels as 0xRRGGBB, so (255, 0, 128) gives 0xFF0080. LoadImage and
    // LoadAnimImage hand this value to TImage.
    state.maskRGB = (static_cast<uint32_t>(clampByte(r)) << 16) | (static_cast<uint32_t>(clampByte(g)) << 8) |
                    static_cast<uint32_t>(clampByte(b));
}

void TPlatform::GetTransform(float& ix, float& iy, float& jx, float& jy) const {
    // Converts degrees to radians. With rotation 90 and scale 1 the matrix is ix 0, iy -1, jx 1,
    // jy 0, so the local point (1, 0) goes to (0, 1). That is straight down on a screen whose y
    // grows downwards, the clockwise turn the header describes.
    const double radians = static_cast<double>(state.rotation) * (3.14159265358979323846 / 180.0);
    const float c = static_cast<float>(std::cos(radians)), s = static_cast<float>(std::sin(radians));
    ix = c * state.scaleX;
    iy = -s * state.scaleY;
    jx = s * state.scaleX;
    jy = c * state.scaleY;
}

float TPlatform::TextWidth(const std::string& text) const {
    // Measures with the built-in font whenever no image font is set.
    return imageFont ? imageFont->TextWidth(text) : builtinfont::TextWidth(text);
}

float TPlatform::TextHeight(const std::string& text) const {
    return imageFont ? imageFont->TextHeight(text) : builtinfont::TextHeight(text);
}

void TPlatform::ResetState(int width, int height) {
    // Returns every state field to its TDrawState default, including blend, colours, rotation and
    // virtual resolution. Only the viewport is widened, to cover the new window.
    state = TDrawState();
    state.viewportW = std::max(width, 0);
    state.viewportH = std::max(height, 0);
}

float TPlatform::VirtualScaleX() const {
    const float virtualWidth = VirtualResolutionWidth();
    // Gives window pixels per virtual pixel: an 800-wide window with a virtual width of 400 gives
    // 2. With no window both widths are 0 and the result is 1.
    return GraphicsWidth() > 0 && virtualWidth > 0 ? static_cast<float>(GraphicsWidth()) / virtualWidth
                                                   : 1.0f;
}

float TPlatform::VirtualScaleY() const {
    const float virtualHeight = VirtualResolutionHeight();
    return GraphicsHeight() > 0 && virtualHeight > 0 ? static_cast<float>(GraphicsHeight()) / virtualHeight
                                                     : 1.0f;
}

// --- images ---

std::shared_ptr<TImage> TPlatform::LoadImage(const TPixmap& pixmap, int flags) const {
    return TImage::FromPixmap(pixmap, flags, state.maskRGB);
}

std::shared_ptr<TImage> TPlatform::LoadAnimImage(const TPixmap& pixmap, int cellW, int cellH, int first,
                                                 int count, int flags) const {
    return TImage::FromStrip(pixmap, cellW, cellH, first, count, flags, state.maskRGB);
}

// --- polled input ---

bool TPlatform::KeyDown(int key) const {
    // Reads out-of-range codes as not held instead of indexing outside the 256-entry array.
    return key >= 0 && key < 256 && keyDown[key];
}

int TPlatform::KeyHit(int key) {
    if (key < 0 || key >= 256) {
        return 0;
    }
    // Returns the presses counted since the last read and resets the count. Two presses between
    // frames give 2, and the next call gives 0.
    const int hits = keyHits[key];
    keyHits[key] = 0;
    return hits;
}

int TPlatform::GetChar() {
    if (typedChars.empty()) {
        return 0;
    }
    const int codePoint = typedChars.front();
    // Shifts the queue forward on each take, which stays short because InjectChar keeps at most
    // MAX_TYPED_CHARS entries.
    typedChars.erase(typedChars.begin());
    return codePoint;
}

void TPlatform::FlushKeys() {
    std::fill(std::begin(keyDown), std::end(keyDown), false);
    std::fill(std::begin(keyHits), std::end(keyHits), 0);
    typedChars.clear();
}

float TPlatform::VirtualMouseX() const {
    const int width = GraphicsWidth();
    if (width <= 0) {
        return static_cast<float>(mouseX);
    }
    // Scales window pixels to virtual ones: mouse x 400 in an 800-wide window with virtual width
    // 320 gives 160. With no window the raw pixel value comes back.
    return static_cast<float>(static_cast<double>(mouseX) * VirtualResolutionWidth() / width);
}

float TPlatform::VirtualMouseY() const {
    const int height = GraphicsHeight();
    if (height <= 0) {
        return static_cast<float>(mouseY);
    }
    return static_cast<float>(static_cast<double>(mouseY) * VirtualResolutionHeight() / height);
}

bool TPlatform::MouseDown(int button) const {
    // Never uses index 0 of mouseDown and mouseHits; buttons are 1 to 3.
    return button >= 1 && button <= 3 && mouseDown[button];
}

int TPlatform::MouseHit(int button) {
    if (button < 1 || button > 3) {
        return 0;
    }
    const int hits = mouseHits[button];
    mouseHits[button] = 0;
    return hits;
}

void TPlatform::FlushMouse() {
    std::fill(std::begin(mouseDown), std::end(mouseDown), false);
    std::fill(std::begin(mouseHits), std::end(mouseHits), 0);
    // Restarts the wheel position from 0, so MouseZ counts only the scrolling done after the
    // flush.
    mouseZ = 0;
}

void TPlatform::InjectKey(int key, bool down) {
    if (key < 0 || key >= 256) {
        return;
    }
    // Counts a hit only on a change from up to down, so repeated down reports for a held key add
    // nothing. The count stops at one million and cannot overflow.
    if (down && !keyDown[key] && keyHits[key] < 1000000) {
        ++keyHits[key];
    }
    keyDown[key] = down;
}

void TPlatform::InjectChar(int codePoint) {
    // Drops code point 0, because GetChar returns 0 to mean the queue is empty. Once 256
    // characters wait unread, further ones are lost.
    if (codePoint != 0 && typedChars.size() < MAX_TYPED_CHARS) {
        typedChars.push_back(codePoint);
    }
}

void TPlatform::InjectMouseMove(int x, int y) {
    mouseX = x;
    mouseY = y;
}

void TPlatform::InjectMouseButton(int button, bool down) {
    if (button < 1 || button > 3) {
        return;
    }
    if (down && !mouseDown[button] && mouseHits[button] < 1000000) {
        ++mouseHits[button];
    }
    mouseDown[button] = down;
}

void TPlatform::InjectSuspended(bool isSuspended) {
    suspended = isSuspended;
    if (isSuspended) {
        // Clears only the held flags. Hit counts and typed characters stay, so presses made before
        // focus was lost are still read.
        std::fill(std::begin(keyDown), std::end(keyDown), false);
        std::fill(std::begin(mouseDown), std::end(mouseDown), false);
    }
}

void TPlatform::InjectMouseWheel(int delta) {
    // Sums in 64 bits and clamps, so a wheel already at INT32_MAX stays there instead of wrapping
    // to negative.
    const int64_t z = int64_t{mouseZ} + delta;
    mouseZ = static_cast<int>(std::clamp<int64_t>(z, INT32_MIN, INT32_MAX));
}

// --- the platform in use ---

TPlatform& Platform() {
    std::lock_guard<std::mutex> lock(platformMutex);
    // Creates the null back end lazily under the lock, so the first caller on any thread finds a
    // platform even when none was installed.
    if (!currentPlatform) {
        currentPlatform = std::make_unique<TNullPlatform>();
    }
    return *currentPlatform;
}

std::unique_ptr<TPlatform> SetPlatform(std::unique_ptr<TPlatform> platform) {
    std::lock_guard<std::mutex> lock(platformMutex);
    // Hands the previous platform back to the caller. References taken earlier from Platform()
    // point at it and stay valid only while the caller keeps it.
    std::swap(currentPlatform, platform);
    return platform;
}
