/*
 * Maps letters between cases through a fast A-Z branch and sorted pair tables for U+00C0 to
 * U+FFFF, and compares texts without regard to case. Lower and Upper rebuild the text one code
 * point at a time; CompareLower instead lowers UTF-16 units one by one, so characters above U+FFFF
 * are compared by their unchanged surrogates.
 */
#include "framework/base/TTextCase.h"

#include "framework/base/TUtf8.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "framework/base/TextCaseTable.inc"

namespace {
char32_t lookup(const uint16_t (*pairs)[2], size_t count, char32_t code) {
    const auto* end = pairs + count;
    // lower_bound binary-searches on the first element of each pair, so each table must be sorted
    // by it; a code missing from the table maps to itself.
    const auto* it =
        std::lower_bound(pairs, end, code, [](const uint16_t* pair, char32_t c) { return pair[0] < c; });
    if (it != end && (*it)[0] == code) {
        return (*it)[1];
    }
    return code;
}

std::string mapText(std::string_view text, char32_t (*map)(char32_t)) {
    std::string out;
    out.reserve(text.size());
    bool ascii = true;
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
            break;
        }
    }
    // Pure ASCII text is mapped byte by byte without decoding; each ASCII code maps to an ASCII
    // code, so every result fits one char.
    if (ascii) {
        for (const char c : text) {
            out.push_back(static_cast<char>(map(static_cast<unsigned char>(c))));
        }
        return out;
    }
    for (const char32_t c : TUtf8::Decode(text)) {
        TUtf8::Append(out, map(c));
    }
    return out;
}

char16_t lowerUnit(char16_t unit) {
    // Surrogates have no case and stay as they are.
    if (unit >= 0xD800 && unit <= 0xDFFF) {
        return unit;
    }
    return static_cast<char16_t>(TTextCase::LowerCode(unit));
}
} // namespace

char32_t TTextCase::LowerCode(char32_t code) {
    if (code >= 'A' && code <= 'Z') {
        return code + 32;
    }
    // Codes below U+00C0 other than A-Z, and anything above U+FFFF, are never looked up and stay
    // unchanged.
    if (code < 0xC0 || code > 0xFFFF) {
        return code;
    }
    return lookup(kToLowerPairs, std::size(kToLowerPairs), code);
}

char32_t TTextCase::UpperCode(char32_t code) {
    if (code >= 'a' && code <= 'z') {
        return code - 32;
    }
    if (code < 0xC0 || code > 0xFFFF) {
        return code;
    }
    return lookup(kToUpperPairs, std::size(kToUpperPairs), code);
}

std::string TTextCase::Lower(std::string_view text) {
    return mapText(text, &LowerCode);
}

std::string TTextCase::Upper(std::string_view text) {
    return mapText(text, &UpperCode);
}

int TTextCase::CompareLower(std::string_view a, std::string_view b) {
    const std::u16string ua = TUtf8::ToUtf16(a);
    const std::u16string ub = TUtf8::ToUtf16(b);
    const size_t n = std::min(ua.size(), ub.size());
    for (size_t i = 0; i < n; ++i) {
        const int ca = lowerUnit(ua[i]);
        const int cb = lowerUnit(ub[i]);
        if (ca != cb) {
            return ca - cb;
        }
    }
    // With equal prefixes the length difference decides, e.g. "a" against "AB" gives 1 - 2 = -1.
    return static_cast<int>(ua.size()) - static_cast<int>(ub.size());
}

bool TTextCase::EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return CompareLower(a, b) == 0;
}
