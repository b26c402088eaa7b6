#include "support/FontFixture.h"

#include "framework/base/Random.h"
#include "framework/base/TUtf8.h"
#include "framework/fonts/TBitmapFontStyle.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The tiny face: capitals 3 x 5 on a 4-pixel advance, y is the capitals' top.
using TextTest = FontFixture;

TEST_F(TextTest, GlyphsAreDrawnFromOneCharmapAtThePen) {
    auto font = Tiny();
    const TVec2D size = font->draw("AB", 10, 20);
    EXPECT_EQ(size.x, 8.0f);
    EXPECT_EQ(size.y, 5.0f);
    const auto draws = GlyphDraws();
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].x, 10.0f);
    EXPECT_EQ(draws[1].x, 14.0f);
    EXPECT_EQ(draws[0].y, 20.0f);
    EXPECT_EQ(draws[0].image, draws[1].image); // one picture: one batch
    EXPECT_EQ(draws[0].image, font->spriteSet->image.get());
    EXPECT_TRUE(null->calls.size() == 2u); // measuring drew nothing else
}

TEST_F(TextTest, MarkupIsConsumedAndEscapedBarsAreDrawn) {
    auto font = Tiny();
    const struct {
        std::string text;
        std::vector<float> xs;
    } cases[] = {
        {"A|B", {0}},              // the rest is an unterminated command
        {"A\\|B", {0, 5, 8}},      // "\|" draws the bar (one pixel into its cell)
        {"A|unknown=1|B", {0, 4}}, // unknown commands do nothing
        {"|color=1,2,3|AB|/color|", {0, 4}},
        {"A\tB", {0, 15}}, // the tab goes to the next stop
    };
    for (const auto& c : cases) {
        null->calls.clear();
        font->draw(c.text, 0, 0);
        EXPECT_EQ(GlyphXs(), c.xs) << c.text;
    }
}

TEST_F(TextTest, ColourMarkupColoursItsTextAndFallsBackToTheCallsColour) {
    auto font = Tiny();
    const TColor white(255, 255, 255);
    Platform().SetColor(1, 2, 3);
    font->draw("A|color=114,177,75|B|/color|C|color=9,9|D|/color||/color||/color|E", 0, 0, &white);
    const auto draws = GlyphDraws();
    ASSERT_EQ(draws.size(), 5u);
    const int expected[5][3] = {
        {255, 255, 255}, {114, 177, 75}, {255, 255, 255}, {255, 255, 255}, {255, 255, 255}};
    for (size_t i = 0; i < draws.size(); ++i) {
        EXPECT_EQ(draws[i].state.colorR, expected[i][0]) << i;
        EXPECT_EQ(draws[i].state.colorG, expected[i][1]) << i;
        EXPECT_EQ(draws[i].state.colorB, expected[i][2]) << i;
    }
    int r = 0, g = 0, b = 0;
    Platform().GetColor(r, g, b);
    EXPECT_EQ(r, 1); // the colour of before the call is back
    EXPECT_EQ(b, 3);
}

TEST_F(TextTest, BoldMarkupDrawsWithTheBoldVariant) {
    auto font = Tiny();
    auto bold = GetBitmapFontManager().Add("small", TINY_BOLD, 10, 1, true, -1, 1.0f);
    font->draw("A|b|A|/b|A", 0, 0);
    const auto draws = GlyphDraws();
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_EQ(draws[0].image, font->spriteSet->image.get());
    EXPECT_EQ(draws[1].image, bold->spriteSet->image.get());
    EXPECT_EQ(draws[2].image, font->spriteSet->image.get());
    EXPECT_EQ(GlyphXs(), (std::vector<float>{0, 4, 10})); // the bold face advances 6
}

TEST_F(TextTest, LinesAreSeparatedByTheGapTwice) {
    auto font = Tiny();
    font->lineHeightModifier = 1.4f; // ceil(0.4 x 5) = 2 pixels, added twice
    const TVec2D size = font->draw("A\nA", 0, 20);
    EXPECT_EQ(size.y, 14.0f);
    const auto draws = GlyphDraws();
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[1].y, 29.0f);
}

TEST_F(TextTest, Utf8IsDecodedAndBrokenBytesAreHarmless) {
    auto font = Tiny();
    const struct {
        std::string text;
        size_t glyphs;
    } cases[] = {
        {"\xC3\x84", 1}, // "Ä", one code point of two bytes
        {"A\xFF\xC3"
         "B",
         2},                 // stray bytes draw nothing
        {"\xE2\x80\xA6", 1}, // "…"
        {"\xF0\x9F", 0},     // a cut sequence
    };
    for (const auto& c : cases) {
        null->calls.clear();
        font->draw(c.text, 0, 0);
        EXPECT_EQ(GlyphDraws().size(), c.glyphs) << c.text;
    }
    EXPECT_EQ(font->GetWidth("\xC3\x84"), 4.0f);
    // A code without a glyph inside the array takes the "?" glyph.
    ASSERT_FALSE(font->chars[1]);
    EXPECT_EQ(font->GetWidth("\x01"), font->GetWidth("?"));
}

TEST_F(TextTest, ACharacterFrom256UpLoadsTheWholeFaceOnce) {
    auto font = Tiny();
    font->glyphCount = 300;           // as if the face had more than 256 glyphs
    font->draw("\xE2\x82\xAC", 0, 0); // "€" is one of the extra characters: no reload
    EXPECT_EQ(font->MaxSigns, 256);
    font->glyphCount = 300;
    font->draw("\xC4\x80", 0, 0); // U+0100, the first code past the first 256
    EXPECT_EQ(font->MaxSigns, -1);
}

TEST_F(TextTest, TextToMultiLineWrapsCutsAndAlwaysMovesOn) {
    auto font = Tiny();
    using Lines = std::vector<std::string>;
    const struct {
        std::string text;
        float w, h;
        int wrapLast;
        Lines lines;
    } cases[] = {
        {"AAA BBB CCC", 32, 0, 1, {"AAA BBB ", "CCC"}},
        {"AAA BBB CCC", 32, 0, 0, {"AAA BBB", " CCC"}}, // the last paragraph loses two at a time
        {"AA-BB", 12, 0, 1, {"AA-", "BB"}},
        {"AAA BBB CCC", 32, 5, 1, {"AAA B\xE2\x80\xA6"}}, // one line of room: cut, ellipsis
        {"AAA\nBBB\nCCC", 0, 10, 1, {"AAA", "BBB"}},      // no room for the third paragraph
        {"WWW", 2, 0, 1, {"W", "W", "W"}},                // each glyph wider than the box
        {"W W", 2, 0, 0, {"W", " ", "W"}},
        {"", 10, 0, 1, {""}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(font->TextToMultiLine(c.text, c.w, c.h, 5, c.wrapLast), c.lines) << c.text << " in " << c.w;
    }
}

// The wrap measured the plain way, every candidate line on its own: the
// walk from the whole rest down, to which the wrap must come to the same
// lines however long the text is.
std::vector<std::string> WrapByHand(TBitmapFont& font, const std::u32string& paragraph, float w,
                                    bool byWords) {
    std::vector<std::string> lines;
    std::u32string rest = paragraph;
    const auto breaksAfter = [&rest](size_t i) {
        return (rest[i] == U' ' && (i == 0 || rest[i - 1] != U' ')) || rest[i] == U'-';
    };
    do {
        const auto tooWide = [&](size_t length) {
            return length > 0 && font.GetWidth(TUtf8::Encode(rest.substr(0, length))) > w;
        };
        size_t length = rest.size();
        while (tooWide(length)) {
            int64_t breakAt = -1;
            for (size_t i = 0; i + 2 <= length; ++i) {
                breakAt = breaksAfter(i) ? static_cast<int64_t>(i) + 1 : breakAt;
            }
            if (byWords && length >= 2 && rest[length - 2] == U' ') {
                while (length > 0 && rest[length - 1] == U' ') {
                    --length;
                }
            }
            length = byWords && breakAt >= 0 ? std::min(length, static_cast<size_t>(breakAt))
                                             : (length > 2 ? length - 2 : 0);
        }
        length = std::max<size_t>(length, 1);
        lines.push_back(TUtf8::Encode(rest.substr(0, length)));
        rest = rest.substr(std::min(length, rest.size()));
    } while (!rest.empty());
    return lines;
}

TEST_F(TextTest, LongTextsWrapAsEveryLineMeasuredOnItsOwn) {
    auto font = Tiny();
    SeedRand(5);
    const char32_t pieces[] = {U'A', U'W', U'i', U' ', U'-'};
    for (int round = 0; round < 60; ++round) {
        // The last rounds' lines are longer than a first measuring window.
        const bool longLines = round >= 54;
        std::u32string text;
        const int32_t size = longLines ? RandRange(500, 900) : RandRange(1, 120);
        for (int32_t i = 0; i < size; ++i) {
            text.push_back(pieces[RandRange(0, 4)]);
        }
        const float w = static_cast<float>(longLines ? RandRange(900, 2500) : RandRange(3, 70));
        for (const int wrapLast : {0, 1}) {
            EXPECT_EQ(font->TextToMultiLine(TUtf8::Encode(text), w, 0, 5, wrapLast),
                      WrapByHand(*font, text, w, wrapLast != 0))
                << TUtf8::Encode(text) << " in " << w << " by words " << wrapLast;
        }
    }
    // 100,000 characters: every line fits and together they are the text.
    std::string huge;
    for (int i = 0; i < 100000; ++i) {
        huge += i % 7 == 6 ? ' ' : 'A';
    }
    const auto lines = font->TextToMultiLine(huge, 200, 0, 5, 1);
    std::string joined;
    for (const std::string& line : lines) {
        EXPECT_LE(font->GetWidth(line), 200.0f);
        joined += line;
    }
    EXPECT_EQ(joined, huge);
    EXPECT_GT(lines.size(), 100u);
}

TEST_F(TextTest, OneMeasuringPassGivesTheWidthOfEveryBeginning) {
    auto font = Tiny();
    GetBitmapFontManager().Add("small", TINY_BOLD, 10, 1, true, -1, 1.0f);
    for (const std::string text : {"A|b|BB|/b| C", "A\\|B\\", "|color=1,2,3|AB\\ x", "AB|unterminated",
                                   "A\tB C-D", "\xC3\x84\xE2\x80\xA6x"}) {
        const std::u32string codes = TUtf8::Decode(text);
        const std::vector<float> widths = font->prefixWidths(codes);
        ASSERT_EQ(widths.size(), codes.size() + 1) << text;
        for (size_t k = 0; k <= codes.size(); ++k) {
            EXPECT_EQ(widths[k], font->GetWidth(TUtf8::Encode(codes.substr(0, k)))) << text << " up to " << k;
        }
    }
}

TEST_F(TextTest, BlocksAlignLinesInTheirBox) {
    auto font = Tiny();
    const TVec2D centre(0.5f, 0.5f);
    const TVec2D size =
        font->drawBlock("AB", 10, 100, 20, 25, &centre, nullptr, TBitmapFont::STYLE_NONE, 1, 1.0f, 1, 0, 7);
    EXPECT_EQ(size.x, 8.0f);
    EXPECT_EQ(size.y, 7.0f);
    const auto draws = GlyphDraws();
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].x, 16.0f);  // 10 + (20 - 8) / 2
    EXPECT_EQ(draws[0].y, 109.0f); // 100 + (25 - 7) / 2
    EXPECT_EQ(font->GetBlockDimension("A\nB", 0, 0, 10).y, 20.0f);
    EXPECT_EQ(font->GetBlockHeight("A\nB", 0, 0, 10), font->GetBlockHeight("A\nB", 0, 0, -1));
}

TEST_F(TextTest, ShadowIsDrawnFirstAtHalfAlphaInTheShadowColour) {
    auto font = Tiny();
    const TColor white(255, 255, 255);
    font->drawStyled("A", 10, 20, &white, TBitmapFont::STYLE_SHADOW);
    const auto draws = GlyphDraws();
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].x, 11.0f);
    EXPECT_EQ(draws[0].y, 21.0f);
    EXPECT_EQ(draws[0].state.colorR, 0);
    EXPECT_FLOAT_EQ(draws[0].state.alpha, 0.5f);
    EXPECT_EQ(draws[1].x, 10.0f);
    EXPECT_EQ(draws[1].state.colorR, 255);
    EXPECT_FLOAT_EQ(draws[1].state.alpha, 1.0f);
    font->drawStyled("A", 0, 0, &white, TBitmapFont::STYLE_GLOW);
    EXPECT_EQ(GlyphDraws().size(), 2u + 7u); // six glow passes and the text
}

TEST_F(TextTest, TextCanBeDrawnIntoAPixmap) {
    auto font = Tiny();
    auto target = TPixmap::Create(20, 10);
    EXPECT_EQ(font->SetRenderTarget(target), 0);
    const TColor red(255, 0, 0);
    font->draw("H", 2, 3, &red);
    EXPECT_EQ(font->SetRenderTarget(nullptr), 1);
    EXPECT_TRUE(GlyphDraws().empty());
    EXPECT_EQ(target->ReadPixel(2, 3), 0xFFFF0000u); // the top-left of "H"
    EXPECT_EQ(target->ReadPixel(3, 3) >> 24, 0u);    // its gap
    EXPECT_EQ(target->ReadPixel(3, 5), 0xFFFF0000u); // its bar
}

TEST_F(TextTest, EllipsisAndHeightsAreTheFontsOwn) {
    auto font = Tiny();
    EXPECT_EQ(font->GetEllipsis(), "\xE2\x80\xA6");
    EXPECT_EQ(font->GetMaxCharHeight(0), 5);
    EXPECT_GE(font->GetMaxCharHeight(1), 5);
}

TEST(TextStyle, StacksOfColourAndStyle) {
    TBitmapFontStyle style;
    const TColor red(255, 0, 0);
    style.Push("small", 10, 4 | 1, &red);
    EXPECT_EQ(style.GetFontStyle(), 1); // the smooth flag is not kept
    style.PushFontStyle(1);
    style.PushFontStyle(2);
    EXPECT_EQ(style.PopFontStyle(1), 3);
    EXPECT_EQ(style.PopFontStyle(1), 2);
    EXPECT_EQ(style.PopFontStyle(1), 2); // not below 0
    style.PushFontSize(0);
    EXPECT_EQ(style.GetFontSize(), 10.0f);
    EXPECT_EQ(style.GetColor()->r, 255);
    style.PopColor();
    style.PopColor();
    EXPECT_TRUE(style.GetColor()); // the platform's colour
}

} // namespace
