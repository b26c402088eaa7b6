/*
 * Draws one select-list entry. The background is a highlight rectangle over the content area,
 * drawn only while hovered or selected. The value text is drawn with the widget's font, 5 pixels
 * in and roughly centred vertically.
 */
#include "framework/gui/TGUISelectListItem.h"

#include "framework/fonts/TBitmapFont.h"
#include "framework/geometry/TColor.h"
#include "framework/gui/GUISprites.h"
#include "platform/TPlatform.h"

#include <cmath>

ORBIVANE_DEFINE_CLASS(TGUISelectListItem, [](TClassBuilder<TGUISelectListItem>&) {})

void TGUISelectListItem::DrawHighlight(const TColor& highlightColor) {
    if (!IsHovered() && !IsSelected()) {
        return;
    }
    // Hover wins over selection: a hovered entry is at full alpha, even when it is also selected.
    TGUIDrawScope scope(GetScreenAlpha() * (IsHovered() ? 1.0f : 0.5f));
    Platform().SetColor(highlightColor.r, highlightColor.g, highlightColor.b);
    Platform().DrawRect(GetContentScreenX(), GetContentScreenY(), GetContentScreenWidth(),
                        GetContentScreenHeight());
}

void TGUISelectListItem::DrawBackground() {
    DrawHighlight(TColor(250, 210, 100));
}

void TGUISelectListItem::DrawValue() {
    const auto font = GetFont();
    if (!font) {
        return;
    }
    TGUIDrawScope scope(GetScreenAlpha());
    const float textH = font->GetHeight(value);
    // For example, a height of 30 and text 12 high give floor(9) + 2, so the text sits 11 pixels
    // below the content top.
    const float y = GetContentScreenY() + 2.0f + std::floor((GetScreenHeight() - textH) / 2.0f);
    font->draw(value, GetContentScreenX() + 5.0f, y, valueColor.get());
}
