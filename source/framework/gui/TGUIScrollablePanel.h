#pragma once

#include "framework/gui/TGUIPanel.h"

#include <memory>
#include <string>

// A panel whose children are moved by the scroll position and clipped to
// the panel. The position runs from 0 (the first child at the top left)
// down to the limit on each axis (limits are 0 or negative).
class TGUIScrollablePanel : public TGUIPanel {
    ORBIVANE_CLASS(TGUIScrollablePanel, TGUIPanel)
public:
    TGUIScrollablePanel();

    std::shared_ptr<TGUIScrollablePanel> Create(const TVec2D* position, const TVec2D* dimension,
                                                const std::string& limitState);
    // How far the panel may scroll: a positive value counts as its negative.
    virtual void SetLimits(float x, float y);
    virtual void ScrollTo(float x, float y);
    virtual void ScrollToX(float x);
    virtual void ScrollToY(float y);
    virtual void ScrollBy(float dx, float dy);
    virtual bool ReachedTopLimit() const;
    virtual bool ReachedBottomLimit() const;
    virtual bool ReachedLeftLimit() const;
    virtual bool ReachedRightLimit() const;
    // The position relative to the limit, 0 to 1; 0 with a limit of 0.
    virtual float GetScrollPercentageX() const;
    virtual float GetScrollPercentageY() const;
    virtual void SetScrollPercentageX(float percentage);
    virtual void SetScrollPercentageY(float percentage);

    float GetContentScreenX() override;
    float GetContentScreenY() override;
    void DrawChildren() override;

    std::shared_ptr<TVec2D> scrollPosition;
    std::shared_ptr<TVec2D> scrollLimit;
    std::shared_ptr<TVec2D> minSize;
};
