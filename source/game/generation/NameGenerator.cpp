/*
 * Builds planet and galaxy names by cutting fixed-width slices out of character tables at indexes
 * drawn from the seeded generator. Every Range call advances the generator, so the number and
 * order of draws decide which names a seed gives. Syllables are two characters wide and endings
 * three; full stops are stripped after each append.
 */
#include "game/generation/NameGenerator.h"

#include "framework/base/Random.h"
#include "framework/base/StringHelper.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

namespace {
// The syllable tables; a full stop marks an empty place.
constexpr std::string_view kSyllables = "..lexegezacebisousesarmaindirea.eratenberalavetiedorquanteisrion";
constexpr std::string_view kEndings = "ius'ru'ta'af'te'to'tu'he'ha'ho'hu";
constexpr std::array<const char*, 6> kGalaxySuffixes = {"Galaxy",  "System", "Boreas",
                                                        "Aquarii", "Cloud",  "Star System"};
constexpr std::array<const char*, 7> kGalaxyPrefixes = {"Alpha",   "Beta",  "Gamma", "Delta",
                                                        "Epsilon", "Comae", "Crux"};

// Draws one syllable of `step` characters from the table: index 0 to
// length / step, the last index giving the empty syllable.
std::string drawSyllable(TRandom& random, std::string_view table, int32_t step) {
    // Example: a 12-character table with step 3 allows index 0 to 4, and index 4 starts at 12,
    // past the end, giving the empty syllable. If the length is not a multiple of step, the last
    // index starts inside the table and yields a shorter slice.
    const int32_t index = random.Range(0, static_cast<int32_t>(table.size()) / step);
    const size_t start = static_cast<size_t>(index) * static_cast<size_t>(step);
    if (start >= table.size()) {
        return std::string();
    }
    return std::string(table.substr(start, static_cast<size_t>(step)));
}

// Appends a syllable and removes every full stop.
void appendSyllable(std::string& name, const std::string& syllable) {
    name += syllable;
    name.erase(std::remove(name.begin(), name.end(), '.'), name.end());
}
} // namespace

std::string GenerateRandomName(TRandom& random) {
    std::string name;
    appendSyllable(name, drawSyllable(random, kSyllables, 2));
    appendSyllable(name, drawSyllable(random, kSyllables, 2));
    const int32_t choice = random.Range(0, 100);
    // Values 81 to 100 of the 0..100 draw take an ending, 20 of 101 values.
    if (choice > 80) {
        appendSyllable(name, drawSyllable(random, kEndings, 3));
    } else {
        appendSyllable(name, drawSyllable(random, kSyllables, 2));
    }
    return StringHelper::UCFirst(name, 1, 1);
}

std::string GenerateGalaxyName(TRandom& random) {
    const std::string base = GenerateRandomName(random);
    const int32_t choice = random.Range(0, 100);
    // Only values 0 to 4 of the 101 take a prefix word; the word's index is drawn after this
    // choice.
    if (choice <= 4) {
        const int32_t prefix = random.Range(0, static_cast<int32_t>(kGalaxyPrefixes.size()) - 1);
        return std::string(kGalaxyPrefixes[static_cast<size_t>(prefix)]) + " " + base;
    }
    const int32_t suffix = random.Range(0, static_cast<int32_t>(kGalaxySuffixes.size()) - 1);
    return base + " " + kGalaxySuffixes[static_cast<size_t>(suffix)];
}
