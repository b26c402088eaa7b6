#pragma once

#include "framework/gui/TGUIobject.h"

#include <memory>
#include <string>

class TColor;
class TGUIBackgroundBox;
class TGUITextBox;

// A container with an optional background box and an optional text box,
// both its children and both fitted to the panel on every resize. Its
// padding is the background's unless one is set. The panel itself takes
// no mouse; its children do. Removing the panel removes both parts.
class TGUIPanel : public TGUIobject {
    ORBIVANE_CLASS(TGUIPanel, TGUIobject)
public:
    std::shared_ptr<TGUIPanel> Create(const TVec2D* position, const TVec2D* dimension,
                                      const std::string& limitState);
    int32_t Remove() override;
    std::string GetValue() const override;
    // Empty text removes the text box; other text makes (centred) or updates it.
    void SetValue(const std::string& text) override;
    bool IsAppearanceChanged() const override;
    int32_t onStatusAppearanceChange() override;
    void Resize(float w, float h) override;
    std::shared_ptr<TRectangle> GetPadding() override;
    void DrawContent() override {}
    void Update() override;
    // Replaces the background (null removes the old one entirely).
    void SetBackground(const std::shared_ptr<TGUIBackgroundBox>& box);
    void disableBackground();
    void enableBackground();

    std::shared_ptr<TGUIBackgroundBox> guiBackground;
    std::shared_ptr<TGUITextBox> guiTextBox;
    std::shared_ptr<TVec2D> guiTextBoxAlignment;
    std::shared_ptr<TColor> _defaultValueColor;
};
