/*
 * Case-folds key texts and orders them: a text is lower-cased into UTF-16 code units, cached per
 * object on first use, and compared unit by unit with length as the tie-break. The static helpers
 * fold any text without making a key object, into a new string, a caller's buffer or a per-thread
 * buffer, which suits the transparent lookups of TData. Deserializing replaces the text and drops
 * the cache so the next Lower() builds it again.
 */
#include "framework/data/TLowerString.h"

#include "framework/base/TTextCase.h"
#include "framework/base/TUtf8.h"

#include <algorithm>

ORBIVANE_DEFINE_CLASS(TLowerString, [](TClassBuilder<TLowerString>& c) {
    c.TextHooks(&TLowerString::SerializeTLowerStringToString,
                &TLowerString::DeSerializeTLowerStringFromString);
})

TLowerString::TLowerString(std::string_view text) : orig(text) {}

std::shared_ptr<TLowerString> TLowerString::Create(std::string_view text) {
    return std::make_shared<TLowerString>(text);
}

std::u16string TLowerString::LowerUnits(std::string_view text) {
    std::u16string units;
    LowerUnitsInto(text, units);
    return units;
}

void TLowerString::LowerUnitsInto(std::string_view text, std::u16string& out) {
    // Plain ASCII (every key the game makes itself) is one unit per byte.
    if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        out.resize(text.size());
        for (size_t i = 0; i < text.size(); ++i) {
            const char c = text[i];
            out[i] = static_cast<char16_t>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        }
        return;
    }
    out = TUtf8::ToUtf16(text);
    for (char16_t& unit : out) {
        // Surrogate halves pass unchanged, so characters outside the basic plane are not
        // case-folded.
        if (unit < 0xD800 || unit > 0xDFFF) {
            unit = static_cast<char16_t>(TTextCase::LowerCode(unit));
        }
    }
}

const std::u16string& TLowerString::LookupUnits(std::string_view text) {
    // A second call on the same thread overwrites the result of the first.
    thread_local std::u16string buffer;
    LowerUnitsInto(text, buffer);
    return buffer;
}

int TLowerString::CompareUnits(const std::u16string& a, const std::u16string& b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        if (a[i] != b[i]) {
            // Example: u"ab" against u"ac" gives 'b' - 'c' = -1; u"ab" against u"abc" gives the
            // length difference -1.
            return static_cast<int>(a[i]) - static_cast<int>(b[i]);
        }
    }
    return static_cast<int>(a.size()) - static_cast<int>(b.size());
}

const std::u16string& TLowerString::Lower() const {
    if (!lowerBuilt) {
        lower = LowerUnits(orig);
        lowerBuilt = true;
    }
    return lower;
}

int TLowerString::Compare(const TLowerString& other) const {
    if (&other == this) {
        return 0;
    }
    return CompareUnits(Lower(), other.Lower());
}

int TLowerString::Compare(std::string_view text) const {
    return CompareUnits(Lower(), LowerUnits(text));
}

int TLowerString::Find(std::string_view text, int start) const {
    if (start < 0) {
        start = 0;
    }
    // Searches the original text, so the match is case-sensitive and the index counts bytes.
    const size_t pos = orig.find(text, static_cast<size_t>(start));
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

bool TLowerString::EqualsLower(std::string_view text) const {
    return Compare(text) == 0;
}

bool TLowerString::StartsWithLower(std::string_view text) const {
    const std::u16string prefix = LowerUnits(text);
    const std::u16string& own = Lower();
    return own.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), own.begin());
}

void TLowerString::DeSerializeTLowerStringFromString(const std::string& text) {
    orig = text;
    lowerBuilt = false;
    lower.clear();
}
