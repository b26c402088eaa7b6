/*
 * Creates a text widget that adds itself to the GUI manager and draws its text as an embossed,
 * wrapped block inside its rectangle, using the alignment and colour it holds. Create places and
 * sizes the widget, then sets the text, then registers it. Both the height query and the drawing
 * take their font from GetFont. Without a font, the height falls back to the rectangle and nothing
 * is drawn.
 */
#include "framework/gui/TGUITextBox.h"

#include "framework/base/TNumber.h"
#include "framework/fonts/TBitmapFont.h"
#include "framework/geometry/TColor.h"
#include "framework/geometry/TVec2D.h"
#include "framework/gui/GUISprites.h"
#include "framework/gui/TGUIManager.h"

#include <algorithm>

ORBIVANE_DEFINE_CLASS(TGUITextBox, [](TClassBuilder<TGUITextBox>& c) {
    c.Field("valueAlignment", &TGUITextBox::valueAlignment);
    c.Field("valueColor", &TGUITextBox::valueColor);
    c.Field("valueStyle", &TGUITextBox::valueStyle);
    c.Field("valueStyleSpecial", &TGUITextBox::valueStyleSpecial);
    c.Field("_autoAdjustHeight", &TGUITextBox::_autoAdjustHeight);
})

TGUITextBox::TGUITextBox() {
    valueAlignment = std::make_shared<TVec2D>(0.0f, 0.0f);
    valueColor = TColor::Create(0, 0, 0, 1.0f);
}

std::shared_ptr<TGUITextBox> TGUITextBox::Create(const TVec2D* position, const TVec2D* dimension,
                                                 const std::string& text, const std::string& limitState) {
    CreateBase(position, dimension, limitState);
    SetValue(text);
    auto self = std::static_pointer_cast<TGUITextBox>(Self());
    GUIManager().Add(self);
    return self;
}

int32_t TGUITextBox::GetHeightWithMax(float max) {
    const auto font = GetFont();
    if (!_autoAdjustHeight || !font) {
        return GetHeight();
    }
    // The font measures the text wrapped at the widget's whole-pixel width. The min caps the
    // result at max, and TruncInt drops the fraction: a block of 57.8 with max 80 gives 57, and
    // with max 40 gives 40.
    return TNumber::TruncInt(
        std::min(max, font->GetBlockHeight(value, static_cast<float>(GetWidth()), max, -1)));
}

void TGUITextBox::DrawContent() {
    const auto font = GetFont();
    if (!font) {
        return;
    }
    TGUIDrawScope scope(GetScreenAlpha());
    // The screen position is cut to whole pixels, while the width and height of the block come
    // straight from rect.
    font->drawBlock(value, static_cast<float>(TNumber::TruncInt(GetScreenX())),
                    static_cast<float>(TNumber::TruncInt(GetScreenY())), rect->GetW(), rect->GetH(),
                    valueAlignment.get(), valueColor.get(), TBitmapFont::STYLE_EMBOSS, 1, 0.25f, 1, 0, -1);
}
