#include "framework/base/Random.h"

#include "framework/base/TNumber.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>
#include <stdexcept>
#include <string>
#include <unordered_set>

void TRandom::Seed(int32_t seed) {
    if (seed < 0) {
        throw std::runtime_error("SeedRand got passed a negative seed \"" + std::to_string(seed) +
                                 "\". not allowed.");
    }
    _seed = seed;
    _engine.seed(static_cast<std::mt19937::result_type>(seed));
}

int32_t TRandom::Max(int32_t limit) {
    if (limit < 0) {
        throw std::runtime_error("RandMax got passed a negative limit \"" + std::to_string(limit) +
                                 "\". not allowed.");
    }
    const uint32_t word = Next32();
    if (limit == 0) {
        return 0;
    }
    return static_cast<int32_t>(word % static_cast<uint32_t>(limit));
}

int32_t TRandom::Range(int32_t a, int32_t b) {
    const int32_t lo = std::min(a, b);
    const int32_t hi = std::max(a, b);
    // Unsigned 32-bit arithmetic throughout: the span wraps to 0 only for the
    // full range, where the word itself is the offset.
    const uint32_t span = static_cast<uint32_t>(hi) - static_cast<uint32_t>(lo) + 1u;
    const uint32_t word = Next32();
    const uint32_t offset = span == 0 ? word : word % span;
    // lo + offset never leaves [lo, hi]; the conversion back is modular.
    return static_cast<int32_t>(static_cast<uint32_t>(lo) + offset);
}

int32_t TRandom::RangeWeighted(int32_t a, int32_t b, float power) {
    const float u = static_cast<float>(Range(0, 1000000)) / 1000000.0f;
    const float weighted = std::pow(u, power);
    const float spread = static_cast<float>(static_cast<int64_t>(b) - a);
    return TNumber::TruncInt(static_cast<float>(b) - spread * weighted);
}

std::vector<int32_t> TRandom::UniqueRange(int32_t a, int32_t b, int32_t count) {
    const int64_t available = static_cast<int64_t>(b) - a + 1;
    const int64_t wanted = std::min<int64_t>(count, available);
    std::vector<int32_t> result;
    if (wanted <= 0) {
        return result;
    }
    result.reserve(static_cast<size_t>(wanted));
    std::unordered_set<int32_t> drawn;
    while (static_cast<int64_t>(result.size()) < wanted) {
        const int32_t value = Range(a, b);
        if (drawn.insert(value).second) {
            result.push_back(value);
        }
    }
    return result;
}

std::string TRandom::SaveState() const {
    // The standard library writes the engine as its 624 words and the
    // position, in decimal: the same text in every build.
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << _seed << ' ' << _engine;
    return out.str();
}

bool TRandom::LoadState(const std::string& text) {
    // Checked value by value before the engine sees any of it: the library's
    // own reader accepts states that no engine can be in.
    std::vector<uint64_t> values;
    values.reserve(STATE_WORDS + 2);
    const char* at = text.data();
    const char* end = text.data() + text.size();
    while (at < end) {
        if (*at == ' ') {
            ++at;
            continue;
        }
        if (values.size() == STATE_WORDS + 2) {
            return false;
        }
        uint64_t value = 0;
        const auto [next, error] = std::from_chars(at, end, value);
        if (error != std::errc() || (next < end && *next != ' ') || value > 0xFFFFFFFFull) {
            return false;
        }
        values.push_back(value);
        at = next;
    }
    if (values.size() != STATE_WORDS + 2 || values.front() > 0x7FFFFFFFull || values.back() > STATE_WORDS) {
        return false;
    }
    // MT19937 uses only the top bit of the first word: a state whose top bit
    // there and every other word are 0 would give nothing but zeros.
    bool anyBits = (values[1] & 0x80000000ull) != 0;
    for (size_t i = 2; i <= STATE_WORDS && !anyBits; ++i) {
        anyBits = values[i] != 0;
    }
    if (!anyBits) {
        return false;
    }
    std::ostringstream words;
    words.imbue(std::locale::classic());
    for (size_t i = 1; i < values.size(); ++i) {
        words << values[i] << (i + 1 < values.size() ? " " : "");
    }
    std::istringstream in(words.str());
    in.imbue(std::locale::classic());
    std::mt19937 engine;
    in >> engine;
    if (in.fail()) {
        return false;
    }
    _engine = engine;
    _seed = static_cast<int32_t>(values.front());
    return true;
}

TRandom& ProgramRandom() {
    static TRandom random;
    return random;
}

void SeedRand(int32_t seed) {
    ProgramRandom().Seed(seed);
}

int32_t GetRandSeed() {
    return ProgramRandom().GetSeed();
}

uint32_t RandNext32() {
    return ProgramRandom().Next32();
}

int32_t RandMax(int32_t limit) {
    return ProgramRandom().Max(limit);
}

int32_t RandRange(int32_t a, int32_t b) {
    return ProgramRandom().Range(a, b);
}

int32_t RandRangeWeighted(int32_t a, int32_t b, float power) {
    return ProgramRandom().RangeWeighted(a, b, power);
}

std::vector<int32_t> RandUniqueRange(int32_t a, int32_t b, int32_t count) {
    return ProgramRandom().UniqueRange(a, b, count);
}
