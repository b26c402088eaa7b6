#pragma once

#include "framework/base/TClassBuilder.h"
#include "framework/base/TObject.h"

#include <memory>
#include <string>
#include <string_view>

// A text key that compares without regard to letter case. It keeps the text
// as first given (`orig`) and a lower-cased copy of it as UTF-16 code units,
// which is what keys are ordered by.
class TLowerString : public TObject {
    ORBIVANE_CLASS(TLowerString, TObject)
public:
    TLowerString() = default;
    explicit TLowerString(std::string_view text);
    static std::shared_ptr<TLowerString> Create(std::string_view text);

    const std::string& Orig() const { return orig; }
    // The lower-cased UTF-16 code units.
    const std::u16string& Lower() const;
    // Difference of the first differing lower-cased code units, else of the lengths.
    int Compare(const TLowerString& other) const;
    int Compare(std::string_view text) const;
    // Index of a plain, case-sensitive occurrence of `text` from `start`, or -1.
    int Find(std::string_view text, int start = 0) const;
    bool EqualsLower(std::string_view text) const;
    bool StartsWithLower(std::string_view text) const;
    std::string ToString() const override { return orig; }

    // Text hooks of the persistence format.
    std::string SerializeTLowerStringToString() const { return orig; }
    void DeSerializeTLowerStringFromString(const std::string& text);

    // Lower-cased UTF-16 code units of any text.
    static std::u16string LowerUnits(std::string_view text);
    // The same into `out`, reusing its storage: lookups made in bulk (every
    // event of a launch reads its keys) then allocate nothing.
    static void LowerUnitsInto(std::string_view text, std::u16string& out);
    // LowerUnits of `text` in a buffer of this thread, valid until the next call.
    static const std::u16string& LookupUnits(std::string_view text);
    static int CompareUnits(const std::u16string& a, const std::u16string& b);

private:
    std::string orig;
    mutable std::u16string lower;
    mutable bool lowerBuilt = false;
};
