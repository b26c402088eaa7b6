/*
 * Runs a scrollable list widget. Its entries are kept in `entries` and added as children of a
 * scrollable entries panel. RecalculateElementsFrom places the entries and caches a layout step
 * before each one, so an insert or removal relays out only from the entry before it.
 * UpdateLimitsAndScrollers then decides which of the two scrollers is needed, sizes the panel and
 * scrollers, sets the scroll limits and applies autoscroll. Wheel turns are re-fired as
 * "guiobject.onScrollPositionChanged", which onScroll handles together with the scrollers' own
 * events, scrolling the panel and syncing the scroller thumbs. Dropping a list item on the list
 * moves it there from its previous list.
 */
#include "framework/gui/TGUIListBase.h"

#include "framework/base/TNumber.h"
#include "framework/data/TData.h"
#include "framework/data/TText.h"
#include "framework/event/TEventBase.h"
#include "framework/geometry/TColor.h"
#include "framework/geometry/TRectangle.h"
#include "framework/geometry/TVec2D.h"
#include "framework/geometry/TVec3D.h"
#include "framework/gui/GUIListeners.h"
#include "framework/gui/GUISprites.h"
#include "framework/gui/TGUIListItem.h"
#include "framework/gui/TGUIManager.h"
#include "framework/gui/TGUIScrollablePanel.h"
#include "framework/gui/TGUIScroller.h"
#include "framework/input/TMouseManager.h"
#include "platform/TPlatform.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>

// Besides the fields, the wheel and scroll handlers are registered as methods.
ORBIVANE_DEFINE_CLASS(TGUIListBase, [](TClassBuilder<TGUIListBase>& c) {
    c.Field("backgroundColor", &TGUIListBase::backgroundColor);
    c.Field("backgroundColorHovered", &TGUIListBase::backgroundColorHovered);
    c.Field("entriesDimension", &TGUIListBase::entriesDimension);
    c.Field("_listFlags", &TGUIListBase::_listFlags);
    c.Field("_autoSortInAscendingOrder", &TGUIListBase::_autoSortInAscendingOrder);
    c.Field("scrollItemHeightPercentage", &TGUIListBase::scrollItemHeightPercentage);
    c.Field("entriesLimit", &TGUIListBase::entriesLimit);
    c.Field("_mouseOverArea", &TGUIListBase::_mouseOverArea);
    c.Field("_entryDisplacement", &TGUIListBase::_entryDisplacement);
    c.Field("_entriesBlockDisplacement", &TGUIListBase::_entriesBlockDisplacement);
    c.Field("_orientation", &TGUIListBase::_orientation);
    c.Method("onScrollWheel", &TGUIListBase::onScrollWheel);
    c.Method("onScroll", &TGUIListBase::onScroll);
})

namespace {

// Wheel step used when the list is empty; the second value is the fixed step for scroller events
// without an amount when acceleration is off.
constexpr float WHEEL_AMOUNT_WITHOUT_ENTRIES = 25.0f;
constexpr float HELD_AMOUNT = 2.0f;

// The standard order of entries: the order in which they were made.
int32_t compareByCreation(const TObjectPtr& a, const TObjectPtr& b) {
    // Objects that are not widgets count as id 0; widgets sort by ascending _id.
    const auto wa = ObjectAs<TGUIobject>(a);
    const auto wb = ObjectAs<TGUIobject>(b);
    const int64_t ia = wa ? wa->_id : 0, ib = wb ? wb->_id : 0;
    return ia < ib ? -1 : ia > ib ? 1 : 0;
}

} // namespace

TGUIListBase::TGUIListBase() {
    // Both background colours start transparent, so DrawBackground fills nothing until they are
    // set.
    backgroundColor = std::make_shared<TColor>(0, 0, 0, 0.0f);
    backgroundColorHovered = std::make_shared<TColor>(0, 0, 0, 0.0f);
    entriesDimension = std::make_shared<TVec2D>(0.0f, 0.0f);
    // A z of 1 applies the entry displacement after every entry.
    _entryDisplacement = std::make_shared<TVec3D>(0.0f, 0.0f, 1.0f);
    _entriesBlockDisplacement = std::make_shared<TVec2D>(0.0f, 0.0f);
    // The comparator is only used while LIST_AUTOSORT is set.
    _autoSortFunction = compareByCreation;
}

std::shared_ptr<TGUIListBase> TGUIListBase::Create(const TVec2D* position, const TVec2D* dimension,
                                                   const std::string& limitState) {
    CreateBase(position, dimension, limitState);
    // The z-index is reset to 0 after the base creation.
    zIndex = 0;
    setOption(WOPT_DROP_TARGET, true);
    const TGUIobjectPtr self = Self();
    guiScrollerH = std::static_pointer_cast<TGUIScroller>(std::make_shared<TGUIScroller>()->Create(self));
    guiScrollerH->SetOrientation(TGUIScrollerBase::ORIENTATION_HORIZONTAL);
    // The second scroller keeps its default orientation and serves as the vertical one.
    guiScrollerV = std::static_pointer_cast<TGUIScroller>(std::make_shared<TGUIScroller>()->Create(self));
    const TVec2D origin(0, 0);
    // The panel starts at least 1 x 1; UpdateLimitsAndScrollers gives it its real size.
    const TVec2D panelSize(std::max(1.0f, rect->GetW()), std::max(1.0f, rect->GetH()));
    guiEntriesPanel = std::make_shared<TGUIScrollablePanel>()->Create(&origin, &panelSize, "");
    guiEntriesPanel->setOption(WOPT_FOCUS_ON_PRESS, false);
    AddChild(guiEntriesPanel);
    // Both scrollers start hidden and disabled.
    SetScrollerState(false, false);
    ListenWith(*this, "guiobject.OnScrollwheel", &TGUIListBase::onScrollWheel, self);
    // onScroll hears both scrollers and the list itself, because onScrollWheel fires its event
    // from the list.
    for (const TGUIobjectPtr& sender : std::vector<TGUIobjectPtr>{guiScrollerH, guiScrollerV, self}) {
        ListenWith(*this, "guiobject.onScrollPositionChanged", &TGUIListBase::onScroll, sender);
    }
    // The closure holds only a weak pointer, so it does not keep the list alive; once the list is
    // gone, a drop returns 0.
    _dropOnTargetListenerLink = EventManager().registerListenerFunction(
        "guiobject.onDropOnTarget",
        [weak = std::weak_ptr<TGUIListBase>(std::static_pointer_cast<TGUIListBase>(self))](
            const std::shared_ptr<TEventBase>& event) {
            const auto list = weak.lock();
            return list ? list->onDropOnTarget(event) : 0;
        },
        nullptr, self);
    AddEventListener(_dropOnTargetListenerLink);
    GUIManager().Add(self);
    // Sizes the panel and scrollers for the empty list.
    UpdateLimitsAndScrollers();
    return std::static_pointer_cast<TGUIListBase>(self);
}

bool TGUIListBase::HasEntry(const TGUIListItem* item) const {
    // Entries are matched by pointer identity.
    return std::any_of(entries.begin(), entries.end(),
                       [item](const auto& entry) { return entry.get() == item; });
}

void TGUIListBase::fireItemEvent(const std::string& trigger, const std::shared_ptr<TGUIListItem>& item) {
    auto payload = std::make_shared<TData>();
    payload->Add("item", item);
    Fire(trigger, payload);
}

void TGUIListBase::AddItem(const std::shared_ptr<TGUIListItem>& item, const std::string& extra) {
    _AddItem(item, extra);
}

void TGUIListBase::_AddItem(const std::shared_ptr<TGUIListItem>& item, const std::string& extra) {
    // Null and duplicate items are ignored, and no event fires for them.
    if (!item || HasEntry(item.get())) {
        return;
    }
    fireItemEvent("guiList.addItem", item);
    // The extra text is set only when the item has none yet.
    if (!extra.empty() && !item->extra) {
        item->SetExtra(std::make_shared<TText>(extra));
    }
    size_t index = entries.size();
    if (HasListOption(LIST_AUTOSORT) && _autoSortFunction) {
        // The entries are kept sorted: the new one goes after its equals.
        const bool ascending = _autoSortInAscendingOrder != 0;
        // upper_bound places a new item after its equals: ascending ids 3, 5, 5, 9 take another 5
        // at index 3. For descending order the comparator is reversed.
        const auto at = std::upper_bound(entries.begin(), entries.end(), item,
                                         [this, ascending](const auto& a, const auto& b) {
                                             const int32_t order = _autoSortFunction(a, b);
                                             return ascending ? order < 0 : order > 0;
                                         });
        index = static_cast<size_t>(at - entries.begin());
        entries.insert(at, item);
    } else {
        entries.push_back(item);
    }
    if (guiEntriesPanel) {
        guiEntriesPanel->AddChild(item);
    }
    fireItemEvent("guiList.addedItem", item);
    // The entry before it may take the displacement it had as the last one.
    RecalculateElementsFrom(index > 0 ? index - 1 : 0);
}

int32_t TGUIListBase::RemoveItem(const std::shared_ptr<TGUIListItem>& item) {
    return _RemoveItem(item);
}

int32_t TGUIListBase::_RemoveItem(const std::shared_ptr<TGUIListItem>& item) {
    // A missing item is logged and gives 0; a removal gives 1.
    if (!item || !HasEntry(item.get())) {
        std::cout << "not able to remove item " << (item ? item->_id : 0) << std::endl;
        return 0;
    }
    fireItemEvent("guiList.removeItem", item);
    const size_t index =
        static_cast<size_t>(std::find(entries.begin(), entries.end(), item) - entries.begin());
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(index));
    if (guiEntriesPanel) {
        guiEntriesPanel->RemoveChild(item);
    }
    fireItemEvent("guiList.removedItem", item);
    // Layout restarts at the entry before the removed one, or at 0.
    RecalculateElementsFrom(index > 0 ? index - 1 : 0);
    return 1;
}

void TGUIListBase::EmptyList() {
    // The entries are copied and cleared before each widget is removed, so the loop runs over a
    // vector that the removals cannot change. No item events fire here.
    const std::vector<std::shared_ptr<TGUIListItem>> snapshot = entries;
    entries.clear();
    for (const auto& item : snapshot) {
        item->Remove();
    }
    RecalculateElements();
}

bool TGUIListBase::ReachedItemLimit() const {
    // A negative limit means no limit.
    return entriesLimit >= 0 && static_cast<int64_t>(entries.size()) >= entriesLimit;
}

void TGUIListBase::SetEntryDisplacement(float x, float y, int32_t everyN) {
    // everyN is stored in z and never below 1.
    _entryDisplacement->Init(x, y, static_cast<float>(std::max(1, everyN)));
    RecalculateElements();
}

void TGUIListBase::SetEntriesBlockDisplacement(float x, float y) {
    _entriesBlockDisplacement->SetXY(x, y);
    RecalculateElements();
}

void TGUIListBase::SetOrientation(int32_t orientation) {
    // Any value other than 1 becomes 0, the vertical layout.
    _orientation = orientation == 1 ? 1 : 0;
    RecalculateElements();
}

void TGUIListBase::SetMultiColumn(bool enable) {
    SetListOption(LIST_MULTICOLUMN, enable);
    RecalculateElements();
}

void TGUIListBase::SetAutosortItems(bool enable, bool ascending) {
    // Existing entries are not re-sorted; only later insertions follow the new order.
    SetListOption(LIST_AUTOSORT, enable);
    _autoSortInAscendingOrder = ascending ? 1 : 0;
}

void TGUIListBase::SetAutoscroll(bool enable, bool onlyAtBottom) {
    SetListOption(LIST_AUTOSCROLL, enable);
    SetListOption(LIST_SCROLL_TO_BOTTOM_ONLY, onlyAtBottom);
}

void TGUIListBase::SetBackground(const TGUIobjectPtr& background) {
    if (guiBackground) {
        guiBackground->Remove();
    }
    guiBackground = background;
    if (background) {
        GUIManager().Remove(background);
        // The background is taken out of the manager and attached to the list at its origin,
        // covering its full size without taking clicks.
        background->setParent(Self());
        background->setOption(WOPT_CLICKABLE, false);
        background->setOption(WOPT_OUTER_PARENT_ORIGIN, true);
        background->SetPosition(0, 0);
        background->rect->SetWH(rect->GetW(), rect->GetH());
    }
    UpdateLimitsAndScrollers();
}

void TGUIListBase::SetListOption(int32_t option, bool enable) {
    // The options are bit flags that are set or cleared one at a time.
    _listFlags = enable ? (_listFlags | option) : (_listFlags & ~option);
}

void TGUIListBase::ScrollToFirstItem() {
    if (guiEntriesPanel) {
        guiEntriesPanel->ScrollTo(0, 0);
    }
    // Setting the panel's own percentage again brings the vertical scroller's thumb into line.
    SetScrollPercentageY(GetScrollPercentageY());
}

void TGUIListBase::ScrollToLastItem() {
    if (!guiEntriesPanel) {
        return;
    }
    if (_orientation == 0) {
        // The vertical layout scrolls to the bottom limit and the horizontal one to the right
        // limit.
        guiEntriesPanel->ScrollToY(guiEntriesPanel->scrollLimit->y);
    } else {
        guiEntriesPanel->ScrollToX(guiEntriesPanel->scrollLimit->x);
    }
    SetScrollPercentageX(GetScrollPercentageX());
    SetScrollPercentageY(GetScrollPercentageY());
}

void TGUIListBase::SetScrollPercentageX(float percentage) {
    if (guiEntriesPanel) {
        guiEntriesPanel->SetScrollPercentageX(percentage);
    }
    if (guiScrollerH) {
        guiScrollerH->SetRelativeValue(GetScrollPercentageX());
    }
}

void TGUIListBase::SetScrollPercentageY(float percentage) {
    if (guiEntriesPanel) {
        guiEntriesPanel->SetScrollPercentageY(percentage);
    }
    if (guiScrollerV) {
        guiScrollerV->SetRelativeValue(GetScrollPercentageY());
    }
}

float TGUIListBase::GetScrollPercentageX() const {
    return guiEntriesPanel ? guiEntriesPanel->GetScrollPercentageX() : 0.0f;
}

float TGUIListBase::GetScrollPercentageY() const {
    return guiEntriesPanel ? guiEntriesPanel->GetScrollPercentageY() : 0.0f;
}

void TGUIListBase::RecalculateElements() {
    RecalculateElementsFrom(0);
}

void TGUIListBase::RecalculateElementsFrom(size_t first) {
    // The restart index is capped by the entry count and by the last cached step, and is 0 with an
    // empty cache. With 10 entries (11 steps), first 4 resumes from step 4, the state just before
    // entry 4.
    first = std::min({first, entries.size(), _layoutSteps.empty() ? size_t{0} : _layoutSteps.size() - 1});
    // A full layout starts at the block displacement with no cross extent.
    LayoutStep step{_entriesBlockDisplacement->x, _entriesBlockDisplacement->y, _entriesBlockDisplacement->x,
                    _entriesBlockDisplacement->y, 0.0f};
    if (first > 0) {
        step = _layoutSteps[first];
    }
    // Steps from first onward are rebuilt; afterwards there is one more step than there are
    // entries, and step i holds the state before entry i.
    _layoutSteps.resize(first);
    const int32_t everyN = std::max(1, TNumber::TruncInt(_entryDisplacement->z));
    for (size_t i = first; i < entries.size(); ++i) {
        _layoutSteps.push_back(step);
        const auto& entry = entries[i];
        entry->positionNumber = static_cast<int32_t>(i);
        entry->SetPosition(step.cursorX, step.cursorY);
        const float w = entry->rect->GetW(), h = entry->rect->GetH();
        if (_orientation == 0) {
            // Vertically, entries stack downward and the cross extent tracks the right-most edge.
            // Entries that follow the list's width are left out, so they never force horizontal
            // scrolling.
            step.cursorY += h;
            step.dimensionY += h;
            if (!entry->FollowsListWidth()) {
                step.cross = std::max(step.cross, step.cursorX + w);
            }
        } else {
            step.cursorX += w;
            step.dimensionX += w;
            step.cross = std::max(step.cross, step.cursorY + h);
        }
        const bool last = i + 1 == entries.size();
        // The displacement follows every Nth entry but never the last one: with N 3 and 7 entries,
        // gaps follow entries 3 and 6. A negative displacement moves the cursor but does not
        // shrink the dimension.
        if ((i + 1) % static_cast<size_t>(everyN) == 0 && !last) {
            step.cursorX += _entryDisplacement->x;
            step.cursorY += _entryDisplacement->y;
            step.dimensionX += std::max(0.0f, _entryDisplacement->x);
            step.dimensionY += std::max(0.0f, _entryDisplacement->y);
        }
    }
    _layoutSteps.push_back(step);
    // The extent across the list is that of its widest (or tallest) entry.
    if (_orientation == 0) {
        entriesDimension->SetXY(std::max(step.dimensionX, step.cross), step.dimensionY);
    } else {
        entriesDimension->SetXY(step.dimensionX, std::max(step.dimensionY, step.cross));
    }
    UpdateLimitsAndScrollers();
}

void TGUIListBase::UpdateLimitsAndScrollers() {
    if (!guiEntriesPanel || !guiScrollerH || !guiScrollerV) {
        return;
    }
    const float contentW = std::max(0.0f, GetContentScreenWidth());
    const float contentH = std::max(0.0f, GetContentScreenHeight());
    const float entriesW = entriesDimension->x, entriesH = entriesDimension->y;
    // The vertical scroller is needed when the entries are taller than the content area, and the
    // horizontal one when they are wider than the area less any vertical scroller. A horizontal
    // scroller takes height, so the vertical need is checked again against the reduced height.
    bool needV = entriesH > contentH;
    const bool needH = entriesW > contentW - (needV ? SCROLLER_SIZE : 0.0f);
    if (needH && !needV) {
        needV = entriesH > contentH - SCROLLER_SIZE;
    }
    // This is read before the panel changes size, so autoscroll can tell whether the view was at
    // the bottom-right end.
    const bool wasAtBottom = guiEntriesPanel->ReachedBottomLimit() && guiEntriesPanel->ReachedRightLimit();
    SetScrollerState(needH, needV);
    // The panel loses a scroller's thickness on each side that has one, and the scrollers sit
    // along its right and bottom edges.
    const float panelW = std::max(1.0f, contentW - (needV ? SCROLLER_SIZE : 0.0f));
    const float panelH = std::max(1.0f, contentH - (needH ? SCROLLER_SIZE : 0.0f));
    guiEntriesPanel->SetPosition(0, 0);
    guiEntriesPanel->rect->SetWH(panelW, panelH);
    guiScrollerV->SetPosition(panelW, 0);
    guiScrollerV->Resize(SCROLLER_SIZE, panelH);
    guiScrollerH->SetPosition(0, panelH);
    guiScrollerH->Resize(panelW, SCROLLER_SIZE);
    // The scroll limits are the overflow in each axis, or 0 when the entries fit.
    guiEntriesPanel->SetLimits(std::max(0.0f, entriesW - panelW), std::max(0.0f, entriesH - panelH));
    // Autoscroll always follows the last item, or with LIST_SCROLL_TO_BOTTOM_ONLY only when the
    // view was already at the end.
    if (HasListOption(LIST_AUTOSCROLL) && (!HasListOption(LIST_SCROLL_TO_BOTTOM_ONLY) || wasAtBottom)) {
        ScrollToLastItem();
    }
    guiScrollerH->SetRelativeValue(GetScrollPercentageX());
    guiScrollerV->SetRelativeValue(GetScrollPercentageY());
}

void TGUIListBase::SetScrollerState(bool horizontal, bool vertical) {
    const bool changed = horizontal != _needH || vertical != _needV;
    _needH = horizontal;
    _needV = vertical;
    SetListOption(LIST_SCROLLING_ENABLED, horizontal || vertical);
    // Hover hides the scrollers but leaves them enabled.
    const bool hiddenByHover = HasListOption(LIST_HIDE_SCROLLERS_ON_HOVER) && _mouseOverArea;
    if (guiScrollerH) {
        guiScrollerH->setOption(WOPT_VISIBLE, horizontal && !hiddenByHover);
        guiScrollerH->setOption(WOPT_ENABLED, horizontal);
    }
    if (guiScrollerV) {
        guiScrollerV->setOption(WOPT_VISIBLE, vertical && !hiddenByHover);
        guiScrollerV->setOption(WOPT_ENABLED, vertical);
    }
    // The view returns to the origin only when scrolling has just become unneeded and
    // LIST_SCROLL_TO_FIRST_ON_CHANGE is set.
    if (changed && !HasListOption(LIST_SCROLLING_ENABLED) && HasListOption(LIST_SCROLL_TO_FIRST_ON_CHANGE) &&
        guiEntriesPanel) {
        guiEntriesPanel->ScrollTo(0, 0);
    }
}

int32_t TGUIListBase::onScrollWheel(const std::shared_ptr<TEventBase>& event) {
    const auto payload = event->GetData();
    const double wheel = payload ? payload->GetDouble("value") : 0.0;
    float amount = WHEEL_AMOUNT_WITHOUT_ENTRIES;
    if (!entries.empty()) {
        // The step is the first entry's height times the percentage, truncated: 20 times 0.5 gives
        // 10. A wheel value of 0 counts as down or right.
        amount =
            static_cast<float>(TNumber::TruncInt(entries.front()->rect->GetH() * scrollItemHeightPercentage));
    }
    std::string direction;
    if (_orientation == 0) {
        direction = wheel < 0 ? "up" : "down";
    } else {
        direction = wheel < 0 ? "left" : "right";
    }
    auto scroll = std::make_shared<TData>();
    scroll->AddString("direction", direction);
    scroll->AddNumber("scrollAmount", amount);
    // The list listens to its own event, so onScroll carries out the scrolling.
    Fire("guiobject.onScrollPositionChanged", scroll);
    event->setAccepted(true);
    return 0;
}

float TGUIListBase::heldScrollAmount() const {
    if (!HasListOption(LIST_SCROLL_ACCELERATION)) {
        return HELD_AMOUNT;
    }
    int64_t held = 0;
    for (const auto& scroller : {guiScrollerH, guiScrollerV}) {
        if (scroller) {
            held = std::max(held, scroller->GetHeldTime());
        }
    }
    // With acceleration, the step grows with the longer hold of the two scrollers: held 300 gives
    // 2, 1200 gives 700 / 100 + 2 = 9, and 2500 gives 22, capped at 20.
    const int64_t amount = std::max<int64_t>(0, held - 500) / 100 + 2;
    return static_cast<float>(std::min<int64_t>(20, amount));
}

int32_t TGUIListBase::onScroll(const std::shared_ptr<TEventBase>& event) {
    // Scroll events are ignored while no scroller is needed.
    if (!HasListOption(LIST_SCROLLING_ENABLED) || !guiEntriesPanel) {
        return 0;
    }
    const auto payload = event->GetData();
    if (!payload) {
        return 0;
    }
    // A percentage from the horizontal scroller sets X; one from any other sender sets Y.
    if (payload->GetString("changeType") == "percentage") {
        const float percentage = static_cast<float>(payload->GetDouble("percentage"));
        if (event->GetSender() == guiScrollerH) {
            SetScrollPercentageX(percentage);
        } else {
            SetScrollPercentageY(percentage);
        }
        return 0;
    }
    // Wheel events carry their own amount; scroller events without one use the hold-based step.
    const float amount = payload->Get("scrollAmount") ? static_cast<float>(payload->GetDouble("scrollAmount"))
                                                      : heldScrollAmount();
    const std::string direction = payload->GetString("direction");
    // Up and left pass a positive amount to ScrollBy, and down and right a negative one.
    if (direction == "up") {
        guiEntriesPanel->ScrollBy(0, amount);
    } else if (direction == "down") {
        guiEntriesPanel->ScrollBy(0, -amount);
    } else if (direction == "left") {
        guiEntriesPanel->ScrollBy(amount, 0);
    } else if (direction == "right") {
        guiEntriesPanel->ScrollBy(-amount, 0);
    }
    guiScrollerH->SetRelativeValue(GetScrollPercentageX());
    guiScrollerV->SetRelativeValue(GetScrollPercentageY());
    return 0;
}

int32_t TGUIListBase::onDropOnTarget(const std::shared_ptr<TEventBase>& event) {
    // Only list items are taken, and a list at its limit vetoes the drop.
    const auto item = ObjectAs<TGUIListItem>(event->GetSender());
    if (!item || ReachedItemLimit()) {
        event->setVeto(true);
        return 0;
    }
    // The item leaves its previous list first; when it is dropped on its own list, AddItem ignores
    // it as a duplicate.
    if (const auto previous = item->GetList(); previous && previous.get() != this) {
        previous->RemoveItem(item);
    }
    AddItem(item);
    return 1;
}

void TGUIListBase::Resize(float w, float h) {
    TGUIobject::Resize(w, h);
    if (guiBackground) {
        // The background is kept at the list's full size.
        guiBackground->rect->SetWH(rect->GetW(), rect->GetH());
    }
    UpdateLimitsAndScrollers();
}

void TGUIListBase::Update() {
    const TMouseManager& mouse = MouseManager();
    // Hover is tracked every update, but scroller visibility is refreshed only when hover changes
    // and LIST_HIDE_SCROLLERS_ON_HOVER is set.
    const int32_t over = GetScreenRect()->ContainsXY(mouse.x, mouse.y) ? 1 : 0;
    if (over != _mouseOverArea) {
        _mouseOverArea = over;
        if (HasListOption(LIST_HIDE_SCROLLERS_ON_HOVER)) {
            SetScrollerState(_needH, _needV);
        }
    }
    TGUIobject::Update();
}

void TGUIListBase::DrawBackground() {
    if (guiBackground) {
        guiBackground->Draw();
    }
    // The hover colour is used while the mouse is over the list; a fill is drawn only with alpha
    // above 0, scaled by the widget's alpha.
    const TColor* fill = _mouseOverArea ? backgroundColorHovered.get() : backgroundColor.get();
    if (fill && fill->a > 0.0f) {
        TGUIDrawScope scope(GetScreenAlpha() * fill->a);
        Platform().SetColor(fill->r, fill->g, fill->b);
        Platform().DrawRect(GetScreenX(), GetScreenY(), GetScreenWidth(), GetScreenHeight());
    }
}
