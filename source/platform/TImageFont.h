#pragma once

#include "platform/TImage.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// Style flags of an image font (the same bits as a bitmap font's style).
enum : int {
    IMAGEFONT_BOLD = 1,
    IMAGEFONT_ITALIC = 2,
    IMAGEFONT_SMOOTH = 4,
};

// One rendered glyph: its picture (white, the glyph's coverage in alpha;
// null for glyphs without ink such as the space), the pen advance and the
// picture's place relative to the pen on the baseline.
struct TImageGlyph {
    std::shared_ptr<TImage> image;
    float advance = 0.0f;
    int x = 0;      // left edge relative to the pen
    int y = 0;      // top edge relative to the baseline (negative above it)
    int width = 0;  // picture width in pixels
    int height = 0; // picture height in pixels
};

// A TrueType face loaded at one pixel size. Glyphs are rendered on first
// request and kept. Without the smooth flag glyphs are rendered in
// monochrome (every pixel fully on or off) and their pictures are not
// filtered, so pixel fonts stay crisp when the screen is scaled up; smooth
// glyphs keep FreeType's grey levels and are drawn filtered. Bold and italic
// are synthesised (one pixel of extra stroke, a slant) only when the face is
// not bold or italic itself. FreeType is used by one thread at a time: every
// call into it, from any font on any thread, holds one lock.
class TImageFont {
public:
    // Sizes outside this range are refused: glyphs of thousands of pixels
    // would only exhaust memory and the charmap packer.
    static constexpr int MIN_SIZE = 1;
    static constexpr int MAX_SIZE = 256;

    ~TImageFont();
    TImageFont(const TImageFont&) = delete;
    TImageFont& operator=(const TImageFont&) = delete;

    // Loads the face in the file at `size` pixels per em with the style
    // flags (IMAGEFONT_*). Only regular files are read. Null when the file is
    // missing, not a font FreeType reads, or the size is out of range; the
    // reason is in LastError() (of the calling thread). Both are in
    // TImageFontFreeType.cpp, in the platform library with FreeType: the core
    // platform alone has the built-in font only.
    static std::shared_ptr<TImageFont> Load(const std::string& path, int size, int style);
    // Why the last Load on this thread failed (empty after a success).
    static std::string LastError();
    // The built-in 3 x 5 pixel font (printable ASCII, 4-pixel advance, 6-pixel
    // lines) as an image font: the font of last resort, always available.
    static std::shared_ptr<TImageFont> Builtin();

    const std::string& Path() const { return path; }
    int Size() const { return size; }
    int Style() const { return style; }
    // Number of glyphs of the face (glyph indexes run from 0 to this - 1).
    int GlyphCount() const { return glyphCount; }
    // The glyph index of a character code (a Unicode code point), -1 when
    // the face has no glyph for it.
    int CharToGlyph(int code) const;
    // The glyph with this index, rendered on first use; null for an index
    // outside the face or a glyph FreeType cannot render.
    const TImageGlyph* LoadGlyph(int index);
    // Distance from a line's top to its baseline, and from line to line, in pixels.
    int Ascent() const { return ascent; }
    int LineHeight() const { return lineHeight; }

    // Plain text in this font: "\n" starts a line; other characters the face
    // lacks take the glyph of "?" (nothing when that is missing too); bytes
    // that are not valid UTF-8 count as U+FFFD.
    struct Placed {
        const TImageGlyph* glyph;
        float x, y; // top-left of the glyph's picture relative to the text's top-left
    };
    std::vector<Placed> Layout(const std::string& text);
    // Width of the longest line and height of all lines.
    float TextWidth(const std::string& text);
    float TextHeight(const std::string& text);

    // Where the glyphs of a font read from a file come from (FreeType's
    // face); the built-in font has none. Called with the glyph lock held.
    class Face {
    public:
        virtual ~Face() = default;
        // The glyph index of a character code, -1 when the face has none
        // below `glyphCount`.
        virtual int CharToGlyph(int code, int glyphCount) const = 0;
        // The glyph rendered at the font's size and style; null when it
        // cannot be rendered.
        virtual std::unique_ptr<TImageGlyph> Render(int index) = 0;
    };

private:
    TImageFont() = default;
    // Held around every use of a face and of a glyph cache: FreeType is used
    // by one thread at a time.
    static std::mutex& GlyphLock();
    const TImageGlyph* glyphForCode(int code);
    std::unique_ptr<TImageGlyph> renderBuiltin(int index) const;

    std::string path;
    int size = 0;
    int style = 0;
    int glyphCount = 0;
    int ascent = 0;
    int lineHeight = 0;
    std::unique_ptr<Face> face;                       // null for the built-in font
    std::vector<std::unique_ptr<TImageGlyph>> glyphs; // by index, null until rendered
    std::vector<bool> tried;                          // by index: rendering was attempted
};
