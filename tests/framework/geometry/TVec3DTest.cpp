/*
 * Unit tests for the 3D vector mirror the 2D ones: chained in-place arithmetic, a cross product
 * that overwrites the vector, an angle that is the elevation, optional height in distances, and
 * conversions to and from the 2D vector. Expected values are checked through the text form, which
 * prints whole numbers as integers.
 */
#include "framework/geometry/TVec3D.h"
#include "framework/geometry/TVec2D.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(TVec3D, ArithmeticChainsOnTheVectorItself) {
    TVec3D v;
    EXPECT_EQ(v.ToString(), "0, 0, 0");
    TVec3D& same =
        v.Init(1, 2, 3).AddXYZ(1, 1, 1).MultiplyFactor(2).SubtractXYZ(1, 2, 3).MultiplyXYZ(1, 0.5f, 2);
    EXPECT_EQ(&same, &v);
    EXPECT_EQ(v.ToString(), "3, 2, 10");
    const TVec3D other(1, 2, 3);
    // Add, multiply and subtract give (4, 4, 13), (4, 8, 39) and (3, 6, 36); the trailing
    // Divide(0) changes nothing.
    v.AddVec(&other).MultiplyVec(&other).SubtractVec(&other).Divide(0);
    EXPECT_EQ(v.ToString(), "3, 6, 36");
    v.Divide(3);
    EXPECT_EQ(v.ToString(), "1, 2, 12");
    EXPECT_EQ(v.GetDotProductVec(&other), 1.0f + 4.0f + 36.0f);
}

TEST(TVec3D, CrossProductReplacesTheVector) {
    TVec3D x(1, 0, 0);
    const TVec3D y(0, 1, 0);
    x.CrossProductVec(&y);
    EXPECT_EQ(x.ToString(), "0, 0, 1");
    TVec3D a(2, 3, 4);
    a.CrossProductXYZ(5, 6, 7);
    // (2, 3, 4) × (5, 6, 7) = (3·7 − 4·6, 4·5 − 2·7, 2·6 − 3·5) = (−3, 6, −3).
    EXPECT_EQ(a.ToString(), "-3, 6, -3");
    a.CrossProductVec(nullptr);
    EXPECT_EQ(a.ToString(), "-3, 6, -3");
}

TEST(TVec3D, AngleIsTheElevation) {
    EXPECT_NEAR(TVec3D(1, 1, 0).GetAngle(), 45.0f, 1e-4);
    EXPECT_NEAR(TVec3D(0, 1, 0).GetAngle(), 90.0f, 1e-4);
    // The elevation is taken against the horizontal length √(x² + z²): here √(9 + 16) = 5 against
    // y = −5 gives −45.
    EXPECT_NEAR(TVec3D(3, -5, 4).GetAngle(), -45.0f, 1e-4);
}

TEST(TVec3D, DistanceIncludesHeightOnlyWhenAskedAndDifferent) {
    const TVec3D a(0, 0, 0);
    const TVec3D b(3, 4, 12);
    EXPECT_EQ(a.DistanceTo(&b, false), 5.0f);
    // The distance is √(9 + 16) = 5 without height and √(9 + 16 + 144) = 13 with it.
    EXPECT_EQ(a.DistanceTo(&b, true), 13.0f);
    const TVec3D flat(3, 4, 0);
    EXPECT_EQ(a.DistanceTo(&flat, true), 5.0f);
    EXPECT_EQ(a.DistanceTo(nullptr, true), 0.0f);
}

TEST(TVec3D, NormalizeReflectAndRotateInThePlane) {
    TVec3D zero;
    zero.Normalize();
    EXPECT_EQ(zero.ToString(), "0, 0, 0");
    const TVec3D v(0, 3, 4);
    EXPECT_EQ(v.GetMagnitude(), 5.0f);
    const auto unit = v.GetNormalizedVec();
    EXPECT_EQ(unit->y, 3.0f / 5.0f);
    EXPECT_EQ(unit->z, 4.0f / 5.0f);

    const TVec3D down(1, -1, 2);
    const TVec3D normal(0, 5, 0);
    EXPECT_EQ(down.GetReflectedVec(&normal)->ToString(), "1, 1, 2");

    TVec3D r(1, 0, 7);
    r.Rotate2D(90);
    EXPECT_NEAR(r.x, 0.0f, 1e-6);
    EXPECT_NEAR(r.y, 1.0f, 1e-6);
    EXPECT_EQ(r.z, 7.0f);
}

TEST(TVec3D, ConversionsCopiesAndComparison) {
    TVec3D v(1.5f, 2, 3);
    EXPECT_EQ(v.ToString(), "1.50000000, 2.00000000, 3.00000000");
    EXPECT_EQ(v.GetIntX(), 1);
    EXPECT_EQ(v.GetIntZ(), 3);
    const auto flat = v.ToVec2D();
    EXPECT_EQ(flat->ToString(), "1.50000000, 2.00000000");
    const TVec2D plane(4, 5);
    EXPECT_EQ(v.CopyFromVec2D(&plane), 0);
    EXPECT_EQ(v.ToString(), "4, 5, 0");
    const auto copy = v.Copy();
    EXPECT_EQ(copy->isSame(&v, false), 1);
    copy->AddX(0.5f);
    EXPECT_EQ(copy->isSame(&v, false), 0);
    // The approximate comparison covers z too: a 0.5 gap in x passes, but a gap of 1 in z fails.
    EXPECT_EQ(copy->isSame(&v, true), 1);
    copy->AddXYZ(0, 0, 1);
    EXPECT_EQ(copy->isSame(&v, true), 0);

    TVec3D a(1, 2, 3);
    TVec3D b(4, 5, 6);
    TVec3D::SwitchVecs(&a, &b);
    EXPECT_EQ(a.ToString(), "4, 5, 6");
    EXPECT_EQ(b.ToString(), "1, 2, 3");
}

} // namespace
