#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

// Every narrowing, truncation and text/number conversion of the game goes
// through these functions. Conversions from floating point never reach
// undefined behaviour: NaN gives 0, values outside the target range are
// clamped to it. Text forms never depend on the process locale.
class TNumber {
public:
    // Toward zero.
    static int32_t TruncInt(double value);
    static int64_t TruncLong(double value);
    // Rounded down / up.
    static int32_t FloorInt(double value);
    static int32_t CeilInt(double value);
    // An integer clamped into the range of T.
    template <class T>
    static T Clamp(int64_t value) {
        if (value < static_cast<int64_t>(std::numeric_limits<T>::min())) {
            return std::numeric_limits<T>::min();
        }
        if (value > static_cast<int64_t>(std::numeric_limits<T>::max())) {
            return std::numeric_limits<T>::max();
        }
        return static_cast<T>(value);
    }
    static int32_t ClampInt(int64_t value) { return Clamp<int32_t>(value); }
    // A double narrowed to float: finite values beyond the float range become
    // infinite (as the hardware rounds them), NaN stays NaN.
    static float NarrowFloat(double value);
    // True when the value is finite and equals its truncation to an integer
    // of that width (NaN and infinities are never whole).
    static bool IsWholeInt(double value);
    static bool IsWholeLong(double value);

    // Lenient integer reading: leading white space (space, tab, LF, VT, FF,
    // CR) skipped, optional sign, then "%" and binary digits, "$" and hex
    // digits, or decimal digits; stops at the first character that does not
    // fit. No digits read as 0; values beyond the range saturate.
    static int64_t ParseLong(std::string_view text);
    static int32_t ParseInt(std::string_view text);
    // Lenient decimal reading: white space, optional sign, digits with an
    // optional point and fraction, optional exponent; the longest such
    // prefix counts. No number, and non-finite results, read as 0.
    static double ParseDouble(std::string_view text);
    static float ParseFloat(std::string_view text);

    // "%#.17lg": 17 significant figures, point and trailing zeros kept.
    static std::string FormatDouble(double value);
    // "%#.9g" of the float promoted to double.
    static std::string FormatFloat(float value);
    // Decimal integer text.
    static std::string FormatLong(int64_t value);
    // printf-style formatting in the C locale.
    static std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
};
