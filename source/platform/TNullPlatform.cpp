/*
 * A windowless platform. Drawing calls append TDrawCall records that copy the current drawing
 * state. MilliSecs answers the fakeMillis counter, and input comes from a script. Script* methods
 * insert events into a vector kept in time order. AdvanceClock takes the events that are due,
 * moves the clock to each one's time and passes it to the base class's Inject* methods, then sets
 * the final time. Times live on a wrapping 32-bit clock, so every comparison uses the signed
 * difference from clockDistance rather than <. GrabPixmap returns a pixmap filled with the state's
 * clear colour instead of real pixels.
 */
#include "platform/TNullPlatform.h"

#include <algorithm>
#include <cmath>

namespace {
// Signed distance from `from` to `to` on the wrapping 32-bit clock.
int32_t clockDistance(int32_t from, int32_t to) {
    // Unsigned subtraction wraps without overflow, so the result stays right across the wrap: from
    // INT32_MAX - 9 to INT32_MIN + 10 gives 20.
    return static_cast<int32_t>(static_cast<uint32_t>(to) - static_cast<uint32_t>(from));
}

// `ms` (at least 0) after `time` on the wrapping clock.
int32_t clockAfter(int32_t time, int32_t ms) {
    // A negative `ms` counts as 0, so the clock never runs backwards.
    return static_cast<int32_t>(static_cast<uint32_t>(time) + static_cast<uint32_t>(std::max(0, ms)));
}
} // namespace

bool TNullPlatform::SelectDriver(int driverFlags) {
    // Only remembered for inspection; any flags are accepted.
    selectedDriverFlags = driverFlags;
    return true;
}

bool TNullPlatform::OpenGraphics(int w, int h, int d, int hz, int f) {
    // `refuseMode` is consulted only when set. A refused or empty mode returns before any field
    // changes, so the previous mode stays open.
    if (w <= 0 || h <= 0 || (refuseMode && refuseMode(w, h, d))) {
        return false;
    }
    width = w;
    height = h;
    depth = d;
    hertz = hz;
    flags = f;
    ResetState(w, h);
    return true;
}

void TNullPlatform::CloseGraphics() {
    // Zero width and height make HasGraphics false, so GrabPixmap returns null from here on.
    width = height = depth = hertz = flags = 0;
}

void TNullPlatform::DesktopSize(int& w, int& h) const {
    w = desktopWidth;
    h = desktopHeight;
}

void TNullPlatform::MessageBox(const std::string& title, const std::string& text) {
    messages.emplace_back(title, text);
    TPlatform::MessageBox(title, text);
}

void TNullPlatform::Delay(int milliseconds) {
    // Delay only moves the clock; scripted events come due only through AdvanceClock.
    fakeMillis = clockAfter(fakeMillis, milliseconds);
}

void TNullPlatform::scriptInput(int32_t at, TScriptedInput::Kind kind, int a, int b) {
    TScriptedInput input;
    input.at = at, input.kind = kind, input.a = a, input.b = b;
    // After every event that is not later, so equal times keep their order.
    auto later = std::find_if(script.begin(), script.end(),
                              [&](const TScriptedInput& other) { return clockDistance(at, other.at) > 0; });
    // Example: with events at 10, 20, 20 and 30, a new event at 20 goes before the 30, after both
    // existing 20s.
    script.insert(later, input);
}

void TNullPlatform::ScriptKey(int32_t at, int key, bool down) {
    scriptInput(at, TScriptedInput::KEY, key, down ? 1 : 0);
}

void TNullPlatform::ScriptKeyPress(int32_t at, int key, int32_t holdMs) {
    ScriptKey(at, key, true);
    // A negative hold counts as 0, so the release shares the press's time and, scripted second, is
    // still injected after it.
    ScriptKey(clockAfter(at, holdMs), key, false);
}

void TNullPlatform::ScriptButton(int32_t at, int button, bool down) {
    scriptInput(at, TScriptedInput::BUTTON, button, down ? 1 : 0);
}

void TNullPlatform::ScriptClick(int32_t at, int button, int32_t holdMs) {
    ScriptButton(at, button, true);
    ScriptButton(clockAfter(at, holdMs), button, false);
}

void TNullPlatform::ScriptMove(int32_t at, int x, int y) {
    scriptInput(at, TScriptedInput::MOVE, x, y);
}

void TNullPlatform::ScriptWheel(int32_t at, int delta) {
    scriptInput(at, TScriptedInput::WHEEL, delta, 0);
}

void TNullPlatform::ScriptFocus(int32_t at, bool focused) {
    scriptInput(at, TScriptedInput::FOCUS, focused ? 1 : 0, 0);
}

void TNullPlatform::inject(const TScriptedInput& input) {
    switch (input.kind) {
    case TScriptedInput::KEY:
        InjectKey(input.a, input.b != 0);
        break;
    case TScriptedInput::BUTTON:
        InjectMouseButton(input.a, input.b != 0);
        break;
    case TScriptedInput::MOVE:
        InjectMouseMove(input.a, input.b);
        break;
    case TScriptedInput::WHEEL:
        InjectMouseWheel(input.a);
        break;
    case TScriptedInput::FOCUS:
        // A lost focus (stored as 0) is injected as a suspension, a regained one as a resume.
        InjectSuspended(input.a == 0);
        break;
    }
}

void TNullPlatform::AdvanceClock(int32_t ms) {
    const int32_t target = clockAfter(fakeMillis, ms);
    // An event is due when its time is not after the target, so an event exactly at the target is
    // injected in this call.
    while (!script.empty() && clockDistance(script.front().at, target) >= 0) {
        const TScriptedInput input = script.front();
        script.erase(script.begin());
        // An event scripted before the current time is injected without moving the clock back.
        if (clockDistance(fakeMillis, input.at) > 0) {
            fakeMillis = input.at;
        }
        inject(input);
    }
    // The clock ends at the target even when no event was due.
    fakeMillis = target;
}

TDrawCall& TNullPlatform::record(TDrawCall::Kind kind) {
    TDrawCall& call = calls.emplace_back();
    call.kind = kind;
    // The state is copied, so later state changes do not alter calls already recorded.
    call.state = state;
    return call;
}

void TNullPlatform::Cls() {
    record(TDrawCall::CLS);
}

void TNullPlatform::Flip(int sync) {
    TDrawCall& call = record(TDrawCall::FLIP);
    // The sync argument is kept in the `frame` field.
    call.frame = sync;
}

void TNullPlatform::DrawRect(float x, float y, float w, float h) {
    TDrawCall& call = record(TDrawCall::RECT);
    call.x = x, call.y = y, call.w = w, call.h = h;
}

void TNullPlatform::DrawLine(float x1, float y1, float x2, float y2) {
    TDrawCall& call = record(TDrawCall::LINE);
    call.x = x1, call.y = y1, call.x2 = x2, call.y2 = y2;
}

void TNullPlatform::DrawText(const std::string& text, float x, float y) {
    TDrawCall& call = record(TDrawCall::TEXT);
    call.x = x, call.y = y;
    // The text's size is measured when the call is made and stored as the call's extent.
    call.w = TextWidth(text);
    call.h = TextHeight(text);
    call.text = text;
}

void TNullPlatform::DrawImage(const TImage& image, float x, float y, int frame) {
    TDrawCall& call = record(TDrawCall::IMAGE);
    call.x = x, call.y = y;
    call.w = static_cast<float>(image.Width());
    call.h = static_cast<float>(image.Height());
    // Only the image's address is kept, so a record is meaningful only while that image lives.
    call.image = &image;
    call.frame = frame;
}

void TNullPlatform::DrawImageRect(const TImage& image, float x, float y, float w, float h, int frame) {
    TDrawCall& call = record(TDrawCall::IMAGE_RECT);
    call.x = x, call.y = y, call.w = w, call.h = h;
    call.image = &image;
    call.frame = frame;
}

void TNullPlatform::DrawSubImageRect(const TImage& image, float x, float y, float w, float h, float sx,
                                     float sy, float sw, float sh, int frame, float hx, float hy) {
    TDrawCall& call = record(TDrawCall::SUB_IMAGE_RECT);
    call.x = x, call.y = y, call.w = w, call.h = h;
    call.sx = sx, call.sy = sy, call.sw = sw, call.sh = sh;
    call.hx = hx, call.hy = hy;
    call.image = &image;
    call.frame = frame;
}

std::shared_ptr<TPixmap> TNullPlatform::GrabPixmap(int, int, int w, int h) {
    // The position is ignored; only the size matters.
    if (!HasGraphics() || w < 0 || h < 0 || w > TPixmap::MAX_SIDE || h > TPixmap::MAX_SIDE) {
        return nullptr;
    }
    auto pixmap = TPixmap::Create(w, h, PF_RGBA8888);
    // A non-finite alpha counts as opaque; otherwise it is clamped and rounded, so 0.5 gives 0.5 *
    // 255 + 0.5 = 128.
    const float a = std::isfinite(state.clsAlpha) ? std::clamp(state.clsAlpha, 0.0f, 1.0f) : 1.0f;
    const auto alpha = static_cast<uint32_t>(a * 255.0f + 0.5f);
    const auto channel = [](int v) { return static_cast<uint32_t>(std::clamp(v, 0, 255)); };
    // Each channel is clamped to 0-255 before packing, so a red of 300 is stored as 255.
    pixmap->ClearPixels((alpha << 24) | (channel(state.clsR) << 16) | (channel(state.clsG) << 8) |
                        channel(state.clsB));
    return pixmap;
}
