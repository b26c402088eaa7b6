#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class TPlanet;

// An index of the planets by where they lie, so that a craft finds the
// planets near it without visiting every planet of the galaxy. It answers
// planet indices in ascending (array) order, so whatever a craft adds up
// over them is added in the same order as over the whole array. Planets
// move only when a galaxy is made, so the space builds the index once per
// update, before the crafts move.
class TPlanetGrid {
public:
    // The distance from a planet's centre within which a craft must look at
    // it (beyond it the gap to its edge exceeds every approach distance);
    // not a finite positive number for planets that must always be looked at.
    static double Reach(int32_t size);

    // Indexes the planets as they are now.
    void Build(const std::vector<std::shared_ptr<TPlanet>>& planets);
    // Forgets the index (Query must not be used until the next Build).
    void Clear();
    bool IsBuilt() const { return built; }
    // Appends to `out` (cleared first) the index of every planet whose reach
    // may include (x, y), in ascending order; false when the point cannot be
    // placed in the index (then every planet must be looked at).
    bool Query(float x, float y, std::vector<int32_t>& out) const;

private:
    bool built = false;
    double cell = 1.0;
    double minX = 0.0, minY = 0.0;
    int64_t cols = 0, rows = 0;
    // Planets of each cell, cell by cell: cellStart[c] to cellStart[c + 1] in cellPlanets.
    std::vector<int32_t> cellStart;
    std::vector<int32_t> cellPlanets;
    // Planets looked at from everywhere (no usable position or reach).
    std::vector<int32_t> always;
};
