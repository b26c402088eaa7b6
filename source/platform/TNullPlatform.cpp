#include "platform/TNullPlatform.h"

#include <algorithm>
#include <cmath>

bool TNullPlatform::SelectDriver(int driverFlags) {
    selectedDriverFlags = driverFlags;
    return true;
}

bool TNullPlatform::OpenGraphics(int w, int h, int d, int hz, int f) {
    if (w <= 0 || h <= 0) {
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
    if (milliseconds > 0) {
        fakeMillis =
            static_cast<int32_t>(static_cast<uint32_t>(fakeMillis) + static_cast<uint32_t>(milliseconds));
    }
}

TDrawCall& TNullPlatform::record(TDrawCall::Kind kind) {
    TDrawCall& call = calls.emplace_back();
    call.kind = kind;
    call.state = state;
    return call;
}

void TNullPlatform::Cls() {
    record(TDrawCall::CLS);
}

void TNullPlatform::Flip(int sync) {
    TDrawCall& call = record(TDrawCall::FLIP);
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
    call.w = TextWidth(text);
    call.h = TextHeight(text);
    call.text = text;
}

void TNullPlatform::DrawImage(const TImage& image, float x, float y, int frame) {
    TDrawCall& call = record(TDrawCall::IMAGE);
    call.x = x, call.y = y;
    call.w = static_cast<float>(image.Width());
    call.h = static_cast<float>(image.Height());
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
    if (!HasGraphics() || w < 0 || h < 0 || w > TPixmap::MAX_SIDE || h > TPixmap::MAX_SIDE) {
        return nullptr;
    }
    auto pixmap = TPixmap::Create(w, h, PF_RGBA8888);
    const float a = std::isfinite(state.clsAlpha) ? std::clamp(state.clsAlpha, 0.0f, 1.0f) : 1.0f;
    const auto alpha = static_cast<uint32_t>(a * 255.0f + 0.5f);
    const auto channel = [](int v) { return static_cast<uint32_t>(std::clamp(v, 0, 255)); };
    pixmap->ClearPixels((alpha << 24) | (channel(state.clsR) << 16) | (channel(state.clsG) << 8) |
                        channel(state.clsB));
    return pixmap;
}
