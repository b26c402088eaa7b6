#pragma once

#include "framework/gui/TGUIinput.h"

#include <cstdint>
#include <memory>
#include <string>

// The game's text field: small text on "gui.input", a caret that shows for
// 720 ms and hides for 720 ms.
class TGameGUIInput : public TGUIinput {
    ORBIVANE_CLASS(TGameGUIInput, TGUIinput)
public:
    std::shared_ptr<TGUIinput> Create(const TVec2D* position, const TVec2D* dimension,
                                      const std::string& value, int32_t maxLength,
                                      const std::string& limitState) override;
    void DrawCaret(float x, float y) override;
    // The caret's alpha factor at t ms: 1 on, 0 off (never below 0).
    static float CaretAlpha(int64_t t);
};
