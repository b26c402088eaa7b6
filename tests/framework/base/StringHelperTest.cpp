/*
 * Checks StringHelper's text utilities against fixed expectations, from list search and partial
 * upper-casing through placeholders, alignment, number parsing, splitting, escaping and Latin-1
 * conversion to trimming. Texts are UTF-8, and many cases include non-ASCII letters to show that
 * positions and widths count characters, not bytes. The letter and digit classes cover only ASCII,
 * while case folding in searches reaches beyond it. Each TEST stands alone, except that the
 * removal checks run in sequence on one vector.
 */
#include "framework/base/StringHelper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(StringHelper, ArraySearchesWithAndWithoutCase) {
    const std::vector<std::string> array{"a", "foo", "Foo"};
    // The third argument picks case handling: 0 ignores case and 1 compares exactly. The first
    // matching index is returned, or -1 when nothing matches.
    EXPECT_EQ(StringHelper::GetArrayIndex("Foo", {"a", "foo"}, 0), 1);
    EXPECT_EQ(StringHelper::GetArrayIndex("Foo", {"a", "foo"}, 1), -1);
    EXPECT_EQ(StringHelper::GetArrayIndex("Foo", array, 1), 2);
    // Case is folded beyond ASCII as well, since "ÄRGER" finds "ärger".
    EXPECT_EQ(StringHelper::GetArrayIndex("ÄRGER", {"x", "ärger"}, 0), 1);
    EXPECT_EQ(StringHelper::GetArrayIndex("x", {}, 0), -1);
    EXPECT_TRUE(StringHelper::InArray("A", array, 0));
    EXPECT_FALSE(StringHelper::InArray("A", array, 1));

    std::vector<std::string> names{"Terra", "mars", "Venus", "MARS"};
    // Only the first match is removed ("mars" goes, "MARS" stays), and the result is 1. A
    // case-sensitive search for "Mars" then finds nothing and returns 0.
    EXPECT_EQ(StringHelper::RemoveArrayEntry("Mars", names, 0), 1);
    EXPECT_EQ(names, (std::vector<std::string>{"Terra", "Venus", "MARS"}));
    EXPECT_EQ(StringHelper::RemoveArrayEntry("Mars", names, 1), 0);
    EXPECT_EQ(names.size(), 3u);
    // RemoveArrayIndex returns 1 when it removed something, and 0 for an index outside the vector,
    // which is then left unchanged.
    EXPECT_EQ(StringHelper::RemoveArrayIndex(0, names), 1);
    EXPECT_EQ(names, (std::vector<std::string>{"Venus", "MARS"}));
    EXPECT_EQ(StringHelper::RemoveArrayIndex(2, names), 0);
    EXPECT_EQ(StringHelper::RemoveArrayIndex(-1, names), 0);
    EXPECT_EQ(names.size(), 2u);
}

// UCFirst finds the first a-z letter, or with lettersOnly 0 the first character, and upper-cases
// from there up to position n - 1, counting from 0. If that start is not before n, nothing
// changes; "ab cd" with n 4 upper-cases positions 0 to 3, giving "AB Cd".
TEST(StringHelper, UCFirstUpperCasesFromTheFirstLetterBeforeN) {
    struct Case {
        const char* text;
        int32_t n, lettersOnly;
        const char* expected;
    } cases[] = {
        {"planet", 1, 1, "Planet"},
        {"Xyz", 1, 1, "Xyz"}, // the first a-z is at 1, not before n
        {"3rd planet", 1, 1, "3rd planet"},
        {"3rd planet", 1, 0, "3rd planet"}, // a digit counts, stays a digit
        {"3rd", 2, 1, "3Rd"},
        {"abc", 3, 1, "ABC"},
        {"ab cd", 4, 1, "AB Cd"},
        {"ábc", 2, 1, "áBc"}, // positions count characters
        {"", 1, 1, ""},
        {"!!!", 3, 1, "!!!"},
        {"élan", 1, 1, "élan"}, // only a-z are letters here
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StringHelper::UCFirst(c.text, c.n, c.lettersOnly), c.expected)
            << c.text << " " << c.n << " " << c.lettersOnly;
    }
    // UCFirstSimple upper-cases the first n characters with no letter search, so é becomes É; an n
    // past the end covers the whole text, and a negative n covers none of it.
    EXPECT_EQ(StringHelper::UCFirstSimple("élan", 1), "Élan");
    EXPECT_EQ(StringHelper::UCFirstSimple("abc", 2), "ABc");
    EXPECT_EQ(StringHelper::UCFirstSimple("ab", 5), "AB");
    EXPECT_EQ(StringHelper::UCFirstSimple("ab", -1), "ab");
}

TEST(StringHelper, RemoveUmlautsAndNonAlphaNum) {
    // Umlauts become two-letter forms, ß becomes ss, and the German low and high quotes become
    // straight double quotes.
    EXPECT_EQ(StringHelper::RemoveUmlauts("Grüße aus Köln, „Zitat“"), "Gruesse aus Koeln, \"Zitat\"");
    // RemoveNonAlphaNum keeps only ASCII letters and digits, dropping ü along with punctuation,
    // underscores and spaces.
    EXPECT_EQ(StringHelper::RemoveNonAlphaNum("a-b_c 9!ü"), "abc9");
}

TEST(StringHelper, Placeholders) {
    // A placeholder is the text between two marks. After one is taken, the scan resumes past its
    // closing mark, so a lone mark as in "100%" pairs with nothing.
    EXPECT_EQ(StringHelper::ExtractPlaceholders("Hello %NAME%, you own %COUNT% planets (100% sure)"),
              (std::vector<std::string>{"NAME", "COUNT"}));
    // A candidate containing a space or a dot, or an empty one, is not taken, and its closing mark
    // then opens the next candidate: in "50% of %x%" the pair around " of " is rejected and x is
    // still found.
    EXPECT_EQ(StringHelper::ExtractPlaceholders("50% of %x%"), std::vector<std::string>{"x"});
    EXPECT_EQ(StringHelper::ExtractPlaceholders("%%"), std::vector<std::string>{});
    // In "%a%b%" the mark after a is consumed by a, so b has only one mark left.
    EXPECT_EQ(StringHelper::ExtractPlaceholders("%a%b%"), std::vector<std::string>{"a"});
    // The mark can be any character; "p.1" is rejected for its dot, and "q]" has no second '[' to
    // close it.
    EXPECT_EQ(StringHelper::ExtractPlaceholders("[p.1][q]", U'['), std::vector<std::string>{});
    EXPECT_EQ(StringHelper::ExtractPlaceholders("#one#two#", U'#'), std::vector<std::string>{"one"});
}

TEST(StringHelper, FieldAlignment) {
    // RSetChar right-aligns within the width, padding on the left and keeping the rightmost
    // characters when it cuts; LSetChar does the opposite.
    EXPECT_EQ(StringHelper::RSetChar("7", 3, U'0'), "007");
    EXPECT_EQ(StringHelper::RSetChar("12345", 3), "345");
    EXPECT_EQ(StringHelper::LSetChar("ab", 4, U'.'), "ab..");
    EXPECT_EQ(StringHelper::LSetChar("abcdef", 2), "ab");
    // MSetChar centres the text: an odd surplus puts the extra pad on the right, and cutting keeps
    // the middle characters.
    EXPECT_EQ(StringHelper::MSetChar("ab", 5, U'*'), "*ab**");
    EXPECT_EQ(StringHelper::MSetChar("abcdef", 2), "cd");
    // Width and padding count characters, so a multi-byte ü and a multi-byte pad character fill
    // one place each; a negative width gives an empty text.
    EXPECT_EQ(StringHelper::LSetChar("ü", 3, U'·'), "ü··");
    EXPECT_EQ(StringHelper::RSetChar("x", -2), "");
}

TEST(StringHelper, NumbersInTexts) {
    // NumericFromString returns the first number with its sign and decimal point. A minus that
    // follows the digits ends the number, a trailing point is dropped, and a text without digits
    // gives "".
    EXPECT_EQ(StringHelper::NumericFromString("x = -12.5 km"), "-12.5");
    EXPECT_EQ(StringHelper::NumericFromString("v1.2-beta"), "1.2");
    EXPECT_EQ(StringHelper::NumericFromString("12."), "12");
    EXPECT_EQ(StringHelper::NumericFromString("abc42def7"), "42");
    EXPECT_EQ(StringHelper::NumericFromString("none"), "");
    // JoinIntArray separates with ", " unless another separator is given, while IntArrayToString
    // uses a bare comma that StringToIntArray reads back.
    EXPECT_EQ(StringHelper::JoinIntArray({1, -2, 3}), "1, -2, 3");
    EXPECT_EQ(StringHelper::JoinIntArray({}, "/"), "");
    EXPECT_EQ(StringHelper::IntArrayToString({1, 2, 3}), "1,2,3");
    EXPECT_EQ(StringHelper::StringToIntArray("1,2,3"), (std::vector<int32_t>{1, 2, 3}));
    // Spaces around a value are accepted, and an entry that is no number becomes 0 rather than
    // being skipped.
    EXPECT_EQ(StringHelper::StringToIntArray("4; -5;x", ";"), (std::vector<int32_t>{4, -5, 0}));
    EXPECT_EQ(StringHelper::StringToIntArray(""), std::vector<int32_t>{});
    // The int extremes survive the trip through text and back.
    const std::vector<int32_t> roundTrip{7, 0, -2147483647 - 1, 2147483647};
    EXPECT_EQ(StringHelper::StringToIntArray(StringHelper::IntArrayToString(roundTrip)), roundTrip);
    using Parts = std::vector<std::string>;
    // Split keeps an empty part after a trailing separator but returns no parts for an empty text,
    // and an empty separator leaves the text whole.
    EXPECT_EQ(StringHelper::Split("a::b::", "::"), (Parts{"a", "b", ""}));
    EXPECT_EQ(StringHelper::Split("a:b", "::"), (Parts{"a:b"}));
    EXPECT_EQ(StringHelper::Split("", "::"), Parts{});
    EXPECT_EQ(StringHelper::Split("x", ""), (Parts{"x"}));
}

TEST(StringHelper, CharacterClasses) {
    // Only ASCII letters and digits count, so ä and the underscore do not.
    EXPECT_TRUE(StringHelper::IsAlpha(U'q'));
    EXPECT_TRUE(StringHelper::IsAlpha(U'Q'));
    EXPECT_FALSE(StringHelper::IsAlpha(U'ä'));
    EXPECT_FALSE(StringHelper::IsAlpha(U'5'));
    EXPECT_TRUE(StringHelper::IsDigit(U'5'));
    EXPECT_FALSE(StringHelper::IsDigit(U'x'));
    EXPECT_TRUE(StringHelper::IsAlphaNum(U'5'));
    EXPECT_TRUE(StringHelper::IsAlphaNum(U'z'));
    EXPECT_FALSE(StringHelper::IsAlphaNum(U'_'));
}

TEST(StringHelper, EscapingRoundTrips) {
    // Quotes, backslashes, newlines, tabs and carriage returns are each written as a backslash
    // pair.
    const std::string text = "say \"hi\"\\\n\tdone\r";
    const std::string escaped = StringHelper::EscapeString(text);
    EXPECT_EQ(escaped, "say \\\"hi\\\"\\\\\\n\\tdone\\r");
    EXPECT_EQ(StringHelper::UnEscapeString(escaped), text);
    // An unknown escape keeps just the character after the backslash, and a backslash at the very
    // end is kept as it is.
    EXPECT_EQ(StringHelper::UnEscapeString("\\q\\"), "q\\");
}

TEST(StringHelper, Latin1AndFormatting) {
    // ü and ß map to their single Latin-1 bytes, and € has no Latin-1 byte, so it becomes "?". The
    // literal is split so that the hex escape does not swallow the following e.
    EXPECT_EQ(StringHelper::UTF8toISO8859("Grüße €"), "Gr\xFC\xDF"
                                                      "e ?");
    // printf formats like the C function and returns the result as a string, including an empty
    // result.
    EXPECT_EQ(StringHelper::printf("%.2f|%d|%s", 1.5, 42, "x"), "1.50|42|x");
    EXPECT_EQ(StringHelper::printf("%s", ""), "");
    EXPECT_EQ(StringHelper::printf("%05d", 42), "00042");
}

} // namespace

namespace {

// Spaces, tabs, carriage returns and line feeds are removed at both ends only, and an all-blank
// text becomes empty.
TEST(StringHelper, TrimDropsBlanksAndLineBreaksAtBothEnds) {
    const std::pair<std::string, std::string> cases[] = {
        {" default ", "default"}, {"\tmenu\r\n", "menu"}, {"a b", "a b"}, {" \t\n", ""}, {"", ""}, {"x", "x"},
    };
    for (const auto& [text, trimmed] : cases) {
        EXPECT_EQ(StringHelper::Trim(text), trimmed) << "[" << text << "]";
    }
}

} // namespace
