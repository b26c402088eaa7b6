/*
 * A toast entity whose fade is driven by a status bitmask of closed, open and in progress. Open or
 * Close only sets the in-progress bit. Update then advances the fade by the delta timer's step,
 * and once the fade passes _openCloseDuration it calls SetOpen or SetClosed, which replace the
 * whole status and send the matching event. Render reads the same bits to scale the platform
 * alpha. Update also counts down the life time and handles clicks inside GetVisibleScreenRect.
 */
#include "framework/toasts/TToastMessage.h"

#include "framework/data/TData.h"
#include "framework/event/TEventManager.h"
#include "framework/event/TEventSimple.h"
#include "framework/geometry/TRectangle.h"
#include "framework/input/TMouseManager.h"
#include "framework/time/TDeltaTimer.h"
#include "framework/toasts/TToastMessageSpawnPoint.h"
#include "platform/TPlatform.h"

#include <algorithm>
#include <cmath>

ORBIVANE_DEFINE_CLASS(TToastMessage, [](TClassBuilder<TToastMessage>& c) {
    c.Field("_status", &TToastMessage::_status);
    c.Field("_openCloseDuration", &TToastMessage::_openCloseDuration);
    c.Field("_openCloseTimeGone", &TToastMessage::_openCloseTimeGone);
    c.Field("_lifeTime", &TToastMessage::_lifeTime);
    c.Field("_lifeTimeStartValue", &TToastMessage::_lifeTimeStartValue);
    c.Field("_lifeTimeBarHeight", &TToastMessage::_lifeTimeBarHeight);
    c.Field("_lifeTimeBarColor", &TToastMessage::_lifeTimeBarColor);
    c.Field("_lifeTimeBarBottomY", &TToastMessage::_lifeTimeBarBottomY);
    c.Field("_textOffset", &TToastMessage::_textOffset);
    c.Field("_data", &TToastMessage::_data);
})

TToastMessage::TToastMessage() {
    name = "TToastMessage";
    SetGUID("");
    SetDimension(defaultDimension.x, defaultDimension.y);
    // The status starts as closed, so Open starts the fade in at once.
    Open();
}

std::string TToastMessage::GenerateGUID() const {
    return "toastmessage-" + std::to_string(id);
}

void TToastMessage::SetOnCloseFunction(std::function<void(TToastMessage&)> function) {
    _onCloseFunction = std::move(function);
}

void TToastMessage::SetData(const std::shared_ptr<TData>& data) {
    _data = data;
}

std::shared_ptr<TData> TToastMessage::GetData() {
    if (!_data) {
        _data = std::make_shared<TData>();
    }
    return _data;
}

void TToastMessage::SetDimension(float w, float h) {
    // Sizes are cut to whole numbers: 200.7 becomes 200.
    SetSize(static_cast<float>(TNumber::TruncInt(w)), static_cast<float>(TNumber::TruncInt(h)));
}

void TToastMessage::SetSize(float w, float h) {
    // The old height must be read before the base class changes it.
    const float oldH = area->GetH();
    TEntity::SetSize(w, h);
    if (oldH != h) {
        if (const auto point = std::dynamic_pointer_cast<TToastMessageSpawnPoint>(parent.lock())) {
            point->InvalidateLayout();
        }
    }
}

void TToastMessage::SetStatus(int32_t bits, bool on) {
    // Sets or clears only the given bits; all other bits keep their state.
    _status = on ? (_status | bits) : (_status & ~bits);
}

bool TToastMessage::HasStatus(int32_t bits) const {
    return (_status & bits) != 0;
}

void TToastMessage::Close() {
    if (HasStatus(STATUS_OPEN)) {
        // OPEN stays set during the fade, which is how Update and Render tell a closing fade from
        // an opening one.
        SetStatus(STATUS_INPROGRESS, true);
        _openCloseTimeGone = 0.0f;
    }
}

void TToastMessage::Open() {
    if (HasStatus(STATUS_CLOSED)) {
        // CLOSED stays set, which marks this fade as an opening one.
        SetStatus(STATUS_INPROGRESS, true);
        _openCloseTimeGone = 0.0f;
    }
}

bool TToastMessage::IsOpen() const {
    return HasStatus(STATUS_OPEN) && !HasStatus(STATUS_INPROGRESS);
}

bool TToastMessage::IsClosed() const {
    return HasStatus(STATUS_CLOSED) && !HasStatus(STATUS_INPROGRESS);
}

void TToastMessage::trigger(const std::string& eventName, const std::shared_ptr<TData>& data) {
    EventManager().triggerEvent(TEventSimple::Create(eventName, data, shared_from_this()));
}

void TToastMessage::SetClosed() {
    // Replacing the whole status also drops the in-progress bit.
    _status = STATUS_CLOSED;
    // Keeps the message alive while the collection takes it off its spawn point.
    const auto self = shared_from_this();
    // The event is sent before the close function runs.
    trigger("toastmessage.onClose");
    if (_onCloseFunction) {
        _onCloseFunction(*this);
    }
}

void TToastMessage::SetOpen() {
    _status = STATUS_OPEN;
    trigger("toastmessage.onOpen");
}

void TToastMessage::SetLifeTime(float seconds) {
    // Restored announcements may carry NaN or infinity: no life time.
    const float value = std::isfinite(seconds) ? seconds : -1.0f;
    _lifeTime = value;
    _lifeTimeStartValue = value;
    // A new life time drops any close still pending from an earlier life time or a click.
    _closeWhenOpen = 0;
}

float TToastMessage::GetLifeTimeProgress() const {
    // Written as !(x > 0) so that NaN also counts as no life time. Example: a life time started at
    // 5 s with 2 s left gives 0.4.
    if (!(_lifeTimeStartValue > 0.0f)) {
        return 0.0f;
    }
    return std::clamp(_lifeTime / _lifeTimeStartValue, 0.0f, 1.0f);
}

float TToastMessage::GetOpeningClosingProgress() const {
    // A duration of 0 or less means the fade is already complete.
    if (!(_openCloseDuration > 0.0f)) {
        return 1.0f;
    }
    return std::clamp(_openCloseTimeGone / _openCloseDuration, 0.0f, 1.0f);
}

void TToastMessage::RenderBackground(float, float) {}

void TToastMessage::RenderForeground(float, float) {}

void TToastMessage::RenderContent(float x, float y) {
    RenderBackground(x, y);
    RenderForeground(x, y);
}

void TToastMessage::Render(float x, float y, const TVec2D* alignment) {
    if (IsClosed()) {
        return;
    }
    const bool fading = HasStatus(STATUS_INPROGRESS);
    float t = GetOpeningClosingProgress();
    if (HasStatus(STATUS_OPEN)) {
        // Example: duration 0.25 s with 0.1 s gone gives progress 0.4. An opening fade draws at
        // alpha × 0.4; a closing fade, where OPEN is still set, draws at alpha × 0.6.
        t = 1.0f - t;
    }
    TPlatform& platform = Platform();
    const float oldAlpha = platform.GetAlpha();
    if (fading) {
        platform.SetAlpha(oldAlpha * t);
    }
    RenderContent(GetScreenX() + x, GetScreenY() + y);
    // Alpha is restored before the children draw, so the children are not faded.
    platform.SetAlpha(oldAlpha);
    RenderChildren(x, y, alignment);
}

void TToastMessage::Update() {
    const float step = TDeltaTimer::GetInstance().GetDelta();
    // Only a positive life time counts down. Once it reaches 0 it is never decremented again; it
    // only requests the close.
    if (_lifeTime > 0.0f) {
        _lifeTime -= step;
        if (_lifeTime <= 0.0f) {
            _closeWhenOpen = 1;
        }
    }
    // The pending close waits until the opening fade has finished.
    if (_closeWhenOpen && IsOpen()) {
        _closeWhenOpen = 0;
        Close();
    }
    if (HasStatus(STATUS_INPROGRESS)) {
        _openCloseTimeGone += step;
        // The comparison is strictly greater, so the fade ends on the first step that passes the
        // duration.
        if (_openCloseTimeGone > _openCloseDuration) {
            if (HasStatus(STATUS_OPEN)) {
                SetClosed();
                // Returns at once, so no click is handled on the step in which the message closes.
                return;
            }
            SetOpen();
        }
    }
    TMouseManager& mouse = MouseManager();
    // A click while the message is already closing changes no status, but the key is still reset
    // and the click is still reported.
    if ((mouse.isClicked(1) || mouse.isHit(1)) && GetVisibleScreenRect()->ContainsXY(mouse.x, mouse.y)) {
        if (IsOpen()) {
            Close();
        } else if (!HasStatus(STATUS_OPEN)) {
            _closeWhenOpen = 1;
        }
        mouse.ResetKey(1);
        auto data = std::make_shared<TData>();
        data->AddNumber("mouseButton", 1);
        trigger("toastmessage.onClick", data);
    }
}

std::shared_ptr<TRectangle> TToastMessage::GetVisibleScreenRect() const {
    auto own = GetScreenRect();
    const auto p = parent.lock();
    // A parent without a size, such as the collection, clips nothing.
    if (p && p->HasSize()) {
        const auto clip = p->GetScreenRect();
        // With no overlap, the result is a zero-size rectangle at the message's own corner.
        if (!own->Intersects(clip.get())) {
            return std::make_shared<TRectangle>(own->GetX(), own->GetY(), 0.0f, 0.0f);
        }
        own->Intersect(clip.get());
    }
    return own;
}
