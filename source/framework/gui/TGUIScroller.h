#pragma once

#include "framework/gui/TGUIScrollerBase.h"

#include <memory>

class TGUISlider;

// A scroll bar with a slider handle between its buttons. Moving the handle
// by mouse fires "guiobject.onScrollPositionChanged" with "changeType"
// "percentage" and the handle's relative value as "percentage"; moving it
// from code (SetRelativeValue, SetCurrentValue) fires nothing.
class TGUIScroller : public TGUIScrollerBase {
    ORBIVANE_CLASS(TGUIScroller, TGUIScrollerBase)
public:
    std::shared_ptr<TGUIScrollerBase> Create(const TGUIobjectPtr& parent) override;
    void LayoutParts() override;
    void SetOrientation(int32_t orientation) override;
    // 0 to 1.
    virtual void SetRelativeValue(double relative);
    virtual void SetCurrentValue(double v);
    virtual double GetRelativeValue() const;

    std::shared_ptr<TGUISlider> scrollHandle;

private:
    int32_t onHandleMoved(const std::shared_ptr<TEventBase>& event);
    bool _settingHandle = false;
};
