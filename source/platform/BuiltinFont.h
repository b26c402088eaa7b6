#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The built-in 3 x 5 pixel font (ASCII 32-126) used for text while no image
// font is set: 4 pixels advance, 6 pixels line height. Characters outside
// the range are drawn as '?'.
namespace builtinfont {

constexpr int GLYPH_WIDTH = 3;
constexpr int GLYPH_HEIGHT = 5;
constexpr int ADVANCE = 4;
constexpr int LINE_HEIGHT = 6;

// The five rows of a character's glyph; bit 2 is the left column, bit 0 the right.
const uint8_t* Glyph(int codePoint);

// The code points of a UTF-8 text (malformed bytes count as U+FFFD).
std::vector<int> DecodeUTF8(const std::string& text);

// Width of the longest line and height of all lines ("\n" starts a line).
float TextWidth(const std::string& text);
float TextHeight(const std::string& text);

// One horizontal run of lit pixels, relative to the text position.
struct Run {
    int x, y, length;
};
// The runs that draw the text, line by line.
std::vector<Run> Layout(const std::string& text);

} // namespace builtinfont
