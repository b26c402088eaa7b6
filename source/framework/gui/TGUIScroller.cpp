/*
 * Implements a scroll bar whose slider handle sits between the two arrow buttons and spans the
 * space they leave. The handle's own range is fixed at 0 to 100, while minValue and maxValue map
 * onto it as a relative value. SetCurrentValue and SetRelativeValue move the handle with a guard
 * flag set, so onHandleMoved stays silent. A move by mouse passes the guard and reports the new
 * relative value.
 */
#include "framework/gui/TGUIScroller.h"

#include "framework/data/TData.h"
#include "framework/geometry/TRectangle.h"
#include "framework/geometry/TVec2D.h"
#include "framework/gui/GUIListeners.h"
#include "framework/gui/TGUIArrowButton.h"
#include "framework/gui/TGUISlider.h"

#include <algorithm>
#include <cmath>

ORBIVANE_DEFINE_CLASS(TGUIScroller, [](TClassBuilder<TGUIScroller>&) {})

namespace {
constexpr double HANDLE_RANGE = 100.0;
}

std::shared_ptr<TGUIScrollerBase> TGUIScroller::Create(const TGUIobjectPtr& parent) {
    const TVec2D origin(0, 0), size(BUTTON_SIZE, BUTTON_SIZE);
    // The handle exists before the base Create runs, so the LayoutParts called there can already
    // place it.
    scrollHandle = std::make_shared<TGUISlider>()->Create(&origin, &size, "0", "");
    scrollHandle->SetValueRange(0.0, HANDLE_RANGE);
    scrollHandle->valueType = TGUISlider::VALUETYPE_DOUBLE;
    scrollHandle->SetDirection(TGUISlider::DIRECTION_DOWN);
    scrollHandle->setOption(WOPT_FOCUS_ON_PRESS, false);
    TGUIScrollerBase::Create(parent);
    AddChild(scrollHandle);
    // Only moves of the handle by mouse are listened to; onHandleMoved forwards them as a scroll
    // event.
    ListenWith(*this, "guislider.setValueByMouse", &TGUIScroller::onHandleMoved, scrollHandle);
    LayoutParts();
    return std::static_pointer_cast<TGUIScrollerBase>(Self());
}

void TGUIScroller::SetOrientation(int32_t orientation) {
    TGUIScrollerBase::SetOrientation(orientation);
    if (scrollHandle) {
        scrollHandle->SetDirection(_orientation == ORIENTATION_HORIZONTAL ? TGUISlider::DIRECTION_RIGHT
                                                                          : TGUISlider::DIRECTION_DOWN);
    }
}

void TGUIScroller::LayoutParts() {
    TGUIScrollerBase::LayoutParts();
    if (!scrollHandle) {
        return;
    }
    if (_orientation == ORIENTATION_HORIZONTAL) {
        // The handle fills the gap between the buttons: at x = BUTTON_SIZE and W - 2 * BUTTON_SIZE
        // wide. A bar shorter than two buttons gives it width 0.
        scrollHandle->SetPosition(BUTTON_SIZE, 0);
        scrollHandle->rect->SetWH(std::max(0.0f, rect->GetW() - 2 * BUTTON_SIZE), rect->GetH());
    } else {
        scrollHandle->SetPosition(0, BUTTON_SIZE);
        scrollHandle->rect->SetWH(rect->GetW(), std::max(0.0f, rect->GetH() - 2 * BUTTON_SIZE));
    }
}

void TGUIScroller::SetRelativeValue(double relative) {
    if (!scrollHandle) {
        return;
    }
    // The flag makes onHandleMoved ignore any event the slider fires during this call, so a move
    // from code fires no scroll event.
    _settingHandle = true;
    scrollHandle->SetRelativeValue(std::isfinite(relative) ? std::clamp(relative, 0.0, 1.0) : 0.0);
    _settingHandle = false;
    // currentValue takes the handle's value, on the handle's 0 to 100 scale.
    currentValue = scrollHandle->GetCurrentValue();
}

void TGUIScroller::SetCurrentValue(double v) {
    // For example minValue 10, maxValue 30 and v 25 give (25 - 10) / 20 = 0.75. An empty or
    // inverted range gives 0.
    const double range = maxValue - minValue;
    SetRelativeValue(range > 0.0 ? (v - minValue) / range : 0.0);
}

double TGUIScroller::GetRelativeValue() const {
    return scrollHandle ? scrollHandle->GetRelativeValue() : 0.0;
}

int32_t TGUIScroller::onHandleMoved(const std::shared_ptr<TEventBase>&) {
    // Ignores events raised while SetRelativeValue moves the handle.
    if (_settingHandle) {
        return 0;
    }
    currentValue = scrollHandle->GetCurrentValue();
    auto payload = std::make_shared<TData>();
    payload->AddString("changeType", "percentage");
    payload->AddNumber("percentage", GetRelativeValue());
    Fire("guiobject.onScrollPositionChanged", payload);
    return 0;
}
