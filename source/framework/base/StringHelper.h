#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Text helpers shared by the whole game. Positions and lengths count
// characters (code points of the UTF-8 text), never bytes.
class StringHelper {
public:
    // Index of the first element equal to text, compared exactly when
    // caseSensitive is non-zero and ignoring letter case otherwise; -1 if none.
    static int32_t GetArrayIndex(std::string_view text, const std::vector<std::string>& array,
                                 int32_t caseSensitive = 0);
    // GetArrayIndex(...) >= 0.
    static bool InArray(std::string_view text, const std::vector<std::string>& array,
                        int32_t caseSensitive = 0);
    // Removes the first matching element (1), or returns 0 when there is none.
    static int32_t RemoveArrayEntry(std::string_view text, std::vector<std::string>& array,
                                    int32_t caseSensitive = 0);
    // Removes the element at index (1), or returns 0 for an index outside the array.
    static int32_t RemoveArrayIndex(int32_t index, std::vector<std::string>& array);

    // Replaces accented letters by plain ones (ü→ue, Ä→Ae, ß→ss, é→e, …) and
    // typographic quotation marks by plain double quotes.
    static std::string RemoveUmlauts(std::string_view text);
    // Keeps only the characters A-Z, a-z and 0-9.
    static std::string RemoveNonAlphaNum(std::string_view text);

    // Finds the first character that is a-z (or also 0-9 when lettersOnly
    // is 0); when it stands before position n, the letters a-z from there up
    // to position n - 1 become upper case. Otherwise the text is unchanged.
    static std::string UCFirst(std::string_view text, int32_t n = 1, int32_t lettersOnly = 1);
    // The first n characters upper-cased.
    static std::string UCFirstSimple(std::string_view text, int32_t n = 1);

    // The names written between two delimiters ("%NAME%" gives "NAME"), in
    // order of appearance. A name is one or more of A-Z, a-z, 0-9, "_", "."
    // and "-"; anything else between two delimiters is not a placeholder.
    static std::vector<std::string> ExtractPlaceholders(std::string_view text, char32_t delimiter = U'%');
    // The text right-aligned in a field of `length` characters: filled on
    // the left, or cut to its last `length` characters.
    static std::string RSetChar(std::string_view text, int32_t length, char32_t fill = U' ');
    // The text left-aligned in a field of `length` characters: filled on
    // the right, or cut to its first `length` characters.
    static std::string LSetChar(std::string_view text, int32_t length, char32_t fill = U' ');
    // The text centred in a field of `length` characters (the odd fill
    // character goes to the right), or cut to its middle `length` characters.
    static std::string MSetChar(std::string_view text, int32_t length, char32_t fill = U' ');
    // The first number written in the text ("-12.5" from "x = -12.5 km"):
    // an optional minus sign, digits, and a point with more digits; empty
    // when the text holds no digit.
    static std::string NumericFromString(std::string_view text);
    // The numbers joined by glue ("1, 2, 3").
    static std::string JoinIntArray(const std::vector<int32_t>& array, std::string_view glue = ", ");
    // The numbers as one text separated by commas ("1,2,3"), the form
    // StringToIntArray reads.
    static std::string IntArrayToString(const std::vector<int32_t>& array);
    // The numbers of a separated text, each read leniently (TNumber);
    // the empty text gives no numbers.
    static std::vector<int32_t> StringToIntArray(std::string_view text, std::string_view separator = ",");
    // The parts of a text between separators ("a::b" at "::" gives "a" and
    // "b"); the empty text gives no parts, an empty separator the whole text.
    static std::vector<std::string> Split(std::string_view text, std::string_view separator);
    // ASCII character classes of a character code.
    static bool IsAlpha(char32_t code);
    static bool IsDigit(char32_t code);
    static bool IsAlphaNum(char32_t code);
    // Backslash escapes for backslash, double quote, line feed, carriage
    // return and tab; UnEscapeString reverses them (an unknown escape gives
    // the character itself).
    static std::string EscapeString(std::string_view text);
    static std::string UnEscapeString(std::string_view text);
    // One byte per character in ISO 8859-1; characters beyond it become "?".
    static std::string UTF8toISO8859(std::string_view text);
    // printf-style formatting into a text, always in the C locale.
    static std::string printf(const char* format, ...) __attribute__((format(printf, 1, 2)));

    // The text without blanks, tabs and line breaks at either end.
    static std::string Trim(std::string_view text);
};
