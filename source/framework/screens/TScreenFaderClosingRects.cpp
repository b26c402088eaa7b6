/*
 * Draws four rectangles, each half the area's width and height times the covered share p, placed
 * at the area's corners with alpha p; at p 1 they tile the area exactly. Example: an 800 x 600
 * area at p 0.5 gives four 200 x 150 rectangles.
 */
#include "framework/screens/TScreenFaderClosingRects.h"

#include "framework/geometry/TRectangle.h"
#include "platform/TPlatform.h"

ORBIVANE_DEFINE_CLASS(TScreenFaderClosingRects, NoMembers<TScreenFaderClosingRects>)

void TScreenFaderClosingRects::Render() {
    if (!active) {
        return;
    }
    const float p = CoveredShare();
    const auto area = GetArea();
    const float w = area->GetW() * 0.5f * p;
    const float h = area->GetH() * 0.5f * p;
    const float left = area->GetX();
    const float top = area->GetY();
    // These offsets put the far rectangles flush with the area's right and bottom edges.
    const float right = left + area->GetW() - w;
    const float bottom = top + area->GetH() - h;
    const TBlackPen pen(p);
    TPlatform& platform = Platform();
    platform.DrawRect(left, top, w, h);
    platform.DrawRect(right, top, w, h);
    platform.DrawRect(left, bottom, w, h);
    platform.DrawRect(right, bottom, w, h);
}
