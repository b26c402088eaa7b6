/*
 * Implements a captioned button. Create sets up the base widget, builds the caption through
 * SetValue, then registers the button with the GUI manager. Resize fills in non-positive
 * dimensions from the font or sprite according to the auto-size modes, then fits the caption.
 * Drawing picks a state sprite with fallback to the plain one, then draws the caption label. The
 * button owns that label, and it is taken out of the GUI manager, so it is drawn and updated only
 * through the button.
 */
#include "framework/gui/TGUIButton.h"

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

#include <algorithm>

ORBIVANE_DEFINE_CLASS(TGUIButton, [](TClassBuilder<TGUIButton>& c) {
    c.Field("manualState", &TGUIButton::manualState);
    c.Field("spriteName", &TGUIButton::spriteName);
    c.Field("captionArea", &TGUIButton::captionArea);
    c.Field("autoSizeModeWidth", &TGUIButton::autoSizeModeWidth);
    c.Field("autoSizeModeHeight", &TGUIButton::autoSizeModeHeight);
})

std::shared_ptr<TGUIButton> TGUIButton::Create(const TVec2D* position, const TVec2D* dimension,
                                               const std::string& text, const std::string& limitState) {
    CreateBase(position, dimension, limitState);
    SetValue(text);
    auto self = std::static_pointer_cast<TGUIButton>(Self());
    GUIManager().Add(self);
    return self;
}

int32_t TGUIButton::onClick(const std::shared_ptr<TEventBase>& event) {
    // The base handler runs first; if it vetoes the event, no "guibutton.OnClick" is fired.
    TGUIobject::onClick(event);
    if (!event->isVeto()) {
        Fire("guibutton.OnClick", event->GetData());
    }
    return 0;
}

std::string TGUIButton::GetValue() const {
    // Once the caption exists it holds the text; `value` answers only before that.
    return caption ? caption->GetValue() : value;
}

void TGUIButton::SetValue(const std::string& text) {
    SetCaption(text, nullptr);
}

void TGUIButton::SetAppearanceChanged(bool changed) {
    TGUIobject::SetAppearanceChanged(changed);
    // The change is passed on to the caption unless it is already flagged.
    if (changed && caption && !caption->IsAppearanceChanged()) {
        caption->SetAppearanceChanged(true);
    }
}

int32_t TGUIButton::onStatusAppearanceChange() {
    // Negative sizes make Resize recompute both dimensions from the auto-size modes.
    Resize(-1, -1);
    return 0;
}

void TGUIButton::Resize(float w, float h) {
    // With AUTO_SIZE_MODE_NONE a non-positive width is kept as given, e.g. -1.
    if (w <= 0) {
        if (autoSizeModeWidth == AUTO_SIZE_MODE_TEXT) {
            const auto font = GetFont();
            // For example, a caption 40 pixels wide gives a width of 48.
            w = (font ? font->GetWidth(GetValue()) : 0.0f) + 8.0f;
        } else if (autoSizeModeWidth == AUTO_SIZE_MODE_SPRITE) {
            const auto sprite = GetSprite();
            w = sprite ? static_cast<float>(sprite->GetWidth(false)) : 0.0f;
        }
    }
    if (h <= 0) {
        const float current = rect->GetH();
        // A height of -1 means unset. A set height with mode NONE is kept. Otherwise the height is
        // the larger of a base (the current height, or the font's max char height in text mode)
        // and the sprite's height: current -1 with a 24-pixel sprite gives 24; a 14-pixel font
        // with a 20-pixel sprite gives 20.
        if (current != -1.0f && autoSizeModeHeight == AUTO_SIZE_MODE_NONE) {
            h = current;
        } else {
            float base = current;
            if (autoSizeModeHeight == AUTO_SIZE_MODE_TEXT) {
                const auto font = GetFont();
                base = font ? static_cast<float>(font->GetMaxCharHeight(1)) : 0.0f;
            }
            const auto sprite = GetSprite();
            h = std::max(base, sprite ? static_cast<float>(sprite->GetHeight(false)) : 0.0f);
        }
    }
    TGUIobject::Resize(w, h);
    // Runs after the resize so the caption fills the new rectangle.
    RepositionCaption();
}

std::shared_ptr<TSprite> TGUIButton::GetSprite() {
    return GUISprites::Cached(_sprite, spriteName, this);
}

void TGUIButton::SetAutoSizeMode(int32_t widthMode, int32_t heightMode) {
    autoSizeModeWidth = widthMode;
    autoSizeModeHeight = heightMode;
    Resize(-1, -1);
}

void TGUIButton::SetCaption(const std::string& text, const std::shared_ptr<TColor>& textColor) {
    if (!caption) {
        // The label is taken out of the manager so only the button draws it. It is positioned
        // before being parented.
        caption = std::make_shared<TGUILabel>()->Create(nullptr, text, textColor, "");
        caption->SetContentPosition(0.5f, 0.5f);
        caption->setOption(WOPT_PARENT_FONT_FIRST, true);
        GUIManager().Remove(caption);
        RepositionCaption();
        caption->setParent(Self());
    } else if (caption->GetValue() != text) {
        caption->SetValue(text);
    }
    // An explicit colour wins. Otherwise each button gets its own copy of the class default, so
    // changing one button's colour leaves the default alone. With neither, the colour is left as
    // it was.
    if (textColor) {
        caption->color = textColor;
    } else if (_typeDefaultCaptionColor) {
        caption->color = _typeDefaultCaptionColor->Copy();
    }
}

void TGUIButton::SetCaptionOffset(float x, float y) {
    if (!captionArea) {
        // A zero width and height mean the caption fills the rest of the button.
        captionArea = std::make_shared<TRectangle>(0.0f, 0.0f, 0.0f, 0.0f);
    }
    captionArea->SetXY(x, y);
}

void TGUIButton::SetTypeCaptionColor(const TColor* textColor) {
    _typeDefaultCaptionColor = textColor ? textColor->Copy() : nullptr;
}

void TGUIButton::SetCaptionAlign(float x, float y) {
    if (caption) {
        caption->SetContentPosition(x, y);
    }
}

void TGUIButton::RepositionCaption() {
    if (!caption) {
        return;
    }
    if (!captionArea) {
        caption->SetPosition(0, 0);
        caption->rect->SetWH(rect->GetW(), rect->GetH());
    } else {
        // Coordinates of -1 count as 0, and non-positive sizes take the remainder. For example, a
        // 100x30 button with area (10, 5, 0, 0) puts the caption at (10, 5) with size 90x25.
        const float x = captionArea->GetX() == -1.0f ? 0.0f : captionArea->GetX();
        const float y = captionArea->GetY() == -1.0f ? 0.0f : captionArea->GetY();
        const float w = captionArea->GetW() > 0 ? captionArea->GetW() : rect->GetW() - x;
        const float h = captionArea->GetH() > 0 ? captionArea->GetH() : rect->GetH() - y;
        caption->SetPosition(x, y);
        caption->rect->SetWH(w, h);
    }
    caption->SetContentPosition(0.5f, 0.5f);
    // Clearing the cache makes the label measure its text again for the new rectangle.
    caption->_valueDimensionCache = nullptr;
}

std::shared_ptr<TSprite> TGUIButton::stateSprite(const std::string& baseName,
                                                 const std::shared_ptr<TSprite>& plain) {
    // Being disabled overrides the hover or press state suffix.
    const std::string suffix = !IsEnabled() ? ".disabled" : state;
    return GUISprites::Variant(_stateSprite, baseName, suffix, plain);
}

void TGUIButton::DrawContent() {
    TGUIDrawScope scope(GetScreenAlpha());
    const TVec2D position(GetScreenX(), GetScreenY());
    const auto sprite = stateSprite(spriteName, GetSprite());
    if (sprite) {
        // IsNamed holds when the variant fell back to the plain sprite or the placeholder, so the
        // press is shown by the one-pixel shift instead.
        const bool pressedWithoutOwnSprite =
            state == ".active" && GUISprites::IsNamed(sprite.get(), spriteName);
        const float shift = pressedWithoutOwnSprite ? 1.0f : 0.0f;
        sprite->DrawArea(position.x + shift, position.y + shift, rect->GetW(), rect->GetH());
    }
    DrawButtonContent(position);
}

void TGUIButton::DrawButtonContent(const TVec2D&) {
    if (!caption || !caption->IsVisible()) {
        return;
    }
    const bool pressed = state == ".active";
    if (pressed) {
        // The caption is moved back after drawing, so its stored position never changes.
        caption->Move(1, 1);
    }
    caption->Draw();
    if (pressed) {
        caption->Move(-1, -1);
    }
}

void TGUIButton::Update() {
    TGUIobject::Update();
    // The caption is skipped once the button has been removed during its own update.
    if (caption && !IsRemoved()) {
        caption->Update();
    }
}
