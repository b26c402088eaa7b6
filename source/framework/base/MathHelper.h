#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Number helpers of the game: clamping, tweening, rounding and the number
// texts shown in windows and the HUD. All class functions, no state.
class MathHelper {
public:
    // Character codes used by the hexadecimal conversion: '0', '9' and the
    // gap between '9' + 1 and 'A'.
    static constexpr int32_t asc0 = 48;
    static constexpr int32_t asc9 = 57;
    static constexpr int32_t ascZ = 7;

    // min(max(value, min), max) in single precision.
    static float Clamp(float value, float min, float max);
    // a + (b - a) * t with t clamped to [0, 1].
    static float Tween(float a, float b, float t);
    // As Tween, but gives b once the result is closer to b than 0.1, so a
    // value tweened towards a target settles on it.
    static float SteadyTween(float a, float b, float t);
    // lo <= v <= hi.
    static bool inInclusiveRange(float v, float lo, float hi);
    // lo < v < hi.
    static bool inExclusiveRange(float v, float lo, float hi);
    static bool IsEven(int32_t n) { return (n & 1) == 0; }
    static bool IsOdd(int32_t n) { return (n & 1) != 0; }
    // 1 if n is an element of the array, else 0.
    static int32_t InIntArray(int32_t n, const std::vector<int32_t>& array);
    // Removes the element at index and returns it; -1 without change for an
    // empty array or an index outside it.
    static int32_t RemoveIntArrayIndex(int32_t index, std::vector<int32_t>& array);
    // |b - a| below a millionth of the larger magnitude (the tolerance never
    // below the smallest positive float).
    static bool areApproximatelyEqual(float a, float b);
    // The value rounded half away from zero to `decimals` places and cut
    // from its 17-figure text ("%#.17lg"); with 0 decimals the text keeps
    // its decimal point ("12."). removeTrailingZeros drops trailing zeros
    // and then a trailing point. Non-finite values give "0"; negative
    // decimals count as 0.
    static std::string NumberToString(double value, int32_t decimals = 0, bool removeTrailingZeros = false);
    // The truncated whole number with the separator before every group of
    // three digits ("1.234.567"), a minus sign in front when negative.
    static std::string DottedValue(double value, std::string_view thousandsSeparator = ".");
    // x rounded half away from zero (x + 0.5 * sign(x), truncated).
    static int32_t RoundInt(double x);
    static int64_t RoundLong(double x);
    // x rounded half away from zero to `places` decimal places (0 for x = 0;
    // negative places count as 0).
    static double RoundNumber(double x, int32_t places);
    // Eight upper-case hexadecimal digits of the 32-bit value.
    static std::string Int2Hex(int32_t n);
    // The value of a hexadecimal text (an optional "$" or "0x" in front);
    // reading stops at the first character that is not a hex digit, and the
    // value wraps at 32 bits, so hex2dec(Int2Hex(n)) is n.
    static int32_t hex2dec(std::string_view text);
    // Puts the smaller value first; the float variant stores that smaller
    // value truncated to a whole number when it swaps.
    static void SortValues(float& a, float& b);
    static void SortIntValues(int32_t& a, int32_t& b);
    // The first n characters.
    static std::string _StrLeft(std::string_view text, int32_t n);
    // The last n characters.
    static std::string _StrRight(std::string_view text, int32_t n);
    // `length` characters from the 1-based position `start` (to the end
    // for a negative length); parts outside the text are left out.
    static std::string _StrMid(std::string_view text, int32_t start, int32_t length = -1);
};
