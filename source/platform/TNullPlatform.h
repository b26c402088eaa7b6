#pragma once

#include "platform/TPlatform.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

// The platform without a window: every drawing call is recorded with the
// drawing state it was made in, the clock is a settable counter and the
// desktop has a settable size. Tests and headless tools use it to check what
// is drawn where, in which colour.
class TNullPlatform : public TPlatform {
public:
    bool SelectDriver(int flags) override;
    // Succeeds for a positive size the display does not refuse (see
    // `refuseMode`) and remembers size and depth.
    bool OpenGraphics(int width, int height, int depth, int hertz, int flags) override;
    void CloseGraphics() override;
    bool HasGraphics() const override { return width > 0 && height > 0; }
    int GraphicsWidth() const override { return width; }
    int GraphicsHeight() const override { return height; }
    int GraphicsDepth() const override { return depth; }
    int GraphicsHertz() const { return hertz; }
    int GraphicsFlags() const { return flags; }
    void DesktopSize(int& w, int& h) const override;
    void ShowPointer(bool show) override { pointerShown = show; }
    // Records the message (and logs it like every platform).
    void MessageBox(const std::string& title, const std::string& text) override;
    void Cls() override;
    void Flip(int sync) override;
    void PollEvents() override { ++polls; }

    // The fake clock: MilliSecs answers it and Delay advances it (wrapping).
    int32_t MilliSecs() override { return fakeMillis; }
    void Delay(int milliseconds) override;

    void DrawRect(float x, float y, float w, float h) override;
    void DrawLine(float x1, float y1, float x2, float y2) override;
    void DrawText(const std::string& text, float x, float y) override;
    void DrawImage(const TImage& image, float x, float y, int frame = 0) override;
    void DrawImageRect(const TImage& image, float x, float y, float w, float h, int frame = 0) override;
    void DrawSubImageRect(const TImage& image, float x, float y, float w, float h, float sx, float sy,
                          float sw, float sh, int frame = 0, float hx = 0, float hy = 0) override;

    // A pixmap of the requested size filled with the clear colour; null when
    // no graphics are open or a side is negative or above TPixmap::MAX_SIDE.
    std::shared_ptr<TPixmap> GrabPixmap(int x, int y, int w, int h) override;

    // --- scripted input ---
    // Input events placed on the fake clock, so a test can play a session
    // update by update: script the presses, then advance the clock one
    // update's length at a time and run the update. Times are fake-clock
    // milliseconds; positions are window pixels.
    void ScriptKey(int32_t at, int key, bool down);
    // The key goes down at `at` and up `holdMs` later.
    void ScriptKeyPress(int32_t at, int key, int32_t holdMs);
    void ScriptButton(int32_t at, int button, bool down);
    // The button goes down at `at` and up `holdMs` later.
    void ScriptClick(int32_t at, int button, int32_t holdMs);
    void ScriptMove(int32_t at, int x, int y);
    // Wheel notches (positive: the cumulative position grows).
    void ScriptWheel(int32_t at, int delta);
    // The window loses (false) or regains (true) the input focus.
    void ScriptFocus(int32_t at, bool focused);
    // Moves the fake clock forward by `ms`, injecting on the way every
    // scripted event that has come due, in time order (events of the same
    // time in the order they were scripted).
    void AdvanceClock(int32_t ms);
    // Scripted events not yet injected.
    size_t PendingInput() const { return script.size(); }

    // Every drawing call (Cls, primitives, Flip) in order.
    std::vector<TDrawCall> calls;
    int32_t fakeMillis = 0;
    int desktopWidth = 1920, desktopHeight = 1080;
    // A display that cannot show every mode: OpenGraphics fails for a width,
    // height and depth (0: a window) for which this answers true.
    std::function<bool(int width, int height, int depth)> refuseMode;
    bool pointerShown = true;
    int polls = 0;
    int selectedDriverFlags = 0;
    // Title and text of every message box, in order.
    std::vector<std::pair<std::string, std::string>> messages;

private:
    struct TScriptedInput {
        enum Kind { KEY, BUTTON, MOVE, WHEEL, FOCUS };
        int32_t at = 0;
        Kind kind = KEY;
        int a = 0, b = 0;
    };

    TDrawCall& record(TDrawCall::Kind kind);
    void scriptInput(int32_t at, TScriptedInput::Kind kind, int a, int b);
    void inject(const TScriptedInput& input);

    // Pending events ordered by time, stable for equal times.
    std::vector<TScriptedInput> script;

    int width = 0, height = 0, depth = 0, hertz = 0, flags = 0;
};
