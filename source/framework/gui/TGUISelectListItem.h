#pragma once

#include "framework/gui/TGUIListItem.h"

// An entry of a select list: highlighted while hovered, at half strength
// while selected.
class TGUISelectListItem : public TGUIListItem {
    ORBIVANE_CLASS(TGUISelectListItem, TGUIListItem)
public:
    void DrawBackground() override;
    void DrawValue() override;
    // Fills the content area in `highlightColor` (hovered: full, selected: half alpha).
    void DrawHighlight(const TColor& highlightColor);
};
