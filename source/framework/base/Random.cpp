#include "framework/base/Random.h"

#include "framework/base/TNumber.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <stdexcept>
#include <string>
#include <unordered_set>

namespace {
// std::mt19937 is exactly MT19937 (32-bit words, default seed 5489), so its
// words are the reference sequence; only raw words are ever taken from it.
std::mt19937& generator() {
    static std::mt19937 engine;
    return engine;
}

int32_t currentSeed = 5489;
} // namespace

void SeedRand(int32_t seed) {
    if (seed < 0) {
        throw std::runtime_error("SeedRand got passed a negative seed \"" + std::to_string(seed) +
                                 "\". not allowed.");
    }
    currentSeed = seed;
    generator().seed(static_cast<std::mt19937::result_type>(seed));
}

int32_t GetRandSeed() {
    return currentSeed;
}

uint32_t RandNext32() {
    return static_cast<uint32_t>(generator()());
}

int32_t RandMax(int32_t limit) {
    if (limit < 0) {
        throw std::runtime_error("RandMax got passed a negative limit \"" + std::to_string(limit) +
                                 "\". not allowed.");
    }
    const uint32_t word = RandNext32();
    if (limit == 0) {
        return 0;
    }
    return static_cast<int32_t>(word % static_cast<uint32_t>(limit));
}

int32_t RandRange(int32_t a, int32_t b) {
    const int32_t lo = std::min(a, b);
    const int32_t hi = std::max(a, b);
    // Unsigned 32-bit arithmetic throughout: the span wraps to 0 only for the
    // full range, where the word itself is the offset.
    const uint32_t span = static_cast<uint32_t>(hi) - static_cast<uint32_t>(lo) + 1u;
    const uint32_t word = RandNext32();
    const uint32_t offset = span == 0 ? word : word % span;
    // lo + offset never leaves [lo, hi]; the conversion back is modular.
    return static_cast<int32_t>(static_cast<uint32_t>(lo) + offset);
}

int32_t RandRangeWeighted(int32_t a, int32_t b, float power) {
    const float u = static_cast<float>(RandRange(0, 1000000)) / 1000000.0f;
    const float weighted = std::pow(u, power);
    const float spread = static_cast<float>(static_cast<int64_t>(b) - a);
    return TNumber::TruncInt(static_cast<float>(b) - spread * weighted);
}

std::vector<int32_t> RandUniqueRange(int32_t a, int32_t b, int32_t count) {
    const int64_t available = static_cast<int64_t>(b) - a + 1;
    const int64_t wanted = std::min<int64_t>(count, available);
    std::vector<int32_t> result;
    if (wanted <= 0) {
        return result;
    }
    result.reserve(static_cast<size_t>(wanted));
    std::unordered_set<int32_t> drawn;
    while (static_cast<int64_t>(result.size()) < wanted) {
        const int32_t value = RandRange(a, b);
        if (drawn.insert(value).second) {
            result.push_back(value);
        }
    }
    return result;
}
