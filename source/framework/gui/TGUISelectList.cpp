/*
 * Keeps at most one selected entry in the list. Create registers onClickOnEntry for item clicks,
 * so selection by click works only after Create has run. A click is filtered and handed to
 * SelectEntry, which clears the old selection, marks the new item and fires the selection event.
 * Removing the selected item or emptying the list clears `selectedEntry`, so it is not left
 * holding an item the list has dropped.
 */
#include "framework/gui/TGUISelectList.h"

#include "framework/data/TData.h"
#include "framework/event/TEventBase.h"
#include "framework/gui/GUIListeners.h"
#include "framework/gui/TGUIListItem.h"
#include "framework/gui/TGUIScrollablePanel.h"

ORBIVANE_DEFINE_CLASS(TGUISelectList, [](TClassBuilder<TGUISelectList>& c) {
    c.Field("selectedEntry", &TGUISelectList::selectedEntry);
    c.Method("onClickOnEntry", &TGUISelectList::onClickOnEntry);
})

std::shared_ptr<TGUIListBase> TGUISelectList::Create(const TVec2D* position, const TVec2D* dimension,
                                                     const std::string& limitState) {
    // The base list is built before the listener is registered, so no click can arrive before
    // `guiEntriesPanel` exists.
    TGUIListBase::Create(position, dimension, limitState);
    RegisterListeners();
    return std::static_pointer_cast<TGUIListBase>(Self());
}

void TGUISelectList::RegisterListeners() {
    ListenWith(*this, "GUIListItem.onClick", &TGUISelectList::onClickOnEntry);
}

int32_t TGUISelectList::onClickOnEntry(const std::shared_ptr<TEventBase>& event) {
    const auto item = ObjectAs<TGUIListItem>(event->GetSender());
    // Clicks from items whose parent is not this list's entries panel are ignored, so several
    // lists can hear the same event name without selecting each other's items.
    if (!item || !guiEntriesPanel || item->Parent() != guiEntriesPanel) {
        return 0;
    }
    const auto payload = event->GetData();
    // A payload without "button" passes; one with any button other than 1 (for example 2) is
    // dropped.
    if (payload && payload->Get("button") && payload->GetInt("button") != 1) {
        return 0;
    }
    // One click may be reported by the item and by a subclass of it.
    if (item->_listItemFlags & TGUIListItem::ITEM_SELECTED_BY_CLICK) {
        return 0;
    }
    item->_listItemFlags |= TGUIListItem::ITEM_SELECTED_BY_CLICK;
    SelectEntry(item);
    return 0;
}

void TGUISelectList::SelectEntry(const std::shared_ptr<TGUIListItem>& item) {
    // Items not held by this list are refused, with no event fired.
    if (!item || !HasEntry(item.get())) {
        return;
    }
    // Even reselecting the current item goes through deselect and select again, and fires the
    // event again.
    DeselectEntry();
    selectedEntry = item;
    item->SetSelected(true);
    auto payload = std::make_shared<TData>();
    payload->Add("entry", item);
    Fire("GUISelectList.onSelectEntry", payload);
}

void TGUISelectList::DeselectEntry() {
    if (selectedEntry) {
        selectedEntry->SetSelected(false);
    }
    selectedEntry = nullptr;
}

int32_t TGUISelectList::_RemoveItem(const std::shared_ptr<TGUIListItem>& item) {
    const int32_t removed = TGUIListBase::_RemoveItem(item);
    // The selection is only cleared when the base class reports an actual removal.
    if (removed && item == selectedEntry) {
        DeselectEntry();
    }
    return removed;
}

void TGUISelectList::EmptyList() {
    // This runs before the base empties the list, while the selected item can still be unmarked.
    DeselectEntry();
    TGUIListBase::EmptyList();
}
