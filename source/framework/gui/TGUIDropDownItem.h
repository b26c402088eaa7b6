#pragma once

#include "framework/gui/TGUISelectListItem.h"

#include <memory>
#include <string>

// An entry of a drop-down's list (80 x 20 unless sized): as wide as the
// list's content, its value drawn as a block. A left click also fires
// "GUIDropDownItem.onClick" with {"button": 1}. It does not take the focus
// on press, so the drop-down keeps it until the entry is chosen.
class TGUIDropDownItem : public TGUISelectListItem {
    ORBIVANE_CLASS(TGUIDropDownItem, TGUISelectListItem)
public:
    std::shared_ptr<TGUIListItem> Create(const TVec2D* position, const TVec2D* dimension,
                                         const std::string& value) override;
    int32_t onClick(const std::shared_ptr<TEventBase>& event) override;
    float GetScreenWidth() const override;
    bool FollowsListWidth() const override { return true; }
    void DrawValue() override;
};
