#pragma once

#include "framework/gui/TGUIListBase.h"

#include <memory>
#include <string>

// A list with one selected entry. A left click on an entry selects it and
// fires "GUISelectList.onSelectEntry" with the entry as "entry".
class TGUISelectList : public TGUIListBase {
    ORBIVANE_CLASS(TGUISelectList, TGUIListBase)
public:
    std::shared_ptr<TGUIListBase> Create(const TVec2D* position, const TVec2D* dimension,
                                         const std::string& limitState) override;
    virtual void RegisterListeners();
    virtual int32_t onClickOnEntry(const std::shared_ptr<TEventBase>& event);
    // Only entries of this list; fires the selection event.
    virtual void SelectEntry(const std::shared_ptr<TGUIListItem>& item);
    virtual void DeselectEntry();
    int32_t _RemoveItem(const std::shared_ptr<TGUIListItem>& item) override;
    void EmptyList() override;

    std::shared_ptr<TGUIListItem> selectedEntry;
};
