// Text layout, markup and drawing of TBitmapFont.

#include "framework/base/StringHelper.h"
#include "framework/base/TNumber.h"
#include "framework/base/TUtf8.h"
#include "framework/fonts/TBitmapFont.h"
#include "framework/fonts/TBitmapFontStyle.h"
#include "framework/sprites/TSprite.h"
#include "platform/TPlatform.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

namespace {

// Lays out, wraps, measures and draws UTF-8 text with a bitmap font. Measuring and drawing share
// one path: __draw walks the decoded characters, handles "|name=payload|" markup, tabs and line
// breaks, and moves a pen per glyph, and with doDraw 0 it only measures. TextToMultiLine wraps
// text into lines for a box, and drawBlock passes them to drawLinesBlock for alignment and line
// spacing. __drawStyled adds shadow, emboss or glow passes before the plain pass. prefixWidths
// borrows __draw through the recordPrefixWidths member, which is null outside that call, and
// several metrics are cached in members on first use.
constexpr char32_t LINE_FEED = U'\n';
constexpr char32_t CARRIAGE_RETURN = U'\r';
constexpr char32_t COMMAND_MARK = U'|';
constexpr char32_t ESCAPE_MARK = U'\\';
constexpr char32_t TAB = U'\t';
constexpr char32_t SPACE = U' ';
constexpr char32_t QUESTION_MARK = U'?';
// Characters from this code up may make __draw load the font's extended characters.
constexpr char32_t FIRST_EXTENDED = 256;
const std::string ELLIPSIS = "\u2026";

// The lines of a text: carriage returns count as line feeds.
std::vector<std::u32string> splitLines(const std::u32string& text) {
    // Starts with one empty line, so empty text gives one empty line. Each CR and each LF starts a
    // new line, so "a\r\nb" gives three lines: "a", "" and "b".
    std::vector<std::u32string> lines(1);
    for (char32_t c : text) {
        if (c == LINE_FEED || c == CARRIAGE_RETURN) {
            lines.emplace_back();
        } else {
            lines.back().push_back(c);
        }
    }
    return lines;
}

// The characters without the last `count` (none left when count is larger).
std::u32string withoutLast(const std::u32string& text, size_t count) {
    return text.substr(0, text.size() > count ? text.size() - count : 0);
}

// Moves the pen to the next multiple of tabWidth strictly past it. For penX 30 and tabWidth 16, 30
// / 16 is 1.875, which gives 1, and 1 + 1 is 2, so the pen moves to 32. From 32 it moves to 48. A
// non-positive tabWidth leaves the pen where it is.
float nextTabStop(float penX, int32_t tabWidth) {
    if (tabWidth <= 0) {
        return penX;
    }
    const float width = static_cast<float>(tabWidth);
    return static_cast<float>(TNumber::TruncLong(penX / width) + 1) * width;
}

} // namespace

int32_t TBitmapFont::HasEllipsis() {
    // -1 means not yet measured. A width that truncates to 0 is cached as 0 and is not measured
    // again, and GetEllipsis then uses three dots.
    if (_hasEllipsis == -1) {
        _hasEllipsis = TNumber::TruncInt(GetWidth(ELLIPSIS));
    }
    return _hasEllipsis;
}

std::string TBitmapFont::GetEllipsis() {
    return HasEllipsis() ? ELLIPSIS : "...";
}

int32_t TBitmapFont::GetMaxCharHeight(int32_t withDescender) {
    if (withDescender) {
        // 0 means not yet measured, so a sample that measures 0 is measured again on every call.
        // drawLinesBlock reads _maxCharHeight directly, after its own GetMaxCharHeight(1) call has
        // filled it.
        if (_maxCharHeight == 0) {
            _maxCharHeight = TNumber::TruncInt(GetHeight("gQ'_"));
        }
        return _maxCharHeight;
    }
    if (_maxCharHeightAboveBaseline == 0) {
        _maxCharHeightAboveBaseline = TNumber::TruncInt(GetHeight("abCDE"));
    }
    return _maxCharHeightAboveBaseline;
}

float TBitmapFont::GetWidth(const std::string& text) {
    // Measures only: doDraw 0 and no color, so nothing is drawn. The x of the result is the widest
    // line.
    return draw(text, 0, 0, nullptr, 0).x;
}

float TBitmapFont::GetHeight(const std::string& text) {
    // The y of the result is the summed height of all lines, including the extra line spacing.
    return draw(text, 0, 0, nullptr, 0).y;
}

float TBitmapFont::GetBlockHeight(const std::string& text, float w, float h, float) {
    // The trailing float is ignored. Passing -1 as the fixed line height makes the block use the
    // font's natural line heights.
    return drawBlock(text, 0, 0, w, h, nullptr, nullptr, STYLE_NONE, 0, 1.0f, 1, 0, -1).y;
}

float TBitmapFont::GetBlockWidth(const std::string& text, float w, float h, float) {
    return drawBlock(text, 0, 0, w, h, nullptr, nullptr, STYLE_NONE, 0, 1.0f, 1, 0, -1).x;
}

TVec2D TBitmapFont::GetBlockDimension(const std::string& text, float w, float h, float fixedLineHeight) {
    return drawBlock(text, 0, 0, w, h, nullptr, nullptr, STYLE_NONE, 0, 1.0f, 1, 0, fixedLineHeight);
}

int32_t TBitmapFont::SetRenderTarget(const std::shared_ptr<TPixmap>& target) {
    drawToPixmap = target;
    // Returns 0 when a target is set and 1 when it is cleared. With no target, __draw draws glyph
    // sprites directly instead of onto the pixmap.
    return target ? 0 : 1;
}

int32_t TBitmapFont::SetRenderTarget(const std::shared_ptr<TImage>& target) {
    // Draws onto frame 0 of the image.
    return SetRenderTarget(target ? target->LockFrame(0) : std::shared_ptr<TPixmap>());
}

std::vector<float> TBitmapFont::prefixWidths(const std::u32string& line) {
    // widths[k] is the width of the first k characters, so widths[0] is 0.
    std::vector<float> widths = {0.0f};
    // While this pointer is set, __draw appends the pen position after each character of
    // single-line text. It must be reset before any other measurement runs.
    recordPrefixWidths = &widths;
    GetWidth(TUtf8::Encode(line));
    recordPrefixWidths = nullptr;
    // One entry per character plus the leading 0 is expected. On any mismatch the list is emptied,
    // and callers then measure each beginning on its own.
    if (widths.size() != line.size() + 1) {
        widths.clear();
    }
    return widths;
}

namespace {

// Whether a line may end after the character at `i`: after the first space
// of each run of spaces and after every "-".
bool breaksAfter(std::u32string_view text, size_t i) {
    return (text[i] == SPACE && (i == 0 || text[i - 1] != SPACE)) || text[i] == U'-';
}

// The last place (a length) a line of `text` shorter than `length` may end
// at: after one of its first length - 1 characters; -1 without one.
int64_t lastBreakBefore(std::u32string_view text, size_t length) {
    // Scans down from index length - 2. For "ab cd" and length 5, index 2 is the first space of
    // its run, so the result is 3.
    for (size_t i = length >= 2 ? length - 1 : 0; i-- > 0;) {
        if (breaksAfter(text, i)) {
            return static_cast<int64_t>(i) + 1;
        }
    }
    return -1;
}

// The first place a line may end at from `length` on; -1 without one.
int64_t firstBreakFrom(std::u32string_view text, size_t length, size_t limit) {
    // Scans from index length - 1 while i + 1 < limit, so a result is always below limit.
    for (size_t i = length > 0 ? length - 1 : 0; i + 1 < limit; ++i) {
        if (breaksAfter(text, i)) {
            return static_cast<int64_t>(i) + 1;
        }
    }
    return -1;
}

} // namespace

// Splits text at line breaks and wraps each paragraph to width w, adding lines while height h has
// room. A w of 0 or less disables wrapping, and an h of 0 or less disables the height limit.
// Paragraphs before the last always wrap at word breaks. The last one wraps at words only when
// wrapLastAtWords is set, and otherwise cuts between characters. When text is left over and no
// room remains, the last line ends in the ellipsis, and later paragraphs are dropped.
std::vector<std::string> TBitmapFont::TextToMultiLine(const std::string& text, float w, float h,
                                                      float lineHeight, int32_t wrapLastAtWords) {
    const std::vector<std::u32string> paragraphs = splitLines(TUtf8::Decode(text));
    std::vector<std::string> result;
    float heightLeft = h;
    // For h 100 and lineHeight 30, three lines fit. The fourth is refused because 10 < 30.
    const auto roomLeft = [&] { return h <= 0 || heightLeft >= lineHeight; };
    for (size_t p = 0; p < paragraphs.size() && roomLeft(); ++p) {
        const bool byWords = p + 1 < paragraphs.size() || wrapLastAtWords != 0;
        std::u32string_view rest = paragraphs[p];
        while (true) {
            const size_t n = rest.size();
            // Only a beginning of `rest` can become the line, so a measured
            // window of it grows until a beginning inside it is too wide
            // (every longer one is too), or it holds all of `rest`.
            std::vector<float> widths;
            size_t measured = n;      // beginnings up to this length are measured
            size_t firstWide = n + 1; // the shortest too wide beginning
            if (w > 0) {
                // The window starts at up to 256 characters, doubles each round, and is capped at
                // n. For n = 600 the windows are 256, 512 and 600.
                for (size_t window = std::min<size_t>(n, 256);; window = std::min(n, window * 2)) {
                    widths = prefixWidths(std::u32string(rest.substr(0, window)));
                    measured = window;
                    const size_t trusted =
                        window < n ? window - 1 : window; // the last may meet its successor
                    for (size_t length = 1; length <= trusted && !widths.empty(); ++length) {
                        if (widths[length] > w) {
                            firstWide = length;
                            break;
                        }
                    }
                    // Stops once the whole rest is measured, a too-wide beginning is found, or the
                    // measurement fails (empty widths).
                    if (window == n || firstWide <= n || widths.empty()) {
                        break;
                    }
                }
            }
            // Lengths past the measured window, or any length after a failed measurement, are
            // measured one by one.
            const auto tooWide = [&](size_t length) {
                if (w <= 0 || length == 0) {
                    return false;
                }
                if (length >= firstWide) {
                    return true;
                }
                const float width = widths.empty() || length > measured
                                        ? GetWidth(TUtf8::Encode(std::u32string(rest.substr(0, length))))
                                        : widths[length];
                return width > w;
            };
            // Starts from the whole rest and shrinks until the beginning fits.
            size_t length = n;
            while (tooWide(length)) {
                if (!byWords) {
                    // Two at a time; every length from the shortest too wide
                    // one on is passed over at once.
                    if (length >= firstWide + 2) {
                        // Keeps the distance to firstWide's parity while jumping. For firstWide 10
                        // and length 17, 7 / 2 * 2 is 6, so length becomes 11. The next step gives
                        // 9, and widths[9] fits.
                        length -= (length - firstWide) / 2 * 2;
                        continue;
                    }
                    length = length > 2 ? length - 2 : 0;
                    continue;
                }
                // Word mode: the line ends at the last break place before the current length.
                const int64_t breakAt = lastBreakBefore(rest, length);
                // A scan that ends inside a run of spaces cuts those spaces first.
                const bool atBreak = breakAt >= 0 && length >= 1 && breaksAfter(rest, length - 1);
                // Trailing spaces are dropped only when at least two characters end the scan, the
                // earlier of them a space.
                if (length >= 2 && rest[length - 2] == SPACE) {
                    while (length > 0 && rest[length - 1] == SPACE) {
                        --length;
                    }
                }
                if (breakAt >= 0) {
                    length = std::min(length, static_cast<size_t>(breakAt));
                    // From one break place the scan visits every earlier one:
                    // those from the shortest too wide beginning on are passed over.
                    if (atBreak && length > firstWide) {
                        const int64_t first = firstBreakFrom(rest, firstWide, length);
                        if (first >= 0) {
                            length = static_cast<size_t>(first);
                        }
                    }
                } else if (length >= firstWide + 2) {
                    length -= (length - firstWide) / 2 * 2;
                } else {
                    length = length > 2 ? length - 2 : 0;
                }
            }
            // A character wider than the box still makes a line of its own,
            // so the wrap always moves on.
            if (length == 0 && n > 0) {
                length = 1;
            }
            result.push_back(TUtf8::Encode(std::u32string(rest.substr(0, length))));
            // Every line, including one cut by the ellipsis, costs a full lineHeight of the
            // budget.
            heightLeft -= lineHeight;
            rest.remove_prefix(length);
            if (rest.empty()) {
                break;
            }
            if (roomLeft()) {
                continue;
            }
            // Cut short: the last line ends in the ellipsis.
            const std::string ellipsis = GetEllipsis();
            std::u32string last = TUtf8::Decode(result.back());
            // If the line plus the ellipsis is too wide, the line loses three characters once. The
            // result is not measured again.
            if (w > 0 && GetWidth(TUtf8::Encode(last) + ellipsis) > w) {
                last = withoutLast(last, 3);
            }
            result.back() = TUtf8::Encode(last) + ellipsis;
            break;
        }
    }
    return result;
}

// Stacks the given lines from y downward. When drawing, each line is shifted by the alignment
// within the box w by h. The returned width is the widest line, and the returned height is how far
// the pen moved. The unnamed int parameter is ignored.
TVec2D TBitmapFont::drawLinesBlock(const std::vector<std::string>& lines, float x, float y, float w, float h,
                                   const TVec2D* alignment, const TColor* color, int32_t style,
                                   int32_t doDraw, float effectAlpha, int32_t, int32_t singleLineCapHeight,
                                   float fixedLineHeight) {
    // This call also fills the _maxCharHeight cache that line stepping below reads.
    float lineHeight = fixedLineHeight > 0 ? fixedLineHeight : static_cast<float>(GetMaxCharHeight(1));
    const auto count = static_cast<float>(lines.size());
    float blockHeight = 0;
    if (fixedLineHeight > 0) {
        blockHeight = count * lineHeight;
    } else {
        if (singleLineCapHeight && lines.size() == 1) {
            lineHeight = static_cast<float>(GetMaxCharHeight(0));
        }
        // Used only for vertical alignment. It adds one extra gap of (lineHeightModifier - 1)
        // lines. For 3 lines of height 20 and a modifier of 1.5, that is 60 + 10 = 70.
        blockHeight = count * lineHeight;
        if (lines.size() >= 2) {
            blockHeight += (lineHeightModifier - 1) * lineHeight;
        }
    }
    if (alignment && h > 0 && alignment->y != 0) {
        // For h 100, blockHeight 70 and alignment->y 0.5, y moves down by 15.
        y += (h - blockHeight) * alignment->y;
    }
    const float startY = y;
    TBitmapFontStyle fontStyle;
    fontStyle.Push(FName, static_cast<float>(FSize), FStyle, color);
    float maxWidth = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const float lineWidth = GetWidth(lines[i]);
        maxWidth = std::max(maxWidth, lineWidth);
        // When only measuring, every line starts at 0, whatever x is.
        float penX = doDraw ? x : 0.0f;
        if (doDraw && alignment && w > 0 && alignment->x != 0) {
            penX = x + (w - lineWidth) * alignment->x;
        }
        const TVec2D size = __drawStyled(lines[i], penX, y, color, style, doDraw, effectAlpha, fontStyle);
        if (fixedLineHeight > 0) {
            y += fixedLineHeight;
        } else {
            // Steps by the line's own height, which is at least lineHeight and at most the full
            // character height with descender.
            y += std::min(static_cast<float>(_maxCharHeight), std::max(lineHeight, size.y));
            if (i + 1 < lines.size()) {
                y += (lineHeightModifier - 1) * lineHeight;
            }
        }
    }
    // May differ from blockHeight, so the returned height can differ from the height used for
    // alignment.
    return TVec2D(maxWidth, y - startY);
}

TVec2D TBitmapFont::drawBlock(const std::string& text, float x, float y, float w, float h,
                              const TVec2D* alignment, const TColor* color, int32_t style, int32_t doDraw,
                              float effectAlpha, int32_t wrapLastAtWords, int32_t singleLineCapHeight,
                              float fixedLineHeight) {
    // Always wraps with the natural line height including descenders, even when fixedLineHeight is
    // given.
    const auto lines = TextToMultiLine(text, w, h, static_cast<float>(GetMaxCharHeight(1)), wrapLastAtWords);
    return drawLinesBlock(lines, x, y, w, h, alignment, color, style, doDraw, effectAlpha, wrapLastAtWords,
                          singleLineCapHeight, fixedLineHeight);
}

TVec2D TBitmapFont::drawWithBG(const std::string& text, float x, float y, float bgAlpha, int32_t bgGrey,
                               int32_t style) {
    TColor saved;
    saved.get();
    // Measures with the same style to size the background rectangle.
    const TVec2D size = drawStyled(text, 0, 0, nullptr, style, 0, -1);
    TPlatform& platform = Platform();
    platform.SetAlpha(bgAlpha);
    platform.SetColor(bgGrey, bgGrey, bgGrey);
    platform.DrawRect(x, y, size.x, size.y);
    // The color read before the grey rectangle is restored before the text is drawn. The text is
    // drawn with that color.
    saved.setRGBA();
    TBitmapFontStyle fontStyle;
    fontStyle.Push(FName, static_cast<float>(FSize), FStyle, &saved);
    return __drawStyled(text, x, y, &saved, style, 1, -1, fontStyle);
}

int32_t TBitmapFont::ProcessCommand(const std::string& command, const std::string& payload,
                                    TBitmapFontStyle& fontStyle) {
    // Payload "r,g,b" or "r,g,b,a", each a 0 to 255 integer. Alpha "128" becomes 128 / 255, about
    // 0.5.
    if (command == "color") {
        // ignoreColorTag is raised during effect passes. Color tags then change nothing, and
        // because pushes and pops are skipped alike, the stack stays balanced.
        if (fontStyle.ignoreColorTag > 0) {
            return 0;
        }
        const std::vector<std::string> values = StringHelper::Split(payload, ",");
        if (values.size() >= 3) {
            const float alpha =
                values.size() >= 4 ? static_cast<float>(TNumber::ParseInt(values[3])) / 255.0f : 1.0f;
            const TColor color(TNumber::ParseInt(values[0]), TNumber::ParseInt(values[1]),
                               TNumber::ParseInt(values[2]), alpha);
            fontStyle.PushColor(&color);
        } else {
            // A malformed payload pushes the current color again, so the matching "/color" still
            // has an entry to pop.
            const auto current = fontStyle.GetColor();
            fontStyle.PushColor(current.get());
        }
    } else if (command == "/color") {
        if (fontStyle.ignoreColorTag <= 0) {
            fontStyle.PopColor();
        }
    } else if (command == "b") {
        fontStyle.PushFontStyle(FLAG_BOLD);
    } else if (command == "/b") {
        fontStyle.PopFontStyle(FLAG_BOLD);
    } else if (command == "i") {
        fontStyle.PushFontStyle(FLAG_ITALIC);
    } else if (command == "/i") {
        fontStyle.PopFontStyle(FLAG_ITALIC);
    }
    // Unknown commands are ignored, and the result is always 0.
    return 0;
}

TVec2D TBitmapFont::draw(const std::string& text, float x, float y, const TColor* color, int32_t doDraw) {
    TBitmapFontStyle fontStyle;
    // Each call starts a fresh style stack seeded with the font's name, size, style and color.
    fontStyle.Push(FName, static_cast<float>(FSize), FStyle, color);
    return __draw(text, x, y, color, doDraw, fontStyle);
}

TVec2D TBitmapFont::drawStyled(const std::string& text, float x, float y, const TColor* color, int32_t style,
                               int32_t doDraw, float effectAlpha) {
    TBitmapFontStyle fontStyle;
    fontStyle.Push(FName, static_cast<float>(FSize), FStyle, color);
    return __drawStyled(text, x, y, color, style, doDraw, effectAlpha, fontStyle);
}

TVec2D TBitmapFont::__drawStyled(const std::string& text, float x, float y, const TColor* color,
                                 int32_t style, int32_t doDraw, float effectAlpha,
                                 TBitmapFontStyle& fontStyle) {
    // -1 means full strength.
    const float f = effectAlpha == -1 ? 1.0f : effectAlpha;
    if (drawAtFixedPoints) {
        x = static_cast<float>(TNumber::TruncInt(x));
        y = static_cast<float>(TNumber::TruncInt(y));
    }
    TPlatform& platform = Platform();
    TColor saved;
    if (doDraw) {
        saved.get();
        // Keeps markup colors from tinting the effect passes.
        ++fontStyle.ignoreColorTag;
        switch (style) {
        case STYLE_SHADOW:
            // Shadow: one pass offset by (1, 1) at half the current alpha.
            platform.SetAlpha(f * 0.5f * saved.a);
            __draw(text, x + 1, y + 1, shadowColor.get(), doDraw, fontStyle);
            break;
        case STYLE_EMBOSS:
            platform.SetAlpha(f * 0.5f * saved.a);
            __draw(text, x, y + 1, embossColor.get(), doDraw, fontStyle);
            break;
        case STYLE_GLOW: {
            // Glow passes use no color of their own, so __draw draws them in the current color,
            // set here from shadowColor. Four passes 2 pixels out at a quarter alpha are followed
            // by two diagonal passes at half alpha.
            shadowColor->setRGB();
            platform.SetAlpha(f * 0.25f * saved.a);
            const float around[4][2] = {{-2, 0}, {2, 0}, {0, -2}, {0, 2}};
            for (const auto& offset : around) {
                __draw(text, x + offset[0], y + offset[1], nullptr, doDraw, fontStyle);
            }
            platform.SetAlpha(f * 0.5f * saved.a);
            __draw(text, x + 1, y + 1, nullptr, doDraw, fontStyle);
            __draw(text, x - 1, y - 1, nullptr, doDraw, fontStyle);
            break;
        }
        default:
            break;
        }
        --fontStyle.ignoreColorTag;
        platform.SetAlpha(saved.a);
    }
    // Only the plain pass gives the size, so effect offsets are not counted.
    const TVec2D result = __draw(text, x, y, color, doDraw, fontStyle);
    if (doDraw) {
        saved.setRGBA();
    }
    return result;
}

// Returns the glyph for a code and, through sprite, the matching sprite. A code without a glyph
// uses the glyph and sprite of "?". Negative codes give null, and so does a code for which neither
// glyph exists.
std::shared_ptr<TBitmapFontChar> TBitmapFont::glyphAt(int32_t code, std::shared_ptr<TSprite>* sprite) const {
    if (code < 0) {
        return nullptr;
    }
    // A character beyond the face's table shows as "?" like one without a
    // glyph; malformed bytes (U+FFFD) beyond it draw nothing.
    if (static_cast<size_t>(code) >= chars.size() && code == 0xFFFD) {
        return nullptr;
    }
    auto glyph = static_cast<size_t>(code) < chars.size() ? chars[static_cast<size_t>(code)] : nullptr;
    if (!glyph) {
        code = static_cast<int32_t>(QUESTION_MARK);
        glyph = static_cast<size_t>(code) < chars.size() ? chars[static_cast<size_t>(code)] : nullptr;
    }
    if (sprite) {
        *sprite = static_cast<size_t>(code) < charsSprites.size() ? charsSprites[static_cast<size_t>(code)]
                                                                  : nullptr;
    }
    return glyph;
}

// Walks the lines and characters of text. It applies markup to the style stack and lays out each
// remaining character with layOut. It returns the widest line and the total height, and draws only
// when doDraw is set. The color pushed onto fontStyle here is popped before returning.
TVec2D TBitmapFont::__draw(const std::string& text, float x, float y, const TColor* color, int32_t doDraw,
                           TBitmapFontStyle& fontStyle) {
    const std::vector<std::u32string> lines = splitLines(TUtf8::Decode(text));
    TPlatform& platform = Platform();
    TColor saved;
    std::shared_ptr<TColor> drawColor;
    if (doDraw) {
        saved.get();
        // The text's alpha is the current alpha times the given color's alpha. For 0.5 and 0.8,
        // the text draws at 0.4.
        drawColor = color ? color->Copy() : saved.Copy();
        if (color) {
            drawColor->a = saved.a * color->a;
        }
        drawColor->setRGBA();
    } else if (color) {
        drawColor = color->Copy();
    }
    // Only rotations of exactly 90, -90 and 180 change how the pen moves.
    const int32_t rotation = TNumber::TruncInt(platform.GetRotation());
    std::shared_ptr<TBitmapFont> glyphFont = fontStyle.GetFont();
    if (!glyphFont) {
        glyphFont = std::static_pointer_cast<TBitmapFont>(shared_from_this());
    }
    fontStyle.PushColor(drawColor.get());
    // Starts as the identity before GetTransform fills these values. They turn each glyph's offset
    // and scale its advance.
    float ix = 1, iy = 0, jx = 0, jy = 1;
    platform.GetTransform(ix, iy, jx, jy);
    // How far the pen moves along x for a glyph (rotations of 90 degrees move it along y).
    const auto advanceX = [&](const TBitmapFontChar& glyph, char32_t c) {
        switch (rotation) {
        case 180:
            return -glyph.charWidth * ix;
        case 90:
        case -90:
            return 0.0f;
        default:
            // Only this unrotated branch applies spaceWidthModifier to spaces.
            return c == SPACE ? glyph.charWidth * ix * spaceWidthModifier : glyph.charWidth * ix;
        }
    };
    // Places (and when drawing draws) one character.
    const auto layOut = [&](char32_t c, const TBitmapFont& font, const TColor* tint, float& penX, float& penY,
                            float& lineHeight) {
        std::shared_ptr<TSprite> sprite;
        // Codes above the int32 range are clamped so the cast stays non-negative.
        const auto glyph = font.glyphAt(static_cast<int32_t>(std::min<char32_t>(c, 0x7FFFFFFF)), &sprite);
        if (!glyph) {
            // A tab without a glyph still jumps to the next tab stop.
            if (c == TAB) {
                penX = nextTabStop(penX, tabWidth);
            }
            return;
        }
        const TRectangle& area = *glyph->area;
        if (c > SPACE) {
            // Only visible characters raise lineHeight. It is never reset, so it holds the tallest
            // glyph seen so far in the whole text.
            lineHeight = static_cast<float>(TNumber::TruncInt(std::max(lineHeight, area.GetH())));
            if (doDraw && sprite) {
                // The glyph's offset within its cell, turned by the platform transform.
                const float dx = area.GetX() * ix + area.GetY() * iy;
                const float dy = area.GetX() * jx + area.GetY() * jy;
                if (!drawToPixmap) {
                    sprite->Draw(static_cast<float>(TNumber::TruncInt(penX + x + dx)),
                                 static_cast<float>(TNumber::TruncInt(penY + y + dy - font.displaceY)));
                } else {
                    sprite->DrawOnImage(drawToPixmap.get(), TNumber::TruncInt(dx + pixmapOrigin.x + x + penX),
                                        TNumber::TruncInt(dy + pixmapOrigin.y + y + penY - font.displaceY),
                                        -1, nullptr, tint);
                }
            }
        }
        if (rotation == 90) {
            // Turned text moves down or up by the glyph's width, limited to the line height.
            penY += std::min(lineHeight, area.GetW());
        } else if (rotation == -90) {
            penY -= std::min(lineHeight, area.GetW());
        } else if (c == TAB && rotation != 180) {
            penX = nextTabStop(penX, tabWidth);
        } else {
            penX += advanceX(*glyph, c);
        }
    };

    float maxWidth = 0, penY = 0, lineHeight = 0;
    char32_t previous = 0;
    bool inCommand = false;
    std::u32string command;
    for (size_t l = 0; l < lines.size(); ++l) {
        const std::u32string& line = lines[l];
        if (l > 0) {
            // Uses the lineHeight carried over from earlier lines.
            penY += std::ceil((glyphFont->lineHeightModifier - 1) * lineHeight);
        }
        float penX = 0;
        for (size_t i = 0; i < line.size(); ++i) {
            const char32_t c = line[i];
            // Loads the font's extended characters when it was loaded with 256 signs, its face has
            // more glyphs, and this character is not in ExtraChars.
            if (c >= FIRST_EXTENDED && MaxSigns == 256 && glyphCount > 256 &&
                TUtf8::Decode(ExtraChars).find(c) == std::u32string::npos) {
                LoadExtendedCharacters();
            }
            // The width the text would have if it ended after this character.
            float extraIfLast = 0;
            // Command text is collected up to the closing bar and never drawn. inCommand is not
            // reset per line, so an unclosed command swallows the following lines.
            if (inCommand) {
                if (c == COMMAND_MARK) {
                    inCommand = false;
                    const size_t equals = command.find(U'=');
                    const std::string name = TUtf8::Encode(command.substr(0, equals));
                    const std::string payload = equals == std::u32string::npos
                                                    ? std::string()
                                                    : TUtf8::Encode(command.substr(equals + 1));
                    command.clear();
                    ProcessCommand(name, payload, fontStyle);
                    // A font named by markup replaces the glyph font for the rest of the text.
                    if (auto markupFont = fontStyle.GetFont()) {
                        glyphFont = markupFont;
                    }
                    // The color on top of the style stack after the command becomes the drawing
                    // color.
                    drawColor = fontStyle.GetColor()->Copy();
                    if (doDraw) {
                        drawColor->setRGBA();
                    }
                } else {
                    command.push_back(c);
                }
            } else if (c == COMMAND_MARK && previous != ESCAPE_MARK) {
                inCommand = true;
            } else if (c == ESCAPE_MARK && i + 1 < line.size() && line[i + 1] == COMMAND_MARK) {
                // Skipped before the bar; a text ending here would show it.
                if (const auto glyph = glyphFont->glyphAt(static_cast<int32_t>(c), nullptr)) {
                    extraIfLast = advanceX(*glyph, c);
                }
            } else {
                layOut(c, *glyphFont, drawColor.get(), penX, penY, lineHeight);
            }
            previous = c;
            if (recordPrefixWidths && lines.size() == 1) {
                // For one line maxWidth is still 0 here, so each entry is the pen position plus
                // any skipped backslash's advance.
                recordPrefixWidths->push_back(std::max(maxWidth, penX + extraIfLast));
            }
        }
        maxWidth = std::max(maxWidth, penX);
        penY += lineHeight;
        if (l + 1 < lines.size()) {
            penY += std::ceil(lineHeight * (glyphFont->lineHeightModifier - 1));
        }
    }
    if (doDraw) {
        saved.setRGBA();
    }
    // Balances the push of drawColor made before the loop.
    fontStyle.PopColor();
    return TVec2D(maxWidth, penY);
}
