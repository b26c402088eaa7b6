#pragma once

#include "framework/screens/TScreenFader.h"

#include <cstdint>
#include <vector>

// A dissolve in cells of 8 x 8 pixels: covering, black cells appear in a
// random order until the area is covered at 80 % of the time; uncovering,
// they vanish in the reverse order. The order is drawn once per effect
// object from the platform's unseeded generator (so it never changes a
// match) and kept for every later change of screen.
class TScreenFaderRectGrid : public TScreenFader {
    ORBIVANE_CLASS(TScreenFaderRectGrid, TScreenFader)
public:
    void Render() override;
    // The cell order for at least `count` cells; kept while it is long enough.
    virtual const std::vector<int32_t>& GetGridOrder(int32_t count);

    std::vector<int32_t> gridOrder;

    static constexpr int32_t CELL_SIZE = 8;
    // Larger areas draw no cells rather than an order of millions.
    static constexpr int64_t MAX_CELLS = 1 << 20;
};
