/*
 * Splits the area into 8-pixel cells, about one per 8 pixels of width and height, rounded. It
 * draws opaque black cells for the first part of a shuffled order, sized by the adjusted progress.
 * Covering scales progress by 1.25, so every cell shows by 80 % of the time; uncovering uses 1
 * minus progress, so cells vanish from the end of the same order.
 */
#include "framework/screens/TScreenFaderRectGrid.h"

#include "framework/base/TNumber.h"
#include "framework/geometry/TRectangle.h"
#include "platform/TPlatform.h"

#include <algorithm>
#include <utility>

ORBIVANE_DEFINE_CLASS(TScreenFaderRectGrid, [](TClassBuilder<TScreenFaderRectGrid>& c) {
    c.Field("gridOrder", &TScreenFaderRectGrid::gridOrder);
})

const std::vector<int32_t>& TScreenFaderRectGrid::GetGridOrder(int32_t count) {
    if (count <= 0 || gridOrder.size() >= static_cast<size_t>(count)) {
        return gridOrder;
    }
    gridOrder.resize(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        gridOrder[static_cast<size_t>(i)] = i;
    }
    TPlatform& platform = Platform();
    // Each position, from last to first, swaps with a randomly drawn position.
    for (int32_t i = count - 1; i >= 0; --i) {
        const int32_t j = platform.Rand(0, count - 1);
        std::swap(gridOrder[static_cast<size_t>(i)], gridOrder[static_cast<size_t>(j)]);
    }
    return gridOrder;
}

void TScreenFaderRectGrid::Render() {
    if (!active) {
        return;
    }
    float p = GetProgress();
    // Example: covering at progress 0.8 gives 1.0; uncovering at progress 0.25 leaves 0.75 of the
    // cells.
    p = fadeOut ? std::min(1.0f, std::max(0.0f, p * 1.25f)) : 1.0f - p;
    const auto area = GetArea();
    // Adding 0.5 before truncating rounds to the nearest whole number. Example: width 800 gives
    // 100.5, truncated to 100 columns; width 804 gives 101.
    const int32_t columns = TNumber::TruncInt(area->GetW() * 0.125f + 0.5f);
    const int32_t rows = TNumber::TruncInt(area->GetH() * 0.125f + 0.5f);
    const int64_t cells = static_cast<int64_t>(columns) * rows;
    // These checks run before an order is built, so empty or huge areas draw and allocate nothing.
    if (columns <= 0 || rows <= 0 || cells > MAX_CELLS) {
        return;
    }
    // Example: 100 x 75 cells at p 0.5 gives 3750.5, truncated to 3750 cells drawn.
    const int32_t count =
        TNumber::TruncInt(static_cast<float>(columns) * p * static_cast<float>(rows) + 0.5f);
    const std::vector<int32_t>& order = GetGridOrder(static_cast<int32_t>(cells));
    const size_t shown = std::min(order.size(), static_cast<size_t>(std::max(0, count)));
    // Alpha 1 makes every cell opaque; the progress shows only in how many cells are drawn.
    const TBlackPen pen(1.0f);
    TPlatform& platform = Platform();
    for (size_t i = 0; i < shown; ++i) {
        const int32_t cell = order[i];
        platform.DrawRect(static_cast<float>(CELL_SIZE * (cell % columns)),
                          static_cast<float>(CELL_SIZE * (cell / columns)), CELL_SIZE, CELL_SIZE);
    }
}
