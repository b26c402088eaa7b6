#pragma once

#include "framework/gui/TGUIobject.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TColor;
class TGUIListItem;
class TGUIScrollablePanel;
class TGUIScroller;
class TVec3D;

// List options (_listFlags).
enum : int32_t {
    LIST_AUTOSCROLL = 1,
    LIST_HIDE_SCROLLERS_ON_HOVER = 2,
    LIST_MULTICOLUMN = 4,
    LIST_AUTOSORT = 8,
    LIST_SCROLL_TO_BOTTOM_ONLY = 16,
    LIST_SCROLLING_ENABLED = 32,
    LIST_SCROLL_TO_FIRST_ON_CHANGE = 64,
    LIST_SCROLL_ACCELERATION = 128,
};

// A list of entries stacked in a scrollable panel, with a horizontal and a
// vertical scroller. A scroller shows only while the entries overflow its
// axis, and the panel takes the room of a hidden one. The wheel and the
// scrollers fire "guiobject.onScrollPositionChanged", which the list acts
// on while scrolling is enabled. Adding and removing entries fire
// "guiList.addItem" / "guiList.addedItem" and "guiList.removeItem" /
// "guiList.removedItem" with the entry as "item".
//
// Entries are laid out one after another along the list's orientation
// (LIST_MULTICOLUMN is kept but lays out one column).
class TGUIListBase : public TGUIobject {
    ORBIVANE_CLASS(TGUIListBase, TGUIobject)
public:
    using SortFunction = std::function<int32_t(const TObjectPtr&, const TObjectPtr&)>;
    static constexpr float SCROLLER_SIZE = 22.0f;

    TGUIListBase();
    virtual std::shared_ptr<TGUIListBase> Create(const TVec2D* position, const TVec2D* dimension,
                                                 const std::string& limitState);
    virtual void AddItem(const std::shared_ptr<TGUIListItem>& item, const std::string& extra = "");
    virtual void _AddItem(const std::shared_ptr<TGUIListItem>& item, const std::string& extra);
    // Prints "not able to remove item <id>" for an entry of another list.
    virtual int32_t RemoveItem(const std::shared_ptr<TGUIListItem>& item);
    virtual int32_t _RemoveItem(const std::shared_ptr<TGUIListItem>& item);
    virtual void EmptyList();
    // -1: no limit.
    virtual void SetItemLimit(int32_t limit) { entriesLimit = limit; }
    virtual bool ReachedItemLimit() const;
    virtual void SetEntryDisplacement(float x, float y, int32_t everyN);
    virtual void SetEntriesBlockDisplacement(float x, float y);
    // 0 vertical, 1 horizontal.
    virtual void SetOrientation(int32_t orientation);
    virtual void SetMultiColumn(bool enable);
    virtual void SetAutosortItems(bool enable, bool ascending = true);
    virtual void SetAutoscroll(bool enable, bool onlyAtBottom = false);
    virtual void SetBackground(const TGUIobjectPtr& background);
    virtual void ScrollToFirstItem();
    virtual void ScrollToLastItem();
    virtual void SetScrollPercentageX(float percentage);
    virtual void SetScrollPercentageY(float percentage);
    virtual float GetScrollPercentageX() const;
    virtual float GetScrollPercentageY() const;
    // Lays the entries out, then refreshes the limits and scrollers.
    virtual void RecalculateElements();
    // The same, with the entries before `first` known to be in place.
    void RecalculateElementsFrom(size_t first);
    // Scroller visibility, panel size and scroll limits from the entries.
    virtual void UpdateLimitsAndScrollers();
    virtual void SetScrollerState(bool horizontal, bool vertical);
    virtual bool HasListOption(int32_t option) const { return (_listFlags & option) != 0; }
    virtual void SetListOption(int32_t option, bool enable);
    virtual int32_t onScrollWheel(const std::shared_ptr<TEventBase>& event);
    virtual int32_t onScroll(const std::shared_ptr<TEventBase>& event);
    virtual int32_t onDropOnTarget(const std::shared_ptr<TEventBase>& event);
    const std::vector<std::shared_ptr<TGUIListItem>>& GetEntries() const { return entries; }
    bool HasEntry(const TGUIListItem* item) const;

    void Resize(float w, float h) override;
    void Update() override;
    void DrawBackground() override;
    void DrawContent() override {}

    TGUIobjectPtr guiBackground;
    std::shared_ptr<TColor> backgroundColor;
    std::shared_ptr<TColor> backgroundColorHovered;
    std::shared_ptr<TGUIScrollablePanel> guiEntriesPanel;
    std::shared_ptr<TGUIScroller> guiScrollerH;
    std::shared_ptr<TGUIScroller> guiScrollerV;
    std::shared_ptr<TVec2D> entriesDimension;
    int32_t _listFlags = LIST_AUTOSORT | LIST_SCROLL_TO_FIRST_ON_CHANGE;
    SortFunction _autoSortFunction;
    int32_t _autoSortInAscendingOrder = 1;
    float scrollItemHeightPercentage = 0.5f;
    std::vector<std::shared_ptr<TGUIListItem>> entries;
    int32_t entriesLimit = -1;
    int32_t _mouseOverArea = 0;
    TEventListenerLinkPtr _dropOnTargetListenerLink;
    std::shared_ptr<TVec3D> _entryDisplacement;
    std::shared_ptr<TVec2D> _entriesBlockDisplacement;
    int32_t _orientation = 0;

protected:
    // The scrolling amount of a held scroller button.
    float heldScrollAmount() const;
    void fireItemEvent(const std::string& trigger, const std::shared_ptr<TGUIListItem>& item);
    bool _needH = false;
    bool _needV = false;

private:
    // The layout before each entry (cursor, size so far, widest entry), so
    // a change near the end lays out only the entries after it.
    struct LayoutStep {
        float cursorX, cursorY, dimensionX, dimensionY, cross;
    };
    std::vector<LayoutStep> _layoutSteps;
};
