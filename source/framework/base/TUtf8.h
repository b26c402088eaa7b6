#pragma once

#include <string>
#include <string_view>

// UTF-8 text helpers. Texts are stored as UTF-8 everywhere; where a rule
// works on characters (case, ordering, per-character filters) the text is
// decoded first. Malformed bytes decode as U+FFFD, never past the end.
class TUtf8 {
public:
    // Code points of a UTF-8 text.
    static std::u32string Decode(std::string_view text);
    // Appends the UTF-8 form of a code point (invalid ones as U+FFFD).
    static void Append(std::string& out, char32_t code);
    static std::string Encode(std::u32string_view codes);
    // UTF-16 code units of a UTF-8 text (characters above U+FFFF as surrogate pairs).
    static std::u16string ToUtf16(std::string_view text);
    // Number of code points.
    static size_t Length(std::string_view text);
    // True when the text is well-formed UTF-8 (no stray, overlong or
    // surrogate sequences, nothing above U+10FFFF).
    static bool IsValid(std::string_view text);
};
