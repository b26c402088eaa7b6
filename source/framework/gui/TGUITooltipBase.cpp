/*
 * Gives the generic tooltip a nine-patch background sprite, content padding that grows to fit that
 * sprite's content border, and a small three-row arrow on the side facing its widget. GetBGSprite
 * ties these together: it refreshes the cached sprite and, when the sprite changed or is still the
 * placeholder, drops the cached padding and marks the content changed, so GetContentPadding
 * computes it again. Update calls GetBGSprite every frame before the base update.
 * SetOrientationPreset places the arrow on the side opposite the direction the tooltip is placed
 * in.
 */
#include "framework/gui/TGUITooltipBase.h"

#include "framework/base/TTextCase.h"
#include "framework/geometry/TRectangle.h"
#include "framework/geometry/TVec2D.h"
#include "framework/gui/GUISprites.h"
#include "framework/sprites/TSprite.h"
#include "platform/TPlatform.h"

#include <algorithm>
#include <cmath>

ORBIVANE_DEFINE_CLASS(TGUITooltipBase, [](TClassBuilder<TGUITooltipBase>& c) {
    c.Field("bgSpriteName", &TGUITooltipBase::bgSpriteName);
    c.Field("_arrowType", &TGUITooltipBase::_arrowType);
})

void TGUITooltipBase::Initialize(const std::string& newTitle, const std::string& newContent,
                                 const std::shared_ptr<TRectangle>& newArea) {
    TTooltipBase::Initialize(newTitle, newContent, newArea);
    // After the base set-up the arrow points down, which matches the default offset above the
    // widget; a later SetOrientationPreset changes it.
    _arrowType = ARROW_DOWN;
}

std::shared_ptr<TVec2D> TGUITooltipBase::GetOffset() const {
    if (offset) {
        return offset;
    }
    // An offset set on this tooltip wins over the class-wide default. Otherwise a new (0, -5)
    // vector is made on each call.
    return _defaultOffset ? _defaultOffset : std::make_shared<TVec2D>(0.0f, -5.0f);
}

std::shared_ptr<TSprite> TGUITooltipBase::GetBGSprite() {
    const std::shared_ptr<TSprite> before = _bgSprite;
    const auto sprite = GUISprites::Cached(_bgSprite, bgSpriteName);
    // While the placeholder is shown, every call invalidates the padding, so it keeps being
    // recomputed until another sprite takes its place.
    if (sprite != before || (sprite && GUISprites::IsNamed(sprite.get(), GUISprites::PLACEHOLDER))) {
        _effectiveContentPadding = nullptr;
        _contentChanged = 1;
    }
    return sprite;
}

std::shared_ptr<TRectangle> TGUITooltipBase::GetContentPadding() {
    if (_effectiveContentPadding) {
        return _effectiveContentPadding;
    }
    const auto base = _contentPadding;
    auto padding = base->Copy();
    if (const auto sprite = GetBGSprite()) {
        if (const auto border = sprite->GetNinePatchContentBorder()) {
            // Each side takes the larger of the base padding and the sprite border: a base left of
            // 4 with a border left of 7 gives 7, and a base top of 6 with a border top of 3 gives
            // 6.
            padding->SetLeft(std::max(base->GetLeft(), border->GetLeft()));
            padding->SetTop(std::max(base->GetTop(), border->GetTop()));
            padding->SetRight(std::max(base->GetRight(), border->GetRight()));
            padding->SetBottom(std::max(base->GetBottom(), border->GetBottom()));
        }
    }
    // The result stays cached until GetBGSprite clears it.
    _effectiveContentPadding = padding;
    return padding;
}

void TGUITooltipBase::SetOrientationPreset(const std::string& direction, float distance) {
    TTooltipBase::SetOrientationPreset(direction, distance);
    const std::string upper = TTextCase::Upper(direction);
    // The arrow points back toward the widget, so a tooltip placed LEFT of it gets a right arrow.
    // TOP, as well as any unknown direction, keeps the down arrow.
    _arrowType = upper == "LEFT"     ? ARROW_RIGHT
                 : upper == "RIGHT"  ? ARROW_LEFT
                 : upper == "BOTTOM" ? ARROW_UP
                                     : ARROW_DOWN;
}

void TGUITooltipBase::Update() {
    // Called only for its side effect: the sprite is refreshed, and stale padding is dropped,
    // before the base update runs.
    GetBGSprite();
    TTooltipBase::Update();
}

void TGUITooltipBase::_DrawBackground(float x, float y, float w, float h) {
    if (const auto sprite = GetBGSprite()) {
        sprite->DrawArea(x, y, w, h);
    } else {
        TTooltipBase::_DrawBackground(x, y, w, h);
    }
    // The arrow is drawn after either background, so the background never covers it.
    _DrawArrow(x, y, w, h);
}

void TGUITooltipBase::_DrawArrow(float x, float y, float w, float h) {
    if (_arrowType == ARROW_NONE) {
        return;
    }
    TPlatform& platform = Platform();
    int r = 255, g = 255, b = 255;
    // The current drawing colour is saved and restored at the end, so the arrow's dark grey does
    // not carry over into later drawing.
    platform.GetColor(r, g, b);
    platform.SetColor(50, 50, 50);
    const float cx = std::floor(x + w / 2), cy = std::floor(y + h / 2);
    // Rows of 5, 3 and 1 pixels narrowing away from the box.
    for (int32_t i = 0; i < ARROW_SIZE; ++i) {
        // With ARROW_SIZE 3, row 0 has half 2 and a span of 5, row 1 a span of 3, and row 2 a span
        // of 1. step moves each row one pixel further out from the box edge, so the rows narrow to
        // a point.
        const float half = static_cast<float>(ARROW_SIZE - 1 - i);
        const float span = 2 * half + 1;
        const float step = static_cast<float>(i);
        switch (_arrowType) {
        case ARROW_DOWN:
            platform.DrawRect(cx - half, y + h + step, span, 1);
            break;
        case ARROW_UP:
            platform.DrawRect(cx - half, y - 1 - step, span, 1);
            break;
        case ARROW_LEFT:
            platform.DrawRect(x - 1 - step, cy - half, 1, span);
            break;
        // Only ARROW_RIGHT reaches this branch, since ARROW_NONE returned early.
        default:
            platform.DrawRect(x + w + step, cy - half, 1, span);
            break;
        }
    }
    platform.SetColor(r, g, b);
}
