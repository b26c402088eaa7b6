/*
 * Implements the single-line field. Update takes keystrokes while the field is the manager's
 * keystroke receiver, edits `value` at the caret and fires change events. DrawInputContent lays
 * out and scrolls the text so the caret stays in view. Text is measured through tables of prefix
 * widths over code points, which the scrolling and the click-to-caret mapping share. _textPos,
 * maxTextWidthCurrent and _valueOffset are written while drawing and read by the next click. Three
 * strings follow an edit: `value` (live), `_valueBeforeEdit` (taken at focus, restored on cancel)
 * and `_valueAtLastUpdate` (for the per-update event). `_valueChanged` decides when finishEdit
 * reports the end of the edit.
 */
#include "framework/gui/TGUIinput.h"

#include "framework/base/TNumber.h"
#include "framework/base/TTextCase.h"
#include "framework/base/TUtf8.h"
#include "framework/data/TData.h"
#include "framework/fonts/TBitmapFont.h"
#include "framework/geometry/TColor.h"
#include "framework/geometry/TRectangle.h"
#include "framework/geometry/TVec2D.h"
#include "framework/gui/GUISprites.h"
#include "framework/gui/TGUIManager.h"
#include "framework/input/TInputSource.h"
#include "framework/input/TKeyManager.h"
#include "framework/input/TMouseManager.h"
#include "framework/resources/RegistryLookups.h"
#include "framework/sprites/TSprite.h"
#include "framework/time/Time.h"
#include "platform/TPlatform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

ORBIVANE_DEFINE_CLASS(TGUIinput, [](TClassBuilder<TGUIinput>& c) {
    c.Field("maxLength", &TGUIinput::maxLength);
    c.Field("color", &TGUIinput::color);
    c.Field("editColor", &TGUIinput::editColor);
    c.Field("maxTextWidthBase", &TGUIinput::maxTextWidthBase);
    c.Field("maxTextWidthCurrent", &TGUIinput::maxTextWidthCurrent);
    c.Field("spriteName", &TGUIinput::spriteName);
    c.Field("textEffectAmount", &TGUIinput::textEffectAmount);
    c.Field("textEffectType", &TGUIinput::textEffectType);
    c.Field("overlaySpriteName", &TGUIinput::overlaySpriteName);
    c.Field("overlayText", &TGUIinput::overlayText);
    c.Field("overlayColor", &TGUIinput::overlayColor);
    c.Field("overlayPosition", &TGUIinput::overlayPosition);
    c.Field("placeholder", &TGUIinput::placeholder);
    c.Field("placeholderColor", &TGUIinput::placeholderColor);
    c.Field("valueDisplacement", &TGUIinput::valueDisplacement);
    c.Field("_cursorPosition", &TGUIinput::_cursorPosition);
    c.Field("_valueChanged", &TGUIinput::_valueChanged);
    c.Field("_valueBeforeEdit", &TGUIinput::_valueBeforeEdit);
    c.Field("_valueAtLastUpdate", &TGUIinput::_valueAtLastUpdate);
    c.Field("_valueOffset", &TGUIinput::_valueOffset);
    c.Field("_editable", &TGUIinput::_editable);
})

namespace {

constexpr int32_t DEFAULT_MAX_LENGTH = 2048;

int32_t codeLength(const std::string& text) {
    // The length counts UTF-8 code points, not bytes, and is clamped into int32 range: "héllo"
    // gives 5 although it takes 6 bytes.
    return TNumber::ClampInt(static_cast<int64_t>(TUtf8::Length(text)));
}

// Widths of every beginning of `codes` (entry k: the first k code points).
std::vector<float> prefixWidths(TBitmapFont& font, const std::u32string& codes) {
    std::vector<float> widths = font.prefixWidths(codes);
    // The font's table is used only if it has one entry per prefix, entry 0 included. Otherwise
    // every prefix is encoded and measured on its own, which costs one measurement per code point.
    if (widths.size() != codes.size() + 1) {
        widths.assign(codes.size() + 1, 0.0f);
        for (size_t k = 1; k <= codes.size(); ++k) {
            widths[k] = font.GetWidth(TUtf8::Encode(codes.substr(0, k)));
        }
    }
    return widths;
}

// The largest end e >= from whose part [from, e) is at most `width` wide.
size_t fittingEnd(const std::vector<float>& widths, size_t from, size_t to, float width) {
    size_t end = from;
    // The loop stops before the first code point that would overflow. With widths {0, 6, 12, 20},
    // from 0 and width 13, the end becomes 2: prefix 2 costs 12, and prefix 3 would cost 20.
    while (end < to && widths[end + 1] - widths[from] <= width) {
        ++end;
    }
    return end;
}

} // namespace

TGUIinput::TGUIinput() {
    color = std::make_shared<TColor>(120, 120, 120, 1.0f);
}

void TGUIinput::ResetClassGlobals() {
    minDimension = nullptr;
    spriteNameDefault = "gfx_gui_input.default";
}

std::shared_ptr<TGUIinput> TGUIinput::Create(const TVec2D* position, const TVec2D* dimension,
                                             const std::string& text, int32_t length,
                                             const std::string& limitState) {
    // A field that already has a sprite name keeps it. The class default applies only when the
    // name is empty.
    if (spriteName.empty()) {
        spriteName = spriteNameDefault;
    }
    CreateBase(position, dimension, limitState);
    SetValue(text);
    SetMaxLength(length);
    // WOPT_KEYSTROKES marks the widget as one that takes the keyboard once it has the focus.
    setOption(WOPT_KEYSTROKES, true);
    auto self = std::static_pointer_cast<TGUIinput>(Self());
    GUIManager().Add(self);
    return self;
}

void TGUIinput::SetEditable(bool editable) {
    _editable = editable ? 1 : 0;
}

void TGUIinput::SetMaxLength(int32_t length) {
    // For example, -1 gives 2048, while 0 is kept and lets Update cut every value to nothing.
    maxLength = length < 0 ? DEFAULT_MAX_LENGTH : length;
}

void TGUIinput::SetMaxTextWidth(int32_t width) {
    maxTextWidthBase = width;
}

void TGUIinput::SetValueDisplacement(float x, float y) {
    valueDisplacement = std::make_shared<TVec2D>(x, y);
}

std::string TGUIinput::GetCurrentValue() const {
    return value;
}

void TGUIinput::SetOverlayPosition(const std::string& position) {
    const std::string lower = TTextCase::Lower(position);
    // The stored positions are suffixes used both for the sprite name and by the layout; any other
    // input clears the position.
    overlayPosition = lower == "left" ? "iconLeft" : lower == "right" ? "iconRight" : "";
}

std::shared_ptr<TSprite> TGUIinput::GetOverlaySprite() {
    if (overlaySprite) {
        return overlaySprite;
    }
    // A sprite set directly wins over a sprite name. A named sprite is fetched through the cache
    // held in _overlayCache.
    return overlaySpriteName.empty() ? nullptr : GUISprites::Cached(_overlayCache, overlaySpriteName, this);
}

void TGUIinput::SetOverlay(const std::shared_ptr<TSprite>& sprite, const std::string& text) {
    overlaySprite = sprite;
    // Each SetOverlay clears the other source, so GetOverlaySprite sees only the one just given. A
    // position of "left" is chosen when none is set yet.
    overlaySpriteName.clear();
    overlayText = text;
    if (overlayPosition.empty()) {
        SetOverlayPosition("left");
    }
}

void TGUIinput::SetOverlay(const std::string& name, const std::string& text) {
    overlaySprite = nullptr;
    overlaySpriteName = name;
    overlayText = text;
    if (overlayPosition.empty()) {
        SetOverlayPosition("left");
    }
}

std::shared_ptr<TRectangle> TGUIinput::GetOverlayArea() {
    if (!overlayText.empty()) {
        const auto font = GetFont();
        // Overlay text wins over a sprite when measuring. Without a font, its area is 0 by 0, and
        // callers treat that as no overlay.
        const float w = font ? font->GetWidth(overlayText) : 0.0f;
        const float h = font ? font->GetHeight(overlayText) : 0.0f;
        return std::make_shared<TRectangle>(0.0f, 0.0f, w, h);
    }
    if (const auto sprite = GetOverlaySprite()) {
        return std::make_shared<TRectangle>(0.0f, 0.0f, static_cast<float>(sprite->GetWidth(false)),
                                            static_cast<float>(sprite->GetHeight(false)));
    }
    // The negative width makes layoutText and DrawButtonOverlay leave room for nothing.
    return std::make_shared<TRectangle>(0.0f, 0.0f, -1.0f, -1.0f);
}

std::string TGUIinput::GetSpriteName() const {
    // With the default name and a left overlay this gives "gfx_gui_input.default.iconLeft", so the
    // background sprite has a cut-out for the icon.
    return overlayPosition.empty() ? spriteName : spriteName + "." + overlayPosition;
}

void TGUIinput::Resize(float w, float h) {
    // Only positive sizes are raised to the minimum. A 0 or -1, which the base Resize takes as
    // "keep the current size", passes through unchanged.
    if (minDimension) {
        if (w > 0) {
            w = std::max(w, minDimension->x);
        }
        if (h > 0) {
            h = std::max(h, minDimension->y);
        }
    }
    TGUIobject::Resize(w, h);
}

void TGUIinput::SetValue(const std::string& text) {
    // Setting the same text again changes nothing and fires nothing.
    if (text == value) {
        return;
    }
    _valueChanged = 1;
    // Both strings get the new text, so GetValue returns it at once. _valueChanged makes the next
    // Update without keystrokes report it through finishEdit.
    _valueBeforeEdit = text;
    value = text;
}

std::string TGUIinput::GetValue() const {
    // While an edit is open, this returns the text from before the edit. GetCurrentValue gives the
    // live text.
    return _valueChanged ? _valueBeforeEdit : value;
}

int32_t TGUIinput::setFocus() {
    const int32_t taken = TGUIobject::setFocus();
    if (taken) {
        // The value at the moment the focus is taken is what Escape restores and what the end
        // events report as "originalValue".
        _valueBeforeEdit = value;
        // Keys already queued are flushed, so they are not typed into the field.
        InputSource().FlushKeys();
    }
    return taken;
}

bool TGUIinput::ReceivesKeystrokes() {
    return GUIManager().GetKeystrokeReceiver().get() == this;
}

void TGUIinput::placeCaretAtClick() {
    if (!_textPos) {
        return;
    }
    const TMouseManager& mouse = MouseManager();
    // The hit area starts at the drawn text and is as wide as the text space of the last draw.
    // Before the first draw, _textPos is null and a click does nothing.
    const TRectangle textArea(_textPos->x, _textPos->y, static_cast<float>(maxTextWidthCurrent),
                              GetScreenHeight());
    if (!textArea.ContainsXY(mouse.x, mouse.y)) {
        return;
    }
    const auto font = GetFont();
    if (!font) {
        return;
    }
    const std::u32string codes = TUtf8::Decode(value);
    const std::vector<float> widths = prefixWidths(*font, codes);
    const size_t hidden = std::min(static_cast<size_t>(std::max(0, _valueOffset)), codes.size());
    // m is the click's distance from the start of the full text, counting the code points scrolled
    // out. With widths {0, 5, 10, 15}, no offset and a click 7 pixels in, m is 7, widths[2] = 10
    // is the first above it, and the caret goes to 1.
    const float m = widths[hidden] + (mouse.x - _textPos->x);
    for (size_t k = 0; k < codes.size(); ++k) {
        if (widths[k] > m) {
            _cursorPosition = std::max(0, static_cast<int32_t>(k) - 1);
            return;
        }
    }
}

void TGUIinput::Update() {
    TGUIobject::Update();
    if (IsRemoved()) {
        return;
    }
    const TGUIobjectPtr self = Self();
    TKeyManager& keys = KeyManager();
    bool firedNow = false;
    if (IsEnabled() && _editable) {
        if (keys.isHit(KEY_ENTER) && hasFocus()) {
            // Enter ends the edit by dropping the focus. The key is blocked for 200 so the same
            // press does not also act on whatever reacts next.
            keys.blockKey(KEY_ENTER, 200);
            GUIManager().ResetFocus();
        }
        if (ReceivesKeystrokes()) {
            // The press that gave the field the focus was taken before it
            // received keystrokes: it places the caret as well.
            if (MouseManager().isHit(1) || (!_receivedKeystrokes && mouseIsDown)) {
                placeCaretAtClick();
            }
            // A caret of -1 means "at the end" and becomes the code-point length before the
            // keystrokes are applied.
            if (_cursorPosition < 0) {
                _cursorPosition = codeLength(value);
            }
            std::string text = value;
            // A false result cancels the edit. The text from before the edit comes back, Escape is
            // blocked for 150 so it does not act a second time elsewhere, and the focus is
            // dropped.
            if (ConvertKeystrokesToText(text, _cursorPosition, true)) {
                value = text;
                if (value != _valueBeforeEdit) {
                    _valueChanged = 1;
                }
            } else {
                value = _valueBeforeEdit;
                keys.blockKey(KEY_ESCAPE, 150);
                GUIManager().ResetFocus();
            }
            // Each update whose text differs from the previous update's text fires one
            // onChangeValue with the "previousValue" as well. firedNow records that an event
            // already went out this update.
            if (value != _valueAtLastUpdate) {
                auto payload = std::make_shared<TData>();
                payload->AddNumber("type", 1);
                payload->AddString("value", value);
                payload->AddString("originalValue", _valueBeforeEdit);
                payload->AddString("previousValue", _valueAtLastUpdate);
                _valueAtLastUpdate = value;
                firedNow = true;
                Fire("guiinput.onChangeValue", payload);
            }
        }
    }
    // This runs once the field no longer takes keystrokes, after Enter, Escape, losing focus or a
    // SetValue from outside. The IsRemoved check skips it when a listener removed the widget.
    if (!IsRemoved() && !ReceivesKeystrokes() && _valueChanged) {
        finishEdit(firedNow);
    }
    // This is remembered for the next update, whose press test uses it to place the caret for the
    // click that gave the focus.
    _receivedKeystrokes = ReceivesKeystrokes();
    if (_editable && _receivedKeystrokes) {
        SetState("active");
    }
    if (codeLength(value) > maxLength) {
        // Cutting works on code points, so a character is never split. "héllo" with maxLength 3
        // becomes "hél", and the caret returns to the end.
        value = TUtf8::Encode(TUtf8::Decode(value).substr(0, static_cast<size_t>(std::max(0, maxLength))));
        _cursorPosition = -1;
    }
}

void TGUIinput::finishEdit(bool firedThisUpdate) {
    // The caret goes back to "end" and the edit is closed before the events fire, so listeners see
    // a finished field.
    _cursorPosition = -1;
    _valueChanged = 0;
    const auto payload = [this] {
        auto data = std::make_shared<TData>();
        data->AddNumber("type", 1);
        data->AddString("value", value);
        data->AddString("originalValue", _valueBeforeEdit);
        return data;
    };
    // When an onChangeValue already went out in this update, guiobject.onChange is not sent. A
    // listener of onChange may remove the widget, so the final onChangeValue is sent only if the
    // widget is still there.
    if (!firedThisUpdate) {
        Fire("guiobject.onChange", payload());
    }
    if (!IsRemoved()) {
        Fire("guiinput.onChangeValue", payload());
    }
}

void TGUIinput::layoutText(float& textX, float& textW) {
    const auto overlay = GetOverlayArea();
    // A visible overlay takes its width plus a 2-pixel gap.
    const float overlayW = overlay->GetW() > 0 ? overlay->GetW() + 2.0f : 0.0f;
    textX = valueDisplacement ? valueDisplacement->x : 2.0f;
    float rightMargin = 2.0f;
    if (overlayPosition == "iconLeft") {
        textX += overlayW;
    } else if (overlayPosition == "iconRight") {
        rightMargin += overlayW;
    }
    // Example: a 16-pixel icon on the left of a 100-pixel field gives textX = 2 + 18 = 20 and
    // textW = 100 - 20 - 2 = 78. A positive maxTextWidthBase replaces the computed width.
    textW = maxTextWidthBase > 0 ? static_cast<float>(maxTextWidthBase)
                                 : std::max(0.0f, GetScreenWidth() - textX - rightMargin);
}

void TGUIinput::DrawContent() {
    TGUIDrawScope scope(GetScreenAlpha());
    const TVec2D position(GetScreenX(), GetScreenY());
    const std::string name = GetSpriteName();
    const auto plain = GUISprites::Cached(_sprite, name, this);
    // The plain sprite of the name is handed to Variant together with the state, which holds "."
    // plus the state name (such as ".active"), to get the background for the current state.
    if (const auto sprite = GUISprites::Variant(_stateSprite, name, state, plain)) {
        sprite->DrawArea(position.x, position.y, GetScreenWidth(), GetScreenHeight());
    }
    DrawButtonOverlay(position);
    DrawInputContent(position);
}

void TGUIinput::DrawButtonOverlay(const TVec2D& position) {
    if (overlayPosition.empty()) {
        return;
    }
    const auto area = GetOverlayArea();
    if (area->GetW() <= 0) {
        return;
    }
    // The overlay sits 2 pixels inside the left edge, or with its right side 2 pixels inside the
    // right edge.
    const float x = overlayPosition == "iconLeft" ? position.x + 2.0f
                                                  : position.x + GetScreenWidth() - area->GetW() - 2.0f;
    // Centred vertically, 2 pixels from its side.
    const float y = position.y + std::floor((GetScreenHeight() - area->GetH()) / 2.0f);
    if (!overlayText.empty()) {
        if (const auto font = GetFont()) {
            font->draw(overlayText, x, y, overlayColor ? overlayColor.get() : color.get());
        }
    } else if (const auto sprite = GetOverlaySprite()) {
        sprite->Draw(x, y);
    }
}

void TGUIinput::DrawInputContent(const TVec2D& position) {
    const auto font = GetFont();
    if (!font) {
        return;
    }
    float textX = 0, textW = 0;
    layoutText(textX, textW);
    const float textY =
        valueDisplacement
            ? valueDisplacement->y
            : std::floor((GetScreenHeight() - static_cast<float>(font->GetMaxCharHeight(1))) / 2);
    // Stored for placeCaretAtClick, which maps the next click with the position and width of this
    // draw.
    _textPos = std::make_shared<TVec2D>(position.x + textX, position.y + textY);
    maxTextWidthCurrent = TNumber::TruncInt(textW);
    const float x = _textPos->x, y = _textPos->y;
    const bool editing = _editable && ReceivesKeystrokes();
    if (!editing) {
        // Outside editing, nothing is scrolled. The text, or the placeholder when the value is
        // empty, is drawn from its start and cut after the last code point that fits in textW.
        _valueOffset = 0;
        const bool showPlaceholder = value.empty();
        const std::u32string codes = TUtf8::Decode(showPlaceholder ? placeholder : value);
        const std::vector<float> widths = prefixWidths(*font, codes);
        const std::string shown = TUtf8::Encode(codes.substr(0, fittingEnd(widths, 0, codes.size(), textW)));
        const TColor* textColor = showPlaceholder && placeholderColor ? placeholderColor.get() : color.get();
        font->drawStyled(shown, x, y, textColor, textEffectType, 1, textEffectAmount);
        return;
    }
    std::shared_ptr<TColor> textColor = editColor;
    if (!textColor) {
        // The edit colour is made from a copy, so adjusting it by -80 leaves `color` unchanged. A
        // field without a colour starts from the constructor's grey.
        textColor = color ? color->Copy() : std::make_shared<TColor>(120, 120, 120, 1.0f);
        textColor->AdjustFactor(-80);
    }
    const std::u32string codes = TUtf8::Decode(value);
    const size_t caret =
        _cursorPosition < 0 ? codes.size() : std::min(codes.size(), static_cast<size_t>(_cursorPosition));
    const std::vector<float> widths = prefixWidths(*font, codes);
    // Drop leading characters until the part before the caret fits.
    size_t offset = 0;
    // Example: with code points 10 pixels wide, a caret at 12 and textW 75, the offset rises until
    // 120 - 10 * offset is at most 75. That gives offset 5 and 70 pixels before the caret.
    while (offset < caret && widths[caret] - widths[offset] > textW) {
        ++offset;
    }
    _valueOffset = static_cast<int32_t>(offset);
    const float beforeW = widths[caret] - widths[offset];
    // The part after the caret gets only the width left over. In the example above, 5 pixels
    // remain, and no 10-pixel code point after the caret is drawn.
    const size_t end = fittingEnd(widths, caret, codes.size(), textW - beforeW);
    font->drawStyled(TUtf8::Encode(codes.substr(offset, caret - offset)), x, y, textColor.get(),
                     textEffectType, 1, textEffectAmount);
    font->drawStyled(TUtf8::Encode(codes.substr(caret, end - caret)), x + beforeW, y, textColor.get(),
                     textEffectType, 1, textEffectAmount);
    // The caret takes the colour of the text it stands in: in the drawing
    // colour (white) it would vanish on the light field.
    TPlatform& platform = Platform();
    int r = 255, g = 255, b = 255;
    platform.GetColor(r, g, b);
    // The drawing colour is saved, set to the text's colour for the caret, and restored
    // afterwards.
    platform.SetColor(textColor->r, textColor->g, textColor->b);
    DrawCaret(x + beforeW, y);
    platform.SetColor(r, g, b);
}

void TGUIinput::DrawCaret(float x, float y) {
    const int64_t t = Time::GetTimeGone();
    const double degrees = static_cast<double>(t) / 4.0;
    // The elapsed time is turned into degrees at a quarter per unit, so the sine is positive, and
    // the caret shows, for 720 units out of every 1440. For example, at t = 1000 the angle is 250
    // degrees and the caret is hidden.
    if (std::sin(std::fmod(degrees, 360.0) * std::numbers::pi / 180.0) <= 0.0) {
        return;
    }
    if (const auto font = GetFont()) {
        Platform().DrawRect(x, y, 1, static_cast<float>(font->GetMaxCharHeight(1)));
    }
}
