/*
 * Checks the name generators against a hand-written copy of the drawing rules and against bounds
 * over seeded runs. The first test demands the same string and the same generator state after each
 * draw, so the real code must make the same draws in the same order. The other tests fix a seed,
 * so their counts are repeatable.
 */
#include "game/generation/NameGenerator.h"

#include "framework/base/Random.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <string>

namespace {

// The name a seed gives, drawn again by hand from the tables.
std::string nameByHand(TRandom& random) {
    const std::string syllables = "..lexegezacebisousesarmaindirea.eratenberalavetiedorquanteisrion";
    const std::string endings = "ius'ru'ta'af'te'to'tu'he'ha'ho'hu";
    std::string name;
    for (int32_t i = 0; i < 3; ++i) {
        const std::string* table = &syllables;
        size_t step = 2;
        // Only the third syllable makes the extra Range(0, 100) draw, and it comes before that
        // syllable's index draw; a value above 80 switches to the three-character endings.
        if (i == 2 && random.Range(0, 100) > 80) {
            table = &endings;
            step = 3;
        }
        const size_t index = static_cast<size_t>(random.Range(0, static_cast<int32_t>(table->size() / step)));
        // An index whose offset reaches the table's end adds nothing, leaving that syllable empty.
        if (index * step < table->size()) {
            name += table->substr(index * step, step);
        }
    }
    // Full stops in the tables are dropped from the result, so a name can be shorter than its
    // three draws.
    std::erase(name, '.');
    if (!name.empty() && name[0] >= 'a' && name[0] <= 'z') {
        name[0] = static_cast<char>(name[0] - 'a' + 'A');
    }
    return name;
}

TEST(NameGenerator, NamesFollowTheTablesAndTheDrawOrder) {
    for (int32_t seed = 1; seed <= 200; ++seed) {
        TRandom byHand;
        byHand.Seed(seed);
        const std::string expected = nameByHand(byHand);
        TRandom random;
        random.Seed(seed);
        EXPECT_EQ(GenerateRandomName(random), expected) << seed;
        // The name took exactly the draws of the hand-drawn one.
        EXPECT_TRUE(random == byHand) << seed;
    }
}

TEST(NameGenerator, NamesAreCapitalisedWithoutFullStops) {
    TRandom random;
    random.Seed(4242);
    int32_t withEnding = 0;
    for (int32_t i = 0; i < 2000; ++i) {
        const std::string name = GenerateRandomName(random);
        EXPECT_EQ(name.find('.'), std::string::npos) << name;
        // Two 2-character syllables and one 3-character ending give at most 7 characters.
        EXPECT_LE(name.size(), 7u) << name;
        if (!name.empty() && std::islower(static_cast<unsigned char>(name[0]))) {
            ADD_FAILURE() << name;
        }
        if (name.find('\'') != std::string::npos) {
            ++withEnding;
        }
    }
    // The apostrophe endings come in about 20 of 101 names (minus the empty ending).
    EXPECT_GT(withEnding, 200);
    // At 20 in 101 the expected count is about 2000 × 20 / 101 ≈ 396, so both bounds leave room
    // for chance.
    EXPECT_LT(withEnding, 450);
}

TEST(NameGenerator, AboutOneGalaxyInTwentyHasAPrefix) {
    TRandom random;
    random.Seed(77);
    int32_t prefixed = 0;
    const std::string prefixes[] = {"Alpha ", "Beta ", "Gamma ", "Delta ", "Epsilon ", "Comae ", "Crux "};
    const std::string suffixes[] = {" Galaxy", " System", " Boreas", " Aquarii", " Cloud"};
    for (int32_t i = 0; i < 2000; ++i) {
        const std::string name = GenerateGalaxyName(random);
        bool prefix = false;
        for (const std::string& p : prefixes) {
            prefix = prefix || name.rfind(p, 0) == 0;
        }
        bool suffix = false;
        for (const std::string& s : suffixes) {
            // The length check comes first because compare with a start past the end throws
            // out_of_range.
            suffix =
                suffix || (name.size() >= s.size() && name.compare(name.size() - s.size(), s.size(), s) == 0);
        }
        EXPECT_TRUE(prefix || suffix) << name;
        prefixed += prefix ? 1 : 0;
    }
    EXPECT_GT(prefixed, 50);
    // One in twenty of 2000 names would be 100 prefixed names; the bounds 50 and 160 allow for
    // chance.
    EXPECT_LT(prefixed, 160);
}

// The names draw from the generator they are given and from no other.
TEST(NameGenerator, DrawsOnlyFromTheGivenGenerator) {
    SeedRand(5);
    // A copy of the program-wide generator's state after seeding, compared below to show the
    // galaxy name left it untouched.
    const TRandom program = ProgramRandom();
    TRandom random;
    random.Seed(5);
    const std::string galaxy = GenerateGalaxyName(random);
    EXPECT_FALSE(galaxy.empty());
    EXPECT_TRUE(ProgramRandom() == program);
    TRandom again;
    again.Seed(5);
    EXPECT_EQ(GenerateGalaxyName(again), galaxy);
}

} // namespace
