/*
 * Tests case mapping and case-insensitive comparison of UTF-8 text, UTF-8 decoding and encoding,
 * and StringHelper's text filters.
 */
#include "framework/base/TTextCase.h"
#include "framework/base/StringHelper.h"
#include "framework/base/TUtf8.h"

#include <gtest/gtest.h>

namespace {

TEST(TTextCase, LowerAndUpperCoverAsciiAndTheUnicodeTable) {
    EXPECT_EQ(TTextCase::Lower("Width ID"), "width id");
    EXPECT_EQ(TTextCase::Upper("image file"), "IMAGE FILE");
    EXPECT_EQ(TTextCase::Lower("ÄÖÜ Straße"), "äöü straße");
    EXPECT_EQ(TTextCase::Upper("äöü"), "ÄÖÜ");
    // Every capital sigma maps to σ, including the last one in the word.
    EXPECT_EQ(TTextCase::Lower("ΣΑΣ"), "σασ");
    EXPECT_EQ(TTextCase::Lower("ＡＢ"), "ａｂ"); // U+FF21 to U+FF41
    // Characters below U+00C0 other than A-Z keep their case.
    EXPECT_EQ(TTextCase::Lower("µ"), "µ");
}

TEST(TTextCase, ComparesByLowerCasedCodeUnits) {
    // Comparison lower-cases both sides first. A shorter prefix sorts before the longer text.
    EXPECT_EQ(TTextCase::CompareLower("Width", "wIDTH"), 0);
    EXPECT_LT(TTextCase::CompareLower("abc", "abd"), 0);
    EXPECT_LT(TTextCase::CompareLower("ab", "abc"), 0);
    EXPECT_GT(TTextCase::CompareLower("b", "A"), 0);
    // A character above U+FFFF sorts by its surrogates, below U+E000.
    EXPECT_LT(TTextCase::CompareLower("\xF0\x9F\x98\x80", "\xEE\x80\x80"), 0);
    EXPECT_TRUE(TTextCase::EqualsIgnoreCase("ID", "id"));
}

TEST(TUtf8, MalformedBytesDecodeAsReplacementCharacters) {
    // A truncated or overlong sequence decodes to U+FFFD. Cut-off "\xE2\x82" yields two
    // replacement characters.
    EXPECT_EQ(TUtf8::Decode("a\xC3"), std::u32string(U"a\uFFFD"));
    EXPECT_EQ(TUtf8::Decode("\xE2\x82"), std::u32string(U"\uFFFD\uFFFD"));
    EXPECT_EQ(TUtf8::Decode("\xC0\x80"), std::u32string(U"\uFFFD"));
    EXPECT_EQ(TUtf8::Length("äb€"), 3u);
    // Decoding then encoding valid text returns the same bytes.
    EXPECT_EQ(TUtf8::Encode(TUtf8::Decode("Grüße €")), "Grüße €");
}

TEST(StringHelper, RemovesUmlautsAndKeepsAlphanumerics) {
    // Umlauts become two-letter forms and ß becomes ss. Typographic quotes become straight quotes,
    // and é loses its accent.
    EXPECT_EQ(StringHelper::RemoveUmlauts("Grüße aus Köln, „Ärger“ é"), "Gruesse aus Koeln, \"Aerger\" e");
    // Non-ASCII letters are dropped entirely, along with spaces and punctuation.
    EXPECT_EQ(StringHelper::RemoveNonAlphaNum("Max Müller-2"), "MaxMller2");
}

} // namespace
