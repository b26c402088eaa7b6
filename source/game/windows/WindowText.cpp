/*
 * Shared text helpers for message windows. Palette and PaletteRGB read the base game palette with
 * bounds checks. ExpandPaletteColors rewrites palette-index colour markup into RGB form for the
 * fonts, and Heading draws a title and a subtitle with fixed fonts and palette colours.
 */
#include "game/windows/WindowText.h"

#include "framework/fonts/TBitmapFont.h"
#include "framework/fonts/TBitmapFontManager.h"
#include "framework/geometry/TColor.h"
#include "framework/geometry/TRectangle.h"
#include "framework/geometry/TVec2D.h"
#include "framework/resources/TGameColorCollection.h"

namespace WindowText {

namespace {
constexpr int32_t PALETTE_MARKUPS = 16;
} // namespace

const TColor* Palette(int32_t n) {
    const auto& palette = GameColorCollection().basePalette;
    // Negative or too large indices give null instead of reading past the palette.
    if (n < 0 || static_cast<size_t>(n) >= palette.size()) {
        return nullptr;
    }
    return palette[static_cast<size_t>(n)].get();
}

std::string PaletteRGB(int32_t n) {
    const TColor* color = Palette(n);
    return color ? color->ToRGBString(",") : std::string("255,255,255");
}

std::string ExpandPaletteColors(const std::string& text) {
    std::string result = text;
    // The trailing "|" in each markup keeps "|color=1|" from matching inside "|color=10|".
    for (int32_t n = 0; n < PALETTE_MARKUPS; ++n) {
        const std::string markup = "|color=" + std::to_string(n) + "|";
        const std::string replacement = "|color=" + PaletteRGB(n) + "|";
        size_t at = 0;
        while ((at = result.find(markup, at)) != std::string::npos) {
            result.replace(at, markup.size(), replacement);
            // The search resumes after the inserted text, so the replacement is never scanned
            // again.
            at += replacement.size();
        }
    }
    return result;
}

void Heading(const TRectangle& area, const std::string& title, const std::string& subtitle) {
    const float x = area.GetX() + 10.0f;
    const float w = area.GetW() - 20.0f;
    const float h = area.GetH() - 30.0f;
    if (const auto font = GetBitmapFont("default")) {
        font->drawBlock(title, x, area.GetY() + 10.0f, w, h, ALIGN_LEFT_TOP.get(), Palette(1));
    }
    if (const auto font = GetBitmapFont("small")) {
        // The subtitle sits 10 pixels below the title, inside the same width.
        font->drawBlock(subtitle, x, area.GetY() + 20.0f, w, h, ALIGN_LEFT_TOP.get(), Palette(15));
    }
}

} // namespace WindowText
