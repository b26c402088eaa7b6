#include "platform/TImageFont.h"

#include "platform/BuiltinFont.h"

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
// The codes of the built-in font.
constexpr int BUILTIN_FIRST = 32;
constexpr int BUILTIN_LAST = 126;
// A glyph picture larger than this on a side is refused (a broken face).
constexpr unsigned MAX_GLYPH_SIDE = 4 * TImageFont::MAX_SIZE;

// FreeType is used by one thread at a time: the library, every face and
// every glyph cache are touched only while this lock is held.
std::mutex& freetypeLock() {
    // Never destroyed: fonts held by other static objects close their faces
    // under it while the program ends.
    static std::mutex* lock = new std::mutex;
    return *lock;
}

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

} // namespace

struct TImageFont::Face {
    FT_Face face = nullptr;
    std::vector<FT_Byte> data; // FreeType reads the file from here for the face's whole life
    bool boldSynthesised = false;
    bool italicSynthesised = false;
};

TImageFont::~TImageFont() {
    if (face && face->face != nullptr) {
        std::lock_guard<std::mutex> guard(freetypeLock());
        FT_Done_Face(face->face);
    }
}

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
    auto faceData = std::make_unique<Face>();
    faceData->data.resize(static_cast<size_t>(bytes));
    std::ifstream in(path, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(faceData->data.data()), static_cast<std::streamsize>(bytes))) {
        lastError = "cannot read the file";
        return nullptr;
    }

    std::lock_guard<std::mutex> guard(freetypeLock());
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

int TImageFont::CharToGlyph(int code) const {
    if (code < 0) {
        return -1;
    }
    if (!face) {
        return code >= BUILTIN_FIRST && code <= BUILTIN_LAST ? code - BUILTIN_FIRST + 1 : -1;
    }
    std::lock_guard<std::mutex> guard(freetypeLock());
    const FT_UInt index = FT_Get_Char_Index(face->face, static_cast<FT_ULong>(code));
    return index == 0 || index >= static_cast<FT_UInt>(glyphCount) ? -1 : static_cast<int>(index);
}

const TImageGlyph* TImageFont::LoadGlyph(int index) {
    if (index < 0 || index >= glyphCount) {
        return nullptr;
    }
    std::lock_guard<std::mutex> guard(freetypeLock());
    const auto slotIndex = static_cast<size_t>(index);
    if (!tried[slotIndex]) {
        tried[slotIndex] = true;
        glyphs[slotIndex] = face ? renderFace(index) : renderBuiltin(index);
    }
    return glyphs[slotIndex].get();
}

std::unique_ptr<TImageGlyph> TImageFont::renderFace(int index) {
    const bool smooth = (style & IMAGEFONT_SMOOTH) != 0;
    FT_Int32 loadFlags = FT_LOAD_DEFAULT;
    if (!smooth) {
        loadFlags |= FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME;
    }
    FT_Face ft = face->face;
    if (FT_Load_Glyph(ft, static_cast<FT_UInt>(index), loadFlags) != 0) {
        return nullptr;
    }
    FT_GlyphSlot slot = ft->glyph;
    if (face->italicSynthesised && slot->format == FT_GLYPH_FORMAT_OUTLINE) {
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
    const int extra = face->boldSynthesised ? std::max(1, size / 24) : 0;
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

std::shared_ptr<TImageFont> TImageFont::Builtin() {
    static const std::shared_ptr<TImageFont> font = [] {
        std::shared_ptr<TImageFont> made(new TImageFont());
        made->path = "builtin";
        made->size = builtinfont::GLYPH_HEIGHT;
        // Index 0 is the empty glyph; then the codes 32 to 126.
        made->glyphCount = 1 + (BUILTIN_LAST - BUILTIN_FIRST + 1);
        made->ascent = builtinfont::GLYPH_HEIGHT;
        made->lineHeight = builtinfont::LINE_HEIGHT;
        made->glyphs.resize(static_cast<size_t>(made->glyphCount));
        made->tried.assign(static_cast<size_t>(made->glyphCount), false);
        return made;
    }();
    return font;
}

std::unique_ptr<TImageGlyph> TImageFont::renderBuiltin(int index) const {
    auto glyph = std::make_unique<TImageGlyph>();
    glyph->advance = static_cast<float>(builtinfont::ADVANCE);
    if (index == 0) {
        return glyph;
    }
    const uint8_t* rows = builtinfont::Glyph(BUILTIN_FIRST + index - 1);
    TPixmap pixmap(builtinfont::GLYPH_WIDTH, builtinfont::GLYPH_HEIGHT, PF_A8);
    bool ink = false;
    for (int y = 0; y < builtinfont::GLYPH_HEIGHT; ++y) {
        for (int x = 0; x < builtinfont::GLYPH_WIDTH; ++x) {
            if ((rows[y] >> (builtinfont::GLYPH_WIDTH - 1 - x)) & 1u) {
                pixmap.WritePixel(x, y, 0xFF000000u);
                ink = true;
            }
        }
    }
    glyph->y = -builtinfont::GLYPH_HEIGHT;
    glyph->width = builtinfont::GLYPH_WIDTH;
    glyph->height = builtinfont::GLYPH_HEIGHT;
    if (ink) {
        glyph->image = TImage::FromPixmap(pixmap, 0);
    }
    return glyph;
}

const TImageGlyph* TImageFont::glyphForCode(int code) {
    int index = CharToGlyph(code);
    if (index < 0) {
        index = CharToGlyph('?');
    }
    return index < 0 ? nullptr : LoadGlyph(index);
}

std::vector<TImageFont::Placed> TImageFont::Layout(const std::string& text) {
    std::vector<Placed> placed;
    float penX = 0.0f, lineTop = 0.0f;
    for (int code : builtinfont::DecodeUTF8(text)) {
        if (code == '\n') {
            penX = 0.0f;
            lineTop += static_cast<float>(lineHeight);
            continue;
        }
        const TImageGlyph* glyph = glyphForCode(code);
        if (glyph == nullptr) {
            continue;
        }
        if (glyph->image) {
            placed.push_back({glyph, penX + static_cast<float>(glyph->x),
                              lineTop + static_cast<float>(ascent + glyph->y)});
        }
        penX += glyph->advance;
    }
    return placed;
}

float TImageFont::TextWidth(const std::string& text) {
    float widest = 0.0f, penX = 0.0f;
    for (int code : builtinfont::DecodeUTF8(text)) {
        if (code == '\n') {
            penX = 0.0f;
            continue;
        }
        if (const TImageGlyph* glyph = glyphForCode(code)) {
            penX += glyph->advance;
            widest = std::max(widest, penX);
        }
    }
    return widest;
}

float TImageFont::TextHeight(const std::string& text) {
    const auto lines = 1 + std::count(text.begin(), text.end(), '\n');
    return static_cast<float>(lines * lineHeight);
}
