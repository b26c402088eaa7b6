/*
 * Renders text with a tiny built-in bitmap font. GLYPHS is turned once into a table of row
 * bitmasks, and Glyph looks up a code point in it. DecodeUTF8 feeds code points to TextWidth and
 * Layout, which use the fixed ADVANCE and LINE_HEIGHT metrics. Layout emits horizontal pixel runs
 * instead of single pixels, so a caller can draw each run as one line.
 */
#include "platform/BuiltinFont.h"

#include <algorithm>
#include <array>

namespace builtinfont {

namespace {

// Glyphs of ASCII 32-126, five rows of three columns each ('#' lit).
constexpr const char* GLYPHS[95] = {
    "..............." /*   */,         ".#..#..#.....#." /* ! */,    "#.##.#........." /* " */,
    "#.#####.#####.#" /* # */,         ".####..#..####." /* $ */,    "#.#..#.#.#..#.#" /* % */,
    ".#.#.#.#.#.#.##" /* & */,         ".#..#.........." /* ' */,    "..#.#..#..#...#" /* ( */,
    "#...#..#..#.#.." /* ) */,         "...#.#.#.#.#..." /* star */, "....#.###.#...." /* + */,
    "..........#.#.." /* , */,         "......###......" /* - */,    ".............#." /* . */,
    "..#..#.#.#..#.." /* slash */,     "####.##.##.####" /* 0 */,    ".#.##..#..#.###" /* 1 */,
    "##...#.#.#..###" /* 2 */,         "##...#.#...###." /* 3 */,    "#.##.####..#..#" /* 4 */,
    "####..##...###." /* 5 */,         ".###..####.####" /* 6 */,    "###..#.#..#..#." /* 7 */,
    "####.#####.####" /* 8 */,         "####.####..###." /* 9 */,    "....#.....#...." /* : */,
    "....#.....#.#.." /* ; */,         "..#.#.#...#...#" /* < */,    "...###...###..." /* = */,
    "#...#...#.#.#.." /* > */,         "##...#.#.....#." /* ? */,    ".#.#.#####...##" /* @ */,
    ".#.#.#####.##.#" /* A */,         "##.#.###.#.###." /* B */,    ".###..#..#...##" /* C */,
    "##.#.##.##.###." /* D */,         "####..##.#..###" /* E */,    "####..##.#..#.." /* F */,
    ".###..#.##.#.##" /* G */,         "#.##.#####.##.#" /* H */,    "###.#..#..#.###" /* I */,
    "..#..#..##.#.#." /* J */,         "#.##.###.#.##.#" /* K */,    "#..#..#..#..###" /* L */,
    "#.########.##.#" /* M */,         "##.#.##.##.##.#" /* N */,    ".#.#.##.##.#.#." /* O */,
    "##.#.###.#..#.." /* P */,         ".#.#.##.###..##" /* Q */,    "##.#.###.#.##.#" /* R */,
    ".###...#...###." /* S */,         "###.#..#..#..#." /* T */,    "#.##.##.##.####" /* U */,
    "#.##.##.##.#.#." /* V */,         "#.##.########.#" /* W */,    "#.##.#.#.#.##.#" /* X */,
    "#.##.#.#..#..#." /* Y */,         "###..#.#.#..###" /* Z */,    "##.#..#..#..##." /* [ */,
    "#..#...#...#..#" /* backslash */, ".##..#..#..#.##" /* ] */,    ".#.#.#........." /* ^ */,
    "............###" /* _ */,         "#...#.........." /* ` */,    "....###.##.#.##" /* a */,
    "#..##.#.##.###." /* b */,         "....###..#...##" /* c */,    "..#.###.##.#.##" /* d */,
    "....#.####...##" /* e */,         "..#.#.###.#..#." /* f */,    "....###.#.####." /* g */,
    "#..##.#.##.##.#" /* h */,         ".#.....#..#..#." /* i */,    "..#.....##.#.#." /* j */,
    "#..#.###.#.##.#" /* k */,         "##..#..#..#.###" /* l */,    "...#######.##.#" /* m */,
    "...##.#.##.##.#" /* n */,         "....#.#.##.#.#." /* o */,    "...##.#.###.#.." /* p */,
    "....###.#.##..#" /* q */,         "....###..#..#.." /* r */,    "....####...###." /* s */,
    ".#.###.#..#...#" /* t */,         "...#.##.##.#.##" /* u */,    "...#.##.##.#.#." /* v */,
    "...#.##.#####.#" /* w */,         "...#.#.#..#.#.#" /* x */,    "...#.#.##..###." /* y */,
    "...###.####.###" /* z */,         ".##.#.##..#..##" /* { */,    ".#..#..#..#..#." /* | */,
    "##..#..##.#.##." /* } */,         "....####......." /* ~ */,
};

// Reads each 15-character string row by row, three characters per row. Column 0 maps to bit 4 and
// column 2 to bit 1 (4 >> col). For example, a row "#.#" becomes 4 | 1 = 5. Positions past the end
// of a short string stay unlit.
std::array<std::array<uint8_t, GLYPH_HEIGHT>, 95> buildTable() {
    std::array<std::array<uint8_t, GLYPH_HEIGHT>, 95> table{};
    for (size_t c = 0; c < 95; ++c) {
        const std::string rows = GLYPHS[c];
        for (int row = 0; row < GLYPH_HEIGHT; ++row) {
            uint8_t bits = 0;
            for (int col = 0; col < GLYPH_WIDTH; ++col) {
                const size_t index = static_cast<size_t>(row * GLYPH_WIDTH + col);
                if (index < rows.size() && rows[index] == '#') {
                    bits |= static_cast<uint8_t>(4 >> col);
                }
            }
            table[c][static_cast<size_t>(row)] = bits;
        }
    }
    return table;
}

const std::array<std::array<uint8_t, GLYPH_HEIGHT>, 95>& table() {
    // Built on the first call only, as a function-local static, so every later call returns the
    // same table.
    static const auto glyphs = buildTable();
    return glyphs;
}

} // namespace

const uint8_t* Glyph(int codePoint) {
    if (codePoint < 32 || codePoint > 126) {
        // Code points outside printable ASCII, including U+FFFD from the decoder and control
        // characters, fall back to '?'.
        codePoint = '?';
    }
    // Rows start at code 32. For example, 'A' (65) is entry 33. The pointer stays valid for the
    // whole run, since the table is static.
    return table()[static_cast<size_t>(codePoint - 32)].data();
}

std::vector<int> DecodeUTF8(const std::string& text) {
    std::vector<int> result;
    result.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int length = 0;
        int codePoint = 0;
        // The lead byte gives the sequence length and the payload bits it carries: 0xxxxxxx,
        // 110xxxxx, 1110xxxx or 11110xxx.
        if (lead < 0x80) {
            length = 1, codePoint = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2, codePoint = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3, codePoint = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4, codePoint = lead & 0x07;
        }
        // A sequence that would run past the end of the text is invalid.
        bool valid = length > 0 && i + static_cast<size_t>(length) <= text.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            if ((next & 0xC0) != 0x80) {
                valid = false;
            } else {
                // Each continuation byte adds six bits. For example, C3 A9 gives (0x03 << 6) |
                // 0x29 = 0xE9.
                codePoint = (codePoint << 6) | (next & 0x3F);
            }
        }
        if (!valid) {
            // Only one byte is skipped, so the next byte is tried as a new lead. A cut-off E2 82
            // gives two U+FFFD, since a stray 0x82 matches no lead pattern.
            result.push_back(0xFFFD);
            ++i;
            continue;
        }
        result.push_back(codePoint);
        i += static_cast<size_t>(length);
    }
    return result;
}

float TextWidth(const std::string& text) {
    int widest = 0, current = 0;
    for (int c : DecodeUTF8(text)) {
        if (c == '\n') {
            current = 0;
            continue;
        }
        // Every code point adds a full ADVANCE, including the gap after the last glyph. "ab\nabc"
        // gives 3 * 4 = 12.
        current += ADVANCE;
        widest = std::max(widest, current);
    }
    return static_cast<float>(widest);
}

float TextHeight(const std::string& text) {
    // Counts newline bytes, so a trailing newline adds an empty line. "" gives 6 and "a\nb" gives
    // 12.
    const auto lines = 1 + std::count(text.begin(), text.end(), '\n');
    return static_cast<float>(lines * LINE_HEIGHT);
}

std::vector<Run> Layout(const std::string& text) {
    std::vector<Run> runs;
    int penX = 0, penY = 0;
    for (int c : DecodeUTF8(text)) {
        if (c == '\n') {
            // A newline starts the next line at x 0, LINE_HEIGHT lower.
            penX = 0;
            penY += LINE_HEIGHT;
            continue;
        }
        const uint8_t* rows = Glyph(c);
        for (int row = 0; row < GLYPH_HEIGHT; ++row) {
            int col = 0;
            // Finds each maximal stretch of lit columns in the row. A row "#.#" gives two runs of
            // length 1 and "###" gives one of length 3.
            while (col < GLYPH_WIDTH) {
                if (!(rows[row] & (4 >> col))) {
                    ++col;
                    continue;
                }
                const int start = col;
                while (col < GLYPH_WIDTH && (rows[row] & (4 >> col))) {
                    ++col;
                }
                runs.push_back({penX + start, penY + row, col - start});
            }
        }
        // Advances even for glyphs with no lit pixels, such as the space.
        penX += ADVANCE;
    }
    return runs;
}

} // namespace builtinfont
