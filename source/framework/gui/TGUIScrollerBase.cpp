/*
 * Implements the common part of a scroll bar: two arrow buttons, at the start and end of the bar,
 * that fire "guiobject.onScrollPositionChanged". A click fires once with the lower-case direction
 * and CLICK_SCROLL_AMOUNT. Holding a hovered button for HOLD_DELAY makes Update fire on every
 * update with the direction only. That hold sets begunAMouseDown, so the click that ends it is
 * swallowed. mouseDownTime records when the hold began and is reset whenever neither button is
 * down. LayoutParts does nothing until both buttons exist.
 */
#include "framework/gui/TGUIScrollerBase.h"

#include "framework/base/TTextCase.h"
#include "framework/data/TData.h"
#include "framework/event/TEventBase.h"
#include "framework/geometry/TRectangle.h"
#include "framework/geometry/TVec2D.h"
#include "framework/gui/GUIListeners.h"
#include "framework/gui/TGUIArrowButton.h"
#include "framework/gui/TGUIManager.h"
#include "framework/time/Time.h"

#include <algorithm>

ORBIVANE_DEFINE_CLASS(TGUIScrollerBase, [](TClassBuilder<TGUIScrollerBase>& c) {
    c.Field("mouseDownTime", &TGUIScrollerBase::mouseDownTime);
    c.Field("minValue", &TGUIScrollerBase::minValue);
    c.Field("maxValue", &TGUIScrollerBase::maxValue);
    c.Field("currentValue", &TGUIScrollerBase::currentValue);
    c.Field("begunAMouseDown", &TGUIScrollerBase::begunAMouseDown);
    c.Field("_orientation", &TGUIScrollerBase::_orientation);
})

std::shared_ptr<TGUIArrowButton> TGUIScrollerBase::makeButton(const std::string& direction) {
    const TVec2D origin(0, 0), size(BUTTON_SIZE, BUTTON_SIZE);
    auto button = std::make_shared<TGUIArrowButton>()->Create(&origin, &size, direction, "");
    button->spriteButtonBaseName = "gfx_gui_button.rounded";
    button->setOption(WOPT_FOCUS_ON_PRESS, false);
    AddChild(button);
    // Each button's clicks go to onButtonClick, which reads the direction from the sender.
    ListenWith(*this, "guiobject.OnClick", &TGUIScrollerBase::onButtonClick, button);
    return button;
}

std::shared_ptr<TGUIScrollerBase> TGUIScrollerBase::Create(const TGUIobjectPtr& parent) {
    // One button wide and two high: room for the two buttons stacked.
    const TVec2D origin(0, 0), size(BUTTON_SIZE, BUTTON_SIZE * 2);
    CreateBase(&origin, &size, "");
    setOption(WOPT_FOCUS_ON_PRESS, false);
    // The bar itself takes neither clicks nor focus on press; only the buttons react.
    setOption(WOPT_CLICKABLE, false);
    guiButtonMinus = makeButton("UP");
    guiButtonPlus = makeButton("DOWN");
    if (parent) {
        parent->AddChild(Self());
    }
    LayoutParts();
    return std::static_pointer_cast<TGUIScrollerBase>(Self());
}

void TGUIScrollerBase::SetOrientation(int32_t orientation) {
    // Any value other than ORIENTATION_HORIZONTAL counts as vertical.
    _orientation = orientation == ORIENTATION_HORIZONTAL ? ORIENTATION_HORIZONTAL : ORIENTATION_VERTICAL;
    const bool horizontal = _orientation == ORIENTATION_HORIZONTAL;
    if (guiButtonMinus) {
        guiButtonMinus->SetDirection(horizontal ? "LEFT" : "UP");
    }
    if (guiButtonPlus) {
        guiButtonPlus->SetDirection(horizontal ? "RIGHT" : "DOWN");
    }
    LayoutParts();
}

void TGUIScrollerBase::Resize(float w, float h) {
    TGUIobject::Resize(w, h);
    LayoutParts();
}

void TGUIScrollerBase::LayoutParts() {
    if (!guiButtonMinus || !guiButtonPlus) {
        return;
    }
    guiButtonMinus->SetPosition(0, 0);
    if (_orientation == ORIENTATION_HORIZONTAL) {
        // The plus button sits at the far end, at W - BUTTON_SIZE, clamped to 0, so a bar shorter
        // than a button puts both buttons at the origin.
        guiButtonPlus->SetPosition(std::max(0.0f, rect->GetW() - BUTTON_SIZE), 0);
    } else {
        guiButtonPlus->SetPosition(0, std::max(0.0f, rect->GetH() - BUTTON_SIZE));
    }
}

int32_t TGUIScrollerBase::onButtonClick(const std::shared_ptr<TEventBase>& event) {
    // Senders that are not arrow buttons are ignored.
    const auto button = ObjectAs<TGUIArrowButton>(event->GetSender());
    if (!button) {
        return 0;
    }
    // The release of a hold that has scrolled already is no click.
    if (begunAMouseDown) {
        // Clearing the mark lets the next plain click scroll again.
        begunAMouseDown = 0;
        return 0;
    }
    auto payload = std::make_shared<TData>();
    payload->AddString("direction", TTextCase::Lower(button->direction));
    payload->AddNumber("scrollAmount", CLICK_SCROLL_AMOUNT);
    Fire("guiobject.onScrollPositionChanged", payload);
    return 0;
}

int64_t TGUIScrollerBase::GetHeldTime() const {
    // Time since the hold began, in the units of Time::GetTimeGone. It is 0 while no hold is
    // timed, and never negative.
    return mouseDownTime > 0 ? std::max<int64_t>(0, Time::GetTimeGone() - mouseDownTime) : 0;
}

void TGUIScrollerBase::updateHeldButton(const std::shared_ptr<TGUIArrowButton>& button) {
    // A button scrolls only while it is pressed and under the pointer. Sliding off pauses the
    // repeat without resetting the start time.
    if (!button->mouseIsDown || !button->IsHovered()) {
        return;
    }
    // Zero means no hold is timed. The first held update stores the start, one time shared by both
    // buttons.
    if (mouseDownTime == 0) {
        mouseDownTime = Time::GetTimeGone();
    }
    if (GetHeldTime() < HOLD_DELAY) {
        return;
    }
    // From here on every update fires again, so the scroll repeats at the update rate. The mark
    // makes the closing click fire nothing.
    begunAMouseDown = 1;
    auto payload = std::make_shared<TData>();
    payload->AddString("direction", TTextCase::Lower(button->direction));
    Fire("guiobject.onScrollPositionChanged", payload);
}

void TGUIScrollerBase::Update() {
    TGUIobject::Update();
    // A removed scroller, or one without both buttons, does nothing more.
    if (IsRemoved() || !guiButtonMinus || !guiButtonPlus) {
        return;
    }
    const bool held = guiButtonMinus->mouseIsDown || guiButtonPlus->mouseIsDown;
    // Releasing both buttons resets the timer, so the next hold waits HOLD_DELAY again.
    if (!held) {
        mouseDownTime = 0;
        return;
    }
    updateHeldButton(guiButtonMinus);
    updateHeldButton(guiButtonPlus);
}
