/*
 * Implements StringHelper's text routines. Most of them decode the UTF-8 input into code points
 * with TUtf8, work on that sequence and encode it again, which is how positions and lengths come
 * to count characters. RemoveNonAlphaNum, NumericFromString, Split, StringToIntArray,
 * EscapeString, UnEscapeString and Trim work on bytes instead; that is enough because they only
 * look for ASCII characters, and the bytes of a multi-byte UTF-8 character are all 0x80 or above.
 * The array helpers all search through GetArrayIndex. printf borrows a C locale that is created
 * once and kept for the whole run.
 */
#include "framework/base/StringHelper.h"

#include "framework/base/TNumber.h"
#include "framework/base/TTextCase.h"
#include "framework/base/TUtf8.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <locale.h>

namespace {
// The plain spelling of one code point, or null when it has none, in which case the caller copies
// the character unchanged. Umlauts and ß become two letters, so the result can be longer than the
// input.
const char* replacement(char32_t c) {
    switch (c) {
    case U'ü':
        return "ue";
    case U'Ü':
        return "Ue";
    case U'ö':
        return "oe";
    case U'Ö':
        return "Oe";
    case U'ä':
        return "ae";
    case U'Ä':
        return "Ae";
    case U'ß':
        return "ss";
    case U'é':
    case U'è':
    case U'ê':
        return "e";
    case U'É':
    case U'È':
    case U'Ê':
        return "E";
    case U'á':
    case U'à':
    case U'â':
        return "a";
    case U'Á':
    case U'À':
    case U'Â':
        return "A";
    case U'ó':
    case U'ò':
    case U'ô':
        return "o";
    case U'Ó':
    case U'Ò':
    case U'Ô':
        return "O";
    case U'ú':
    case U'ù':
    case U'û':
        return "u";
    case U'Ú':
    case U'Ù':
    case U'Û':
        return "U";
    case U'„':
    case U'“':
    case U'”':
    case U'«':
    case U'»':
        return "\"";
    default:
        return nullptr;
    }
}

// The characters allowed inside a placeholder name. The delimiter is tested separately by the
// caller, because "." or "-" could itself be chosen as the delimiter.
bool placeholderChar(char32_t c) {
    return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') || (c >= U'0' && c <= U'9') || c == U'_' ||
           c == U'.' || c == U'-';
}

// Created on the first call and kept for the rest of the program. The static local is initialised
// only once, even when several threads make that first call.
locale_t cLocale() {
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}
} // namespace

// The reserve is only a hint: each umlaut adds a byte to the output.
std::string StringHelper::RemoveUmlauts(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char32_t c : TUtf8::Decode(text)) {
        if (const char* r = replacement(c)) {
            out += r;
        } else {
            TUtf8::Append(out, c);
        }
    }
    return out;
}

// Works on bytes. Every byte of a non-ASCII UTF-8 character lies outside these ranges, so such
// characters are dropped whole and never left half-encoded.
std::string StringHelper::RemoveNonAlphaNum(std::string_view text) {
    std::string out;
    for (const char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
            out.push_back(c);
        }
    }
    return out;
}

int32_t StringHelper::GetArrayIndex(std::string_view text, const std::vector<std::string>& array,
                                    int32_t caseSensitive) {
    // The needle is lowered once. Each element is lowered for its own comparison, so a search that
    // ignores case costs one conversion per element.
    const std::string lower = caseSensitive ? std::string() : TTextCase::Lower(text);
    for (size_t i = 0; i < array.size(); ++i) {
        const bool equal = caseSensitive ? array[i] == text : TTextCase::Lower(array[i]) == lower;
        if (equal) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

bool StringHelper::InArray(std::string_view text, const std::vector<std::string>& array,
                           int32_t caseSensitive) {
    return GetArrayIndex(text, array, caseSensitive) >= 0;
}

int32_t StringHelper::RemoveArrayEntry(std::string_view text, std::vector<std::string>& array,
                                       int32_t caseSensitive) {
    // Only the first match goes. A duplicate further on stays in the array.
    const int32_t index = GetArrayIndex(text, array, caseSensitive);
    if (index < 0) {
        return 0;
    }
    array.erase(array.begin() + index);
    return 1;
}

int32_t StringHelper::RemoveArrayIndex(int32_t index, std::vector<std::string>& array) {
    if (index < 0 || static_cast<size_t>(index) >= array.size()) {
        return 0;
    }
    array.erase(array.begin() + index);
    return 1;
}

// Worked example: "3 apples" with n = 3 and lettersOnly = 1 finds the first a-z at position 2.
// Since 2 < 3, positions 2 to 2 are raised, giving "3 Apples". With n = 1 the same text comes back
// unchanged.
std::string StringHelper::UCFirst(std::string_view text, int32_t n, int32_t lettersOnly) {
    std::u32string codes = TUtf8::Decode(text);
    size_t first = 0;
    while (first < codes.size()) {
        const char32_t c = codes[first];
        if ((c >= U'a' && c <= U'z') || (!lettersOnly && c >= U'0' && c <= U'9')) {
            break;
        }
        ++first;
    }
    // No qualifying character, a negative n, or a first match at or beyond n: the input is
    // returned as it is, without re-encoding.
    if (first == codes.size() || n < 0 || first >= static_cast<size_t>(n)) {
        return std::string(text);
    }
    const size_t end = std::min(codes.size(), static_cast<size_t>(n));
    for (size_t i = first; i < end; ++i) {
        // Only ASCII a-z are raised. Digits and accented letters inside the range stay as they
        // are.
        if (codes[i] >= U'a' && codes[i] <= U'z') {
            codes[i] = codes[i] - U'a' + U'A';
        }
    }
    return TUtf8::Encode(codes);
}

// Unlike UCFirst, this starts at position 0 and sends every one of the first n characters through
// TTextCase::UpperCode, whatever they are. A negative n changes nothing.
std::string StringHelper::UCFirstSimple(std::string_view text, int32_t n) {
    std::u32string codes = TUtf8::Decode(text);
    const size_t end = n < 0 ? 0 : std::min(codes.size(), static_cast<size_t>(n));
    for (size_t i = 0; i < end; ++i) {
        codes[i] = TTextCase::UpperCode(codes[i]);
    }
    return TUtf8::Encode(codes);
}

// Worked example: in "%%X%" the first "%" is followed directly by another, so the name would be
// empty. Scanning resumes at position 1, and that "%" opens "X", closed at position 3.
std::vector<std::string> StringHelper::ExtractPlaceholders(std::string_view text, char32_t delimiter) {
    const std::u32string codes = TUtf8::Decode(text);
    std::vector<std::string> names;
    size_t i = 0;
    while (i < codes.size()) {
        if (codes[i] != delimiter) {
            ++i;
            continue;
        }
        size_t end = i + 1;
        // Stops at the first character that cannot be part of a name, or at the closing delimiter.
        while (end < codes.size() && placeholderChar(codes[end]) && codes[end] != delimiter) {
            ++end;
        }
        // A name needs a closing delimiter and at least one character. "%%" and "% x%" give
        // nothing.
        if (end < codes.size() && codes[end] == delimiter && end > i + 1) {
            names.push_back(TUtf8::Encode(std::u32string_view(codes).substr(i + 1, end - i - 1)));
            i = end + 1;
        } else {
            // Not a name: the next delimiter may open one.
            i = end < codes.size() && codes[end] == delimiter ? end : end + 1;
        }
    }
    return names;
}

// Worked example: "7" at length 3 with fill '0' gives "007". "12345" at length 3 gives "345".
std::string StringHelper::RSetChar(std::string_view text, int32_t length, char32_t fill) {
    const std::u32string codes = TUtf8::Decode(text);
    const size_t wanted = length < 0 ? 0 : static_cast<size_t>(length);
    if (codes.size() >= wanted) {
        return TUtf8::Encode(std::u32string_view(codes).substr(codes.size() - wanted));
    }
    return TUtf8::Encode(std::u32string(wanted - codes.size(), fill) + codes);
}

// Worked example: "ab" at length 4 gives "ab  ". "abcdef" at length 3 gives "abc". A negative
// length gives the empty text.
std::string StringHelper::LSetChar(std::string_view text, int32_t length, char32_t fill) {
    const std::u32string codes = TUtf8::Decode(text);
    const size_t wanted = length < 0 ? 0 : static_cast<size_t>(length);
    if (codes.size() >= wanted) {
        return TUtf8::Encode(std::u32string_view(codes).substr(0, wanted));
    }
    return TUtf8::Encode(codes + std::u32string(wanted - codes.size(), fill));
}

// Worked example: "ab" at length 5 gets one fill character on the left and two on the right.
// "abcdef" at length 3 keeps positions 1 to 3, "bcd".
std::string StringHelper::MSetChar(std::string_view text, int32_t length, char32_t fill) {
    const std::u32string codes = TUtf8::Decode(text);
    const size_t wanted = length < 0 ? 0 : static_cast<size_t>(length);
    if (codes.size() >= wanted) {
        return TUtf8::Encode(std::u32string_view(codes).substr((codes.size() - wanted) / 2, wanted));
    }
    const size_t left = (wanted - codes.size()) / 2;
    const size_t right = wanted - codes.size() - left;
    return TUtf8::Encode(std::u32string(left, fill) + codes + std::u32string(right, fill));
}

// Worked example: "v1.2.3" gives "1.2". The scan starts at the first digit, takes one point only
// when a digit follows it, and stops at the second point.
std::string StringHelper::NumericFromString(std::string_view text) {
    const auto digit = [&](size_t i) { return i < text.size() && text[i] >= '0' && text[i] <= '9'; };
    size_t start = 0;
    while (start < text.size() && !digit(start)) {
        ++start;
    }
    if (start == text.size()) {
        return "";
    }
    size_t end = start;
    while (digit(end)) {
        ++end;
    }
    // A point is taken only with a digit after it, so "5." gives "5".
    if (end < text.size() && text[end] == '.' && digit(end + 1)) {
        ++end;
        while (digit(end)) {
            ++end;
        }
    }
    // A minus counts only right before the first digit: "- 5" gives "5".
    if (start > 0 && text[start - 1] == '-') {
        --start;
    }
    return std::string(text.substr(start, end - start));
}

std::string StringHelper::JoinIntArray(const std::vector<int32_t>& array, std::string_view glue) {
    std::string out;
    for (size_t i = 0; i < array.size(); ++i) {
        if (i > 0) {
            out += glue;
        }
        out += std::to_string(array[i]);
    }
    return out;
}

std::string StringHelper::IntArrayToString(const std::vector<int32_t>& array) {
    return JoinIntArray(array, ",");
}

// Every part is read with TNumber::ParseInt, including empty ones. "1,,2" and "1,2," therefore
// give three numbers, and the empty parts are read like any other text.
std::vector<int32_t> StringHelper::StringToIntArray(std::string_view text, std::string_view separator) {
    std::vector<int32_t> numbers;
    if (text.empty()) {
        return numbers;
    }
    if (separator.empty()) {
        numbers.push_back(TNumber::ParseInt(text));
        return numbers;
    }
    size_t start = 0;
    while (true) {
        const size_t end = text.find(separator, start);
        // For the last part end is npos, and end - start wraps around. substr limits the count to
        // the rest of the text, so the last part runs to the end.
        numbers.push_back(TNumber::ParseInt(text.substr(start, end - start)));
        if (end == std::string_view::npos) {
            break;
        }
        start = end + separator.size();
    }
    return numbers;
}

// Empty parts are kept: "a,,b" at "," gives "a", "" and "b", and "a," gives "a" and "".
std::vector<std::string> StringHelper::Split(std::string_view text, std::string_view separator) {
    std::vector<std::string> parts;
    if (text.empty()) {
        return parts;
    }
    if (separator.empty()) {
        parts.emplace_back(text);
        return parts;
    }
    size_t start = 0;
    while (true) {
        const size_t end = text.find(separator, start);
        parts.emplace_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) {
            return parts;
        }
        start = end + separator.size();
    }
}

bool StringHelper::IsAlpha(char32_t code) {
    return (code >= U'A' && code <= U'Z') || (code >= U'a' && code <= U'z');
}

bool StringHelper::IsDigit(char32_t code) {
    return code >= U'0' && code <= U'9';
}

bool StringHelper::IsAlphaNum(char32_t code) {
    return IsAlpha(code) || IsDigit(code);
}

// Other bytes, including other control characters and UTF-8 sequences, are copied unchanged.
std::string StringHelper::EscapeString(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '"':
            out += "\\\"";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// A backslash followed by any character other than n, r or t gives that character. This is how
// "\\" and "\"" come back as a backslash and a quote.
std::string StringHelper::UnEscapeString(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // A backslash as the very last byte is kept as it is.
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char c = text[++i];
        switch (c) {
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        case 't':
            out += '\t';
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Code points up to 0xFF are exactly the ISO 8859-1 characters, so their value is the byte.
// Everything above becomes one "?".
std::string StringHelper::UTF8toISO8859(std::string_view text) {
    std::string out;
    for (const char32_t c : TUtf8::Decode(text)) {
        out += c <= 0xFF ? static_cast<char>(static_cast<unsigned char>(c)) : '?';
    }
    return out;
}

// Switches only the calling thread to the C locale, so "%.1f" of 2.5 always gives "2.5" whatever
// the user's locale is. The previous locale is restored before returning.
std::string StringHelper::printf(const char* format, ...) {
    const locale_t previous = uselocale(cLocale());
    va_list args;
    va_start(args, format);
    va_list measure;
    // The measuring call consumes its va_list. It gets a copy so that args is still unread for the
    // writing call.
    va_copy(measure, args);
    const int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    std::string out;
    // A length of 0, or a negative one from a format error, gives the empty text.
    if (length > 0) {
        out.resize(static_cast<size_t>(length));
        // size + 1 lets vsnprintf write its terminating zero into the slot std::string keeps after
        // its last character, so no character is cut.
        std::vsnprintf(out.data(), out.size() + 1, format, args);
    }
    va_end(args);
    uselocale(previous);
    return out;
}

// Only these four ASCII blanks are trimmed. An all-blank text gives the empty text.
std::string StringHelper::Trim(std::string_view text) {
    const size_t begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string_view::npos) {
        return std::string();
    }
    const size_t end = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(begin, end - begin + 1));
}
