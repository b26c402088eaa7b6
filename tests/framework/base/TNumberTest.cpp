/*
 * Tests TNumber's conversions between doubles, integers and text. Truncation and clamping saturate
 * at the target type's limits and turn NaN into 0. Narrowing to float and the whole-number checks
 * require a finite value that fits. Parsing reads leniently, accepts "$" hex and "%" binary
 * prefixes, and stops at the first character that does not fit. Formatting keeps a decimal point
 * whatever the C locale says.
 */
#include "framework/base/TNumber.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>

namespace {

TEST(TNumber, TruncationsNeverLeaveTheirRange) {
    // NaN truncates to 0 and the infinities to the int32 limits.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Values truncate toward zero, so 2147483647.9 lands exactly on INT32_MAX.
    struct Case {
        double value;
        int32_t expected;
    } cases[] = {{2.9, 2},
                 {-2.9, -2},
                 {nan, 0},
                 {inf, INT32_MAX},
                 {-inf, INT32_MIN},
                 {3e9, INT32_MAX},
                 {-3e9, INT32_MIN},
                 {2147483647.9, INT32_MAX},
                 {-2147483648.0, INT32_MIN}};
    for (const Case& c : cases) {
        EXPECT_EQ(TNumber::TruncInt(c.value), c.expected) << c.value;
    }
    EXPECT_EQ(TNumber::TruncLong(1e30), INT64_MAX);
    EXPECT_EQ(TNumber::TruncLong(-1e30), INT64_MIN);
    EXPECT_EQ(TNumber::TruncLong(nan), 0);
    // FloorInt rounds down and CeilInt rounds up: -0.5 gives -1 and 0.2 gives 1.
    EXPECT_EQ(TNumber::FloorInt(-0.5), -1);
    EXPECT_EQ(TNumber::CeilInt(0.2), 1);
    EXPECT_EQ(TNumber::ClampInt(5000000000LL), INT32_MAX);
    // Clamp<T> saturates to T's range: 300 gives 255 and -3 gives 0 for uint8_t.
    EXPECT_EQ(TNumber::Clamp<uint8_t>(300), 255);
    EXPECT_EQ(TNumber::Clamp<uint8_t>(-3), 0);
}

TEST(TNumber, NarrowFloatRoundsLikeTheHardware) {
    // Inside float range the result equals the compiler's own conversion of 0.1. Out of range it
    // becomes an infinity of the same sign, and NaN stays NaN.
    EXPECT_EQ(TNumber::NarrowFloat(0.1), 0.1f);
    EXPECT_TRUE(std::isinf(TNumber::NarrowFloat(1e300)));
    EXPECT_TRUE(std::isinf(TNumber::NarrowFloat(-1e300)));
    EXPECT_LT(TNumber::NarrowFloat(-1e300), 0.0f);
    EXPECT_TRUE(std::isnan(TNumber::NarrowFloat(std::nan(""))));
}

TEST(TNumber, WholeNumbersAreFiniteAndFit) {
    EXPECT_TRUE(TNumber::IsWholeInt(5.0));
    // -2^31 fits in int32 and is accepted, while 2^31 is one past INT32_MAX and is not.
    EXPECT_TRUE(TNumber::IsWholeInt(-2147483648.0));
    EXPECT_FALSE(TNumber::IsWholeInt(2147483648.0));
    EXPECT_FALSE(TNumber::IsWholeInt(0.5));
    EXPECT_FALSE(TNumber::IsWholeInt(std::nan("")));
    EXPECT_TRUE(TNumber::IsWholeLong(5000000000.0));
    EXPECT_FALSE(TNumber::IsWholeLong(std::numeric_limits<double>::infinity()));
    // 1e19 is above INT64_MAX (about 9.22e18), so it is not a whole long.
    EXPECT_FALSE(TNumber::IsWholeLong(1e19));
}

TEST(TNumber, IntegerReadingIsLenientAndSaturates) {
    // Leading whitespace and one sign are skipped, and a space between sign and digits gives 0.
    // Reading stops at the first digit that is invalid for the base: "%102" reads "%10" = 2.
    // Values out of range saturate.
    struct Case {
        const char* text;
        int64_t expected;
    } cases[] = {{"12.7", 12},
                 {"abc", 0},
                 {"", 0},
                 {"  \t\n-42x", -42},
                 {"+7", 7},
                 {"$ff", 255},
                 {"$FFFFFFFF", 4294967295LL},
                 {"%101", 5},
                 {"%102", 2},
                 {"-$10", -16},
                 {"99999999999999999999", INT64_MAX},
                 {"-99999999999999999999", INT64_MIN},
                 {"9223372036854775807", INT64_MAX},
                 {"-9223372036854775808", INT64_MIN},
                 {"- 5", 0},
                 {"$", 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(TNumber::ParseLong(c.text), c.expected) << '"' << c.text << '"';
    }
    // ParseInt clamps the 64-bit value: "$FFFFFFFF" is 4294967295, which saturates to INT32_MAX.
    EXPECT_EQ(TNumber::ParseInt("$FFFFFFFF"), INT32_MAX);
    EXPECT_EQ(TNumber::ParseInt("99999999999"), INT32_MAX);
    EXPECT_EQ(TNumber::ParseInt("-99999999999"), INT32_MIN);
}

TEST(TNumber, DecimalReadingTakesTheLongestNumber) {
    // The longest valid decimal prefix is read, so "1e" and "1,5" both give 1. Words like inf and
    // nan, hex forms, and values beyond double range give 0.
    struct Case {
        const char* text;
        double expected;
    } cases[] = {{"2.5", 2.5},   {" -0.25kg", -0.25}, {"1e3", 1000.0}, {"1e", 1.0},
                 {"1.5e+", 1.5}, {".5", 0.5},         {"5.", 5.0},     {"abc", 0.0},
                 {"", 0.0},      {"inf", 0.0},        {"nan", 0.0},    {"0x10", 0.0},
                 {"1e999", 0.0}, {"-1e999", 0.0},     {"1,5", 1.0},    {"+3E-2", 0.03}};
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(TNumber::ParseDouble(c.text), c.expected) << '"' << c.text << '"';
    }
    // A value beyond float range also gives 0 rather than infinity.
    EXPECT_EQ(TNumber::ParseFloat("1e300"), 0.0f);
}

TEST(TNumber, TextFormsKeepThePointAndIgnoreTheLocale) {
    // A decimal-comma locale must not leak into saved numbers.
    const char* previous = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    // Doubles print 17 significant digits, switching to exponent form for 1e-5. The float prints 9
    // significant digits.
    EXPECT_EQ(TNumber::FormatDouble(5.0), "5.0000000000000000");
    EXPECT_EQ(TNumber::FormatDouble(0.5), "0.50000000000000000");
    EXPECT_EQ(TNumber::FormatFloat(0.1f), "0.100000001");
    EXPECT_EQ(TNumber::FormatDouble(1e-5), "1.0000000000000001e-05");
    EXPECT_EQ(TNumber::FormatLong(-12), "-12");
    EXPECT_EQ(TNumber::Format("%.2f", 1.5), "1.50");
    // The C locale is set back only when the switch above took effect.
    if (previous) {
        std::setlocale(LC_NUMERIC, "C");
    }
}

} // namespace
