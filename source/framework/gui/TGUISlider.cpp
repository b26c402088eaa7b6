/*
 * Runs a slider whose number is kept as text in `value`. Every write goes through setNumber, which
 * zeroes a non-finite number and clamps it. It then snaps to steps, applies the limit range and
 * fires only when the text changes. Mouse input comes from a left click, or from Update while the
 * button is held and the slider has focus. SetValueByMouse turns the pointer position into a
 * relative value. DrawContent draws the gauge at `_gaugeAlpha` and then the handle, both placed by
 * GetRelativeValue and, with steps, by GetCurrentStep. Sprites are looked up by name and cached in
 * the underscore fields.
 */
#include "framework/gui/TGUISlider.h"

#include "framework/base/TNumber.h"
#include "framework/data/TData.h"
#include "framework/event/TEventBase.h"
#include "framework/gui/GUISprites.h"
#include "framework/gui/TGUIManager.h"
#include "framework/input/TMouseManager.h"
#include "framework/sprites/TSprite.h"

#include <algorithm>
#include <cmath>

ORBIVANE_DEFINE_CLASS(TGUISlider, [](TClassBuilder<TGUISlider>& c) {
    c.Field("minValue", &TGUISlider::minValue);
    c.Field("maxValue", &TGUISlider::maxValue);
    c.Field("valueType", &TGUISlider::valueType);
    c.Field("limitValue", &TGUISlider::limitValue);
    c.Field("limitMinValue", &TGUISlider::limitMinValue);
    c.Field("limitMaxValue", &TGUISlider::limitMaxValue);
    c.Field("steps", &TGUISlider::steps);
    c.Field("handleSpriteName", &TGUISlider::handleSpriteName);
    c.Field("gaugeSpriteName", &TGUISlider::gaugeSpriteName);
    c.Field("gaugeFilledSpriteName", &TGUISlider::gaugeFilledSpriteName);
    c.Field("renderMode", &TGUISlider::renderMode);
    c.Field("direction", &TGUISlider::direction);
    c.Field("_gaugeAlpha", &TGUISlider::_gaugeAlpha);
    c.Field("_showFilledGauge", &TGUISlider::_showFilledGauge);
})

namespace {

// Below lo gives lo, above hi gives hi (hi wins when the bounds cross).
double Bound(double v, double lo, double hi) {
    if (v < lo) {
        v = lo;
    }
    if (v > hi) {
        v = hi;
    }
    return v;
}

} // namespace

std::shared_ptr<TGUISlider> TGUISlider::Create(const TVec2D* position, const TVec2D* dimension,
                                               const std::string& text, const std::string& limitState) {
    CreateBase(position, dimension, limitState);
    // SetValue clamps to the range as it stands at creation. With the default 0..0 range any text
    // becomes "0", so the value must be set again after the range is.
    SetValue(text);
    // The handle is a square whose side is the shorter side of the widget: 200 x 20 gives a 20 x
    // 20 handle.
    const float m = std::min(rect->GetW(), rect->GetH());
    _handleDim->Init(m, m);
    auto self = std::static_pointer_cast<TGUISlider>(Self());
    GUIManager().Add(self);
    return self;
}

int32_t TGUISlider::onClick(const std::shared_ptr<TEventBase>& event) {
    const auto payload = event ? event->GetData() : nullptr;
    // Only button 1 sets the value here, and only when the mouse is not already down. A held press
    // is followed by Update instead.
    if (payload && payload->GetInt("button") == 1 && !mouseIsDown) {
        SetValueByMouse();
    }
    return TGUIobject::onClick(event);
}

std::string TGUISlider::GetValue() const {
    // The stored text is parsed again each time. The integer type, and any unknown type,
    // truncates: "3.7" reads as 3.
    const double v = TNumber::ParseDouble(value);
    switch (valueType) {
    case VALUETYPE_FLOAT:
        return TNumber::FormatFloat(TNumber::NarrowFloat(v));
    case VALUETYPE_DOUBLE:
        return TNumber::FormatDouble(v);
    default:
        return TNumber::FormatLong(TNumber::TruncLong(v));
    }
}

void TGUISlider::SetValue(const std::string& text) {
    setNumber(TNumber::ParseDouble(text));
}

void TGUISlider::setNumber(double v) {
    // A non-finite number becomes 0 before clamping, so it ends as the nearest range bound when 0
    // lies outside the range.
    if (!std::isfinite(v)) {
        v = 0.0;
    }
    v = Bound(v, minValue, maxValue);
    if (steps > 0) {
        const double size = (maxValue - minValue) / steps;
        if (std::isfinite(size) && size != 0.0) {
            // Snap points are multiples of `size` counted from 0, not from `minValue`. For
            // example, 0..10 with 4 steps gives a size of 2.5. Then 3.75 gives ceil(1.5 - 0.5) =
            // 1, which is 2.5, while 3.8 gives ceil(1.02) = 2, which is 5.
            v = std::ceil(v / size - 0.5) * size;
        }
    }
    // The limit is applied after stepping, so a limited value can fall between steps.
    if (limitValue) {
        v = Bound(v, limitMinValue, limitMaxValue);
    }
    // -0.0 compares equal to 0.0, so this stores a positive zero.
    if (v == 0.0) {
        v = 0.0; // no negative zero in the text
    }
    const std::string text = TNumber::FormatDouble(v);
    // Setting the same number twice fires "guiobject.onChangeValue" only once.
    if (text == value) {
        return;
    }
    value = text;
    Fire("guiobject.onChangeValue");
}

void TGUISlider::SetValueRange(double min, double max) {
    // The stored text is not clamped again here; it keeps its old value until the next setNumber.
    minValue = min;
    maxValue = max;
}

void TGUISlider::SetLimitMinValue(double v) {
    // Setting one bound turns limiting on, and the other bound stays as it was (0 unless set).
    limitMinValue = v;
    limitValue = 1;
}

void TGUISlider::SetLimitMaxValue(double v) {
    limitMaxValue = v;
    limitValue = 1;
}

void TGUISlider::SetLimitValueRange(double min, double max) {
    limitMinValue = min;
    limitMaxValue = max;
    limitValue = 1;
}

double TGUISlider::GetCurrentValue() const {
    // This reads the value after `valueType` formatting, so an integer slider holding 2.5 gives 2.
    return TNumber::ParseDouble(GetValue());
}

double TGUISlider::GetRelativeValue() const {
    const double range = maxValue - minValue;
    if (!(range > 0.0) || !std::isfinite(range)) {
        return 0.0;
    }
    // For example, a range of 10..20 holding 15 gives 15 / 10 = 1.5, which is clamped to 1.
    const double relative = GetCurrentValue() / range;
    return std::isfinite(relative) ? Bound(relative, 0.0, 1.0) : 0.0;
}

void TGUISlider::SetRelativeValue(double relative) {
    // The minimum is not added back: 0.5 on a 10..20 range gives 5, which setNumber clamps to 10.
    setNumber((maxValue - minValue) * relative);
}

void TGUISlider::SetValueByMouse() {
    const TMouseManager& mouse = MouseManager();
    // Pointer coordinates are taken relative to the gauge's top-left corner on screen.
    const double localX = mouse.x - (GetScreenX() + static_cast<float>(GetGaugeOffsetX()));
    const double localY = mouse.y - (GetScreenY() + static_cast<float>(GetGaugeOffsetY()));
    const double range = maxValue - minValue;
    // The stretch lets the pointer reach the maximum before the gauge's end. A range of 10 gives
    // 1.1, so r = 0.91 already maps past 1 and clamps to `maxValue`. A range of 0 makes the
    // stretch infinite, which blocks movement.
    const double stretch = (range + 1.0) / range;
    // The offset is taken off twice more from the already trimmed gauge width: a width of 100 with
    // offset 3 gives a gauge of 94 and a usable width of 88.
    const double usable = static_cast<double>(GetGaugeW()) - 2.0 * GetGaugeOffsetX();
    const double gaugeW = GetGaugeW();
    const double gaugeH = GetGaugeH();
    const bool horizontal = direction == DIRECTION_RIGHT || direction == DIRECTION_LEFT;
    const bool known = horizontal || direction == DIRECTION_UP || direction == DIRECTION_DOWN;
    // Without a range or a usable gauge the mouse cannot place the handle.
    const bool movable = range > 0.0 && std::isfinite(stretch) && (horizontal ? usable > 0 : gaugeH > 0);
    if (known && movable) {
        // With steps, horizontal pointer positions are shifted by half a cell. For example, a
        // gauge width of 94 with 4 steps shifts them by 11.75 pixels.
        const double half = steps > 0 ? 0.5 * gaugeW / steps : 0.0;
        double r = 0.0;
        switch (direction) {
        case DIRECTION_RIGHT:
            r = (localX - half) / usable;
            break;
        case DIRECTION_LEFT:
            r = 1.0 - (localX + half) / usable;
            break;
        case DIRECTION_UP:
            r = 1.0 - localY / gaugeH;
            break;
        // `known` guarantees only DIRECTION_DOWN reaches this case.
        default:
            r = localY / gaugeH;
            break;
        }
        // r is capped at 1, stretched, then raised to at least 0, so positions before the gauge's
        // start give the minimum.
        SetRelativeValue(std::max(0.0, stretch * std::min(1.0, r)));
    }
    // The event fires even when the value could not move, but not once the slider has been
    // removed.
    if (!IsRemoved()) {
        Fire("guislider.setValueByMouse");
    }
}

int32_t TGUISlider::GetGaugeW() const {
    // The difference is computed in 64 bits before narrowing: a width of 100 with offset 3 gives
    // 94.
    return TNumber::ClampInt(static_cast<int64_t>(GetWidth()) - 2 * static_cast<int64_t>(GetGaugeOffsetX()));
}

int32_t TGUISlider::GetGaugeH() const {
    return TNumber::ClampInt(static_cast<int64_t>(GetHeight()) - 2 * static_cast<int64_t>(GetGaugeOffsetY()));
}

int32_t TGUISlider::GetCurrentStep() const {
    if (steps <= 0) {
        return 0;
    }
    // For example, 4 steps at relative 0.6 give floor(2.4) = 2.
    return TNumber::FloorInt(steps * GetRelativeValue());
}

std::shared_ptr<TSprite> TGUISlider::GetHandleSprite() {
    return GUISprites::Cached(_handleSprite, handleSpriteName, this);
}

std::shared_ptr<TSprite> TGUISlider::GetGaugeSprite() {
    return GUISprites::Cached(_gaugeSprite, gaugeSpriteName, this);
}

std::shared_ptr<TSprite> TGUISlider::GetGaugeFilledSprite() {
    return GUISprites::Cached(_gaugeFilledSprite, gaugeFilledSpriteName, this);
}

void TGUISlider::Update() {
    // The base update may remove the widget, so removal is checked before the mouse is read.
    TGUIobject::Update();
    if (IsRemoved()) {
        return;
    }
    if (mouseIsDown && hasFocus()) {
        SetValueByMouse();
    }
    // While focused, the long-click state of button 1 is reset each update.
    if (hasFocus() && MouseManager().isLongClicked(1)) {
        MouseManager().ResetKey(1);
    }
}

void TGUISlider::DrawContent() {
    const TVec2D position(GetScreenX(), GetScreenY());
    {
        // The gauge scope ends before the handle is drawn, so `_gaugeAlpha` dims only the gauge.
        TGUIDrawScope scope(GetScreenAlpha() * _gaugeAlpha);
        DrawGauge(position);
    }
    TGUIDrawScope scope(GetScreenAlpha());
    DrawHandle(position);
}

void TGUISlider::DrawGauge(const TVec2D& position) {
    switch (direction) {
    case DIRECTION_RIGHT:
        DrawGaugeHorizontal(position, false);
        break;
    case DIRECTION_LEFT:
        DrawGaugeHorizontal(position, true);
        break;
    case DIRECTION_UP:
        DrawGaugeVertical(position, true);
        break;
    case DIRECTION_DOWN:
        DrawGaugeVertical(position, false);
        break;
    // An unknown direction draws no gauge.
    default:
        break;
    }
}

void TGUISlider::DrawGaugeHorizontal(const TVec2D& position, bool reversed) {
    drawGauge(position, true, reversed);
}

void TGUISlider::DrawGaugeVertical(const TVec2D& position, bool reversed) {
    drawGauge(position, false, reversed);
}

void TGUISlider::drawGauge(const TVec2D& position, bool horizontal, bool reversed) {
    const auto gauge = GetGaugeSprite();
    // With the filled gauge off, the filled part uses the plain gauge sprite, so no fill shows.
    const auto filled = _showFilledGauge ? GetGaugeFilledSprite() : gauge;
    const float gx = position.x + static_cast<float>(GetGaugeOffsetX());
    const float gy = position.y + static_cast<float>(GetGaugeOffsetY());
    const float gw = static_cast<float>(GetGaugeW());
    const float gh = static_cast<float>(GetGaugeH());
    const float length = horizontal ? gw : gh;
    // Nothing is drawn when either side of the gauge is zero or negative.
    if (length <= 0 || (horizontal ? gh : gw) <= 0) {
        return;
    }
    // A part of the gauge from `from` (along the axis, from the left or top) of `size`.
    auto draw = [&](const std::shared_ptr<TSprite>& sprite, float from, float size, int32_t skip) {
        if (!sprite || size <= 0) {
            return;
        }
        if (horizontal) {
            sprite->DrawArea(gx + from, gy, size, gh, -1, skip);
        } else {
            sprite->DrawArea(gx, gy + from, gw, size, -1, skip);
        }
    };
    const double relative = GetRelativeValue();
    // Negative steps count as 0, giving a single cell.
    const int64_t cells = static_cast<int64_t>(std::max(0, steps)) + 1;
    // Cells thinner than a pixel are drawn as the continuous gauge.
    if (renderMode == RENDERMODE_DISCRETE && static_cast<float>(cells) <= length) {
        const float cell = length / static_cast<float>(cells);
        for (int64_t i = 0; i < cells; ++i) {
            const double share = steps > 0 ? static_cast<double>(i) / steps : 0.0;
            // Cell i is filled while i / steps + 0.05 < relative. With 4 steps at 0.5, the shares
            // are 0, 0.25, 0.5 and so on: cells 0 and 1 fill, and cell 2 (0.55) does not. With no
            // steps, the one cell fills only above 0.05.
            const auto sprite = share + 0.05 >= relative ? gauge : filled;
            const float from =
                reversed ? length - static_cast<float>(i + 1) * cell : static_cast<float>(i) * cell;
            draw(sprite, from, cell, 0);
        }
        return;
    }
    // Without steps, a full or empty value is drawn as one piece, with no seam.
    if (steps <= 0 && relative >= 1.0) {
        draw(filled, 0, length, 0);
        return;
    }
    if (steps <= 0 && relative <= 0.0) {
        draw(gauge, 0, length, 0);
        return;
    }
    const double fill = steps <= 0 ? length * std::min(1.0, relative)
                                   : length / static_cast<double>(cells) * (GetCurrentStep() + 0.5);
    const float filledLength =
        static_cast<float>(std::clamp(TNumber::TruncInt(fill), 0, TNumber::TruncInt(length)));
    const float nearLength = reversed ? length - filledLength : filledLength;
    // The two pieces meet at `nearLength`. The near piece is drawn with the right or bottom flag
    // passed as `skip`, and the far piece with the left or top flag.
    const int32_t skipNear = horizontal ? TSprite::BORDER_RIGHT : TSprite::BORDER_BOTTOM;
    const int32_t skipFar = horizontal ? TSprite::BORDER_LEFT : TSprite::BORDER_TOP;
    draw(reversed ? gauge : filled, 0, nearLength, skipNear);
    draw(reversed ? filled : gauge, nearLength, length - nearLength, skipFar);
}

void TGUISlider::DrawHandle(const TVec2D& position) {
    auto sprite = GetHandleSprite();
    if (mouseIsDown) {
        // While pressed, the ".active" variant of the handle sprite is used; it is cached in
        // `_handleActiveSprite`.
        sprite = GUISprites::Variant(_handleActiveSprite, handleSpriteName, ".active", sprite);
    }
    if (!sprite) {
        return;
    }
    const bool horizontal = direction == DIRECTION_RIGHT || direction == DIRECTION_LEFT;
    const bool reversed = direction == DIRECTION_LEFT || direction == DIRECTION_UP;
    const int32_t length = horizontal ? GetGaugeW() : GetGaugeH();
    const float handleLength = horizontal ? _handleDim->x : _handleDim->y;
    int32_t offset = 0;
    if (steps <= 0) {
        // Without steps, the handle is centred on the value and kept inside the gauge. For
        // example, a length of 94, relative 0.5 and a handle of 20 give 47 - 10 = 37.
        offset = std::max(0, std::min(TNumber::TruncInt(length * GetRelativeValue() - handleLength * 0.5),
                                      TNumber::TruncInt(length - handleLength)));
    } else {
        // With steps, the handle is centred in its cell. For example, a length of 94 with 4 steps
        // gives a cell of 18. At step 2 with a handle of 20, that is 36 + ceil(-1) = 35.
        const int32_t cell = TNumber::FloorInt(static_cast<double>(length) / (steps + 1.0));
        offset = TNumber::ClampInt(
            static_cast<int64_t>(TNumber::TruncInt(static_cast<double>(cell) * GetCurrentStep())) +
            TNumber::CeilInt((cell - static_cast<double>(handleLength)) * 0.5));
    }
    if (reversed) {
        // Left and up mirror the offset, so the handle moves from the far end.
        offset = TNumber::TruncInt(static_cast<double>(length) - offset - handleLength);
    }
    if (horizontal) {
        const float along = static_cast<float>(GetGaugeOffsetX()) + static_cast<float>(offset);
        sprite->DrawArea(position.x + along, position.y, _handleDim->x, _handleDim->y);
    } else {
        const float along = static_cast<float>(GetGaugeOffsetY()) + static_cast<float>(offset);
        sprite->DrawArea(position.x, position.y + along, _handleDim->x, _handleDim->y);
    }
}
