/*
 * Draws text straight through the bitmap fonts and the platform's drawing calls, with no screen or
 * GUI state involved. One scene shows a styled heading, wrapped markup, a block cut short inside a
 * drawn box, centred lines between two guide lines, and platform text. The other draws captions in
 * the pixel fonts, looked up by name, including captions with a line break.
 */
#include "TextScenes.h"

#include "framework/fonts/TBitmapFont.h"
#include "framework/fonts/TBitmapFontManager.h"
#include "framework/geometry/TColor.h"
#include "framework/geometry/TVec2D.h"
#include "platform/TPlatform.h"

namespace {

// Wrapped text with colour and bold markup, a block cut short with the
// ellipsis, centred lines, a shadowed heading and plain platform text.
void DrawTextBlock() {
    TPlatform& platform = Platform();
    auto small = GetBitmapFont("small", 10, 0);
    auto heading = GetBitmapFont("default");
    const TColor white(255, 255, 255);
    heading->drawStyled("Lantern Reach", 8, 6, &white, TBitmapFont::STYLE_SHADOW);
    // Height 0 is passed here, unlike the 15 of the cut-short block, and the text wraps at the
    // width of 140.
    small->drawBlock("Upgrading fertility to |color=114,177,75|level 3|/color| takes |b|ten|/b| seconds "
                     "while the rebels gather near the Ford.",
                     8, 24, 140, 0);
    // The grey rectangle has the same place and size as the block drawn after it, so the picture
    // shows whether the text stays inside the box.
    platform.SetColor(96, 96, 96);
    platform.DrawRect(168, 24, 140, 15);
    // No colour is passed to this drawBlock; the platform colour set just before it is the one in
    // effect.
    platform.SetColor(213, 223, 124);
    small->drawBlock("A message too long for its box ends in the ellipsis after two lines of text.", 168, 24,
                     140, 15);
    platform.SetColor(255, 255, 255);
    small->drawBlock("Centred\nin the box", 168, 60, 140, 30, ALIGN_CENTER_CENTER.get());
    // These lines mark the edges of the 30-high box: 60 + 30 - 1 = 89 at the bottom, and 168 + 140
    // - 1 = 307 on the right.
    platform.DrawLine(168, 60, 307, 60);
    platform.DrawLine(168, 89, 307, 89);
    small->drawBlock("\xC3\x84rger \xC3\xBC"
                     "ber Gr\xC3\xB6\xC3\x9F"
                     "e \xE2\x80\x9C"
                     "Ford\xE2\x80\x9D \xE2\x82\xAC 5",
                     8, 100, 300, 0);
    // These use the platform's own text drawing, not the bitmap fonts.
    platform.DrawText("PAUSED", 5, 120);
    platform.DrawText("FPS: 60", 5, 130);
}

// Button captions in the three pixel fonts, one of them on two lines.
void DrawPixelCaptions() {
    const struct {
        const char* font;
        const char* text;
        float x, y;
    } captions[] = {
        {"pixelfont.yellow", "Start Game", 10, 10},
        {"pixelfont", "Load\nGame", 10, 24},
        {"pixelfont.gray", "Back to Main Menu", 10, 44},
        {"pixelfont.yellow", "Upgrade for \n12 RP", 120, 10},
        {"pixelfont", "v1.0 Build \"01.01.26 12:00\" by the Orbivane team", 10, 60},
    };
    const TColor white(255, 255, 255);
    // Each font is looked up by name with size 4 and drawn in white; the "\n" in two captions
    // breaks them onto a second line.
    for (const auto& caption : captions) {
        GetBitmapFont(caption.font, 4, 0)->draw(caption.text, caption.x, caption.y, &white);
    }
}

} // namespace

// The names double as the stored file names, and the order here is the order of checking.
void AppendTextScenes(std::vector<TGoldenScene>& scenes) {
    scenes.push_back({"text_block", DrawTextBlock});
    scenes.push_back({"pixel_captions", DrawPixelCaptions});
}
