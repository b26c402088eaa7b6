#pragma once

#include "framework/gui/TGUIobject.h"

#include <cstdint>
#include <memory>
#include <string>

class TColor;
class TSprite;

// A single-line text field. It takes the keyboard while it has the focus
// (WOPT_KEYSTROKES): typed characters go in at the caret, Backspace,
// Delete, Home, End and the arrows edit and move, Enter commits and Escape
// brings back the text from before the edit. Lengths, the caret and the
// scrolled-out part count code points, so a character is never split.
//
// Each update that changed the text while editing fires
// "guiinput.onChangeValue" with "previousValue"; when the edit ends (or a
// value was set from outside) "guiobject.onChange" and
// "guiinput.onChangeValue" report the new value against the value from
// before. GetValue answers the value from before the edit until then.
class TGUIinput : public TGUIobject {
    ORBIVANE_CLASS(TGUIinput, TGUIobject)
public:
    TGUIinput();

    // maxLength < 0 means 2048.
    virtual std::shared_ptr<TGUIinput> Create(const TVec2D* position, const TVec2D* dimension,
                                              const std::string& value, int32_t maxLength,
                                              const std::string& limitState);
    virtual void SetEditable(bool editable);
    // Negative: 2048.
    virtual void SetMaxLength(int32_t length);
    virtual void SetMaxTextWidth(int32_t width);
    virtual void SetValueDisplacement(float x, float y);
    // The text as it is now, also while editing.
    virtual std::string GetCurrentValue() const;
    // "left" or "right" (any case); anything else removes the position.
    virtual void SetOverlayPosition(const std::string& position);
    virtual std::shared_ptr<TSprite> GetOverlaySprite();
    virtual void SetOverlay(const std::shared_ptr<TSprite>& sprite, const std::string& text);
    virtual void SetOverlay(const std::string& spriteName, const std::string& text);
    // (0, 0, w, h) of the overlay text or icon; (0, 0, -1, -1) without either.
    virtual std::shared_ptr<TRectangle> GetOverlayArea();
    // `spriteName`, followed by "." and the overlay position when there is one.
    virtual std::string GetSpriteName() const;
    virtual void DrawButtonOverlay(const TVec2D& position);
    virtual void DrawInputContent(const TVec2D& position);
    virtual void DrawCaret(float x, float y);

    // No smaller than minDimension.
    void Resize(float w, float h) override;
    void SetValue(const std::string& text) override;
    std::string GetValue() const override;
    int32_t setFocus() override;
    void Update() override;
    void DrawContent() override;

    // The caret in code points (-1: at the end) and the first visible one.
    int32_t GetCursorPosition() const { return _cursorPosition; }
    void SetCursorPosition(int32_t position) { _cursorPosition = position; }
    int32_t GetValueOffset() const { return _valueOffset; }
    bool IsEditable() const { return _editable != 0; }
    // True while the field takes the keyboard.
    bool ReceivesKeystrokes();

    int32_t maxLength = 0;
    std::shared_ptr<TColor> color;
    std::shared_ptr<TColor> editColor;
    int32_t maxTextWidthBase = 0;
    int32_t maxTextWidthCurrent = 0;
    std::string spriteName;
    float textEffectAmount = -1.0f;
    int32_t textEffectType = 1;
    std::string overlaySpriteName;
    std::shared_ptr<TSprite> overlaySprite;
    std::string overlayText;
    std::shared_ptr<TColor> overlayColor;
    std::string overlayPosition;
    std::string placeholder;
    std::shared_ptr<TColor> placeholderColor;
    std::shared_ptr<TVec2D> valueDisplacement;
    std::shared_ptr<TVec2D> _textPos;
    int32_t _cursorPosition = -1;
    int32_t _valueChanged = 0;
    // Whether the field received the keystrokes in the last update.
    bool _receivedKeystrokes = false;
    std::string _valueBeforeEdit;
    std::string _valueAtLastUpdate;
    int32_t _valueOffset = 0;
    int32_t _editable = 1;

    static inline std::shared_ptr<TVec2D> minDimension;
    static inline std::string spriteNameDefault = "gfx_gui_input.default";
    // Class globals back to their start values.
    static void ResetClassGlobals();

protected:
    // The text's left edge and width inside the field (after a left overlay).
    void layoutText(float& textX, float& textW);
    std::shared_ptr<TSprite> _sprite;
    std::shared_ptr<TSprite> _stateSprite;
    std::shared_ptr<TSprite> _overlayCache;

private:
    // Moves the caret to where the left button hit the text.
    void placeCaretAtClick();
    // Fires the change events of the end of an edit.
    void finishEdit(bool firedThisUpdate);
};
