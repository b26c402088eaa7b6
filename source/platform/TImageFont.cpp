/*
 * Keeps a per-font glyph cache and measures text with it. Glyphs come from the FreeType face or,
 * for the built-in font, from bit rows, and are stored by index. A tried flag makes a failed
 * render stay null instead of being attempted again. One process-wide mutex guards every face call
 * and every cache access. Layout and the width measure share one lookup that falls back to "?".
 */
#include "platform/TImageFont.h"

#include "platform/BuiltinFont.h"

#include <algorithm>
#include <mutex>

namespace {

// The codes of the built-in font.
constexpr int BUILTIN_FIRST = 32;
constexpr int BUILTIN_LAST = 126;

} // namespace

std::mutex& TImageFont::GlyphLock() {
    // Never destroyed: fonts held by other static objects close their faces
    // under it while the program ends.
    static std::mutex* lock = new std::mutex;
    return *lock;
}

TImageFont::~TImageFont() {
    // The face is released under the lock because closing it calls into FreeType.
    if (face) {
        std::lock_guard<std::mutex> guard(GlyphLock());
        face.reset();
    }
}

int TImageFont::CharToGlyph(int code) const {
    if (code < 0) {
        return -1;
    }
    if (!face) {
        // Index 0 is reserved for the empty glyph, so code 65 maps to 65 - 32 + 1 = 34. Codes
        // outside 32 to 126 give -1.
        return code >= BUILTIN_FIRST && code <= BUILTIN_LAST ? code - BUILTIN_FIRST + 1 : -1;
    }
    std::lock_guard<std::mutex> guard(GlyphLock());
    return face->CharToGlyph(code, glyphCount);
}

const TImageGlyph* TImageFont::LoadGlyph(int index) {
    if (index < 0 || index >= glyphCount) {
        return nullptr;
    }
    std::lock_guard<std::mutex> guard(GlyphLock());
    const auto slotIndex = static_cast<size_t>(index);
    // The lock is held across rendering, so two threads asking for the same index render it only
    // once.
    if (!tried[slotIndex]) {
        tried[slotIndex] = true;
        glyphs[slotIndex] = face ? face->Render(index) : renderBuiltin(index);
    }
    return glyphs[slotIndex].get();
}

std::shared_ptr<TImageFont> TImageFont::Builtin() {
    // The function-local static builds the built-in font once, safely across threads, and every
    // caller shares that instance.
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
    // Index 0 keeps only its advance and gets no picture.
    if (index == 0) {
        return glyph;
    }
    const uint8_t* rows = builtinfont::Glyph(BUILTIN_FIRST + index - 1);
    TPixmap pixmap(builtinfont::GLYPH_WIDTH, builtinfont::GLYPH_HEIGHT, PF_A8);
    bool ink = false;
    for (int y = 0; y < builtinfont::GLYPH_HEIGHT; ++y) {
        for (int x = 0; x < builtinfont::GLYPH_WIDTH; ++x) {
            // The leftmost pixel is the highest of the row's GLYPH_WIDTH low bits. With width 3,
            // the row 0b101 lights x 0 and x 2.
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
        // Flags 0 means no mask and no filtering, which keeps the pixels crisp. A glyph without
        // ink keeps a null image.
        glyph->image = TImage::FromPixmap(pixmap, 0);
    }
    return glyph;
}

const TImageGlyph* TImageFont::glyphForCode(int code) {
    int index = CharToGlyph(code);
    if (index < 0) {
        // A code the font lacks falls back to "?"; when that is missing too, the result is null.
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
        // Glyphs without a picture, such as the space, still move the pen but are not placed. The
        // top is lineTop + ascent + y. For the built-in font, y is minus the ascent, so the
        // picture starts at lineTop.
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
        // Characters with no glyph at all add no width.
        if (const TImageGlyph* glyph = glyphForCode(code)) {
            penX += glyph->advance;
            widest = std::max(widest, penX);
        }
    }
    return widest;
}

float TImageFont::TextHeight(const std::string& text) {
    // Counts newline bytes plus one, so "" is one line, "a\nb" is 2 * lineHeight, and a trailing
    // newline adds a line.
    const auto lines = 1 + std::count(text.begin(), text.end(), '\n');
    return static_cast<float>(lines * lineHeight);
}
