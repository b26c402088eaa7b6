/*
 * Helpers shared by the menu screens: a button factory, palette lookups that fall back when an
 * entry is missing, and three drawing steps. The campaign menu runs those steps in order each
 * frame: DrawMenuGround, then DrawFramedPanel, then DrawHeading. Each drawing helper fetches its
 * sprites and fonts by registry name and skips any it cannot find. DrawMenuGround and
 * DrawFramedPanel leave the drawing colour white.
 */
#include "game/screens/MenuWidgets.h"

#include "framework/fonts/TBitmapFontManager.h"
#include "framework/geometry/TVec2D.h"
#include "game/gui/TGameGUIButton.h"

namespace MenuWidgets {

std::shared_ptr<TGameGUIButton> Button(float x, float y, float w, float h, const std::string& caption,
                                       const std::string& limitState) {
    const TVec2D position(x, y), dimension(w, h);
    return std::make_shared<TGameGUIButton>()->Create(&position, &dimension, caption, limitState);
}

} // namespace MenuWidgets

#include "framework/geometry/TColor.h"
#include "framework/graphics/TGraphicsManager.h"
#include "framework/resources/RegistryLookups.h"
#include "framework/resources/TGameColor.h"
#include "framework/resources/TGameColorCollection.h"
#include "framework/sprites/TGameSpritePack.h"
#include "platform/TPlatform.h"

namespace MenuWidgets {

const TColor* Palette(int32_t n) {
    const auto& palette = GameColorCollection().basePalette;
    // n is range-checked before the cast so that a negative index cannot wrap to a huge size_t.
    // For example, n = -1 gives null, and so does n equal to the palette's size.
    return n >= 0 && static_cast<size_t>(n) < palette.size() ? palette[static_cast<size_t>(n)].get()
                                                             : nullptr;
}

void SetPaletteColor(int32_t n) {
    const TColor* color = Palette(n);
    // Each channel falls back to 255 on its own, so a missing entry draws plain white.
    Platform().SetColor(color ? color->r : 255, color ? color->g : 255, color ? color->b : 255);
}

void DrawMenuGround(const std::function<void()>& drawStars) {
    TPlatform& platform = Platform();
    const TGraphicsManager& graphics = TGraphicsManager::GetInstance();
    // Alpha and colour are reset first, so the black fill covers the whole area whatever the
    // previous frame left set.
    platform.SetAlpha(1.0f);
    platform.SetColor(0, 0, 0);
    platform.DrawRect(0, 0, static_cast<float>(graphics.GetWidth()),
                      static_cast<float>(graphics.GetHeight()));
    // White is set before the stars, so drawStars draws untinted unless it sets its own colour.
    platform.SetColor(255, 255, 255);
    if (drawStars) {
        drawStars();
    }
    if (const auto title = GetGameSpritePackFromRegistry("titlescreen")) {
        title->Render(0, 0);
    }
    // White again, because the stars or the title sprite may have changed the colour.
    platform.SetColor(255, 255, 255);
}

} // namespace MenuWidgets

#include "framework/fonts/TBitmapFont.h"
#include "framework/sprites/TSprite.h"

namespace MenuWidgets {

void DrawFramedPanel(const std::string& pattern, int32_t w, int32_t h) {
    // Only the tiled pattern is tinted with palette entry 0; the frames after it are drawn in
    // white.
    SetPaletteColor(0);
    if (const auto sprite = GetSpriteFromRegistry(pattern)) {
        sprite->TileDraw(0, 0, w, h, 1.0f);
    }
    Platform().SetColor(255, 255, 255);
    if (const auto big = GetSpriteFromRegistry("messagewindow.big.bg")) {
        // The frame rectangles are fixed pixel positions that do not depend on w and h; only the
        // pattern follows the area's size.
        big->DrawArea(15, 10, 165, 180);
    }
    if (const auto frame = GetSpriteFromRegistry("messagewindow.bg")) {
        frame->DrawArea(190, 20, 115, 125);
        frame->DrawArea(190, 155, 115, 35);
    }
}

void DrawHeading(const std::string& text, float x) {
    const auto font = GetBitmapFont("small", -1, TBitmapFont::FLAG_BOLD);
    // Without the bold small font, no heading is drawn at all.
    if (!font) {
        return;
    }
    // The shadow is drawn first so that the text, one pixel higher, lands on top of it.
    font->drawBlock(text, x, 15, 163, 20, ALIGN_CENTER_TOP.get(), Palette(0));
    font->drawBlock(text, x, 14, 163, 20, ALIGN_CENTER_TOP.get(), Palette(1));
}

} // namespace MenuWidgets
