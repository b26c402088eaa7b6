#pragma once

#include "framework/gui/TGUIobject.h"

#include <cstdint>
#include <memory>
#include <string>

class TColor;

// A block of wrapped text, embossed, aligned by `valueAlignment` in the
// widget's rectangle.
class TGUITextBox : public TGUIobject {
    ORBIVANE_CLASS(TGUITextBox, TGUIobject)
public:
    TGUITextBox();

    std::shared_ptr<TGUITextBox> Create(const TVec2D* position, const TVec2D* dimension,
                                        const std::string& text, const std::string& limitState);
    void DrawContent() override;
    void SetAutoAdjustHeight(bool flag) { _autoAdjustHeight = flag ? 1 : 0; }
    // With auto height: the text's block height (at most `max`); else the widget's height.
    int32_t GetHeightWithMax(float max);
    // Stored as given, not copied.
    void SetValueColor(const std::shared_ptr<TColor>& textColor) { valueColor = textColor; }
    void SetValuePosition(float x, float y) { SetPosition(x, y); }
    void SetValueAlignment(const std::shared_ptr<TVec2D>& alignment) { valueAlignment = alignment; }

    std::shared_ptr<TVec2D> valueAlignment;
    std::shared_ptr<TColor> valueColor;
    int32_t valueStyle = 0;
    float valueStyleSpecial = 1.0f;
    int32_t _autoAdjustHeight = 0;
};
