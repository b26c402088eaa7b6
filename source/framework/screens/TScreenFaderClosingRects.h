#pragma once

#include "framework/screens/TScreenFader.h"

// Four black rectangles growing from the corners of the area and meeting
// in its middle when the area is covered, more opaque as they grow;
// uncovering, they shrink back into the corners.
class TScreenFaderClosingRects : public TScreenFader {
    ORBIVANE_CLASS(TScreenFaderClosingRects, TScreenFader)
public:
    void Render() override;
};
