/*
 * Checks the curve helpers that turn a value into an influence or a growth. Each test pins a start
 * value, a limit, and a point or two in between.
 */
#include "game/players/Helper.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(Helper, EulerInfluenceStartsAtZeroAndSaturates) {
    EXPECT_EQ(Helper::LogisticalInfluence_Euler(0.0f, 5.0f, 1.0f), 0.0f);
    // With the wobble term at 1, the curve comes close to 1 at input 1 but stays below it.
    EXPECT_NEAR(Helper::LogisticalInfluence_Euler(1.0f, 5.0f, 1.0f), 0.98904, 0.00001);
    // Without the wobble it is 1 - e^(-b a).
    EXPECT_NEAR(Helper::LogisticalInfluence_Euler(0.2f, 5.0f, 0.0f), 1.0 - std::exp(-1.0), 0.000001);
}

TEST(Helper, LogisticFunctionGrowsFromStartTowardsTheLimit) {
    // At time 0 the curve returns its start value of 10; by time 100 it has reached the limit of
    // 100.
    EXPECT_FLOAT_EQ(Helper::logisticFunction(0.0f, 100.0f, 0.01f, 10.0f), 10.0f);
    EXPECT_NEAR(Helper::logisticFunction(100.0f, 100.0f, 0.01f, 10.0f), 100.0f, 0.01f);
    EXPECT_LT(Helper::logisticFunction(0.5f, 100.0f, 0.01f, 10.0f), 100.0f);
    EXPECT_GT(Helper::logisticFunction(0.5f, 100.0f, 0.01f, 10.0f), 10.0f);
}

TEST(Helper, LogisticalInfluenceFallsFromAlmostOne) {
    EXPECT_NEAR(Helper::LogisticalInfluence(0.0f, 1.0f), 0.999, 0.0001);
    // Around 0.069 the influence crosses one half, on its way from about 0.999 down to 0.
    EXPECT_NEAR(Helper::LogisticalInfluence(0.069f, 1.0f), 0.5, 0.01);
    EXPECT_NEAR(Helper::LogisticalInfluence(1.0f, 1.0f), 0.0, 0.0001);
}

TEST(Helper, TangensInfluenceIsClampedToZeroAndOne) {
    EXPECT_EQ(Helper::LogisticalInfluence_Tangens(0.0f, 1.0f, 1.0f), 0.0f);
    // Large inputs are held at 1, and with the last argument 0 an input of 0.1 gives a plain tanh
    // of 0.25.
    EXPECT_EQ(Helper::LogisticalInfluence_Tangens(10.0f, 1.0f, 1.0f), 1.0f);
    EXPECT_NEAR(Helper::LogisticalInfluence_Tangens(0.1f, 1.0f, 0.0f), std::tanh(0.25), 0.000001);
}

} // namespace
