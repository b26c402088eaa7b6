#pragma once

#include "framework/geometry/TVec2D.h"
#include "framework/gui/TGUIButton.h"

#include <cstdint>
#include <memory>
#include <string>

// A box that toggles on a left click (never on the right button), with a
// check icon when checked and an optional caption to its right that shows
// `valueChecked` or `valueUnchecked`. "guiCheckBox.onSetChecked" is fired
// only on a real change and only when asked to inform; a checkbox never
// fires "guibutton.OnClick".
class TGUICheckBox : public TGUIButton {
    ORBIVANE_CLASS(TGUICheckBox, TGUIButton)
public:
    std::shared_ptr<TGUICheckBox> Create(const TVec2D* position, const TVec2D* dimension,
                                         const std::string& text, const std::string& limitState);
    void SetTypeFont(const std::shared_ptr<TBitmapFont>& font) override { _typeDefaultFont = font; }
    std::shared_ptr<TBitmapFont> GetTypeFont() const override { return _typeDefaultFont; }
    int32_t onClick(const std::shared_ptr<TEventBase>& event) override;
    std::string GetValue() const override;
    int32_t onStatusAppearanceChange() override;
    // Box width + caption gap + caption text width when captioned.
    float GetScreenWidth() const override;
    float GetScreenHeight() const override;
    void DrawContent() override;
    void RepositionCaption() override;
    void SetCaption(const std::string& text, const std::shared_ptr<TColor>& textColor = nullptr) override;
    void SetCaptionValues(const std::string& checkedText, const std::string& uncheckedText);
    // 0 without a change; 1 after storing (and, with inform, telling).
    int32_t SetChecked(bool flag, bool inform = true);
    bool IsChecked() const { return checked != 0; }
    // Null: back to the size computed from the box sprite's borders.
    void SetCheckboxDimension(const TVec2D* dimension);
    TVec2D GetCheckboxDimension();
    void ShowCaption(bool show);
    std::shared_ptr<TSprite> GetCheckedSprite();
    std::shared_ptr<TSprite> GetUncheckedSprite();
    void SetTintColor(const std::shared_ptr<TColor>& tint, bool copy);
    void SetCheckedTintColor(const std::shared_ptr<TColor>& tint, bool copy);
    void SetUncheckedTintColor(const std::shared_ptr<TColor>& tint, bool copy);

    int32_t checked = 0;
    std::shared_ptr<TSprite> uncheckedSprite;
    std::string uncheckedSpriteName;
    std::shared_ptr<TSprite> checkedSprite;
    std::string checkedSpriteName = "gfx_gui_icon_check";
    std::shared_ptr<TVec2D> checkboxDimension;
    int32_t checkboxDimensionAutocalculated = 1;
    std::string valueChecked;
    std::string valueUnchecked;
    std::shared_ptr<TVec2D> captionDisplacement = std::make_shared<TVec2D>(5.0f, 0.0f);
    std::shared_ptr<TColor> uncheckedTintColor;
    std::shared_ptr<TColor> checkedTintColor;
    std::shared_ptr<TColor> tintColor;
    int32_t tintEnabled = 1;

    static inline std::shared_ptr<TVec2D> _checkboxMinDimension = std::make_shared<TVec2D>(20.0f, 20.0f);
    static inline std::shared_ptr<TBitmapFont> _typeDefaultFont;

private:
    float captionTextWidth() const;
};
