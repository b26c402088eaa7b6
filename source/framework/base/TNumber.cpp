/*
 * Converts between doubles, integers and text under fixed rules that do not depend on the locale.
 * Truncation and narrowing clamp out-of-range values instead of casting them directly. The parsers
 * read the leading number of a text and give 0 when there are no digits or the value is not
 * finite. ParseInt builds on ParseLong, and ParseFloat builds on ParseDouble and NarrowFloat.
 * Every printf-style formatter goes through vformat, which runs under the "C" locale so the
 * decimal point is always '.'.
 */
#include "framework/base/TNumber.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <locale.h>
#include <vector>

namespace {
// Both limits are exact doubles: -2^31 and 2^31, -2^63 and 2^63.
constexpr double kIntLow = -2147483648.0;
// The upper limits are one past the largest value, so comparisons against them use >=.
constexpr double kIntHigh = 2147483648.0;
constexpr double kLongLow = -9223372036854775808.0;
constexpr double kLongHigh = 9223372036854775808.0;

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

locale_t cLocale() {
    // Created once and kept for the life of the process.
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

std::string vformat(const char* format, va_list args) {
    // uselocale switches only the calling thread's locale; the previous one is restored before
    // returning.
    const locale_t previous = uselocale(cLocale());
    char buffer[128];
    va_list copy;
    // The first vsnprintf consumes its va_list, so it works on a copy and the original stays
    // usable for the second pass.
    va_copy(copy, args);
    const int needed = std::vsnprintf(buffer, sizeof(buffer), format, copy);
    va_end(copy);
    std::string result;
    if (needed < 0) {
        result.clear();
    } else if (static_cast<size_t>(needed) < sizeof(buffer)) {
        result.assign(buffer, static_cast<size_t>(needed));
    } else {
        // One byte more than `needed` for the NUL that vsnprintf writes.
        std::vector<char> large(static_cast<size_t>(needed) + 1);
        std::vsnprintf(large.data(), large.size(), format, args);
        result.assign(large.data(), static_cast<size_t>(needed));
    }
    uselocale(previous);
    return result;
}
} // namespace

namespace {
// Toward zero, NaN as 0, values at or beyond the limits as the type's ends.
template <class T>
T truncClamped(double value, double low, double high) {
    // NaN first: every comparison with NaN is false, so it would otherwise reach the cast.
    if (std::isnan(value)) {
        return 0;
    }
    if (value <= low) {
        return std::numeric_limits<T>::min();
    }
    // Example: 2147483647.9 is below 2^31 and truncates to 2147483647, while 2147483648.0 takes
    // this branch.
    if (value >= high) {
        return std::numeric_limits<T>::max();
    }
    return static_cast<T>(value);
}
} // namespace

int32_t TNumber::TruncInt(double value) {
    return truncClamped<int32_t>(value, kIntLow, kIntHigh);
}

int64_t TNumber::TruncLong(double value) {
    return truncClamped<int64_t>(value, kLongLow, kLongHigh);
}

int32_t TNumber::FloorInt(double value) {
    // Flooring before truncating sends -1.5 to -2 rather than -1.
    return TruncInt(std::floor(value));
}

int32_t TNumber::CeilInt(double value) {
    return TruncInt(std::ceil(value));
}

float TNumber::NarrowFloat(double value) {
    // Infinities and NaN skip this branch and convert unchanged.
    if (std::isfinite(value) && std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max())) {
        // Values between the largest float and the rounding midpoint above it
        // still round to the largest float; beyond that the result is infinite.
        const double midpoint = static_cast<double>(std::numeric_limits<float>::max()) * (1.0 + 0x1.0p-25);
        // Only magnitudes below the midpoint are pulled back to the largest float.
        if (std::fabs(value) < midpoint) {
            return value < 0 ? -std::numeric_limits<float>::max() : std::numeric_limits<float>::max();
        }
        return value < 0 ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
    }
    return static_cast<float>(value);
}

bool TNumber::IsWholeInt(double value) {
    // The lower bound is exclusive one below -2^31, so -2147483648.0 is accepted. The round-trip
    // test rejects fractions: 3.5 casts to 3, and 3 differs from 3.5.
    return std::isfinite(value) && value > kIntLow - 1.0 && value < kIntHigh &&
           static_cast<double>(static_cast<int32_t>(value)) == value;
}

bool TNumber::IsWholeLong(double value) {
    // Below -2^63 the next lower double is no longer exactly one less, so the lower bound is
    // inclusive here.
    return std::isfinite(value) && value >= kLongLow && value < kLongHigh &&
           static_cast<double>(static_cast<int64_t>(value)) == value;
}

// Reads optional whitespace, a sign, then '$' for hex or '%' for binary, and digits up to the
// first character that is not a digit. For example, "$1F" gives 31, "-%101" gives -5, and "x"
// gives 0.
int64_t TNumber::ParseLong(std::string_view text) {
    size_t pos = 0;
    while (pos < text.size() && isSpace(text[pos])) {
        ++pos;
    }
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    unsigned base = 10;
    if (pos < text.size() && text[pos] == '$') {
        base = 16;
        ++pos;
    } else if (pos < text.size() && text[pos] == '%') {
        base = 2;
        ++pos;
    }
    // Accumulate the magnitude; anything beyond 2^63 saturates.
    constexpr uint64_t kLimit = 9223372036854775808ull;
    uint64_t magnitude = 0;
    bool saturated = false;
    for (; pos < text.size(); ++pos) {
        const char c = text[pos];
        unsigned digit = 0;
        if (c >= '0' && c <= '9') {
            digit = static_cast<unsigned>(c - '0');
        } else if (base == 16 && c >= 'a' && c <= 'f') {
            digit = static_cast<unsigned>(c - 'a' + 10);
        } else if (base == 16 && c >= 'A' && c <= 'F') {
            digit = static_cast<unsigned>(c - 'A' + 10);
        } else {
            break;
        }
        // A '2' in a binary number ends the digits here.
        if (digit >= base) {
            break;
        }
        if (!saturated) {
            // This tests magnitude * base + digit > 2^63 without overflowing. Reading
            // "9223372036854775808" reaches exactly 2^63, which is allowed so the negative form
            // can give INT64_MIN.
            if (magnitude > (kLimit - digit) / base) {
                saturated = true;
                magnitude = kLimit;
            } else {
                magnitude = magnitude * base + digit;
            }
        }
    }
    if (negative) {
        // Below 2^63 the magnitude fits int64_t, so negating it is exact.
        return magnitude >= kLimit ? std::numeric_limits<int64_t>::min() : -static_cast<int64_t>(magnitude);
    }
    return magnitude >= kLimit ? std::numeric_limits<int64_t>::max() : static_cast<int64_t>(magnitude);
}

int32_t TNumber::ParseInt(std::string_view text) {
    return ClampInt(ParseLong(text));
}

double TNumber::ParseDouble(std::string_view text) {
    size_t pos = 0;
    while (pos < text.size() && isSpace(text[pos])) {
        ++pos;
    }
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    // The sign is handled here and applied at the end because std::from_chars does not accept a
    // leading '+'.
    const size_t start = pos;
    size_t digits = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
        ++pos;
        ++digits;
    }
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
            ++pos;
            ++digits;
        }
    }
    // Texts such as "", "-" or "." have no digits and read as 0.
    if (digits == 0) {
        return 0.0;
    }
    // The exponent is taken only when at least one digit follows, so "1e" and "1e+" read as 1.
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        size_t e = pos + 1;
        if (e < text.size() && (text[e] == '+' || text[e] == '-')) {
            ++e;
        }
        if (e < text.size() && text[e] >= '0' && text[e] <= '9') {
            while (e < text.size() && text[e] >= '0' && text[e] <= '9') {
                ++e;
            }
            pos = e;
        }
    }
    double value = 0.0;
    // std::from_chars ignores the locale, so '.' is always the decimal point.
    const auto result =
        std::from_chars(text.data() + start, text.data() + pos, value, std::chars_format::general);
    // Examples: "1e400" and "1e-400" both read as 0.
    if (result.ec == std::errc::result_out_of_range) {
        // Underflow reads as 0; overflow is not finite and reads as 0 too.
        return 0.0;
    }
    if (result.ec != std::errc() || !std::isfinite(value)) {
        return 0.0;
    }
    return negative ? -value : value;
}

float TNumber::ParseFloat(std::string_view text) {
    const float value = NarrowFloat(ParseDouble(text));
    // Finite doubles too large for a float, such as "1e39", narrow to infinity and read as 0.
    return std::isfinite(value) ? value : 0.0f;
}

std::string TNumber::FormatDouble(double value) {
    // Seventeen significant digits are enough to read the same double back. '#' keeps the point
    // and trailing zeros, so 1.0 becomes "1.0000000000000000".
    return Format("%#.17lg", value);
}

std::string TNumber::FormatFloat(float value) {
    // Nine significant digits for a float: 1.0f becomes "1.00000000".
    return Format("%#.9g", static_cast<double>(value));
}

std::string TNumber::FormatLong(int64_t value) {
    char buffer[24];
    // 24 bytes hold the 20 characters of "-9223372036854775808".
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return std::string(buffer, result.ptr);
}

std::string TNumber::Format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    // The va_list is handed to vformat, which copies it before its first use.
    std::string result = vformat(format, args);
    va_end(args);
    return result;
}
