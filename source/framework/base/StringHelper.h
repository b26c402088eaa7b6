#pragma once

#include <string>
#include <string_view>

// Text helpers shared by the whole game.
class StringHelper {
public:
    // Replaces accented letters by plain ones (ü→ue, Ä→Ae, ß→ss, é→e, …) and
    // typographic quotation marks by plain double quotes.
    static std::string RemoveUmlauts(std::string_view text);
    // Keeps only the characters A-Z, a-z and 0-9.
    static std::string RemoveNonAlphaNum(std::string_view text);
};
