#pragma once

#include <string>
#include <string_view>

// Letter case of texts, the same everywhere in the game: A-Z and a-z, plus
// the simple case pairs of the Unicode table from U+00C0 upwards. Nothing
// here depends on the process locale.
class TTextCase {
public:
    static char32_t LowerCode(char32_t code);
    static char32_t UpperCode(char32_t code);
    static std::string Lower(std::string_view text);
    static std::string Upper(std::string_view text);
    // Orders two texts by their lower-cased UTF-16 code units: the first
    // difference decides (difference of the code units), else the shorter
    // text comes first (difference of the lengths).
    static int CompareLower(std::string_view a, std::string_view b);
    static bool EqualsIgnoreCase(std::string_view a, std::string_view b);
};
