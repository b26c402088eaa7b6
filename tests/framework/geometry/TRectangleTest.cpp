/*
 * Checks TRectangle, whose x, y and width, height live in separate position and dimension vectors.
 * The cases cover point and rectangle containment, intersection (including the static ix and ih
 * values it leaves behind), comma-separated text and lenient parsing, registry text hooks,
 * rounding, growing and scaling, side accessors, integer edges, deep copies and area ordering. The
 * tests are independent of one another.
 */
#include "framework/geometry/TRectangle.h"
#include "framework/base/TClassRegistry.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>

namespace {

// Point tests are half-open, [x, x+w), while single-axis tests include the far edge, so
// ContainsX(10) holds but ContainsXY(10, 5) does not.
TEST(TRectangle, ContainsXYExcludesTheRightAndBottomEdges) {
    const TRectangle r(0, 0, 10, 10);
    struct Case {
        float x, y;
        bool inside;
    };
    for (const Case& c : {Case{0, 0, true}, Case{9.99f, 9.99f, true}, Case{10, 5, false}, Case{5, 10, false},
                          Case{-0.01f, 5, false}}) {
        EXPECT_EQ(r.ContainsXY(c.x, c.y), c.inside) << c.x << "," << c.y;
        const TVec2D point(c.x, c.y);
        EXPECT_EQ(r.Contains(&point), c.inside);
        EXPECT_EQ(r.ContainsVec(&point), c.inside);
    }
    EXPECT_TRUE(r.ContainsX(10));
    EXPECT_TRUE(r.ContainsY(10));
    EXPECT_TRUE(r.ContainsX(0));
    EXPECT_FALSE(r.ContainsX(10.01f));
    EXPECT_FALSE(r.Contains(nullptr));
}

// Containment is strict on every side. The `sticking` rectangle reaches 2+9 = 11 > 10.
TEST(TRectangle, NoRectangleContainsItself) {
    const TRectangle r(0, 0, 10, 10);
    EXPECT_FALSE(r.ContainsRect(&r));
    const TRectangle inner(2, 2, 5, 5);
    EXPECT_TRUE(r.ContainsRect(&inner));
    const TRectangle sticking(2, 2, 9, 5);
    EXPECT_FALSE(r.ContainsRect(&sticking));
    EXPECT_FALSE(r.ContainsRect(nullptr));
}

// a's right edge at 10 meets b's left edge, so the overlap has width 0. Intersect still writes
// that zero-width result into a and into the static ix and ih.
TEST(TRectangle, TouchingRectanglesDoNotIntersect) {
    TRectangle a(0, 0, 10, 10);
    const TRectangle b(10, 0, 5, 5);
    EXPECT_FALSE(a.Intersects(&b));
    EXPECT_EQ(a.IntersectRect(&b), nullptr);
    a.Intersect(&b);
    EXPECT_EQ(a.SerializeTRectangleToString(), "10,0,0,5");
    EXPECT_EQ(TRectangle::ix, 10.0f);
    EXPECT_EQ(TRectangle::ih, 5.0f);
}

// The overlap runs in x from max(0,4) = 4 to min(10,14) = 10, giving width 6. In y it runs from
// max(0,−2) = 0 to min(10,3) = 3, giving height 3.
TEST(TRectangle, OverlapIsANewRectangle) {
    const TRectangle a(0, 0, 10, 10);
    const TRectangle b(4, -2, 10, 5);
    EXPECT_TRUE(a.Intersects(&b));
    EXPECT_TRUE(b.Intersects(&a));
    const auto overlap = a.IntersectRect(&b);
    ASSERT_NE(overlap, nullptr);
    EXPECT_EQ(overlap->SerializeTRectangleToString(), "4,0,6,3");
    EXPECT_EQ(a.SerializeTRectangleToString(), "0,0,10,10");
    EXPECT_FALSE(a.Intersects(nullptr));
    EXPECT_EQ(a.IntersectRect(nullptr), nullptr);
}

// Whole values print bare and others print to nine significant digits. Parsing fills fields in
// order: missing ones keep their old values, extras are ignored, and empty, unparseable,
// overflowing or nan fields become 0. Even "" resets x.
TEST(TRectangle, SerialisedTextRoundTripsAndReadsLeniently) {
    EXPECT_EQ(TRectangle(1, 2, 3, 4).SerializeTRectangleToString(), "1,2,3,4");
    EXPECT_EQ(TRectangle(10, 20, 30.5f, 40).SerializeTRectangleToString(), "10,20,30.5000000,40");
    EXPECT_EQ(TRectangle(-1.25f, 0, 0.1f, 3e9f).SerializeTRectangleToString(),
              "-1.25000000,0,0.100000001,3.00000000e+09");

    struct Case {
        const char* text;
        const char* result;
    };
    for (const Case& c :
         {Case{"7,8", "7,8,3,4"}, Case{"5,6,7,8,9,10", "5,6,7,8"}, Case{"abc,5,,9", "0,5,0,9"},
          Case{"", "0,2,3,4"}, Case{" 2.5 , -3", "2.50000000,-3,3,4"}, Case{"1e999,nan", "0,0,3,4"}}) {
        TRectangle r(1, 2, 3, 4);
        r.DeSerializeTRectangleFromString(c.text);
        EXPECT_EQ(r.SerializeTRectangleToString(), c.result) << c.text;
    }

    TRectangle original(10, 20, 30.5f, -0.75f);
    TRectangle restored;
    restored.DeSerializeTRectangleFromString(original.SerializeTRectangleToString());
    EXPECT_EQ(restored.SerializeTRectangleToString(), original.SerializeTRectangleToString());
}

// Lookup here uses the upper-case name, and the hooks round-trip the same text format.
TEST(TRectangle, TextHooksAreRegisteredForSaving) {
    const TClassInfo* info = TClassRegistry::GetInstance().Find("TRECTANGLE");
    ASSERT_NE(info, nullptr);
    ASSERT_TRUE(info->HasTextHooks());
    auto made = info->create();
    info->deserializeFromString(*made, "1,2,3,4.5");
    EXPECT_EQ(info->serializeToString(*made), "1,2,3,4.50000000");
    EXPECT_EQ(made->ToString(), "xy=1, 2  wh=3.00000000, 4.50000000");
}

// Round adds 0.5, then truncates toward zero, so −1.7 gives −1.2 → −1 and 3.49 gives 3.99 → 3.
// Integerize truncates only, so 2.5 → 2.
TEST(TRectangle, RoundAddsOneHalfAndTruncates) {
    TRectangle r(-1.7f, 2.5f, -0.2f, 3.49f);
    r.Round();
    EXPECT_EQ(r.SerializeTRectangleToString(), "-1,3,0,3");
    TRectangle s(-1.7f, 2.5f, -0.2f, 3.99f);
    s.Integerize();
    EXPECT_EQ(s.SerializeTRectangleToString(), "-1,2,0,3");
}

// Grow takes left, top, right and bottom amounts, so w = 20+1+3 = 24. Scale keeps the centre
// (20,15) fixed, so w = 40 puts x at 0. Flipping w = −4 gives x = 10−4 = 6. SetX2(20) sets w =
// 20−6 = 14, and MoveXY shifts by (1,1) and returns 0.
TEST(TRectangle, GrowScaleAndPositiveDimensions) {
    TRectangle r(10, 10, 20, 10);
    r.Grow(1, 2, 3, 4);
    EXPECT_EQ(r.SerializeTRectangleToString(), "9,8,24,16");
    r.Init(10, 10, 20, 10).Scale(2, 0.5f);
    EXPECT_EQ(r.SerializeTRectangleToString(), "0,12.5000000,40,5");
    EXPECT_EQ(r.GetXCenter(), 20.0f);
    EXPECT_EQ(r.GetYCenter(), 15.0f);

    r.Init(10, 10, -4, -6).MakeDimensionsPositive();
    EXPECT_EQ(r.SerializeTRectangleToString(), "6,4,4,6");
    r.SetX2(20).SetY2(5);
    EXPECT_EQ(r.SerializeTRectangleToString(), "6,4,14,1");
    EXPECT_EQ(r.MoveXY(1, 1), 0);
    EXPECT_EQ(r.GetX2(), 21.0f);
    EXPECT_EQ(r.GetY2(), 6.0f);
    const auto centre = r.GetAbsoluteCenterVec();
    EXPECT_EQ(centre->x, 14.0f);
    EXPECT_EQ(centre->y, 5.5f);
}

// Top and left map to position x and y, and bottom and right map to dimension x and y, as the
// serialised "5,6,7,8" shows.
TEST(TRectangle, FourSidesViewMapsOntoPositionAndDimension) {
    TRectangle r;
    r.setTLBR(1, 2, 3, 4);
    EXPECT_EQ(r.position->x, 1.0f);
    EXPECT_EQ(r.position->y, 2.0f);
    EXPECT_EQ(r.dimension->x, 3.0f);
    EXPECT_EQ(r.dimension->y, 4.0f);
    r.SetTop(5).SetLeft(6).SetBottom(7).SetRight(8);
    EXPECT_EQ(r.GetTop(), 5.0f);
    EXPECT_EQ(r.GetLeft(), 6.0f);
    EXPECT_EQ(r.GetBottom(), 7.0f);
    EXPECT_EQ(r.GetRight(), 8.0f);
    EXPECT_EQ(r.SerializeTRectangleToString(), "5,6,7,8");
}

// Each edge is trunc(x)+trunc(w), so 1+2 = 3 and −1+2 = 1. Sums or values past the int range clamp
// to INT32_MAX.
TEST(TRectangle, IntegerEdgesAddTruncatedValuesWithinTheIntRange) {
    const TRectangle r(1.9f, -1.9f, 2.9f, 2.9f);
    EXPECT_EQ(r.GetIntX2(), 3);
    EXPECT_EQ(r.GetIntY2(), 1);
    const TRectangle huge(2e9f, 0, 2e9f, 1e30f);
    EXPECT_EQ(huge.GetIntX2(), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(huge.GetIntH(), std::numeric_limits<int32_t>::max());
}

// SetDimension(nullptr), like CopyFrom(nullptr), leaves the rectangle unchanged.
TEST(TRectangle, CopiesOwnTheirVectors) {
    TRectangle r(1, 2, 3, 4);
    auto copy = r.Copy();
    EXPECT_NE(copy->position, r.position);
    copy->position->x = 100;
    EXPECT_EQ(r.GetX(), 1.0f);
    TRectangle target;
    target.CopyFrom(&r).CopyFrom(nullptr);
    EXPECT_EQ(target.SerializeTRectangleToString(), "1,2,3,4");
    EXPECT_NE(target.position, r.position);
    const TVec2D p(9, 8);
    target.SetPosition(&p).SetDimension(nullptr);
    EXPECT_EQ(target.SerializeTRectangleToString(), "9,8,3,4");
}

// The larger area sorts first (−1). Equal areas of 100 still give a non-zero result that flips
// sign when the operands swap, and comparing against a TVec2D is non-zero too.
TEST(TRectangle, CompareOrdersByAreaLargerFirst) {
    const auto big = std::make_shared<TRectangle>(0, 0, 10, 10);
    const auto small = std::make_shared<TRectangle>(50, 50, 2, 2);
    const auto sameArea = std::make_shared<TRectangle>(0, 0, 20, 5);
    EXPECT_EQ(big->Compare(small.get()), -1);
    EXPECT_EQ(small->Compare(big.get()), 1);
    EXPECT_EQ(big->Compare(big.get()), 0);
    // Equal areas fall back to an ordering that is consistent both ways.
    const int32_t forward = big->Compare(sameArea.get());
    EXPECT_NE(forward, 0);
    EXPECT_EQ(sameArea->Compare(big.get()), -forward);
    const TVec2D other;
    const int32_t mixed = big->Compare(&other);
    EXPECT_NE(mixed, 0);
}

} // namespace
