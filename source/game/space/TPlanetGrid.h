#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class TPlanet;

// An index of the planets by where they lie, so that a craft finds the
// planets near it without visiting every planet of the galaxy. It answers
// planets in ascending (array) order, so whatever a craft adds up over them
// is added in the same order as over the whole array. Planets move only
// when a galaxy is made, so the space builds the index once per update,
// before the crafts move.
//
// The field is cut into square cells at least as wide as the largest
// reach; each cell lists, in array order, every planet whose reach touches
// it, so a point needs only its own cell: no search, sort or allocation.
// Each listed planet carries its position and the square of its reach, so
// a craft can pass over the planets out of reach without reading them.
class TPlanetGrid {
public:
    // One planet as the index lists it.
    struct Entry {
        float x = 0.0f;
        float y = 0.0f;
        // Square of the reach (infinite for the planets looked at from everywhere).
        double farBound = 0.0;
        // Index in the planet array.
        int32_t index = 0;
    };

    // The distance from a planet's centre within which a craft must look at
    // it (beyond it the gap to its edge exceeds every approach distance);
    // not a finite positive number for planets that must always be looked at.
    static double Reach(int32_t size);
    // The square of the reach, as a craft compares squared distances with it.
    static double FarBound(int32_t size);

    // Indexes the planets as they are now.
    void Build(const std::vector<std::shared_ptr<TPlanet>>& planets);
    // Forgets the index (Query must not be used until the next Build).
    void Clear();
    bool IsBuilt() const { return built; }
    // The planets of the cell holding (x, y) (empty outside the field) and
    // those looked at from everywhere, each in ascending order; false when
    // the point cannot be placed in the index (then every planet must be
    // looked at).
    bool Near(float x, float y, std::span<const Entry>& cellPlanets, std::span<const Entry>& always) const;
    // Appends to `out` (cleared first) the index of every planet whose reach
    // may include (x, y), in ascending order; false as for Near.
    bool Query(float x, float y, std::vector<int32_t>& out) const;

private:
    bool built = false;
    double cell = 1.0;
    double originX = 0.0, originY = 0.0;
    int64_t cols = 0, rows = 0;
    // Planets of each cell, cell by cell: cellStart[c] to cellStart[c + 1] in cellEntries.
    std::vector<int32_t> cellStart;
    std::vector<Entry> cellEntries;
    // Planets looked at from everywhere (no usable position or reach).
    std::vector<Entry> alwaysEntries;
    // Kept between builds to avoid allocations.
    std::vector<Entry> placed;
    std::vector<int32_t> fill;
};
