#pragma once

#include "framework/gui/TGUIobject.h"

#include <cstdint>
#include <memory>
#include <string>

class TGUIArrowButton;

// A scroll bar: two arrow buttons of 22 x 22 at its ends ("UP" and "DOWN",
// or "LEFT" and "RIGHT" when horizontal). A click on a button fires
// "guiobject.onScrollPositionChanged" with the button's direction and a
// "scrollAmount" of 15; a button held longer than a click fires it with
// only the direction in every update it is held, from `mouseDownTime` on.
class TGUIScrollerBase : public TGUIobject {
    ORBIVANE_CLASS(TGUIScrollerBase, TGUIobject)
public:
    static constexpr int32_t ORIENTATION_VERTICAL = 0;
    static constexpr int32_t ORIENTATION_HORIZONTAL = 1;
    static constexpr float BUTTON_SIZE = 22.0f;
    static constexpr int32_t CLICK_SCROLL_AMOUNT = 15;
    // How long a button is pressed before holding it scrolls, in ms.
    static constexpr int64_t HOLD_DELAY = 300;

    // A child of `parent`, vertical.
    virtual std::shared_ptr<TGUIScrollerBase> Create(const TGUIobjectPtr& parent);
    virtual void SetOrientation(int32_t orientation);
    int32_t GetOrientation() const { return _orientation; }
    // Places the buttons (and what lies between them) after a resize.
    virtual void LayoutParts();
    // How long the pressed button has been held (0 when none is).
    int64_t GetHeldTime() const;

    void Resize(float w, float h) override;
    void Update() override;
    void DrawContent() override {}

    int64_t mouseDownTime = 0;
    std::shared_ptr<TGUIArrowButton> guiButtonMinus;
    std::shared_ptr<TGUIArrowButton> guiButtonPlus;
    double minValue = 0.0;
    double maxValue = 0.0;
    double currentValue = 0.0;
    int32_t begunAMouseDown = 0;
    int32_t _orientation = ORIENTATION_VERTICAL;

protected:
    int32_t onButtonClick(const std::shared_ptr<TEventBase>& event);
    // Fires the scroll event of a held button.
    void updateHeldButton(const std::shared_ptr<TGUIArrowButton>& button);
    std::shared_ptr<TGUIArrowButton> makeButton(const std::string& direction);
};
