/*
 * Turns a read-only input field into a drop-down whose entries live in a separate TGUISelectList
 * that floats below the field. Create builds and hides that list, gives it the field's sprite as
 * its background, and subscribes the field to focus loss, entry clicks, wheel turns and the list's
 * selection events. A left click toggles the list through SetOpen, which also raises and places
 * it. A selection reported by the list reaches onSelectEntry, and SetSelectedEntry then copies the
 * entry's value into the field. Update closes the list on Escape, a button-2 click or a long
 * click, and moves it whenever the field moves on screen.
 */
#include "framework/gui/TGUIDropDown.h"

#include "framework/base/TNumber.h"
#include "framework/data/TData.h"
#include "framework/event/TEventBase.h"
#include "framework/geometry/TRectangle.h"
#include "framework/geometry/TVec2D.h"
#include "framework/graphics/TVirtualGfx.h"
#include "framework/gui/GUIListeners.h"
#include "framework/gui/TGUIBackgroundBox.h"
#include "framework/gui/TGUIListItem.h"
#include "framework/gui/TGUIManager.h"
#include "framework/gui/TGUIScrollablePanel.h"
#include "framework/gui/TGUISelectList.h"
#include "framework/input/TKeyManager.h"
#include "framework/input/TMouseManager.h"
#include "platform/TPlatform.h"

#include <algorithm>
#include <cmath>

// Registers these fields with the class builder; the selected entry and the list itself are not
// registered.
ORBIVANE_DEFINE_CLASS(TGUIDropDown, [](TClassBuilder<TGUIDropDown>& c) {
    c.Field("lastPosition", &TGUIDropDown::lastPosition);
    c.Field("open", &TGUIDropDown::open);
    c.Field("closeOnSelect", &TGUIDropDown::closeOnSelect);
    c.Field("listHeight", &TGUIDropDown::listHeight);
    c.Field("listOffsetY", &TGUIDropDown::listOffsetY);
})

namespace {
// The list's starting stacking order; SetOpen raises it further when the parented field's own
// z-index has come within one of it.
constexpr int32_t LIST_Z_INDEX = 20000;
}

// Puts the two default sprite names back to the values they start with in the header.
void TGUIDropDown::ResetClassGlobals() {
    defaultSpriteName = "gfx_gui_input.default";
    defaultOverlaySpriteName = "gfx_gui_icon_arrowDown";
}

std::shared_ptr<TGUIinput> TGUIDropDown::Create(const TVec2D* position, const TVec2D* dimension,
                                                const std::string& text, int32_t length,
                                                const std::string& limitState) {
    // A sprite name set before Create is kept; only an empty one falls back to the class default.
    if (spriteName.empty()) {
        spriteName = defaultSpriteName;
    }
    TGUIinput::Create(position, dimension, text, length, limitState);
    // Without keystrokes and with editing off, the field only shows the chosen value and cannot be
    // typed into.
    setOption(WOPT_KEYSTROKES, false);
    SetOverlayPosition("right");
    SetOverlay(defaultOverlaySpriteName, "");
    SetEditable(false);

    // The list starts right under the field and is as wide as it: a field 20 high with listOffsetY
    // 2 puts the list at y 22, 100 high by default. MoveListIntoPosition later replaces this
    // position with screen coordinates.
    const TVec2D listPosition(0, rect->GetH() + static_cast<float>(listOffsetY));
    const TVec2D listSize(rect->GetW(), static_cast<float>(listHeight));
    list = std::static_pointer_cast<TGUISelectList>(
        std::make_shared<TGUISelectList>()->Create(&listPosition, &listSize, GetLimitToState()));
    // The list stays hidden until opened and does not take the focus when pressed.
    list->Hide();
    list->setOption(WOPT_FOCUS_ON_PRESS, false);
    list->setOption(WOPT_UNCLIPPED, true);
    list->SetZIndex(LIST_Z_INDEX);
    // The list is cut from the same sprite as the field; its border is the list's padding.
    const TVec2D origin(0, 0);
    // The background box reuses the field's sprite, so the list gets the same border, and that
    // border's padding keeps the entries inside it.
    auto background = std::make_shared<TGUIBackgroundBox>()->Create(&origin, &listSize, "");
    background->spriteBaseName = spriteName;
    list->SetBackground(background);
    const auto border = background->GetPadding();
    list->SetPadding(border->GetTop(), border->GetLeft(), border->GetBottom(), border->GetRight());
    // Padding changed the list's content area, so its panel and scrollers are sized again.
    list->UpdateLimitsAndScrollers();

    const TGUIobjectPtr self = Self();
    // onScrollWheel is static, so it finds its drop-down through the event's sender rather than
    // through this.
    ListenWith(*this, "guiobject.onRemoveFocus", &TGUIDropDown::onRemoveFocus, self);
    ListenWith(*this, "GUIDropDownItem.onClick", &TGUIDropDown::onClickOnEntry);
    AddEventListener(EventManager().registerListenerFunction("guiobject.OnScrollwheel",
                                                             &TGUIDropDown::onScrollWheel, self));
    ListenWith(*this, "GUISelectList.onSelectEntry", &TGUIDropDown::onSelectEntry, list);
    return std::static_pointer_cast<TGUIinput>(self);
}

int32_t TGUIDropDown::onClickOnEntry(const std::shared_ptr<TEventBase>& event) {
    // Hands entry clicks to the list's own handler and returns 0 when there is no list.
    return list ? list->onClickOnEntry(event) : 0;
}

int32_t TGUIDropDown::onClick(const std::shared_ptr<TEventBase>& event) {
    TGUIinput::onClick(event);
    const auto payload = event->GetData();
    // Only button 1 toggles the list; its clicked state is cleared in the mouse manager first.
    if (payload && payload->GetInt("button") == 1) {
        MouseManager().ResetClicked(1);
        SetOpen(!IsOpen());
    }
    return 0;
}

void TGUIDropDown::SetOpen(bool flag) {
    // The flag is stored even when there is no list, so IsOpen can report true without a list to
    // show.
    open = flag ? 1 : 0;
    if (!list) {
        return;
    }
    if (!flag) {
        list->Hide();
        return;
    }
    // With a parent, a list at or below the field's z-index plus one is lifted to plus two: a
    // field at 20000 puts the list at 20002.
    if (Parent() && list->GetZIndex() <= GetZIndex() + 1) {
        list->SetZIndex(GetZIndex() + 2);
    }
    // The list is placed before Show so it appears at its screen position.
    MoveListIntoPosition();
    list->Show();
}

int32_t TGUIDropDown::onSelectEntry(const std::shared_ptr<TEventBase>& event) {
    const auto payload = event->GetData();
    // An event without data, or whose "entry" is not a list item, is ignored.
    const auto entry = payload ? ObjectAs<TGUIListItem>(payload->Get("entry")) : nullptr;
    if (!entry) {
        return 0;
    }
    SetSelectedEntry(entry);
    if (closeOnSelect) {
        SetOpen(false);
    }
    return 0;
}

void TGUIDropDown::SetSelectedEntry(const std::shared_ptr<TGUIListItem>& entry) {
    // A null entry clears the selection but leaves the field's value unchanged; the event still
    // fires, with a null entry.
    selectedEntry = entry;
    if (entry) {
        SetValue(entry->GetValue());
    }
    Fire("GUIDropDown.onSelectEntry", nullptr, entry);
}

std::vector<std::shared_ptr<TGUIListItem>> TGUIDropDown::GetEntries() const {
    return list ? list->GetEntries() : std::vector<std::shared_ptr<TGUIListItem>>{};
}

std::shared_ptr<TGUIListItem> TGUIDropDown::GetEntryByPos(int32_t index) const {
    // A negative index, an index past the end or a missing list gives null.
    if (!list || index < 0 || static_cast<size_t>(index) >= list->GetEntries().size()) {
        return nullptr;
    }
    return list->GetEntries()[static_cast<size_t>(index)];
}

int32_t TGUIDropDown::GetEntryPos(const std::shared_ptr<TGUIListItem>& entry) const {
    if (!list) {
        return -1;
    }
    const auto& entries = list->GetEntries();
    const auto found = std::find(entries.begin(), entries.end(), entry);
    // Returns the index in the list's entry order, or -1 when there is no list or the entry is not
    // in it.
    return found == entries.end() ? -1 : static_cast<int32_t>(found - entries.begin());
}

void TGUIDropDown::SetSelectedEntryByPos(int32_t index) {
    // Selection goes through the list, so the drop-down's own selectedEntry changes only when the
    // list reports it back through "GUISelectList.onSelectEntry". An out-of-range index does
    // nothing.
    if (const auto entry = GetEntryByPos(index)) {
        list->SelectEntry(entry);
    }
}

void TGUIDropDown::AddItem(const std::shared_ptr<TGUIListItem>& item) {
    if (list) {
        list->AddItem(item);
    }
}

void TGUIDropDown::EmptyList() {
    if (list) {
        list->EmptyList();
    }
    // The selection is cleared even without a list; the field keeps its shown value.
    selectedEntry = nullptr;
}

void TGUIDropDown::SetListContentHeight(float height) {
    if (!list) {
        return;
    }
    const auto padding = list->GetPadding();
    // The height covers the content only, so the list's top and bottom padding are added: content
    // 80 with padding 4 and 4 gives 88, never less than 1.
    list->Resize(rect->GetW(), std::max(1.0f, height + padding->GetTop() + padding->GetBottom()));
}

int32_t TGUIDropDown::onScrollWheel(const std::shared_ptr<TEventBase>& event) {
    const auto dropDown = ObjectAs<TGUIDropDown>(event->GetSender());
    const auto payload = event->GetData();
    if (!dropDown || !payload || !dropDown->list) {
        return 0;
    }
    const double wheel = payload->GetDouble("value");
    const int32_t count = static_cast<int32_t>(dropDown->list->GetEntries().size());
    // Nothing selected gives -1, which either wheel direction turns into 0, the first entry. With
    // 5 entries and entry 4 selected, a positive turn stays at 4 and nothing changes. With no
    // entries, next stays negative and is skipped.
    const int32_t current = dropDown->GetEntryPos(dropDown->selectedEntry);
    int32_t next = current;
    if (wheel < 0) {
        next = std::max(0, current - 1);
    } else if (wheel > 0) {
        next = std::min(count - 1, current + 1);
    }
    if (next != current && next >= 0) {
        dropDown->SetSelectedEntryByPos(next);
    }
    // The wheel event is marked accepted even when the selection did not move.
    event->setAccepted(true);
    return 0;
}

int32_t TGUIDropDown::onRemoveFocus(const std::shared_ptr<TEventBase>& event) {
    // The receiver is the object the focus moves to. Focus that stays on the field, the list or
    // anything inside either keeps the list open, and an entry of the list that takes the focus
    // becomes selected.
    const auto next = ObjectAs<TGUIobject>(event->GetReceiver());
    const bool staysInside = next && (next.get() == this || next == list || next->HasParent(this) ||
                                      (list && next->HasParent(list.get())));
    if (staysInside) {
        const auto entry = ObjectAs<TGUIListItem>(next);
        if (entry && list && list->HasEntry(entry.get())) {
            list->SelectEntry(entry);
        }
        return 0;
    }
    SetOpen(false);
    return 0;
}

void TGUIDropDown::MoveListIntoPosition() {
    if (!list) {
        return;
    }
    const float x = GetScreenX();
    const float fieldY = GetScreenY();
    // Screen coordinates are used, and y is truncated to an integer.
    float y =
        static_cast<float>(TNumber::TruncInt(fieldY + GetScreenHeight() + static_cast<float>(listOffsetY)));
    const float listH = list->rect->GetH();
    const float areaH = static_cast<float>(TVirtualGfx::getInstance().VirtualHeight());
    // When the list would run past the bottom of the virtual screen and fits above the field, it
    // flips upward: virtual height 600 with the field at y 560 and 20 high puts a 100-high list at
    // 580, which overflows, so it moves to 460.
    if (y + listH > areaH && listH < fieldY) {
        y = fieldY - listH;
    }
    list->SetPosition(x, y);
}

int32_t TGUIDropDown::Remove() {
    // The list is removed together with the field.
    if (list) {
        list->Remove();
    }
    return TGUIinput::Remove();
}

void TGUIDropDown::Update() {
    TGUIinput::Update();
    // The base update may have removed the widget, so nothing else runs after that.
    if (IsRemoved()) {
        return;
    }
    TKeyManager& keys = KeyManager();
    TMouseManager& mouse = MouseManager();
    if (IsOpen() && keys.isHit(KEY_ESCAPE)) {
        // Escape is blocked for 250 units so the same press does not reach anything else, and the
        // focus is reset before the list closes.
        keys.blockKey(KEY_ESCAPE, 250);
        GUIManager().ResetFocus();
        SetOpen(false);
    }
    if (IsOpen() && (mouse.isClicked(2) || mouse.isLongClicked(1))) {
        SetOpen(false);
        GUIManager().ResetFocus();
        // Button 2 is reset after closing so the click is not acted on again.
        mouse.ResetKey(2);
    }
    const TVec2D position(GetScreenX(), GetScreenY());
    // The list is only moved when the field's screen position changes; lastPosition starts null,
    // so the first update always places it.
    if (!lastPosition || lastPosition->x != position.x || lastPosition->y != position.y) {
        lastPosition = position.Copy();
        MoveListIntoPosition();
    }
}
