// TImageFont's faces read from font files: FreeType renders their glyphs.
// Part of the platform library, which links FreeType; the core platform has
// the built-in font only.
#include "platform/TImageFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <mutex>

namespace {

// Why the last load on this thread failed; read through LastError() only,
// so the thread-local lives in this file alone.
thread_local std::string lastError;

// Font files larger than this are not fonts the game would ship.
constexpr std::uintmax_t MAX_FILE_BYTES = std::uintmax_t{32} * 1024 * 1024;
// A glyph picture larger than this on a side is refused (a broken face).
constexpr unsigned MAX_GLYPH_SIDE = 4 * TImageFont::MAX_SIZE;

// The library, started on first use (with the lock held).
FT_Library library() {
    static FT_Library lib = nullptr;
    static bool tried = false;
    if (!tried) {
        tried = true;
        if (FT_Init_FreeType(&lib) != 0) {
            lib = nullptr;
        }
    }
    return lib;
}

// Pixels of a rendered FreeType bitmap as 8-bit coverage; false for pixel
// modes the game does not use.
bool coverage(const FT_Bitmap& bitmap, bool mono, std::vector<uint8_t>& out) {
    const unsigned w = bitmap.width, h = bitmap.rows;
    out.assign(static_cast<size_t>(w) * h, 0);
    const int pitch = bitmap.pitch;
    for (unsigned y = 0; y < h; ++y) {
        const unsigned char* row = bitmap.buffer + static_cast<ptrdiff_t>(y) * pitch;
        for (unsigned x = 0; x < w; ++x) {
            unsigned value = 0;
            switch (bitmap.pixel_mode) {
            case FT_PIXEL_MODE_MONO:
                value = ((row[x / 8] >> (7 - x % 8)) & 1u) ? 255u : 0u;
                break;
            case FT_PIXEL_MODE_GRAY:
                value = row[x];
                break;
            case FT_PIXEL_MODE_BGRA:
                value = row[x * 4 + 3];
                break;
            default:
                return false;
            }
            if (mono) {
                value = value >= 128 ? 255u : 0u;
            }
            out[static_cast<size_t>(y) * w + x] = static_cast<uint8_t>(value);
        }
    }
    return true;
}

// A face FreeType reads from the file's bytes, at the font's size and style.
// Used only while the glyph lock is held, closed under it too.
class FreeTypeFace : public TImageFont::Face {
public:
    FreeTypeFace(int size, int style) : size(size), style(style) {}
    ~FreeTypeFace() override {
        if (face != nullptr) {
            FT_Done_Face(face);
        }
    }
    int CharToGlyph(int code, int glyphCount) const override {
        const FT_UInt index = FT_Get_Char_Index(face, static_cast<FT_ULong>(code));
        return index == 0 || index >= static_cast<FT_UInt>(glyphCount) ? -1 : static_cast<int>(index);
    }
    std::unique_ptr<TImageGlyph> Render(int index) override;

    FT_Face face = nullptr;
    std::vector<FT_Byte> data; // FreeType reads the file from here for the face's whole life
    const int size;
    const int style;
    bool boldSynthesised = false;
    bool italicSynthesised = false;
};

std::unique_ptr<TImageGlyph> FreeTypeFace::Render(int index) {
    const bool smooth = (style & IMAGEFONT_SMOOTH) != 0;
    FT_Int32 loadFlags = FT_LOAD_DEFAULT;
    if (!smooth) {
        loadFlags |= FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME;
    }
    FT_Face ft = face;
    if (FT_Load_Glyph(ft, static_cast<FT_UInt>(index), loadFlags) != 0) {
        return nullptr;
    }
    FT_GlyphSlot slot = ft->glyph;
    if (italicSynthesised && slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        FT_GlyphSlot_Oblique(slot);
    }
    if (slot->format != FT_GLYPH_FORMAT_BITMAP &&
        FT_Render_Glyph(slot, smooth ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_MONO) != 0) {
        return nullptr;
    }
    const FT_Bitmap& bitmap = slot->bitmap;
    if (bitmap.width > MAX_GLYPH_SIDE || bitmap.rows > MAX_GLYPH_SIDE) {
        return nullptr;
    }
    std::vector<uint8_t> pixels;
    if (!coverage(bitmap, !smooth, pixels)) {
        return nullptr;
    }
    auto glyph = std::make_unique<TImageGlyph>();
    int width = static_cast<int>(bitmap.width);
    const int height = static_cast<int>(bitmap.rows);
    float advance = static_cast<float>(slot->advance.x) / 64.0f;
    // Synthetic bold: every stroke one pixel (a little more for large
    // sizes) wider to the right, on the rendered pixels so that pixel
    // fonts stay on their grid.
    const int extra = boldSynthesised ? std::max(1, size / 24) : 0;
    if (extra > 0 && width > 0) {
        const int boldWidth = width + extra;
        std::vector<uint8_t> bold(static_cast<size_t>(boldWidth) * height, 0);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < boldWidth; ++x) {
                uint8_t value = 0;
                for (int k = 0; k <= extra; ++k) {
                    const int sx = x - k;
                    if (sx >= 0 && sx < width) {
                        value = std::max(value, pixels[static_cast<size_t>(y) * width + sx]);
                    }
                }
                bold[static_cast<size_t>(y) * boldWidth + x] = value;
            }
        }
        pixels.swap(bold);
        width = boldWidth;
    }
    if (extra > 0) {
        advance += static_cast<float>(extra);
    }
    glyph->advance = std::isfinite(advance) ? advance : 0.0f;
    glyph->x = slot->bitmap_left;
    glyph->y = -slot->bitmap_top;
    glyph->width = width;
    glyph->height = height;
    const bool ink = std::any_of(pixels.begin(), pixels.end(), [](uint8_t v) { return v != 0; });
    if (ink && width > 0 && height > 0) {
        TPixmap pixmap(width, height, PF_A8);
        std::copy(pixels.begin(), pixels.end(), pixmap.Pixels());
        glyph->image = TImage::FromPixmap(pixmap, smooth ? (FILTEREDIMAGE | MIPMAPPEDIMAGE) : 0);
    }
    return glyph;
}

} // namespace

std::string TImageFont::LastError() {
    return lastError;
}

std::shared_ptr<TImageFont> TImageFont::Load(const std::string& path, int size, int style) {
    lastError.clear();
    if (size < MIN_SIZE || size > MAX_SIZE) {
        lastError = "font size " + std::to_string(size) + " is outside " + std::to_string(MIN_SIZE) + " to " +
                    std::to_string(MAX_SIZE);
        return nullptr;
    }
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        lastError = "not a regular file";
        return nullptr;
    }
    const std::uintmax_t bytes = std::filesystem::file_size(path, ec);
    if (ec || bytes == 0 || bytes > MAX_FILE_BYTES) {
        lastError =
            ec ? "cannot read the file size" : "file size " + std::to_string(bytes) + " is not a font's";
        return nullptr;
    }
    auto faceData = std::make_unique<FreeTypeFace>(size, style);
    faceData->data.resize(static_cast<size_t>(bytes));
    std::ifstream in(path, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(faceData->data.data()), static_cast<std::streamsize>(bytes))) {
        lastError = "cannot read the file";
        return nullptr;
    }

    std::lock_guard<std::mutex> guard(GlyphLock());
    FT_Library lib = library();
    if (lib == nullptr) {
        lastError = "FreeType cannot start";
        return nullptr;
    }
    if (FT_New_Memory_Face(lib, faceData->data.data(), static_cast<FT_Long>(faceData->data.size()), 0,
                           &faceData->face) != 0) {
        faceData->face = nullptr;
        lastError = "not a font FreeType reads";
        return nullptr;
    }
    FT_Face ft = faceData->face;
    if (FT_Set_Pixel_Sizes(ft, 0, static_cast<FT_UInt>(size)) != 0 || ft->num_glyphs <= 0) {
        FT_Done_Face(ft);
        faceData->face = nullptr;
        lastError = "the face has no glyphs at size " + std::to_string(size);
        return nullptr;
    }
    faceData->boldSynthesised = (style & IMAGEFONT_BOLD) && !(ft->style_flags & FT_STYLE_FLAG_BOLD);
    faceData->italicSynthesised = (style & IMAGEFONT_ITALIC) && !(ft->style_flags & FT_STYLE_FLAG_ITALIC);

    std::shared_ptr<TImageFont> font(new TImageFont());
    font->path = path;
    font->size = size;
    font->style = style;
    font->glyphCount = static_cast<int>(std::min<FT_Long>(ft->num_glyphs, 0x7FFFFFFF));
    // 26.6 fixed point, rounded to whole pixels.
    font->ascent = static_cast<int>((ft->size->metrics.ascender + 32) >> 6);
    font->lineHeight = static_cast<int>((ft->size->metrics.height + 32) >> 6);
    if (font->lineHeight <= 0 || font->lineHeight > 4 * MAX_SIZE) {
        font->lineHeight = size;
    }
    font->ascent = std::clamp(font->ascent, 0, font->lineHeight);
    font->glyphs.resize(static_cast<size_t>(font->glyphCount));
    font->tried.assign(static_cast<size_t>(font->glyphCount), false);
    font->face = std::move(faceData);
    return font;
}
