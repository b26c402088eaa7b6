/*
 * Implements MathHelper's class functions: float clamping and tweening, rounding half away from
 * zero, number texts, hexadecimal conversion and UTF-8 substrings. A number text is built in three
 * steps. NumberToString shifts the value away from zero, seventeenFigures writes it with 17
 * significant figures in positional form, and cutFigures keeps the characters up to the wanted
 * decimal, so the cut truncates the shifted value. The substring functions decode to code points
 * first, so their counts are characters, not bytes, and clampedPart keeps every range inside the
 * text.
 */
#include "framework/base/MathHelper.h"

#include "framework/base/TNumber.h"
#include "framework/base/TUtf8.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
double signOf(double x) {
    // Zero and NaN both give 0, since every comparison with NaN is false.
    if (x > 0) {
        return 1.0;
    }
    if (x < 0) {
        return -1.0;
    }
    return 0.0;
}

// The text "%#.17lg" would give, but always in positional notation: the
// same 17 significant figures where that form has an exponent (below 1e-4
// and from 1e17), so that cutting by position stays meaningful.
std::string seventeenFigures(double v) {
    std::string text = TNumber::FormatDouble(v);
    if (text.find_first_of("eE") == std::string::npos) {
        return text;
    }
    // Precision 16 - exponent keeps 17 significant figures: 1e-5 has exponent -5 and gets 21
    // decimals, while from exponent 17 on the clamp gives 0 decimals and the "#" flag still keeps
    // the point.
    const std::string scientific = TNumber::Format("%.16e", v);
    const size_t e = scientific.find_first_of("eE");
    const int64_t exponent = TNumber::ParseLong(std::string_view(scientific).substr(e + 1));
    const int64_t precision = std::clamp<int64_t>(16 - exponent, 0, 400);
    return TNumber::Format("%#.*f", static_cast<int>(precision), v);
}

// The first characters of the 17-figure text of v: the sign, the
// whole-number digits, the point and `decimals` figures after it.
std::string cutFigures(double v, int32_t decimals) {
    if (v == 0) {
        v = 0.0; // no "-0"
    }
    const std::string t = seventeenFigures(v);
    const int64_t point = static_cast<int64_t>(t.find('.'));
    // Keeps the text up to the point plus `decimals` figures: "12.000…" with 0 decimals is cut
    // after the point to "12.", and "-1.3000…" with 1 decimal has the point at 2 and keeps 4
    // characters, "-1.3".
    const int64_t k =
        std::clamp<int64_t>(static_cast<int64_t>(decimals) + point + 1, 0, static_cast<int64_t>(t.size()));
    return t.substr(0, static_cast<size_t>(k));
}

std::u32string_view clampedPart(std::u32string_view codes, int64_t start, int64_t length) {
    const int64_t size = static_cast<int64_t>(codes.size());
    start = std::clamp<int64_t>(start, 0, size);
    // Start is clamped into the text first, so the length can never reach past its end.
    length = std::clamp<int64_t>(length, 0, size - start);
    return codes.substr(static_cast<size_t>(start), static_cast<size_t>(length));
}
} // namespace

float MathHelper::Clamp(float value, float min, float max) {
    return std::min(std::max(value, min), max);
}

float MathHelper::Tween(float a, float b, float t) {
    t = std::min(std::max(t, 0.0f), 1.0f);
    return a + (b - a) * t;
}

float MathHelper::SteadyTween(float a, float b, float t) {
    const float result = Tween(a, b, t);
    if (std::fabs(result - b) < 0.1f) {
        return b;
    }
    return result;
}

bool MathHelper::inInclusiveRange(float v, float lo, float hi) {
    return lo <= v && v <= hi;
}

bool MathHelper::inExclusiveRange(float v, float lo, float hi) {
    return lo < v && v < hi;
}

int32_t MathHelper::InIntArray(int32_t n, const std::vector<int32_t>& array) {
    return std::find(array.begin(), array.end(), n) != array.end() ? 1 : 0;
}

int32_t MathHelper::RemoveIntArrayIndex(int32_t index, std::vector<int32_t>& array) {
    if (index < 0 || static_cast<size_t>(index) >= array.size()) {
        return -1;
    }
    const int32_t value = array[static_cast<size_t>(index)];
    array.erase(array.begin() + index);
    return value;
}

bool MathHelper::areApproximatelyEqual(float a, float b) {
    const float tolerance =
        std::max(std::max(std::fabs(a), std::fabs(b)) * 0.000001f, std::numeric_limits<float>::denorm_min());
    return std::fabs(b - a) < tolerance;
}

std::string MathHelper::NumberToString(double value, int32_t decimals, bool removeTrailingZeros) {
    decimals = std::max(decimals, 0);
    const double m = decimals >= 2 ? std::pow(10.0, decimals) : 10.0;
    // Adds 0.5 / m in the value's direction before the text is cut, and the cut then truncates:
    // with 1 decimal, 1.25 becomes 1.3, written "1.3000…" and cut to "1.3"; -1.25 gives "-1.3".
    const double v = (0.5 * signOf(value) + m * value) / m;
    // Checked after the shift, so a value whose product with m overflows also gives "0".
    if (!std::isfinite(v)) {
        return std::string(1, '0');
    }
    std::string text = cutFigures(v, decimals);
    if (removeTrailingZeros) {
        while (!text.empty() && text.back() == '0') {
            text.pop_back();
        }
        if (!text.empty() && text.back() == '.') {
            text.pop_back();
        }
    }
    return text;
}

std::string MathHelper::DottedValue(double value, std::string_view thousandsSeparator) {
    const int64_t whole = TNumber::TruncLong(value);
    // Negated in unsigned arithmetic, so the most negative 64-bit whole number still has a
    // magnitude to print.
    const uint64_t magnitude = whole < 0 ? 0 - static_cast<uint64_t>(whole) : static_cast<uint64_t>(whole);
    const std::string digits = std::to_string(magnitude);
    std::string out = whole < 0 ? "-" : "";
    for (size_t i = 0; i < digits.size(); ++i) {
        // A separator goes before each digit that has a multiple of three digits after it: 1234567
        // has 7 digits, so separators go before positions 1 and 4, giving "1.234.567".
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            out += thousandsSeparator;
        }
        out += digits[i];
    }
    return out;
}

int32_t MathHelper::RoundInt(double x) {
    return TNumber::TruncInt(x + 0.5 * signOf(x));
}

int64_t MathHelper::RoundLong(double x) {
    return TNumber::TruncLong(x + 0.5 * signOf(x));
}

double MathHelper::RoundNumber(double x, int32_t places) {
    if (x == 0) {
        return 0;
    }
    // 10^places as a whole number; at least 1 so that nothing divides by 0.
    const int64_t p = std::max<int64_t>(1, TNumber::TruncLong(std::pow(10.0, places)));
    const double scale = static_cast<double>(p);
    // For 1.25 with 1 place, 12.5 + 0.5 = 13, which is truncated and divided by 10 to give 1.3;
    // negative places give a power below 1, which truncates to 0, so the scale is 1.
    return static_cast<double>(TNumber::TruncLong(x * scale + 0.5 * signOf(x))) / scale;
}

std::string MathHelper::Int2Hex(int32_t n) {
    uint32_t bits = static_cast<uint32_t>(n);
    std::string out(8, '0');
    for (int i = 7; i >= 0; --i) {
        int32_t code = static_cast<int32_t>(bits & 0xFu) + asc0;
        if (code > asc9) {
            // Digits above 9 skip the seven characters between '9' and 'A': nibble 10 gives 48 +
            // 10 + 7 = 65, 'A', so 255 becomes "000000FF".
            code += ascZ;
        }
        out[static_cast<size_t>(i)] = static_cast<char>(code);
        bits >>= 4;
    }
    return out;
}

int32_t MathHelper::hex2dec(std::string_view text) {
    if (!text.empty() && text.front() == '$') {
        text.remove_prefix(1);
    } else if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
    }
    uint32_t value = 0;
    for (const char c : text) {
        uint32_t digit = 0;
        if (c >= '0' && c <= '9') {
            digit = static_cast<uint32_t>(c - '0');
        } else if (c >= 'A' && c <= 'F') {
            digit = static_cast<uint32_t>(c - 'A' + 10);
        } else if (c >= 'a' && c <= 'f') {
            digit = static_cast<uint32_t>(c - 'a' + 10);
        } else {
            break;
        }
        // Shifting out the top nibble wraps the value at 32 bits, so "FFFFFFFF" gives -1.
        value = (value << 4) | digit;
    }
    return static_cast<int32_t>(value);
}

void MathHelper::SortValues(float& a, float& b) {
    if (b < a) {
        const float smaller = static_cast<float>(TNumber::TruncInt(b));
        b = a;
        a = smaller;
    }
}

void MathHelper::SortIntValues(int32_t& a, int32_t& b) {
    if (b < a) {
        std::swap(a, b);
    }
}

std::string MathHelper::_StrLeft(std::string_view text, int32_t n) {
    const std::u32string codes = TUtf8::Decode(text);
    return TUtf8::Encode(clampedPart(codes, 0, n));
}

std::string MathHelper::_StrRight(std::string_view text, int32_t n) {
    const std::u32string codes = TUtf8::Decode(text);
    // Count is clamped, so asking for more characters than the text holds gives the whole text.
    const int64_t count = std::clamp<int64_t>(n, 0, static_cast<int64_t>(codes.size()));
    return TUtf8::Encode(clampedPart(codes, static_cast<int64_t>(codes.size()) - count, count));
}

std::string MathHelper::_StrMid(std::string_view text, int32_t start, int32_t length) {
    const std::u32string codes = TUtf8::Decode(text);
    int64_t first = static_cast<int64_t>(start) - 1;
    int64_t count = length < 0 ? static_cast<int64_t>(codes.size()) : length;
    if (first < 0) {
        // Characters asked for before the text count against the length.
        if (length >= 0) {
            // With start 0 and length 3, first is -1 and two characters are left, the first two of
            // the text; a negative length is not shortened.
            count += first;
        }
        first = 0;
    }
    return TUtf8::Encode(clampedPart(codes, first, count));
}
