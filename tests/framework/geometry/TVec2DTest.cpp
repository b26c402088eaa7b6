/*
 * Unit tests pin down the single-precision 2D vector. Changing methods return the vector itself so
 * calls chain, while null pointer arguments and division by zero leave it unchanged. The Get...
 * methods return new vectors and never alter the one they are called on. Angles are in degrees,
 * and distances and dot products are compared exactly against float arithmetic. Integer accessors
 * saturate, and the text form and registry entry are held to exact strings and fields.
 */
#include "framework/geometry/TVec2D.h"
#include "framework/base/TClassRegistry.h"
#include "framework/geometry/TVec3D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

TEST(TVec2D, ChangingMethodsChainOnTheVectorItself) {
    TVec2D v;
    EXPECT_EQ(v.x, 0.0f);
    EXPECT_EQ(v.y, 0.0f);
    // Traced: Init gives (1, 2), AddXY (3, 4), MultiplyFactor (6, 8), SubtractXY (5, 7) and
    // MultiplyXY (2.5, 14); the returned reference must be v itself or the chain would act on a
    // copy.
    TVec2D& same = v.Init(1, 2).AddXY(2, 2).MultiplyFactor(2).SubtractXY(1, 1).MultiplyXY(0.5f, 2);
    EXPECT_EQ(&same, &v);
    EXPECT_EQ(v.x, 2.5f);
    EXPECT_EQ(v.y, 14.0f);

    const TVec2D other(1, -1);
    // With other = (1, -1): adding gives (3.5, 13), multiplying component-wise gives (3.5, -13)
    // and subtracting gives (2.5, -12).
    v.AddVec(&other).MultiplyVec(&other).SubtractVec(&other);
    EXPECT_EQ(v.x, 2.5f);
    EXPECT_EQ(v.y, -12.0f);
}

TEST(TVec2D, NullArgumentsChangeNothing) {
    TVec2D v(3, 4);
    EXPECT_EQ(v.CopyFrom(nullptr), 0);
    // RotateAroundPoint with no pivot is expected to do nothing rather than rotate about the
    // origin.
    v.AddVec(nullptr).SubtractVec(nullptr).MultiplyVec(nullptr).RotateAroundPoint(nullptr, 90);
    EXPECT_EQ(v.x, 3.0f);
    EXPECT_EQ(v.y, 4.0f);
    EXPECT_EQ(v.GetDotProductVec(nullptr), 0.0f);
    EXPECT_EQ(v.DistanceTo(nullptr), 0.0f);
    EXPECT_EQ(v.isSame(nullptr, false), 0);
    // With no normal, reflecting still returns a vector, an unchanged copy of v.
    const auto reflected = v.GetReflectedVec(nullptr);
    EXPECT_EQ(reflected->isSame(&v, false), 1);
}

TEST(TVec2D, DivideByZeroAndNormalizeOfZeroLeaveTheVectorAlone) {
    TVec2D v(3, 4);
    // A zero divisor is skipped instead of producing infinities; the following Divide(2) shows the
    // vector is still intact.
    v.Divide(0);
    EXPECT_EQ(v.x, 3.0f);
    EXPECT_EQ(v.y, 4.0f);
    v.Divide(2);
    EXPECT_EQ(v.x, 1.5f);
    EXPECT_EQ(v.y, 2.0f);

    TVec2D zero;
    zero.Normalize();
    EXPECT_EQ(zero.x, 0.0f);
    EXPECT_EQ(zero.y, 0.0f);
    // Normalising a zero-length copy must not divide 0 by 0.
    EXPECT_FALSE(std::isnan(zero.GetNormalizedVec()->x));
}

TEST(TVec2D, LengthDistanceAndNormalisationInSinglePrecision) {
    TVec2D v(3, 4);
    EXPECT_EQ(v.GetMagnitude(), 5.0f);
    const TVec2D origin;
    EXPECT_EQ(origin.DistanceTo(&v), 5.0f);
    const auto unit = v.GetNormalizedVec();
    EXPECT_EQ(unit->x, 3.0f / 5.0f);
    EXPECT_EQ(unit->y, 4.0f / 5.0f);
    EXPECT_EQ(v.x, 3.0f); // the copy was normalised, not the vector
    // The distance is the Float square root of the Float sum of Float squares.
    const TVec2D a(0.1f, 0.7f);
    const TVec2D b(1.3f, -2.9f);
    const float dx = 0.1f - 1.3f;
    const float dy = 0.7f - -2.9f;
    EXPECT_EQ(a.DistanceTo(&b), std::sqrt(dx * dx + dy * dy));
    EXPECT_EQ(a.GetDotProductVec(&b), 0.1f * 1.3f + 0.7f * -2.9f);
}

TEST(TVec2D, AnglesInDegrees) {
    struct Case {
        float x, y, angle;
    };
    // GetAngle is measured counter-clockwise from the positive x axis and gives -90, not 270, for
    // straight down.
    for (const Case& c :
         {Case{1, 0, 0}, Case{0, 1, 90}, Case{-1, 0, 180}, Case{0, -1, -90}, Case{1, 1, 45}}) {
        EXPECT_NEAR(TVec2D(c.x, c.y).GetAngle(), c.angle, 1e-4) << c.x << "," << c.y;
    }
}

TEST(TVec2D, AngleDifferenceIsTheSmallerAngleBetweenDirections) {
    struct Case {
        float x, y, ox, oy, difference;
    };
    // The last case sits just across the ±180 seam: (-1, -0.0001) has an angle near -179.994, and
    // the difference must still come out near 180, not near 360.
    for (const Case& c : {Case{1, 0, 0, 1, 90}, Case{1, 0, -1, 0, 180}, Case{1, 0, 1, -1, 45},
                          Case{-1, 1, -1, -1, 90}, Case{0, 1, 0, 1, 0}, Case{1, 0, -1, -0.0001f, 180}}) {
        const TVec2D v(c.x, c.y);
        const TVec2D other(c.ox, c.oy);
        EXPECT_NEAR(v.GetAngleDifference(c.ox, c.oy), c.difference, 1e-2) << c.x << "," << c.y;
        EXPECT_NEAR(v.GetAngleDifferenceVec(&other), c.difference, 1e-2);
    }
}

TEST(TVec2D, RotationAboutTheOriginAndAboutAPoint) {
    TVec2D v(1, 0);
    v.Rotate(90);
    EXPECT_NEAR(v.x, 0.0f, 1e-6);
    EXPECT_NEAR(v.y, 1.0f, 1e-6);

    TVec2D w(2, 1);
    const TVec2D pivot(1, 1);
    // The offset (1, 0) from the pivot turns to (0, 1), so w lands at (1, 2); rotating by -90
    // brings it back to (2, 1).
    w.RotateAroundPoint(&pivot, 90);
    EXPECT_NEAR(w.x, 1.0f, 1e-6);
    EXPECT_NEAR(w.y, 2.0f, 1e-6);
    w.RotateAroundPoint(&pivot, -90);
    EXPECT_NEAR(w.x, 2.0f, 1e-6);
    EXPECT_NEAR(w.y, 1.0f, 1e-6);
}

TEST(TVec2D, ReflectionAtANormalOfAnyLength) {
    const TVec2D v(1, -1);
    const TVec2D normal(0, 2);
    // The normal is normalised first: with n = (0, 1), v - 2(v·n)n = (1, -1) + 2(0, 1) = (1, 1);
    // using the length-2 normal unscaled would give (1, 7).
    const auto reflected = v.GetReflectedVec(&normal);
    EXPECT_EQ(reflected->x, 1.0f);
    EXPECT_EQ(reflected->y, 1.0f);
    EXPECT_EQ(v.y, -1.0f);
}

TEST(TVec2D, SameComparesExactlyOrWithinOneUnit) {
    const TVec2D v(1, 1);
    struct Case {
        float x, y;
        int32_t exact, approximate;
    };
    // Approximate sameness needs every component to differ by strictly less than one: a gap of
    // 0.9999 passes, but a gap of exactly 1 fails.
    for (const Case& c :
         {Case{1, 1, 1, 1}, Case{1.5f, 1.9f, 0, 1}, Case{2, 1, 0, 0}, Case{1, 0.0001f, 0, 1}}) {
        const TVec2D other(c.x, c.y);
        EXPECT_EQ(v.isSame(&other, false), c.exact) << c.x << "," << c.y;
        EXPECT_EQ(v.isSame(&other, true), c.approximate) << c.x << "," << c.y;
    }
}

TEST(TVec2D, IntegerValuesTruncateTowardZeroWithoutUndefinedConversions) {
    struct Case {
        float value;
        int32_t truncated;
    };
    // Values beyond the int32 range clamp to its limits and NaN maps to 0, instead of relying on
    // the undefined float-to-int conversion.
    for (const Case& c : {Case{1.7f, 1}, Case{-1.7f, -1}, Case{1e20f, std::numeric_limits<int32_t>::max()},
                          Case{-1e20f, std::numeric_limits<int32_t>::min()},
                          Case{std::numeric_limits<float>::quiet_NaN(), 0}}) {
        const TVec2D v(c.value, c.value);
        EXPECT_EQ(v.GetIntX(), c.truncated) << c.value;
        EXPECT_EQ(v.GetIntY(), c.truncated) << c.value;
    }
}

TEST(TVec2D, TextFormShowsWholeNumbersAsIntegers) {
    // Whole components print as integers. Once either is fractional, both print with nine
    // significant digits and trailing zeros, which shows the float rounding of 0.1.
    EXPECT_EQ(TVec2D(3, -4).ToString(), "3, -4");
    EXPECT_EQ(TVec2D(2.5f, 1).ToString(), "2.50000000, 1.00000000");
    EXPECT_EQ(TVec2D(0.1f, 0).ToString(), "0.100000001, 0.00000000");
}

TEST(TVec2D, CopiesAndConversionsAreIndependent) {
    TVec2D v(1, 2);
    auto copy = v.Copy();
    copy->AddX(5);
    EXPECT_EQ(v.x, 1.0f);
    const auto v3 = v.ToVec3D();
    EXPECT_EQ(v3->x, 1.0f);
    EXPECT_EQ(v3->y, 2.0f);
    EXPECT_EQ(v3->z, 0.0f);
    const TVec3D space(7, 8, 9);
    // Copying from a 3D vector returns 0, takes x and y and drops z.
    EXPECT_EQ(v.CopyFromVec3D(&space), 0);
    EXPECT_EQ(v.x, 7.0f);
    EXPECT_EQ(v.y, 8.0f);

    TVec2D a(1, 2);
    TVec2D b(3, 4);
    TVec2D::SwitchVecs(&a, &b);
    EXPECT_EQ(a.ToString(), "3, 4");
    EXPECT_EQ(b.ToString(), "1, 2");
    // A null partner leaves the other vector as it was.
    TVec2D::SwitchVecs(&a, nullptr);
    EXPECT_EQ(a.ToString(), "3, 4");
}

TEST(TVec2D, NineAlignmentVectors) {
    struct Case {
        const std::shared_ptr<TVec2D>& vec;
        float x, y;
    };
    // The alignment constants are fractions of an area: x runs 0, 0.5, 1 from left to right and y
    // runs 0, 0.5, 1 from top to bottom.
    const Case cases[] = {
        {ALIGN_LEFT_TOP, 0, 0},       {ALIGN_CENTER_TOP, 0.5f, 0},       {ALIGN_RIGHT_TOP, 1, 0},
        {ALIGN_LEFT_CENTER, 0, 0.5f}, {ALIGN_CENTER_CENTER, 0.5f, 0.5f}, {ALIGN_RIGHT_CENTER, 1, 0.5f},
        {ALIGN_LEFT_BOTTOM, 0, 1},    {ALIGN_CENTER_BOTTOM, 0.5f, 1},    {ALIGN_RIGHT_BOTTOM, 1, 1}};
    for (const Case& c : cases) {
        ASSERT_TRUE(c.vec);
        EXPECT_EQ(c.vec->x, c.x);
        EXPECT_EQ(c.vec->y, c.y);
    }
}

TEST(TVec2D, DescribedForSavingByName) {
    // The registry key is the lower-case class name; x is the first of exactly two fields and the
    // second is typed "Float", and create yields a zero vector.
    const TClassInfo* info = TClassRegistry::GetInstance().Find("tvec2d");
    ASSERT_NE(info, nullptr);
    ASSERT_EQ(info->AllFields().size(), 2u);
    EXPECT_EQ(info->AllFields()[0]->name, "x");
    EXPECT_EQ(info->AllFields()[1]->typeName, "Float");
    const auto made = info->create();
    EXPECT_EQ(made->ToString(), "0, 0");
}

} // namespace
