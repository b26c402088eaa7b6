#include "game/ai/TAI.h"

#include "framework/base/Random.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(TAI, ANewComputerPlayerHasTheInitialValues) {
    TAI ai;
    EXPECT_EQ(ai.playerID, 0);
    EXPECT_EQ(ai.difficulty, 0);
    EXPECT_EQ(ai.homePlanetID, -1);
    EXPECT_EQ(ai.distanceAttractionMod, 2.0f);
    EXPECT_EQ(ai.populationAttractionMod, 1.2f);
    EXPECT_EQ(ai.nemesisPlayerID, -1);
    EXPECT_EQ(ai.nextTickTime, 0);
    EXPECT_EQ(ai.Update(), 0);
}

TEST(TAI, TheCharacterTakesFourDrawsInOrder) {
    for (int32_t seed = 1; seed <= 50; ++seed) {
        SeedRand(seed);
        const int32_t risk = RandRange(1, 5);
        const int32_t expansion = RandRange(1, 5);
        const int32_t population = RandRange(0, 6);
        const int32_t distance = RandRange(0, 8);
        const uint32_t next = RandNext32();
        SeedRand(seed);
        TAI ai;
        ai.RandomizeCharacter();
        EXPECT_EQ(ai.riskyness, risk);
        EXPECT_EQ(ai.expansiveness, expansion);
        EXPECT_FLOAT_EQ(ai.populationAttractionMod, 0.9f + 0.1f * static_cast<float>(population));
        EXPECT_FLOAT_EQ(ai.distanceAttractionMod, 1.2f + 0.1f * static_cast<float>(distance));
        EXPECT_GE(ai.populationAttractionMod, 0.9f - 1e-6f);
        EXPECT_LE(ai.distanceAttractionMod, 2.0f + 1e-6f);
        EXPECT_EQ(RandNext32(), next);
    }
}

TEST(TAI, DifficultyIsClampedToOneToThreeHundred) {
    TAI ai;
    const int32_t cases[][2] = {{-5, 1}, {0, 1}, {1, 1}, {150, 150}, {300, 300}, {301, 300}};
    for (const auto& c : cases) {
        EXPECT_EQ(ai.SetDifficulty(c[0]), 0);
        EXPECT_EQ(ai.difficulty, c[1]) << c[0];
    }
}

} // namespace
