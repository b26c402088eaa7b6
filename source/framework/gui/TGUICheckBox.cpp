/*
 * Implements a checkbox on top of TGUIButton. The box is drawn at the size from
 * GetCheckboxDimension, with the check or uncheck icon centred on it and the caption label to its
 * right showing the value for the current state. onClick does not call the button's handler, so
 * only SetChecked fires an event. The box size is cached in checkboxDimension; when it was
 * computed rather than set, appearance changes discard it so it is rebuilt from the sprite's
 * borders. Tinting and caption darkening apply only while tintEnabled is non-zero.
 */
#include "framework/gui/TGUICheckBox.h"

#include "framework/base/TNumber.h"
#include "framework/data/TData.h"
#include "framework/event/TEventBase.h"
#include "framework/fonts/TBitmapFont.h"
#include "framework/geometry/TColor.h"
#include "framework/geometry/TRectangle.h"
#include "framework/geometry/TVec2D.h"
#include "framework/gui/GUISprites.h"
#include "framework/gui/TGUILabel.h"
#include "framework/gui/TGUIManager.h"
#include "framework/sprites/TSprite.h"
#include "platform/TPlatform.h"

#include <algorithm>

ORBIVANE_DEFINE_CLASS(TGUICheckBox, [](TClassBuilder<TGUICheckBox>& c) {
    c.Field("checked", &TGUICheckBox::checked);
    c.Field("uncheckedSpriteName", &TGUICheckBox::uncheckedSpriteName);
    c.Field("checkedSpriteName", &TGUICheckBox::checkedSpriteName);
    c.Field("valueChecked", &TGUICheckBox::valueChecked);
    c.Field("valueUnchecked", &TGUICheckBox::valueUnchecked);
    c.Field("tintEnabled", &TGUICheckBox::tintEnabled);
})

std::shared_ptr<TGUICheckBox> TGUICheckBox::Create(const TVec2D* position, const TVec2D* dimension,
                                                   const std::string& text, const std::string& limitState) {
    // The sprite name is set before the base Create, so the first Resize measures the round
    // sprite.
    spriteName = "gfx_gui_button.round";
    TGUIButton::Create(position, dimension, text, limitState);
    return std::static_pointer_cast<TGUICheckBox>(Self());
}

int32_t TGUICheckBox::onClick(const std::shared_ptr<TEventBase>& event) {
    const auto payload = event ? event->GetData() : nullptr;
    // Only button 1 toggles; a click without data does nothing.
    if (payload && payload->GetInt("button") == 1) {
        SetChecked(!IsChecked(), true);
    }
    return 0;
}

std::string TGUICheckBox::GetValue() const {
    return checked ? valueChecked : valueUnchecked;
}

int32_t TGUICheckBox::onStatusAppearanceChange() {
    TGUIButton::onStatusAppearanceChange();
    // Only a computed box size is dropped; one set by the caller survives.
    if (checkboxDimensionAutocalculated) {
        SetCheckboxDimension(nullptr);
    }
    return 0;
}

float TGUICheckBox::captionTextWidth() const {
    const auto font = caption ? caption->GetFont() : nullptr;
    return font ? font->GetWidth(GetValue()) : 0.0f;
}

float TGUICheckBox::GetScreenWidth() const {
    // The cast is needed because GetCheckboxDimension fills its cache lazily.
    auto* self = const_cast<TGUICheckBox*>(this);
    const float box = self->GetCheckboxDimension().x;
    if (!caption) {
        return box;
    }
    // For example, a box of 20, a gap of 5 and text 60 wide give 85.
    return box + captionDisplacement->x + captionTextWidth();
}

float TGUICheckBox::GetScreenHeight() const {
    auto* self = const_cast<TGUICheckBox*>(this);
    const float box = self->GetCheckboxDimension().y;
    if (!caption) {
        return box;
    }
    const auto font = caption->GetFont();
    const float textH = font ? font->GetHeight(GetValue()) : 0.0f;
    // The bottom of the caption text may extend below the box. For example, a 20-pixel box with
    // the caption at y 3 gives 20 for 14-pixel text and 27 for 24-pixel text.
    return std::max(box, caption->rect->GetY() + textH);
}

void TGUICheckBox::SetCaption(const std::string& text, const std::shared_ptr<TColor>& textColor) {
    TGUIButton::SetCaption(text, textColor);
    // Values come from the text only when both are empty, so values from an earlier
    // SetCaptionValues are kept.
    if (valueChecked.empty() && valueUnchecked.empty()) {
        valueChecked = text;
        valueUnchecked = text;
    }
    caption->SetContentPosition(0.0f, 0.5f);
    caption->SetValueEffect(1, 0.2f);
    // This grey replaces any colour TGUIButton::SetCaption applied.
    caption->color = TColor::CreateGrey(120, 1.0f);
}

void TGUICheckBox::SetCaptionValues(const std::string& checkedText, const std::string& uncheckedText) {
    valueChecked = checkedText;
    valueUnchecked = uncheckedText;
    if (caption) {
        caption->SetValue(GetValue());
    }
}

int32_t TGUICheckBox::SetChecked(bool flag, bool inform) {
    // Setting the current state again returns 0 and fires nothing.
    if (flag == IsChecked()) {
        return 0;
    }
    checked = flag ? 1 : 0;
    if (inform) {
        auto payload = std::make_shared<TData>();
        payload->AddNumber("checked", checked);
        Fire("guiCheckBox.onSetChecked", payload);
    }
    return 1;
}

void TGUICheckBox::SetCheckboxDimension(const TVec2D* dimension) {
    if (!dimension) {
        checkboxDimension = nullptr;
        checkboxDimensionAutocalculated = 1;
        return;
    }
    // The copy keeps later changes to the caller's vector out of the checkbox.
    checkboxDimension = dimension->Copy();
    checkboxDimensionAutocalculated = 0;
}

TVec2D TGUICheckBox::GetCheckboxDimension() {
    if (!checkboxDimension) {
        // The minimum of 20x20 grows to the sum of the nine-patch borders. For example, borders of
        // 12 left and 12 right give a width of 24.
        float w = _checkboxMinDimension->x;
        float h = _checkboxMinDimension->y;
        if (const auto sprite = GetSprite()) {
            const auto border = sprite->GetNinePatchBorderDimension();
            w = std::max(w, border->GetLeft() + border->GetRight());
            h = std::max(h, border->GetTop() + border->GetBottom());
        }
        // The value stays cached until SetCheckboxDimension(nullptr) clears it.
        checkboxDimension = std::make_shared<TVec2D>(w, h);
    }
    return *checkboxDimension;
}

void TGUICheckBox::ShowCaption(bool show) {
    if (!caption) {
        return;
    }
    if (show) {
        caption->Show();
    } else {
        caption->Hide();
    }
}

std::shared_ptr<TSprite> TGUICheckBox::GetCheckedSprite() {
    return GUISprites::Cached(checkedSprite, checkedSpriteName);
}

std::shared_ptr<TSprite> TGUICheckBox::GetUncheckedSprite() {
    return GUISprites::Cached(uncheckedSprite, uncheckedSpriteName);
}

namespace {

void StoreTint(std::shared_ptr<TColor>& slot, const std::shared_ptr<TColor>& tint, bool copy) {
    // The tint is copied only when asked and non-null; otherwise the pointer is shared.
    slot = copy && tint ? tint->Copy() : tint;
}

} // namespace

void TGUICheckBox::SetTintColor(const std::shared_ptr<TColor>& tint, bool copy) {
    StoreTint(tintColor, tint, copy);
}

void TGUICheckBox::SetCheckedTintColor(const std::shared_ptr<TColor>& tint, bool copy) {
    StoreTint(checkedTintColor, tint, copy);
}

void TGUICheckBox::SetUncheckedTintColor(const std::shared_ptr<TColor>& tint, bool copy) {
    StoreTint(uncheckedTintColor, tint, copy);
}

void TGUICheckBox::RepositionCaption() {
    if (!caption) {
        return;
    }
    const TVec2D box = GetCheckboxDimension();
    const auto font = GetFont();
    const float charHeight = font ? static_cast<float>(font->GetMaxCharHeight(1)) : 0.0f;
    // For example, a 20x20 box, a char height of 12 and a gap of (5, 0) put the caption at (25,
    // 4), with its width reduced by 25.
    caption->SetPosition(box.x + captionDisplacement->x,
                         (box.y - charHeight) * 0.5f + captionDisplacement->y);
    // The caption is one line high, centred on the box.
    caption->rect->SetWH(rect->GetW() - box.x - captionDisplacement->x, charHeight);
    caption->_valueDimensionCache = nullptr;
}

void TGUICheckBox::DrawContent() {
    TPlatform& platform = Platform();
    const TVec2D box = GetCheckboxDimension();
    const float x = GetScreenX();
    const float y = GetScreenY();
    {
        TGUIDrawScope scope(GetScreenAlpha());
        auto tint = [&platform](const TColor& color) {
            // The colour's alpha multiplies the alpha the scope has already scaled.
            platform.SetAlpha(platform.GetAlpha() * color.a);
            platform.SetColor(color.r, color.g, color.b);
        };
        if (tintEnabled) {
            // A checked box uses checkedTintColor when set. A checked box without it, or an
            // unchecked box without uncheckedTintColor, uses tintColor if any. Otherwise the
            // unchecked tint applies.
            if (checked && checkedTintColor) {
                tint(*checkedTintColor);
            } else if (checked || !uncheckedTintColor) {
                if (tintColor) {
                    tint(*tintColor);
                }
            } else {
                tint(*uncheckedTintColor);
            }
        }
        if (const auto sprite = GUISprites::Variant(_stateSprite, spriteName, state, GetSprite())) {
            sprite->DrawArea(x, y, box.x, box.y);
        }
        if (const auto icon = checked ? GetCheckedSprite() : GetUncheckedSprite()) {
            // The icon is centred on the box midpoint, truncated to whole pixels.
            icon->Draw(x + static_cast<float>(TNumber::TruncInt(box.x * 0.5)),
                       y + static_cast<float>(TNumber::TruncInt(box.y * 0.5)), -1, ALIGN_CENTER_CENTER.get(),
                       1.0f);
        }
    }
    // The scope has already ended, so the caption draws with the restored colour and alpha.
    if (!caption || !caption->IsVisible()) {
        return;
    }
    // The value is refreshed on each draw so the caption follows the checked state.
    caption->SetValue(GetValue());
    const auto saved = caption->color;
    // A darker copy is used: -60 when checked and -30 more when hovered. The original is put back
    // after drawing, so the darkening never accumulates.
    if (tintEnabled && saved) {
        auto darker = saved->Copy();
        if (checked) {
            darker->AdjustFactor(-60);
        }
        if (IsHovered()) {
            darker->AdjustFactor(-30);
        }
        caption->color = darker;
    }
    caption->Draw();
    caption->color = saved;
}
