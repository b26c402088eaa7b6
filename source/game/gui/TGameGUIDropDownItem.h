#pragma once

#include "framework/gui/TGUIDropDownItem.h"

#include <memory>
#include <string>

// An entry of the game's drop-downs: 60 x 10 on screen, black small text,
// filled in palette 1 while hovered and palette 11 while selected.
class TGameGUIDropDownItem : public TGUIDropDownItem {
    ORBIVANE_CLASS(TGameGUIDropDownItem, TGUIDropDownItem)
public:
    std::shared_ptr<TGUIListItem> Create(const TVec2D* position, const TVec2D* dimension,
                                         const std::string& value) override;
    float GetScreenWidth() const override { return 60.0f; }
    float GetScreenHeight() const override { return 10.0f; }
    void DrawBackground() override;
};
