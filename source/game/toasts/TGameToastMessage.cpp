/*
 * Implements the game's toast message: font fallbacks, background sprites chosen by message type,
 * a height derived from the texts, and the drawing of caption, text and life-time bar.
 * RecalculateHeight and RenderForeground use the same insets and content width. The setters either
 * recalculate at once or, when told to skip, leave it to the caller. Close events arrive through
 * the event manager, and Remove drops those listeners before the base removal.
 */
#include "game/toasts/TGameToastMessage.h"

#include "framework/base/TNumber.h"
#include "framework/event/TEventManager.h"
#include "framework/fonts/TBitmapFont.h"
#include "framework/fonts/TBitmapFontManager.h"
#include "framework/geometry/TRectangle.h"
#include "framework/gui/GUISprites.h"
#include "framework/resources/RegistryLookups.h"
#include "framework/sprites/TSprite.h"
#include "platform/TPlatform.h"

ORBIVANE_DEFINE_CLASS(TGameToastMessage, [](TClassBuilder<TGameToastMessage>& c) {
    c.Field("messageType", &TGameToastMessage::messageType);
    c.Field("caption", &TGameToastMessage::caption);
    c.Field("text", &TGameToastMessage::text);
    c.Field("clickText", &TGameToastMessage::clickText);
    c.Field("textColor", &TGameToastMessage::textColor);
    c.Field("captionColor", &TGameToastMessage::captionColor);
    c.Field("priority", &TGameToastMessage::priority);
    c.Field("showBackgroundSprite", &TGameToastMessage::showBackgroundSprite);
    c.Method("onReceiveCloseEvent", &TGameToastMessage::onReceiveCloseEvent);
})

std::shared_ptr<TBitmapFont> TGameToastMessage::GetCaptionFont() const {
    // With no font of its own, the message uses the manager's bold base font; the text font below
    // falls back to the regular base font.
    return captionFont ? captionFont : GetBitmapFontManager().baseFontBold;
}

std::shared_ptr<TBitmapFont> TGameToastMessage::GetTextFont() const {
    return textFont ? textFont : GetBitmapFontManager().baseFont;
}

std::shared_ptr<TBitmapFont> TGameToastMessage::GetClickTextFont() const {
    return GetBitmapFontManager().baseFontItalic;
}

void TGameToastMessage::SetMessageType(int32_t type) {
    messageType = type;
    // Other type values keep the current sprite. The height is recalculated in every case, since
    // the sprite's nine-patch border sets the insets.
    if (type == TYPE_ATTENTION) {
        backgroundSprite = GetSpriteFromRegistry("toastmessage.attention");
    } else if (type == TYPE_NORMAL) {
        backgroundSprite = GetSpriteFromRegistry("toastmessage.normal");
    }
    RecalculateHeight();
}

void TGameToastMessage::AddCloseOnEvent(const std::string& trigger) {
    // Held weakly: the bus must not keep a closed message alive.
    std::weak_ptr<TGameToastMessage> weak = std::static_pointer_cast<TGameToastMessage>(shared_from_this());
    auto link = EventManager().registerListenerFunction(
        trigger,
        [weak](const std::shared_ptr<TEventBase>& event) {
            const auto self = weak.lock();
            // A message that no longer exists answers 0; a live one closes and answers 1.
            return self ? self->onReceiveCloseEvent(event) : 0;
        },
        shared_from_this());
    if (link) {
        _registeredEventListener.push_back(link);
    }
}

int32_t TGameToastMessage::onReceiveCloseEvent(const std::shared_ptr<TEventBase>&) {
    Close();
    return 1;
}

namespace {
int32_t StoreText(std::string& field, const std::string& value) {
    // Returns 0 for an unchanged value, so the setters report no change and skip the height
    // recalculation.
    if (field == value) {
        return 0;
    }
    field = value;
    return 1;
}
} // namespace

int32_t TGameToastMessage::SetCaption(const std::string& value, int32_t skipRecalculate) {
    if (!StoreText(caption, value)) {
        return 0;
    }
    // A non-zero skipRecalculate leaves the height stale until the caller recalculates, as Show
    // does once after setting everything.
    if (!skipRecalculate) {
        RecalculateHeight();
    }
    return 1;
}

int32_t TGameToastMessage::SetText(const std::string& value, int32_t skipRecalculate) {
    if (!StoreText(text, value)) {
        return 0;
    }
    if (!skipRecalculate) {
        RecalculateHeight();
    }
    return 1;
}

int32_t TGameToastMessage::SetClickText(const std::string& value, int32_t skipRecalculate) {
    if (!StoreText(clickText, value)) {
        return 0;
    }
    if (!skipRecalculate) {
        RecalculateHeight();
    }
    return 1;
}

std::shared_ptr<TSprite> TGameToastMessage::shownSprite() const {
    // The sprite counts neither for drawing nor for insets when the background is switched off,
    // missing, or still the registry's placeholder.
    if (!showBackgroundSprite || !backgroundSprite ||
        GUISprites::IsNamed(backgroundSprite.get(), GUISprites::PLACEHOLDER)) {
        return nullptr;
    }
    return backgroundSprite;
}

void TGameToastMessage::contentInsets(float& top, float& left, float& bottom, float& right) const {
    top = left = bottom = right = 0.0f;
    if (const auto sprite = shownSprite()) {
        // Four sides in one rectangle: top, left, bottom, right.
        const auto border = sprite->GetNinePatchContentBorder();
        top = border->GetX();
        left = border->GetY();
        bottom = border->GetW();
        right = border->GetH();
    }
}

float TGameToastMessage::GetContentWidth() const {
    float top = 0, left = 0, bottom = 0, right = 0;
    contentInsets(top, left, bottom, right);
    // The area width less the left and right insets: a width of 90 with insets 4 and 4 gives 82.
    return area->GetW() - left - right;
}

void TGameToastMessage::RecalculateHeight() {
    float top = 0, left = 0, bottom = 0, right = 0;
    contentInsets(top, left, bottom, right);
    const float width = GetContentWidth();
    // The sum is kept in double and truncated once at the end; each block height is also truncated
    // before it is added.
    double height = top;
    if (const auto font = GetCaptionFont()) {
        // Two pixels are added below the caption; the gap is counted even when there is no caption
        // font.
        height += TNumber::TruncInt(font->GetBlockHeight(caption, width, 0)) + 2;
    } else {
        height += 2;
    }
    if (const auto font = GetTextFont()) {
        height += TNumber::TruncInt(font->GetBlockHeight(text, width, 0));
        if (!clickText.empty()) {
            height += TNumber::TruncInt(font->GetBlockHeight(clickText, width, 0));
        }
    }
    height += bottom;
    if (_lifeTime > 0.0f) {
        height += 5;
    }
    // With top 4, caption 12.7, text 20.2, no click text, bottom 4 and a positive life time: 4 +
    // 12 + 2 + 20 + 4 + 5 = 47.
    SetSize(area->GetW(), static_cast<float>(TNumber::TruncInt(height)));
}

int32_t TGameToastMessage::Remove() {
    // The listeners go first, so no close event can reach a message that is being removed.
    EventManager().unregisterListenersByLinks(_registeredEventListener);
    _registeredEventListener.clear();
    return TToastMessage::Remove();
}

void TGameToastMessage::SetLifeTime(float seconds) {
    TToastMessage::SetLifeTime(seconds);
    // Only a positive life time recalculates, adding the 5 pixels of the bar.
    if (_lifeTime > 0.0f) {
        RecalculateHeight();
    }
}

void TGameToastMessage::RenderBackground(float x, float y) {
    if (!showBackgroundSprite) {
        return;
    }
    if (!shownSprite()) {
        // Not loaded yet: asked for again every frame until it is.
        SetMessageType(messageType);
    }
    if (const auto sprite = shownSprite()) {
        sprite->DrawArea(x, y, area->GetW(), area->GetH());
    }
}

void TGameToastMessage::RenderForeground(float x, float y) {
    float top = 0, left = 0, bottom = 0, right = 0;
    contentInsets(top, left, bottom, right);
    const float width = GetContentWidth();
    const float contentLeft = static_cast<float>(TNumber::TruncInt(x + left));
    float contentTop = static_cast<float>(TNumber::TruncInt(y + top));
    if (const auto font = GetCaptionFont()) {
        const float h = font->GetBlockHeight(caption, width, 0);
        // A black copy one pixel lower is drawn first, then the caption in its colour over it,
        // which gives a drop shadow.
        font->drawBlock(caption, contentLeft + 1, contentTop + 1, width, h, nullptr, TColor::clBlack.get());
        font->drawBlock(caption, contentLeft + 1, contentTop, width, h, nullptr, captionColor.get());
        contentTop += static_cast<float>(TNumber::TruncInt(h));
    }
    if (const auto font = GetTextFont()) {
        // The click text follows the text in the same font.
        const std::string body = text + clickText;
        const float h = font->GetBlockHeight(body, width - 2, 0);
        // The text is drawn 2 pixels below the caption, matching the gap RecalculateHeight counts,
        // with a black shadow one pixel under it.
        font->drawBlock(body, contentLeft + 1, contentTop + 3, width - 2, h, nullptr, TColor::clBlack.get());
        font->drawBlock(body, contentLeft + 1, contentTop + 2, width - 2, h, nullptr, textColor.get());
    }
    if (_lifeTime > 0.0f) {
        TPlatform& platform = Platform();
        int r = 0, g = 0, b = 0;
        // The current draw colour is saved here and restored after the bar, so later drawing keeps
        // its colour.
        platform.GetColor(r, g, b);
        platform.SetColor(_lifeTimeBarColor->r, _lifeTimeBarColor->g, _lifeTimeBarColor->b);
        // The bar width scales the content width by the progress: a progress of 0.5 on 82-wide
        // content gives 41.
        const float barWidth = static_cast<float>(TNumber::TruncInt(GetLifeTimeProgress() * width));
        // The bar starts at the text offset's x rather than at the left inset, and its top sits
        // _lifeTimeBarBottomY above the message's bottom edge.
        platform.DrawRect(static_cast<float>(TNumber::TruncInt(x + _textOffset->x)),
                          static_cast<float>(TNumber::TruncInt(y + area->GetH() - _lifeTimeBarBottomY)),
                          barWidth, static_cast<float>(_lifeTimeBarHeight));
        platform.SetColor(r, g, b);
    }
}
