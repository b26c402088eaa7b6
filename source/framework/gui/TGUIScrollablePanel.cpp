/*
 * Implements scrolling for a panel. The scroll position and limit are vectors whose components lie
 * in [limit, 0], and every setter ends in ScrollTo, which clamps them. The position shifts the
 * content screen position, rounded to whole pixels. DrawChildren clips the children to the panel.
 * Percentages map the position linearly onto 0 to 1 of the limit.
 */
#include "framework/gui/TGUIScrollablePanel.h"

#include "framework/base/TNumber.h"
#include "framework/geometry/TVec2D.h"
#include "framework/gui/TGUIManager.h"

#include <algorithm>
#include <cmath>

ORBIVANE_DEFINE_CLASS(TGUIScrollablePanel, [](TClassBuilder<TGUIScrollablePanel>& c) {
    c.Field("scrollPosition", &TGUIScrollablePanel::scrollPosition);
    c.Field("scrollLimit", &TGUIScrollablePanel::scrollLimit);
    c.Field("minSize", &TGUIScrollablePanel::minSize);
})

namespace {

// Position over limit, both zero or negative: for example -150 / -300 = 0.5. A zero or non-finite
// limit or position gives 0 instead of a division by zero or NaN.
float percentage(float position, float limit) {
    if (limit == 0.0f || !std::isfinite(limit) || !std::isfinite(position)) {
        return 0.0f;
    }
    return std::clamp(position / limit, 0.0f, 1.0f);
}

// Clamps into [limit, 0]. As set by the constructor and SetLimits the limit is never positive, so
// the range is valid. NaN or infinity resets the axis to 0.
float within(float value, float limit) {
    return std::isfinite(value) ? std::clamp(value, limit, 0.0f) : 0.0f;
}

} // namespace

TGUIScrollablePanel::TGUIScrollablePanel() {
    scrollPosition = std::make_shared<TVec2D>(0.0f, 0.0f);
    scrollLimit = std::make_shared<TVec2D>(0.0f, 0.0f);
    minSize = std::make_shared<TVec2D>(0.0f, 0.0f);
}

std::shared_ptr<TGUIScrollablePanel>
TGUIScrollablePanel::Create(const TVec2D* position, const TVec2D* dimension, const std::string& limitState) {
    TGUIPanel::Create(position, dimension, limitState);
    return std::static_pointer_cast<TGUIScrollablePanel>(Self());
}

void TGUIScrollablePanel::SetLimits(float x, float y) {
    // Stored as the negative magnitude: SetLimits(0, 300) and SetLimits(0, -300) both give a limit
    // of -300. The position is then clamped again, so it never lies past a shrunken limit.
    scrollLimit->SetXY(std::isfinite(x) ? -std::fabs(x) : 0.0f, std::isfinite(y) ? -std::fabs(y) : 0.0f);
    ScrollTo(scrollPosition->x, scrollPosition->y);
}

void TGUIScrollablePanel::ScrollTo(float x, float y) {
    scrollPosition->SetXY(within(x, scrollLimit->x), within(y, scrollLimit->y));
}

void TGUIScrollablePanel::ScrollToX(float x) {
    ScrollTo(x, scrollPosition->y);
}

void TGUIScrollablePanel::ScrollToY(float y) {
    ScrollTo(scrollPosition->x, y);
}

void TGUIScrollablePanel::ScrollBy(float dx, float dy) {
    ScrollTo(scrollPosition->x + dx, scrollPosition->y + dy);
}

bool TGUIScrollablePanel::ReachedTopLimit() const {
    // With the position kept in [limit, 0], these comparisons hold exactly at either end.
    return scrollPosition->y >= 0.0f;
}

bool TGUIScrollablePanel::ReachedBottomLimit() const {
    return scrollPosition->y <= scrollLimit->y;
}

bool TGUIScrollablePanel::ReachedLeftLimit() const {
    return scrollPosition->x >= 0.0f;
}

bool TGUIScrollablePanel::ReachedRightLimit() const {
    return scrollPosition->x <= scrollLimit->x;
}

float TGUIScrollablePanel::GetScrollPercentageX() const {
    return percentage(scrollPosition->x, scrollLimit->x);
}

float TGUIScrollablePanel::GetScrollPercentageY() const {
    return percentage(scrollPosition->y, scrollLimit->y);
}

void TGUIScrollablePanel::SetScrollPercentageX(float p) {
    // For example 0.25 with a limit of -400 scrolls to -100. Non-finite input counts as 0, the top
    // or left.
    ScrollToX(std::clamp(std::isfinite(p) ? p : 0.0f, 0.0f, 1.0f) * scrollLimit->x);
}

void TGUIScrollablePanel::SetScrollPercentageY(float p) {
    ScrollToY(std::clamp(std::isfinite(p) ? p : 0.0f, 0.0f, 1.0f) * scrollLimit->y);
}

float TGUIScrollablePanel::GetContentScreenX() {
    // Rounding keeps children on whole pixels: a position of -12.6 shifts the content by -13.
    return TGUIPanel::GetContentScreenX() + std::round(scrollPosition->x);
}

float TGUIScrollablePanel::GetContentScreenY() {
    return TGUIPanel::GetContentScreenY() + std::round(scrollPosition->y);
}

void TGUIScrollablePanel::DrawChildren() {
    // When RestrictViewport returns false, the children are not drawn and no ResetViewport
    // follows. Otherwise ResetViewport after drawing ends the clipping set here.
    if (!RestrictViewport()) {
        return;
    }
    TGUIPanel::DrawChildren();
    ResetViewport();
}
