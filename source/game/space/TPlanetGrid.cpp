#include "game/space/TPlanetGrid.h"

#include "framework/geometry/TVec2D.h"
#include "game/space/TPlanet.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// The index never holds more cells than this; larger fields get larger cells.
constexpr double kMaxCells = 1 << 20;
} // namespace

double TPlanetGrid::Reach(int32_t size) {
    // The gap to the edge is at least 16 beyond this distance, whatever the
    // rounding of the square root: more than the fly-by (15) and repulsion
    // (3) distances. Negative or huge sizes are always looked at.
    const double reach = static_cast<double>(size) + 16.0;
    if (reach <= 0.0 || reach > 1.0e6) {
        return std::numeric_limits<double>::infinity();
    }
    return reach * 1.001;
}

void TPlanetGrid::Clear() {
    built = false;
    cellStart.clear();
    cellPlanets.clear();
    always.clear();
}

void TPlanetGrid::Build(const std::vector<std::shared_ptr<TPlanet>>& planets) {
    Clear();
    double maxReach = 1.0;
    double maxX = 0.0, maxY = 0.0;
    bool any = false;
    std::vector<int32_t> placed;
    for (size_t i = 0; i < planets.size(); ++i) {
        const TPlanet* planet = planets[i].get();
        if (!planet || !planet->position) {
            continue; // crafts skip these planets anyway
        }
        const double reach = Reach(planet->size);
        const double x = planet->position->x;
        const double y = planet->position->y;
        if (!std::isfinite(reach) || !std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > 1.0e9 ||
            std::fabs(y) > 1.0e9) {
            always.push_back(static_cast<int32_t>(i));
            continue;
        }
        maxReach = std::max(maxReach, reach);
        minX = any ? std::min(minX, x) : x;
        minY = any ? std::min(minY, y) : y;
        maxX = any ? std::max(maxX, x) : x;
        maxY = any ? std::max(maxY, y) : y;
        any = true;
        placed.push_back(static_cast<int32_t>(i));
    }
    // A cell is at least as wide as the largest reach, so a point only needs
    // the 3 x 3 cells around it.
    cell = std::max(maxReach, std::sqrt((maxX - minX + 1.0) * (maxY - minY + 1.0) / kMaxCells));
    cols = any ? static_cast<int64_t>((maxX - minX) / cell) + 1 : 0;
    rows = any ? static_cast<int64_t>((maxY - minY) / cell) + 1 : 0;
    std::vector<int32_t> counts(static_cast<size_t>(cols * rows) + 1, 0);
    const auto cellOf = [this](const TPlanet& planet) {
        const auto cx = static_cast<int64_t>((planet.position->x - minX) / cell);
        const auto cy = static_cast<int64_t>((planet.position->y - minY) / cell);
        return static_cast<size_t>(cy * cols + cx);
    };
    for (const int32_t i : placed) {
        counts[cellOf(*planets[static_cast<size_t>(i)])] += 1;
    }
    cellStart.assign(counts.size(), 0);
    for (size_t c = 1; c < counts.size(); ++c) {
        cellStart[c] = cellStart[c - 1] + counts[c - 1];
    }
    cellPlanets.assign(placed.size(), 0);
    std::vector<int32_t> fill(cellStart.begin(), cellStart.end());
    // Planets in ascending order, so every cell lists its planets in array order.
    for (const int32_t i : placed) {
        cellPlanets[static_cast<size_t>(fill[cellOf(*planets[static_cast<size_t>(i)])]++)] = i;
    }
    built = true;
}

bool TPlanetGrid::Query(float x, float y, std::vector<int32_t>& out) const {
    out.clear();
    if (!built || !std::isfinite(x) || !std::isfinite(y)) {
        return false;
    }
    const double fx = (static_cast<double>(x) - minX) / cell;
    const double fy = (static_cast<double>(y) - minY) / cell;
    if (fx < -2.0 || fy < -2.0 || fx > static_cast<double>(cols) + 2.0 ||
        fy > static_cast<double>(rows) + 2.0) {
        out = always; // far outside every planet's reach
        return true;
    }
    const int64_t cx = static_cast<int64_t>(std::floor(fx));
    const int64_t cy = static_cast<int64_t>(std::floor(fy));
    for (int64_t row = std::max<int64_t>(0, cy - 1); row <= std::min(rows - 1, cy + 1); ++row) {
        for (int64_t col = std::max<int64_t>(0, cx - 1); col <= std::min(cols - 1, cx + 1); ++col) {
            const auto c = static_cast<size_t>(row * cols + col);
            out.insert(out.end(), cellPlanets.begin() + cellStart[c], cellPlanets.begin() + cellStart[c + 1]);
        }
    }
    out.insert(out.end(), always.begin(), always.end());
    std::sort(out.begin(), out.end());
    return true;
}
