/*
 * Implements a tooltip that walks through inactive, dwelling, active and fading-out steps on
 * timers measured with Time::GetTimeGone, and draws a padded box holding a bold title above
 * wrapped text. Update must run each frame to move between steps, and Render draws only in the
 * active and fading-out steps. Title and text are measured lazily: the setters raise
 * _contentChanged, and the size getters call measure before reading the cached sizes. The screen
 * position adds alignment, offset, render position and parent anchor to the shift that
 * MoveToVisibleScreenArea stores, and Render sets that shift before drawing.
 */
#include "framework/gui/TTooltipBase.h"

#include "framework/base/TTextCase.h"
#include "framework/data/TData.h"
#include "framework/fonts/TBitmapFont.h"
#include "framework/fonts/TBitmapFontManager.h"
#include "framework/geometry/TColor.h"
#include "framework/geometry/TRectangle.h"
#include "framework/geometry/TVec2D.h"
#include "framework/graphics/TVirtualGfx.h"
#include "framework/input/TMouseManager.h"
#include "framework/time/Time.h"
#include "platform/TPlatform.h"

#include <algorithm>
#include <cmath>

// Registers these members by name with the class builder. The min and max size limits, the draw
// hooks and the cached measured sizes are not registered.
ORBIVANE_DEFINE_CLASS(TTooltipBase, [](TClassBuilder<TTooltipBase>& c) {
    c.Field("area", &TTooltipBase::area);
    c.Field("alignment", &TTooltipBase::alignment);
    c.Field("offset", &TTooltipBase::offset);
    c.Field("parentArea", &TTooltipBase::parentArea);
    c.Field("parentAlignment", &TTooltipBase::parentAlignment);
    c.Field("_renderPosition", &TTooltipBase::_renderPosition);
    c.Field("_stepStartTime", &TTooltipBase::_stepStartTime);
    c.Field("_stepTime", &TTooltipBase::_stepTime);
    c.Field("dwellTime", &TTooltipBase::dwellTime);
    c.Field("activeTime", &TTooltipBase::activeTime);
    c.Field("fadeTime", &TTooltipBase::fadeTime);
    c.Field("data", &TTooltipBase::data);
    c.Field("title", &TTooltipBase::title);
    c.Field("content", &TTooltipBase::content);
    c.Field("titleColor", &TTooltipBase::titleColor);
    c.Field("contentColor", &TTooltipBase::contentColor);
    c.Field("_contentPadding", &TTooltipBase::_contentPadding);
    c.Field("_options", &TTooltipBase::_options);
    c.Field("_step", &TTooltipBase::_step);
    c.Field("_contentChanged", &TTooltipBase::_contentChanged);
})

namespace {

// Clamps one axis of v. A max component of zero or less means no upper bound. The min is applied
// last, so it wins over the max: v=50, max 40, min 45 gives 40 and then 45.
float clampTo(float v, const std::shared_ptr<TVec2D>& min, const std::shared_ptr<TVec2D>& max, bool x) {
    if (max && (x ? max->x : max->y) > 0) {
        v = std::min(v, x ? max->x : max->y);
    }
    if (min) {
        v = std::max(v, x ? min->x : min->y);
    }
    return v;
}

} // namespace

TTooltipBase::TTooltipBase() {
    data = std::make_shared<TData>();
    titleColor = std::make_shared<TColor>(50, 50, 50, 1.0f);
    contentColor = std::make_shared<TColor>(50, 50, 50, 1.0f);
    _contentPadding = std::make_shared<TRectangle>(2.0f, 3.0f, 2.0f, 3.0f);
}

// Fonts set to null are loaded again by the next GetFont or GetFontBold call.
void TTooltipBase::ResetClassGlobals() {
    sharedDwellTime = 1000;
    sharedDwellTimeSkipTime = 1000;
    // Far in the past, so the sum in GetDwellTime stays representable and reads the last display
    // as long ago.
    _lastTooltipActiveTime = std::numeric_limits<int64_t>::min() / 4;
    _useFont = nullptr;
    _useFontBold = nullptr;
}

// Must run before Update. _step starts at 0, which matches no step, so Update does nothing until
// SetStep(STEP_INACTIVE) here. A null area becomes an empty rectangle, and a zero width or height
// makes the box size itself to its text.
void TTooltipBase::Initialize(const std::string& newTitle, const std::string& newContent,
                              const std::shared_ptr<TRectangle>& newArea) {
    SetTitle(newTitle);
    SetContent(newContent);
    area = newArea ? newArea->Copy() : std::make_shared<TRectangle>(0.0f, 0.0f, 0.0f, 0.0f);
    // Clears OPTION_HAS_LIFETIME, so the active step lasts while the pointer stays rather than for
    // a fixed time.
    SetActiveTime(-1);
    alignment = ALIGN_CENTER_BOTTOM->Copy();
    parentAlignment = ALIGN_CENTER_TOP->Copy();
    SetStep(STEP_INACTIVE);
}

void TTooltipBase::SetOrientationPreset(const std::string& direction, float distance) {
    const std::string upper = TTextCase::Upper(direction);
    // A NaN or infinite distance counts as 0, and a negative one is mirrored by fabs. Any
    // unrecognised direction falls to the "above" branch.
    const float d = std::isfinite(distance) ? std::fabs(distance) : 0.0f;
    float ox = 0, oy = 0;
    if (upper == "LEFT") {
        parentAlignment = ALIGN_LEFT_CENTER->Copy();
        alignment = ALIGN_RIGHT_CENTER->Copy();
        ox = -d;
    } else if (upper == "RIGHT") {
        parentAlignment = ALIGN_RIGHT_CENTER->Copy();
        alignment = ALIGN_LEFT_CENTER->Copy();
        ox = d;
    } else if (upper == "BOTTOM") {
        parentAlignment = ALIGN_CENTER_BOTTOM->Copy();
        alignment = ALIGN_CENTER_TOP->Copy();
        oy = d;
    } else {
        parentAlignment = ALIGN_CENTER_TOP->Copy();
        alignment = ALIGN_CENTER_BOTTOM->Copy();
        oy = -d;
    }
    // A zero distance stores no offset, and screenAxis then skips the offset term.
    offset = d != 0.0f ? std::make_shared<TVec2D>(ox, oy) : nullptr;
}

// Options are bit flags, so one call can set or clear several OR-ed bits at once.
void TTooltipBase::SetOption(int32_t option, bool enable) {
    _options = enable ? (_options | option) : (_options & ~option);
}

void TTooltipBase::SetActiveTime(int32_t ms) {
    activeTime = ms;
    SetOption(OPTION_HAS_LIFETIME, ms != -1);
}

// Returns 0 and leaves the timer running when the step is unchanged or out of range. Otherwise it
// returns 1 and restarts the timer, with -1 meaning no time limit for the step.
int32_t TTooltipBase::SetStep(int32_t step) {
    if (step == _step || step < STEP_INACTIVE || step > STEP_FADING_OUT) {
        return 0;
    }
    switch (step) {
    case STEP_INACTIVE:
        _stepTime = -1;
        break;
    case STEP_DWELLING:
        // The dwell time is fixed on entry, using _lastTooltipActiveTime as it is at that moment.
        _stepTime = GetDwellTime();
        break;
    case STEP_ACTIVE:
        _stepTime = activeTime;
        break;
    default:
        _stepTime = fadeTime;
        break;
    }
    _step = step;
    _stepStartTime = Time::GetTimeGone();
    return 1;
}

bool TTooltipBase::IsStepTimeGone() const {
    if (_stepTime < 0) {
        return false;
    }
    // The comparison is strict, so a step of 0 ms ends on the first call after it started in a
    // later millisecond.
    return _stepStartTime + _stepTime < Time::GetTimeGone();
}

float TTooltipBase::GetStepProgress() const {
    if (_stepTime < 0) {
        return 0.0f;
    }
    if (_stepTime == 0) {
        return 1.0f;
    }
    // Example: fadeTime 100 and 25 ms gone gives 0.25. A negative elapsed time is clamped to 0.
    const double gone = static_cast<double>(Time::GetTimeGone() - _stepStartTime);
    return static_cast<float>(std::clamp(gone / _stepTime, 0.0, 1.0));
}

int32_t TTooltipBase::GetDwellTime() const {
    // Example: dwellTime 250 and sharedDwellTime 1000. If the last tooltip was showing 1500 ms
    // ago, the wait is 1250 ms. If it was showing 400 ms ago, the wait is 250 ms. Negative
    // settings count as 0.
    const bool longAgo = _lastTooltipActiveTime + sharedDwellTimeSkipTime <= Time::GetTimeGone();
    return std::max(0, dwellTime) + (longAgo ? std::max(0, sharedDwellTime) : 0);
}

std::shared_ptr<TRectangle> TTooltipBase::GetContentPadding() {
    return _contentPadding;
}

// The font is cached in a static, so every tooltip shares it after the first load.
std::shared_ptr<TBitmapFont> TTooltipBase::GetFont() {
    if (!_useFont) {
        _useFont = GetBitmapFont("Default", 12, 0);
    }
    return _useFont;
}

std::shared_ptr<TBitmapFont> TTooltipBase::GetFontBold() {
    if (!_useFontBold) {
        _useFontBold = GetBitmapFont("Default", 12, 1);
    }
    return _useFontBold;
}

// Marks content changed only on a real change, which avoids measuring again.
void TTooltipBase::SetTitle(const std::string& text) {
    if (text != title) {
        title = text;
        _contentChanged = 1;
    }
}

void TTooltipBase::SetContent(const std::string& text) {
    if (text != content) {
        content = text;
        _contentChanged = 1;
    }
}

void TTooltipBase::SetTitleAndContentMinLimits(float titleW, float titleH, float contentW, float contentH) {
    _minTitleDim = std::make_shared<TVec2D>(titleW, titleH);
    _minContentDim = std::make_shared<TVec2D>(contentW, contentH);
    _contentChanged = 1;
}

// Only the height of the content is limited by _maxContentDim. Its width is bounded through the
// wrap width, and clampTo gets no max for it. An empty string or a missing font measures as 0
// before the min limits apply.
void TTooltipBase::measure() {
    const auto bold = GetFontBold();
    const auto font = GetFont();
    _titleW = title.empty() || !bold ? 0.0f : bold->GetWidth(title);
    _titleH = title.empty() || !bold ? 0.0f : static_cast<float>(bold->GetMaxCharHeight(1));
    _titleW = clampTo(_titleW, _minTitleDim, _maxTitleDim, true);
    _titleH = clampTo(_titleH, _minTitleDim, _maxTitleDim, false);
    const float wrapW = _maxContentDim && _maxContentDim->x > 0 ? _maxContentDim->x : 0.0f;
    if (content.empty() || !font) {
        _contentW = 0;
        _contentH = 0;
    } else if (wrapW > 0) {
        const TVec2D size = font->GetBlockDimension(content, wrapW, -1);
        _contentW = size.x;
        _contentH = size.y;
    } else {
        const TVec2D size = font->GetBlockDimension(content, -1, -1);
        _contentW = size.x;
        _contentH = size.y;
    }
    _contentW = clampTo(_contentW, _minContentDim, nullptr, true);
    _contentH = clampTo(_contentH, _minContentDim, _maxContentDim, false);
    _contentChanged = 0;
}

float TTooltipBase::GetTitleWidth() {
    if (_contentChanged) {
        measure();
    }
    return _titleW;
}

float TTooltipBase::GetTitleHeight() {
    if (_contentChanged) {
        measure();
    }
    return _titleH;
}

// A positive area width overrides the measured width. Otherwise the result is the wider of title
// and text plus the left and right padding: title 60 and content 80 give 80 plus that padding.
float TTooltipBase::GetWidth() {
    if (area && area->GetW() > 0) {
        return area->GetW();
    }
    if (_contentChanged) {
        measure();
    }
    const auto p = GetContentPadding();
    return std::max(_titleW, _contentW) + p->GetLeft() + p->GetRight();
}

float TTooltipBase::GetHeight() {
    if (area && area->GetH() > 0) {
        return area->GetH();
    }
    if (_contentChanged) {
        measure();
    }
    const auto p = GetContentPadding();
    return _titleH + _contentH + p->GetTop() + p->GetBottom();
}

float TTooltipBase::GetContentWidth() {
    const auto p = GetContentPadding();
    return std::max(0.0f, GetWidth() - p->GetLeft() - p->GetRight());
}

// The title height is taken out, leaving the room below the header, never below 0.
float TTooltipBase::GetContentHeight() {
    const auto p = GetContentPadding();
    return std::max(0.0f, GetHeight() - p->GetTop() - p->GetBottom() - GetTitleHeight());
}

float TTooltipBase::GetInnerWidth() {
    return GetContentWidth();
}

std::shared_ptr<TVec2D> TTooltipBase::GetOffset() const {
    return offset;
}

// Sums the terms for one axis. Example: parent at x 100 with width 40, parentAlignment x 0.5,
// alignment x 0.5 and box width 30 give 100 + 20 - 15 = 105. The area position is used only when
// there is no parentArea.
float TTooltipBase::screenAxis(bool horizontal) {
    const float size = horizontal ? GetWidth() : GetHeight();
    float v = 0.0f;
    if (alignment) {
        v -= (horizontal ? alignment->x : alignment->y) * size;
    }
    if (const auto shift = GetOffset()) {
        v += horizontal ? shift->x : shift->y;
    }
    if (_renderPosition) {
        v += horizontal ? _renderPosition->x : _renderPosition->y;
    }
    if (parentArea) {
        const float anchor = parentAlignment ? (horizontal ? parentAlignment->x : parentAlignment->y) : 0.0f;
        v += anchor * (horizontal ? parentArea->GetW() : parentArea->GetH()) +
             (horizontal ? parentArea->GetX() : parentArea->GetY());
    } else if (area) {
        v += horizontal ? area->GetX() : area->GetY();
    }
    return v + (horizontal ? _visibleShiftX : _visibleShiftY);
}

float TTooltipBase::GetScreenX() {
    return screenAxis(true);
}

float TTooltipBase::GetScreenY() {
    return screenAxis(false);
}

std::shared_ptr<TRectangle> TTooltipBase::GetScreenRect() {
    return std::make_shared<TRectangle>(GetScreenX(), GetScreenY(), GetWidth(), GetHeight());
}

// Zeroes the shift first because GetScreenX and GetScreenY add it. Measuring with the old shift
// still applied would compute the correction from a moved position.
void TTooltipBase::MoveToVisibleScreenArea(int32_t enable) {
    _visibleShiftX = 0;
    _visibleShiftY = 0;
    if (!enable) {
        return;
    }
    const TVirtualGfx& gfx = TVirtualGfx::getInstance();
    // A virtual size of zero or less falls back to 320 by 200.
    const float screenW = static_cast<float>(gfx.VirtualWidth() > 0 ? gfx.VirtualWidth() : 320);
    const float screenH = static_cast<float>(gfx.VirtualHeight() > 0 ? gfx.VirtualHeight() : 200);
    // Pulls the box back inside. With x 300, width 40 and room 320, the box moves to 280, a shift
    // of -20. A box larger than the room ends at 0, so its left or top edge stays visible.
    const auto fit = [](float position, float size, float room) {
        if (position + size > room) {
            position = room - size;
        }
        return std::max(0.0f, position);
    };
    const float x = GetScreenX(), y = GetScreenY();
    if (std::isfinite(x) && std::isfinite(y)) {
        _visibleShiftX = fit(x, GetWidth(), screenW) - x;
        _visibleShiftY = fit(y, GetHeight(), screenH) - y;
    }
}

void TTooltipBase::onMouseOver() {
    SetOption(OPTION_HOVERED, true);
}

void TTooltipBase::onMouseOut() {
    SetOption(OPTION_HOVERED, false);
}

void TTooltipBase::StartFadeOut() {
    SetStep(STEP_FADING_OUT);
}

void TTooltipBase::FinishFadeOut() {
    SetStep(STEP_INACTIVE);
}

bool TTooltipBase::IsFadingOut() const {
    return IsStep(STEP_FADING_OUT);
}

void TTooltipBase::Update() {
    if (HasOption(OPTION_DISABLED)) {
        return;
    }
    bool hovered = false;
    // With manual hover checking, only the flag set from outside counts. Without it, and without a
    // parentArea, the tooltip never counts as hovered.
    if (HasOption(OPTION_MANUAL_HOVER_CHECK)) {
        hovered = HasOption(OPTION_MANUALLY_HOVERED);
    } else if (parentArea) {
        hovered = parentArea->ContainsXY(MouseManager().x, MouseManager().y);
    }
    if (hovered) {
        onMouseOver();
    } else if (HasOption(OPTION_HOVERED)) {
        onMouseOut();
    }
    if (IsStep(STEP_INACTIVE) && hovered) {
        SetStep(STEP_DWELLING);
    }
    // These checks run in sequence, so one call can advance through several steps. Dwelling that
    // ends without hover leads back to inactive unless a lifetime is set.
    if (IsStep(STEP_DWELLING) && IsStepTimeGone()) {
        SetStep(hovered || HasOption(OPTION_HAS_LIFETIME) ? STEP_ACTIVE : STEP_INACTIVE);
    }
    if (IsStep(STEP_ACTIVE)) {
        // Refreshed on every active frame, which makes other tooltips skip the shared dwell time
        // for sharedDwellTimeSkipTime afterwards.
        _lastTooltipActiveTime = Time::GetTimeGone();
        // With a lifetime the tooltip stays until its time runs out, even when the pointer leaves.
        // Without one it fades as soon as hover is lost.
        const bool over = HasOption(OPTION_HAS_LIFETIME) ? IsStepTimeGone() : !hovered;
        if (over) {
            StartFadeOut();
        }
    }
    if (IsStep(STEP_FADING_OUT) && IsStepTimeGone()) {
        FinishFadeOut();
    }
}

// x and y are an origin added to the computed screen position.
void TTooltipBase::Render(float x, float y) {
    if (HasOption(OPTION_DISABLED) || !(IsStep(STEP_ACTIVE) || IsStep(STEP_FADING_OUT))) {
        return;
    }
    // Recomputes the shift every frame, so the box follows moves of its parent and the screen
    // size.
    MoveToVisibleScreenArea(1);
    const float sx = GetScreenX(), sy = GetScreenY();
    const float w = GetWidth(), h = GetHeight();
    const auto p = GetContentPadding();
    TPlatform& platform = Platform();
    const float savedAlpha = platform.GetAlpha();
    if (IsFadingOut()) {
        // Squared fade. Halfway through, the alpha is 0.25 of the saved value. The saved alpha is
        // restored after drawing.
        const float left = 1.0f - GetStepProgress();
        platform.SetAlpha(savedAlpha * left * left);
    }
    // A hook, when set, replaces the default drawing, and it gets the tooltip itself to call the
    // defaults if needed.
    if (_customDrawBackground) {
        _customDrawBackground(*this, x + sx, y + sy, w, h);
    } else {
        _DrawBackground(x + sx, y + sy, w, h);
    }
    // The foreground rectangle is the box minus all four paddings.
    const float fx = x + sx + p->GetLeft(), fy = y + sy + p->GetTop();
    const float fw = w - p->GetLeft() - p->GetRight(), fh = h - p->GetTop() - p->GetBottom();
    if (_customDrawForeground) {
        _customDrawForeground(*this, fx, fy, fw, fh);
    } else {
        _DrawForeground(fx, fy, fw, fh);
    }
    platform.SetAlpha(savedAlpha);
}

// The header takes the top title-height band, and the content gets the rest below it.
void TTooltipBase::_DrawForeground(float x, float y, float w, float h) {
    const float th = GetTitleHeight();
    if (_customDrawHeader) {
        _customDrawHeader(*this, x, y, w, th);
    } else {
        _DrawHeader(x, y, w, th);
    }
    if (_customDrawContent) {
        _customDrawContent(*this, x, y + th, w, h - th);
    } else {
        _DrawContent(x, y + th, w, h - th);
    }
}

void TTooltipBase::_DrawHeader(float x, float y, float w, float h) {
    const auto bold = GetFontBold();
    if (title.empty() || !bold) {
        return;
    }
    bold->drawBlock(title, x, y, w, h, ALIGN_LEFT_CENTER.get(), titleColor.get(), 2, 1, 0.1f);
}

void TTooltipBase::_DrawContent(float x, float y, float, float) {
    const auto font = GetFont();
    if (content.empty() || !font) {
        return;
    }
    // Wraps at GetContentWidth with an unlimited height, whatever rectangle it is passed.
    font->drawBlock(content, x, y, GetContentWidth(), -1, ALIGN_LEFT_TOP.get(), contentColor.get(), 0);
}

// Draws two offset black shadows, then a full-alpha black rectangle, then a white rectangle inset
// by 1 that leaves a 1-pixel black frame.
void TTooltipBase::_DrawBackground(float x, float y, float w, float h) {
    TPlatform& platform = Platform();
    int r = 255, g = 255, b = 255;
    // The current color is saved so it can be restored at the end for later drawing.
    platform.GetColor(r, g, b);
    const float a = platform.GetAlpha();
    platform.SetColor(0, 0, 0);
    platform.SetAlpha(0.3f * a);
    platform.DrawRect(x + 2, y + 2, w, h);
    platform.SetAlpha(0.1f * a);
    platform.DrawRect(x + 1, y + 1, w, h);
    platform.SetAlpha(a);
    platform.DrawRect(x, y, w, h);
    platform.SetColor(255, 255, 255);
    platform.DrawRect(x + 1, y + 1, w - 2, h - 2);
    platform.SetColor(r, g, b);
    platform.SetAlpha(a);
}
