#pragma once

#include "framework/base/Random.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class TVec2D;

// Assorted game helpers: point and interval tests, list shuffling with the
// seeded generator, counting map entries and the saturation curves. All
// class functions, no state.
class THelper {
public:
    // x <= px < x + w and y <= py < y + h (the box is half-open).
    static bool IsIn(int32_t px, int32_t py, int32_t x, int32_t y, int32_t w, int32_t h);
    // The intervals [min(a1, a2), max(a1, a2)] and [min(b1, b2), max(b1, b2)]
    // overlap; touching counts.
    static bool DoMeet(float a1, float a2, float b1, float b2);

    // A new vector between old and current: each component
    // SteadyTween(old, current, t) when steady is set, else Tween(old,
    // current, t). A missing vector counts as the other one (both missing: 0, 0).
    static std::shared_ptr<TVec2D> GetTweenedPoint(const TVec2D* current, const TVec2D* old, float t,
                                                   bool steady);

    // A shuffled copy of the list (a std::vector, std::list or any sequence
    // built from an iterator range). From the last position down, each
    // position is swapped with RandRange(0, length - 1), the whole list being
    // eligible every time; one draw per element, from the seeded generator.
    template <class List>
    static List ShuffleList(const List& list) {
        std::vector<typename List::value_type> items(list.begin(), list.end());
        const int32_t length = static_cast<int32_t>(items.size());
        for (int32_t i = length; i >= 1; --i) {
            const int32_t j = RandRange(0, length - 1);
            std::swap(items[static_cast<size_t>(i - 1)], items[static_cast<size_t>(j)]);
        }
        return List(items.begin(), items.end());
    }

    // The number of non-null values of a map.
    template <class Map>
    static int32_t CountMap(const Map& map) {
        int32_t count = 0;
        for (const auto& entry : map) {
            if (entry.second != nullptr) {
                ++count;
            }
        }
        return count;
    }

    // Logistic growth from `start` at t = 0 towards `limit`:
    // limit / (1 + (limit / start - 1) * e^(-rate * limit * t)).
    static float logisticFunction(float t, float limit, float rate, float start);
    // 1 - 1 / (1 + 999 * e^(-100 * a * b)): falls from 0.999 towards 0, passing
    // 0.5 at a * b = 0.069.
    static float LogisticalInfluence(float a, float b);
    // 1 - (wobble * |0.01 * sin(155 * a degrees)| + e^(-b * a)): the research
    // a planet earns per research tick grows with its population this way.
    static float LogisticalInfluence_Euler(float a, float b, float wobble);
    // min(1, max(0, tanh(2.5 * b * a) + wobble * |0.03 * sin(95 * a degrees)|)).
    static float LogisticalInfluence_Tangens(float a, float b, float wobble);
};
