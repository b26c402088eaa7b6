/*
 * Pins down MathHelper's number and text helpers with fixed inputs and exact expected results,
 * most of them edge cases. These cover rounding and cutting rules, range limits, negative and
 * non-finite values, out-of-range indexes, and counting characters rather than bytes in UTF-8
 * text. The table-driven tests loop over plain structs and stream each row's inputs along with a
 * failed expectation. The tests are independent of each other, but within RangesParityAndArrays
 * each later removal depends on the vector the earlier ones left behind.
 */
#include "framework/base/MathHelper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

// The expected texts come from the 17-significant-figure form of the value, cut after the
// requested decimals rather than rounded there. With 0 decimals a point is still left behind
// unless trailing zeros are removed, and removal drops zeros first and then a bare point.
TEST(MathHelper, NumberToStringCutsTheSeventeenFigureText) {
    struct Case {
        double value;
        int32_t decimals;
        bool removeTrailingZeros;
        const char* expected;
    } cases[] = {
        {2.5, 0, false, "2."},       // rounded to one place first: 2.55 -> "2."
        {2.5, 0, true, "2"},         //
        {2.96, 0, false, "3."},      // the one-place rounding reaches the next whole number
        {3.456, 2, false, "3.46"},   //
        {1.2, 2, true, "1.2"},       // "1.20" without its zero
        {12, 0, false, "12."},       //
        {5.25, 1, false, "5.2"},     // 5.3 is 5.2999999999999998 in 17 figures
        {-2.5, 0, false, "-2."},     //
        {-1.2, 2, true, "-1.2"},     //
        {0, 2, false, "0.00"},       //
        {0, 0, true, "0"},           // "0." loses its point
        {-0.0, 1, false, "0.0"},     // no minus sign for zero
        {100, 2, true, "100"},       // "100.00": zeros, then the point
        {10, 0, true, "10"},         // "10.": only the point goes
        {-0.001, 2, false, "-0.00"}, //
        {123456.789, 3, false, "123456.789"},
        {0.00001234, 6, false, "0.000012"}, // the 17-figure form would be 1.284e-05
        {1e20, 2, false, "100000000000000000000."},
        {7.5, -1, false, "7."}, // negative decimals count as 0
        {10.5, -3, true, "10"}, //
        {1.5, 400, false, "0"}, // 10^400 is no number
    };
    // Streaming the three inputs after the expectation names the failing row, since the table rows
    // carry no labels of their own.
    for (const Case& c : cases) {
        EXPECT_EQ(MathHelper::NumberToString(c.value, c.decimals, c.removeTrailingZeros), c.expected)
            << c.value << " " << c.decimals << " " << c.removeTrailingZeros;
    }
}

// NaN and both infinities give "0" whatever the decimals or the zero-removal flag, the same text
// the too-large decimals case in the table yields.
TEST(MathHelper, NumberToStringOfNonFiniteValuesIsZero) {
    EXPECT_EQ(MathHelper::NumberToString(std::numeric_limits<double>::quiet_NaN(), 2, false), "0");
    EXPECT_EQ(MathHelper::NumberToString(std::numeric_limits<double>::infinity(), 0, false), "0");
    EXPECT_EQ(MathHelper::NumberToString(-std::numeric_limits<double>::infinity(), 3, true), "0");
}

TEST(MathHelper, ClampAndTweens) {
    // Clamp keeps the value inside [min, max]; integer arguments are accepted, and the float
    // results are compared exactly.
    EXPECT_EQ(MathHelper::Clamp(5, 0, 3), 3.0f);
    EXPECT_EQ(MathHelper::Clamp(-1, 0, 3), 0.0f);
    EXPECT_EQ(MathHelper::Clamp(1.5f, 0, 3), 1.5f);
    // Tween clamps its factor to 0..1 before blending, so 1.5 gives the end value and -1 the start
    // value, while 0.5 between 2 and 4 gives 3.
    EXPECT_EQ(MathHelper::Tween(0, 10, 1.5f), 10.0f);
    EXPECT_EQ(MathHelper::Tween(0, 10, -1), 0.0f);
    EXPECT_EQ(MathHelper::Tween(2, 4, 0.5f), 3.0f);
    // SteadyTween lands exactly on the end at 0.995 in either direction, while at 0.98 it still
    // blends linearly to 9.8, which is why that case uses a float tolerance.
    EXPECT_EQ(MathHelper::SteadyTween(0, 10, 0.995f), 10.0f);
    EXPECT_FLOAT_EQ(MathHelper::SteadyTween(0, 10, 0.98f), 9.8f);
    EXPECT_EQ(MathHelper::SteadyTween(10, 0, 0.995f), 0.0f);
}

TEST(MathHelper, RangesParityAndArrays) {
    // Inclusive ranges accept both ends and exclusive ones accept neither, so the value 3 in 3..5
    // tells the two apart.
    EXPECT_TRUE(MathHelper::inInclusiveRange(3, 3, 5));
    EXPECT_TRUE(MathHelper::inInclusiveRange(5, 3, 5));
    EXPECT_FALSE(MathHelper::inExclusiveRange(3, 3, 5));
    EXPECT_TRUE(MathHelper::inExclusiveRange(4, 3, 5));
    // Negative inputs matter because in C++ -3 % 2 is -1, so a parity test cannot expect the
    // remainder 1 for odd negatives.
    EXPECT_TRUE(MathHelper::IsEven(-4));
    EXPECT_TRUE(MathHelper::IsOdd(-3));
    EXPECT_FALSE(MathHelper::IsOdd(0));

    std::vector<int32_t> values{4, 8, 15, 16};
    // InIntArray answers 1 or 0 rather than an index, and gives 0 for an empty list.
    EXPECT_EQ(MathHelper::InIntArray(15, values), 1);
    EXPECT_EQ(MathHelper::InIntArray(23, values), 0);
    EXPECT_EQ(MathHelper::InIntArray(1, {}), 0);
    // Removing index 1 from {4, 8, 15, 16} returns the removed 8 and shifts the later values down;
    // the calls after it work on the three-element vector.
    EXPECT_EQ(MathHelper::RemoveIntArrayIndex(1, values), 8);
    EXPECT_EQ(values, (std::vector<int32_t>{4, 15, 16}));
    // Index 3 is now one past the end and -1 is below the start; both return -1 and leave the
    // vector at three elements.
    EXPECT_EQ(MathHelper::RemoveIntArrayIndex(3, values), -1);
    EXPECT_EQ(MathHelper::RemoveIntArrayIndex(-1, values), -1);
    EXPECT_EQ(values.size(), 3u);
    std::vector<int32_t> empty;
    EXPECT_EQ(MathHelper::RemoveIntArrayIndex(0, empty), -1);
}

TEST(MathHelper, ApproximateEquality) {
    // The tolerance grows with the size of the values: a difference of about 6e-5 passes at 1000,
    // while 1e-5 fails at 1.
    EXPECT_TRUE(MathHelper::areApproximatelyEqual(1.0f, 1.0000005f));
    EXPECT_FALSE(MathHelper::areApproximatelyEqual(1.0f, 1.00001f));
    EXPECT_TRUE(MathHelper::areApproximatelyEqual(-1000.0f, -1000.00006f));
    EXPECT_FALSE(MathHelper::areApproximatelyEqual(1000.0f, 1000.01f));
    EXPECT_TRUE(MathHelper::areApproximatelyEqual(0.0f, 0.0f));
    // 1e-40 is a subnormal float, yet it is not counted equal to 0, so there is no absolute floor
    // near zero.
    EXPECT_FALSE(MathHelper::areApproximatelyEqual(0.0f, 1e-40f));
}

TEST(MathHelper, DottedValueGroupsThreeDigits) {
    // The fraction is cut toward zero before grouping, the separator defaults to a dot, and -0.7
    // becomes a plain "0" with no sign.
    EXPECT_EQ(MathHelper::DottedValue(1234567.9), "1.234.567");
    EXPECT_EQ(MathHelper::DottedValue(-1234, ","), "-1,234");
    EXPECT_EQ(MathHelper::DottedValue(999), "999");
    EXPECT_EQ(MathHelper::DottedValue(1000, " "), "1 000");
    EXPECT_EQ(MathHelper::DottedValue(0), "0");
    EXPECT_EQ(MathHelper::DottedValue(-0.7), "0");
    // -1e30 lies below the 64-bit range and comes out as the smallest 64-bit integer,
    // -9223372036854775808, grouped.
    EXPECT_EQ(MathHelper::DottedValue(-1e30, "."), "-9.223.372.036.854.775.808");
}

// Halves round away from zero in both directions, and values beyond the 32-bit range saturate at
// its ends instead of wrapping.
TEST(MathHelper, RoundingHalfAwayFromZero) {
    struct Case {
        double x;
        int32_t expected;
    } cases[] = {{2.5, 3},
                 {-2.5, -3},
                 {2.4999, 2},
                 {-2.4999, -2},
                 {0, 0},
                 {1e20, 2147483647},
                 {-1e20, -2147483647 - 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(MathHelper::RoundInt(c.x), c.expected) << c.x;
    }
    // NaN rounds to 0.
    EXPECT_EQ(MathHelper::RoundInt(std::numeric_limits<double>::quiet_NaN()), 0);
    // RoundLong handles values past 2^32 = 4294967296, which a 32-bit result could not hold.
    EXPECT_EQ(MathHelper::RoundLong(4294967296.5), 4294967297LL);
    EXPECT_EQ(MathHelper::RoundLong(-4294967296.5), -4294967297LL);

    // RoundNumber rounds to the given number of decimal places with the same half-away rule, so
    // 12.5 goes to 13.
    EXPECT_DOUBLE_EQ(MathHelper::RoundNumber(3.14159, 2), 3.14);
    EXPECT_DOUBLE_EQ(MathHelper::RoundNumber(-3.14159, 3), -3.142);
    EXPECT_DOUBLE_EQ(MathHelper::RoundNumber(12.5, 0), 13.0);
    EXPECT_DOUBLE_EQ(MathHelper::RoundNumber(0, 5), 0.0);
    EXPECT_DOUBLE_EQ(MathHelper::RoundNumber(7.77, -1), 8.0); // 10^-1 truncates to 0: counted as 1
}

TEST(MathHelper, HexTexts) {
    // Int2Hex pads to eight upper-case digits and writes negatives in two's complement, so -1
    // becomes eight Fs.
    EXPECT_EQ(MathHelper::Int2Hex(255), "000000FF");
    EXPECT_EQ(MathHelper::Int2Hex(-1), "FFFFFFFF");
    EXPECT_EQ(MathHelper::Int2Hex(0x1A2B3C4D), "1A2B3C4D");
    EXPECT_EQ(MathHelper::Int2Hex(0), "00000000");
    // hex2dec takes an optional $ or 0x prefix in either letter case and stops at the first
    // non-hex character ("12G4" reads as 0x12 = 18). It yields 0 when no digit is read and keeps
    // only the low 32 bits of longer input, so "1FFFFFFFF" is -1 and "80000000" is the smallest
    // int.
    struct Case {
        const char* text;
        int32_t expected;
    } cases[] = {{"FF", 255},
                 {"$ff", 255},
                 {"0x1A", 26},
                 {"FFFFFFFF", -1},
                 {"12G4", 18},
                 {"", 0},
                 {"G", 0},
                 {"1FFFFFFFF", -1},
                 {"7fffffff", 2147483647},
                 {"80000000", -2147483647 - 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(MathHelper::hex2dec(c.text), c.expected) << c.text;
    }
    // Each of these values, negatives and the largest int included, survives a trip through
    // Int2Hex and back.
    for (const int32_t n : {0, 1, -1, 123456789, -987654321, 2147483647}) {
        EXPECT_EQ(MathHelper::hex2dec(MathHelper::Int2Hex(n)), n);
    }
}

TEST(MathHelper, SortingTwoValues) {
    float a = 5.7f, b = 2.9f;
    MathHelper::SortValues(a, b);
    EXPECT_EQ(a, 2.0f); // the smaller one is stored truncated
    EXPECT_EQ(b, 5.7f);
    // A pair that is already in order is left as it is.
    float c = 1.5f, d = 2.5f;
    MathHelper::SortValues(c, d);
    EXPECT_EQ(c, 1.5f);
    EXPECT_EQ(d, 2.5f);
    // SortIntValues swaps the pair so that the first argument holds the smaller value.
    int32_t x = 9, y = -3;
    MathHelper::SortIntValues(x, y);
    EXPECT_EQ(x, -3);
    EXPECT_EQ(y, 9);
}

// Counts and positions are in characters, not bytes, so multi-byte letters such as Ü and ö stay
// whole. A length past the end is cut to the text, and a negative length gives "".
TEST(MathHelper, SubTextsCountCharactersAndStayInBounds) {
    EXPECT_EQ(MathHelper::_StrLeft("Orbivane", 3), "Orb");
    EXPECT_EQ(MathHelper::_StrLeft("Orbivane", 20), "Orbivane");
    EXPECT_EQ(MathHelper::_StrLeft("Orbivane", -1), "");
    EXPECT_EQ(MathHelper::_StrLeft("Überall", 2), "Üb");
    EXPECT_EQ(MathHelper::_StrRight("Orbivane", 4), "vane");
    EXPECT_EQ(MathHelper::_StrRight("Orbivane", 40), "Orbivane");
    EXPECT_EQ(MathHelper::_StrRight("Größe", 3), "öße");
    // _StrMid starts at a 1-based position, so 3 is the third character. A start of 0 lies before
    // the text and uses up one of the requested characters, which is why (0, 3) gives two.
    EXPECT_EQ(MathHelper::_StrMid("Orbivane", 3, 2), "bi");
    EXPECT_EQ(MathHelper::_StrMid("Orbivane", 5), "vane");
    EXPECT_EQ(MathHelper::_StrMid("Orbivane", 0, 3), "Or");
    // Without a length the rest of the text is taken, and a start before the text begins at the
    // first character.
    EXPECT_EQ(MathHelper::_StrMid("Orbivane", -5), "Orbivane");
    // A start past the end gives an empty text, and a length running past the end is cut: from the
    // seventh character of eight, only two remain.
    EXPECT_EQ(MathHelper::_StrMid("Orbivane", 20, 2), "");
    EXPECT_EQ(MathHelper::_StrMid("Orbivane", 7, 10), "ne");
}

} // namespace
