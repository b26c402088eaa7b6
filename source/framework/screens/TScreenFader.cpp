/*
 * Runs one fade. Start arms it with a duration and a direction. Each Update adds the frame's delta
 * time; once past the duration, Update stops the fade and calls RunAfterFadeOut or RunAfterFadeIn
 * on the manager's current screen. Render draws a black rectangle over the whole graphics size,
 * with alpha equal to the covered share. TBlackPen sets black and an alpha for one draw, then
 * restores the platform's earlier colour and alpha when it leaves scope.
 */
#include "framework/screens/TScreenFader.h"

#include "framework/geometry/TRectangle.h"
#include "framework/graphics/TGraphicsManager.h"
#include "framework/screens/TScreen.h"
#include "framework/screens/TScreenManager.h"
#include "framework/time/TDeltaTimer.h"
#include "platform/TPlatform.h"

#include <algorithm>

ORBIVANE_DEFINE_CLASS(TScreenFader, [](TClassBuilder<TScreenFader>& c) {
    c.Field("duration", &TScreenFader::duration);
    c.Field("timeGone", &TScreenFader::timeGone);
    c.Field("fadeOut", &TScreenFader::fadeOut);
    c.Field("active", &TScreenFader::active);
    c.Field("_area", &TScreenFader::_area);
    c.Field("allowScreenUpdate", &TScreenFader::allowScreenUpdate);
})

void TScreenFader::Start(float newDuration, int32_t newFadeOut, int32_t newAllowScreenUpdate) {
    if (active) {
        return;
    }
    active = 1;
    duration = newDuration;
    fadeOut = newFadeOut;
    allowScreenUpdate = newAllowScreenUpdate;
    timeGone = 0;
}

void TScreenFader::Stop() {
    active = 0;
}

std::shared_ptr<TRectangle> TScreenFader::GetArea() {
    if (!_area) {
        const TGraphicsManager& graphics = TGraphicsManager::GetInstance();
        // The default area is the graphics size at the first call and is cached, so a later size
        // change is seen only through SetArea.
        _area = std::make_shared<TRectangle>(0.0f, 0.0f, static_cast<float>(graphics.GetWidth()),
                                             static_cast<float>(graphics.GetHeight()));
    }
    return _area;
}

void TScreenFader::SetArea(const std::shared_ptr<TRectangle>& rect) {
    _area = rect;
}

float TScreenFader::GetProgress() const {
    // A fade without duration (or with a broken one) is over at once.
    if (!(duration > 0)) {
        return 1.0f;
    }
    const float progress = timeGone / duration;
    // A negative or NaN ratio gives 0; a large one is capped, e.g. timeGone 0.3 over duration 0.2
    // gives 1.5, then 1.
    if (!(progress > 0)) {
        return 0.0f;
    }
    return std::min(1.0f, progress);
}

float TScreenFader::CoveredShare() const {
    const float progress = GetProgress();
    // Example: progress 0.25 gives 0.25 when covering and 0.75 when uncovering.
    return fadeOut ? progress : 1.0f - progress;
}

void TScreenFader::Update() {
    if (!active) {
        return;
    }
    timeGone += TDeltaTimer::GetInstance().GetDelta();
    // The test is strictly greater, so a zero duration ends on the first update whose delta is
    // above 0.
    if (timeGone > duration) {
        // The fade is stopped before the callback, so a Start on this same object made from inside
        // the callback is not ignored as already running.
        Stop();
        auto screen = TScreenManager::GetInstance().GetCurrent();
        if (!screen) {
            return;
        }
        if (fadeOut) {
            screen->RunAfterFadeOut();
        } else {
            screen->RunAfterFadeIn();
        }
    }
}

void TScreenFader::Render() {
    if (!active) {
        return;
    }
    const TBlackPen pen(CoveredShare());
    const TGraphicsManager& graphics = TGraphicsManager::GetInstance();
    Platform().DrawRect(0, 0, static_cast<float>(graphics.GetWidth()),
                        static_cast<float>(graphics.GetHeight()));
}

TScreenFader::TBlackPen::TBlackPen(float newAlpha) {
    TPlatform& platform = Platform();
    // The current colour and alpha are saved before black is set, so the destructor can put them
    // back.
    platform.GetColor(r, g, b);
    alpha = platform.GetAlpha();
    platform.SetColor(0, 0, 0);
    platform.SetAlpha(newAlpha);
}

TScreenFader::TBlackPen::~TBlackPen() {
    TPlatform& platform = Platform();
    platform.SetColor(r, g, b);
    platform.SetAlpha(alpha);
}
