#pragma once

#include "framework/gui/TGUIinput.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TGUIListItem;
class TGUISelectList;

// A field that opens a list of entries below it (above it when there is no
// room below). A click toggles the list; choosing an entry takes its value,
// fires "GUIDropDown.onSelectEntry" and (with `closeOnSelect`) closes the
// list; Escape, a right or long click, or the focus moving elsewhere close
// it too. The wheel over the closed field steps through the entries.
class TGUIDropDown : public TGUIinput {
    ORBIVANE_CLASS(TGUIDropDown, TGUIinput)
public:
    std::shared_ptr<TGUIinput> Create(const TVec2D* position, const TVec2D* dimension,
                                      const std::string& value, int32_t maxLength,
                                      const std::string& limitState) override;
    int32_t onClick(const std::shared_ptr<TEventBase>& event) override;
    virtual void SetOpen(bool flag);
    virtual bool IsOpen() const { return open != 0; }
    virtual int32_t onSelectEntry(const std::shared_ptr<TEventBase>& event);
    virtual void SetSelectedEntry(const std::shared_ptr<TGUIListItem>& entry);
    virtual std::shared_ptr<TGUIListItem> GetSelectedEntry() const { return selectedEntry; }
    virtual std::vector<std::shared_ptr<TGUIListItem>> GetEntries() const;
    virtual std::shared_ptr<TGUIListItem> GetEntryByPos(int32_t index) const;
    virtual int32_t GetEntryPos(const std::shared_ptr<TGUIListItem>& entry) const;
    virtual void SetSelectedEntryByPos(int32_t index);
    virtual void AddItem(const std::shared_ptr<TGUIListItem>& item);
    virtual void EmptyList();
    virtual void SetListContentHeight(float height);
    static int32_t onScrollWheel(const std::shared_ptr<TEventBase>& event);
    virtual int32_t onRemoveFocus(const std::shared_ptr<TEventBase>& event);
    virtual void MoveListIntoPosition();
    int32_t Remove() override;
    void Update() override;

    std::shared_ptr<TVec2D> lastPosition;
    int32_t open = 0;
    int32_t closeOnSelect = 1;
    std::shared_ptr<TGUIListItem> selectedEntry;
    std::shared_ptr<TGUISelectList> list;
    int32_t listHeight = 100;
    int32_t listOffsetY = 0;

    static inline std::string defaultSpriteName = "gfx_gui_input.default";
    static inline std::string defaultOverlaySpriteName = "gfx_gui_icon_arrowDown";
    static void ResetClassGlobals();

private:
    int32_t onClickOnEntry(const std::shared_ptr<TEventBase>& event);
};
