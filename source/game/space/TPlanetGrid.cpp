#include "game/space/TPlanetGrid.h"

#include "framework/geometry/TVec2D.h"
#include "game/space/TPlanet.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// The index never holds many more cells than this; larger fields get larger cells.
constexpr double kMaxCells = 1 << 20;

// The half side of the square around a planet in which it is listed: its
// reach with room to spare for the rounding of a craft's squared distance.
double listedReach(double reach) {
    return reach * 1.01 + 1.0;
}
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

double TPlanetGrid::FarBound(int32_t size) {
    const double reach = Reach(size);
    return reach * reach;
}

void TPlanetGrid::Clear() {
    built = false;
    cols = 0;
    rows = 0;
    cellStart.clear();
    cellEntries.clear();
    alwaysEntries.clear();
}

void TPlanetGrid::Build(const std::vector<std::shared_ptr<TPlanet>>& planets) {
    Clear();
    placed.clear();
    double maxReach = 1.0;
    double minX = 0.0, minY = 0.0, maxX = 0.0, maxY = 0.0;
    bool any = false;
    for (size_t i = 0; i < planets.size(); ++i) {
        const TPlanet* planet = planets[i].get();
        if (!planet || !planet->position) {
            continue; // crafts skip these planets anyway
        }
        const Entry entry{planet->position->x, planet->position->y, FarBound(planet->size),
                          static_cast<int32_t>(i)};
        const double reach = Reach(planet->size);
        const double x = entry.x;
        const double y = entry.y;
        if (!std::isfinite(reach) || !std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > 1.0e9 ||
            std::fabs(y) > 1.0e9) {
            alwaysEntries.push_back(entry);
            continue;
        }
        maxReach = std::max(maxReach, reach);
        minX = any ? std::min(minX, x) : x;
        minY = any ? std::min(minY, y) : y;
        maxX = any ? std::max(maxX, x) : x;
        maxY = any ? std::max(maxY, y) : y;
        any = true;
        placed.push_back(entry);
    }
    if (!any) {
        built = true;
        cellStart.assign(1, 0);
        return;
    }
    // A cell is at least as wide as the largest listed reach, so every
    // planet touches at most 2 x 2 cells; one cell of margin on every side
    // holds the reach of the planets on the edges.
    cell = std::max(listedReach(maxReach), std::sqrt((maxX - minX + 1.0) * (maxY - minY + 1.0) / kMaxCells));
    originX = minX - cell;
    originY = minY - cell;
    cols = static_cast<int64_t>((maxX - originX) / cell) + 2;
    rows = static_cast<int64_t>((maxY - originY) / cell) + 2;
    const size_t cells = static_cast<size_t>(cols * rows);
    // The cells a planet's square covers, each in [0, cols) x [0, rows).
    const auto span = [this](const Entry& entry, int64_t& col0, int64_t& col1, int64_t& row0, int64_t& row1) {
        const double half = listedReach(std::sqrt(entry.farBound));
        col0 = std::max<int64_t>(0, static_cast<int64_t>(std::floor((entry.x - half - originX) / cell)));
        col1 =
            std::min<int64_t>(cols - 1, static_cast<int64_t>(std::floor((entry.x + half - originX) / cell)));
        row0 = std::max<int64_t>(0, static_cast<int64_t>(std::floor((entry.y - half - originY) / cell)));
        row1 =
            std::min<int64_t>(rows - 1, static_cast<int64_t>(std::floor((entry.y + half - originY) / cell)));
    };
    cellStart.assign(cells + 1, 0);
    int64_t col0 = 0, col1 = 0, row0 = 0, row1 = 0;
    for (const Entry& entry : placed) {
        span(entry, col0, col1, row0, row1);
        for (int64_t row = row0; row <= row1; ++row) {
            for (int64_t col = col0; col <= col1; ++col) {
                cellStart[static_cast<size_t>(row * cols + col) + 1] += 1;
            }
        }
    }
    for (size_t c = 1; c <= cells; ++c) {
        cellStart[c] += cellStart[c - 1];
    }
    cellEntries.resize(static_cast<size_t>(cellStart[cells]));
    fill.assign(cellStart.begin(), cellStart.end() - 1);
    // Planets in ascending order, so every cell lists its planets in array order.
    for (const Entry& entry : placed) {
        span(entry, col0, col1, row0, row1);
        for (int64_t row = row0; row <= row1; ++row) {
            for (int64_t col = col0; col <= col1; ++col) {
                cellEntries[static_cast<size_t>(fill[static_cast<size_t>(row * cols + col)]++)] = entry;
            }
        }
    }
    built = true;
}

bool TPlanetGrid::Near(float x, float y, std::span<const Entry>& cellPlanets,
                       std::span<const Entry>& always) const {
    cellPlanets = {};
    always = {};
    if (!built || !std::isfinite(x) || !std::isfinite(y)) {
        return false;
    }
    always = alwaysEntries;
    const double fx = (static_cast<double>(x) - originX) / cell;
    const double fy = (static_cast<double>(y) - originY) / cell;
    if (fx < 0.0 || fy < 0.0 || fx >= static_cast<double>(cols) || fy >= static_cast<double>(rows)) {
        return true; // beyond the margin: out of every placed planet's reach
    }
    const auto c = static_cast<size_t>(static_cast<int64_t>(fy) * cols + static_cast<int64_t>(fx));
    cellPlanets = std::span<const Entry>(cellEntries.data() + cellStart[c],
                                         static_cast<size_t>(cellStart[c + 1] - cellStart[c]));
    return true;
}

bool TPlanetGrid::Query(float x, float y, std::vector<int32_t>& out) const {
    out.clear();
    std::span<const Entry> near;
    std::span<const Entry> always;
    if (!Near(x, y, near, always)) {
        return false;
    }
    for (const Entry& entry : near) {
        out.push_back(entry.index);
    }
    for (const Entry& entry : always) {
        out.push_back(entry.index);
    }
    std::inplace_merge(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(near.size()), out.end());
    return true;
}
