/*
 * Holds the single GUI registry and drives each frame's work for the objects in it. List stays
 * sorted by SortObjects, so later elements lie on top: hit tests and Update walk it backwards, and
 * Draw walks it forwards. Dragged objects are also kept in ListDragged and are updated and drawn
 * in their own pass, after the rest. StartUpdates takes the mouse state before the object updates.
 * EndUpdates drops focus when button 1 was clicked and nothing claimed focus during the frame.
 * Init registers onDrop for "guiobject.onDrop", and state names are "|"-separated lists compared
 * without case.
 */
#include "framework/gui/TGUIManager.h"

#include "framework/base/TTextCase.h"
#include "framework/data/TData.h"
#include "framework/event/TEventManager.h"
#include "framework/event/TEventSimple.h"
#include "framework/fonts/TBitmapFontManager.h"
#include "framework/geometry/TRectangle.h"
#include "framework/geometry/TVec2D.h"
#include "framework/graphics/TGraphicsManager.h"
#include "framework/graphics/TRenderConfig.h"
#include "framework/gui/TGUIButton.h"
#include "framework/gui/TGUICheckBox.h"
#include "framework/gui/TGUIDropDown.h"
#include "framework/gui/TGUILabel.h"
#include "framework/gui/TGUIinput.h"
#include "framework/gui/TTooltipBase.h"
#include "framework/input/TMouseManager.h"
#include "framework/time/Time.h"

#include <algorithm>
#include <string_view>

ORBIVANE_DEFINE_CLASS(TGUIManager, [](TClassBuilder<TGUIManager>& c) {
    c.Field("globalScale", &TGUIManager::globalScale);
    c.Field("config", &TGUIManager::config);
})

namespace {

// A function-local static, so the instance is built on first use; ResetInstance empties it and
// builds a new one.
std::unique_ptr<TGUIManager>& Instance() {
    static std::unique_ptr<TGUIManager> instance;
    return instance;
}

// Calls f with each non-empty "|"-separated name of the text until f answers true.
template <class F>
bool AnyName(std::string_view text, F f) {
    size_t start = 0;
    // The loop runs while start <= size so that an empty name after a trailing '|' is reached and
    // skipped; "a||b" yields "a", "" and "b", and the empty name is ignored. When no '|' is left,
    // find returns npos and min clamps end to the size.
    while (start <= text.size()) {
        const size_t end = std::min(text.find('|', start), text.size());
        const std::string_view name = text.substr(start, end - start);
        if (!name.empty() && f(name)) {
            return true;
        }
        start = end + 1;
    }
    return false;
}

} // namespace

TGUIManager::TGUIManager() {
    config = std::make_shared<TData>();
}

TGUIManager& TGUIManager::GetInstance() {
    auto& instance = Instance();
    if (!instance) {
        instance = std::make_unique<TGUIManager>();
        instance->Init();
    }
    return *instance;
}

TGUIManager& GUIManager() {
    return TGUIManager::GetInstance();
}

// Every step that touches this object's members comes before Instance().reset(), which destroys
// it. The calls after it use no members.
void TGUIManager::ResetInstance() {
    TGUIobject::ResetClassGlobals();
    TGUIButton::_typeDefaultFont = nullptr;
    TGUIButton::_typeDefaultCaptionColor = nullptr;
    TGUILabel::_typeDefaultFont = nullptr;
    TGUICheckBox::_typeDefaultFont = nullptr;
    TGUICheckBox::_checkboxMinDimension = std::make_shared<TVec2D>(20.0f, 20.0f);
    TGUIinput::ResetClassGlobals();
    TGUIDropDown::ResetClassGlobals();
    TTooltipBase::ResetClassGlobals();
    EventManager().unregisterListenersByLinks(_eventListeners);
    _eventListeners.clear();
    Instance().reset();
    TRenderConfig::list.clear();
    GetInstance();
}

void TGUIManager::Init() {
    // Unregistering first keeps a repeated Init from registering the drop listener twice.
    EventManager().unregisterListenersByLinks(_eventListeners);
    _eventListeners.clear();
    _eventListeners.push_back(
        EventManager().registerListenerFunction("guiobject.onDrop", &TGUIManager::onDrop));
    config->AddNumber("panelGap", 10);
    const auto buttons = static_cast<size_t>(MouseManager().GetButtonCount());
    UpdateState_mouseButtonDown.assign(buttons, 0);
    UpdateState_mouseButtonHit.assign(buttons, 0);
    // There are at least three hit-object slots, even when the mouse reports fewer buttons.
    UpdateState_foundHitObject.assign(std::max<size_t>(buttons, 3), nullptr);
}

std::shared_ptr<TBitmapFont> TGUIManager::GetDefaultFont() {
    if (!_defaultfont) {
        _defaultfont = GetBitmapFontManager().GetDefaultFont();
    }
    return _defaultfont;
}

bool TGUIManager::listed(const std::vector<TGUIobjectPtr>& list, const TGUIobject* widget) {
    return std::any_of(list.begin(), list.end(),
                       [widget](const TGUIobjectPtr& w) { return w.get() == widget; });
}

void TGUIManager::erase(std::vector<TGUIobjectPtr>& list, const TGUIobject* widget) {
    list.erase(std::remove_if(list.begin(), list.end(),
                              [widget](const TGUIobjectPtr& w) { return w.get() == widget; }),
               list.end());
}

// Answers the index in ListDragged, or 0 when the object is absent, which is also the first
// entry's index.
int32_t TGUIManager::GetDraggedNumber(const TGUIobject* widget) const {
    for (size_t i = 0; i < ListDragged.size(); ++i) {
        if (ListDragged[i].get() == widget) {
            return static_cast<int32_t>(i);
        }
    }
    return 0;
}

int32_t TGUIManager::AddDragged(const TGUIobjectPtr& widget) {
    // The flag and the drag time are refreshed even for an object already listed. The method then
    // returns 0 without re-sorting, and returns 1 for a new entry.
    widget->setOption(WOPT_DRAGGED, true);
    widget->_timeDragged = Time::GetTimeGone();
    if (listed(ListDragged, widget.get())) {
        return 0;
    }
    ListDragged.push_back(widget);
    // Descending puts the topmost object first, which per SortObjects is the earliest dragged;
    // Draw walks the list backwards so that object is painted last.
    SortList(ListDragged, true);
    return 1;
}

int32_t TGUIManager::RemoveDragged(const TGUIobjectPtr& widget) {
    widget->setOption(WOPT_DRAGGED, false);
    widget->_timeDragged = 0;
    erase(ListDragged, widget.get());
    return 1;
}

// Unless the drop was already accepted, the event is offered to the drop targets under the
// coordinate, topmost first, until one accepts or vetoes. Then try and drop events go to the
// target, and either can veto. The result is announced as declined or accepted, and an accepted
// drop makes the target the event's receiver.
int32_t TGUIManager::onDrop(const std::shared_ptr<TEventBase>& event) {
    const auto dragged = ObjectAs<TGUIobject>(event->GetSender());
    const auto payload = event->GetData();
    const auto coord = payload ? ObjectAs<TVec2D>(payload->Get("coord")) : nullptr;
    // The sender must be a GUI object and the data must carry a "coord" vector; otherwise the
    // method does nothing and returns 0.
    if (!dragged || !coord) {
        return 0;
    }
    TGUIManager& manager = GUIManager();
    TGUIobjectPtr target;
    if (!event->isAccepted()) {
        for (const TGUIobjectPtr& candidate :
             manager.GetObjectsByPos(*coord, manager.currentState, true, WOPT_DROP_TARGET, 0)) {
            if (event->isAccepted() || event->isVeto()) {
                break;
            }
            candidate->onDrop(event);
            if (event->isAccepted()) {
                target = candidate;
                payload->Add("dropTarget", target);
            }
        }
    }
    // If another handler had already accepted, target stays null and the target events carry a
    // null target.
    if (!target && !event->isAccepted()) {
        event->setVeto(true);
        return 0;
    }
    // Each call builds fresh data holding the coordinate and the dragged object's parent as
    // "source", and fires it with the dragged object and the target. It answers the event so its
    // veto can be read.
    auto onTarget = [&](const char* trigger) {
        auto data = std::make_shared<TData>();
        data->Add("coord", coord);
        data->Add("source", dragged->Parent());
        auto targetEvent = TEventSimple::Create(trigger, data, dragged, target);
        EventManager().triggerEvent(targetEvent);
        return targetEvent;
    };
    auto last = onTarget("guiobject.onTryDropOnTarget");
    // The onDropOnTarget step runs only if the try step was not vetoed; a veto in either step
    // marks the drop vetoed.
    if (!last->isVeto()) {
        last = onTarget("guiobject.onDropOnTarget");
    }
    if (last->isVeto()) {
        event->setVeto(true);
        onTarget("guiobject.onDropOnTargetDeclined");
        return 0;
    }
    onTarget("guiobject.onDropOnTargetAccepted");
    event->_receiver = target;
    return 1;
}

void TGUIManager::RestrictViewport(int32_t x, int32_t y, int32_t w, int32_t h) {
    // Push happens unconditionally so that it always pairs with the Pop in ResetViewport; a zero
    // or negative size keeps the current viewport.
    TRenderConfig::Push();
    if (w > 0 && h > 0) {
        TGraphicsManager::GetInstance().SetViewport(x, y, w, h);
    }
}

void TGUIManager::ResetViewport() {
    TRenderConfig::Pop();
}

// Returns 1 for an object that was already listed, and 0 after inserting one. skipCheck skips the
// linear duplicate search, so duplicates are possible. The managed flag and the removed state are
// set in both cases.
int32_t TGUIManager::Add(const TGUIobjectPtr& widget, bool skipCheck) {
    if (!widget) {
        return 0;
    }
    widget->setOption(WOPT_MANAGED, true);
    widget->_removed = false;
    if (!skipCheck && listed(List, widget.get())) {
        return 1;
    }
    List.push_back(widget);
    SortLists();
    return 0;
}

// Answers 1 when a lies above b, -1 when it lies below, and 0 on a tie. Order of tests: null lies
// lowest, then a child lies above its ancestors, dragged above undragged, focused above unfocused,
// and finally the higher z-index wins. With a at z 3, b at z 1 and neither dragged nor focused,
// the result is 1.
int32_t TGUIManager::SortObjects(const TGUIobject* a, const TGUIobject* b) {
    if (a && !b) {
        return 1;
    }
    if (!a) {
        return b ? -1 : 0;
    }
    if (a->HasParent(b)) {
        return 1;
    }
    if (b->HasParent(a)) {
        return -1;
    }
    const bool aDragged = a->isDragged();
    const bool bDragged = b->isDragged();
    if (aDragged && bDragged) {
        // The one dragged first lies on top.
        if (a->_timeDragged == b->_timeDragged) {
            return 0;
        }
        return a->_timeDragged < b->_timeDragged ? 1 : -1;
    }
    if (aDragged) {
        return 1;
    }
    if (bDragged) {
        return -1;
    }
    if (a->hasFocus()) {
        return 1;
    }
    if (b->hasFocus()) {
        return -1;
    }
    const int32_t za = a->GetZIndex();
    const int32_t zb = b->GetZIndex();
    if (za == zb) {
        return 0;
    }
    return za > zb ? 1 : -1;
}

void TGUIManager::SortList(std::vector<TGUIobjectPtr>& list, bool descending) {
    // A merge sort: the order is no strict weak ordering, which std::sort
    // must not be given; equals keep the order they were added in.
    std::stable_sort(list.begin(), list.end(), [descending](const TGUIobjectPtr& a, const TGUIobjectPtr& b) {
        // The default ascending order puts the topmost objects last; descending reverses it.
        const int32_t order = SortObjects(a.get(), b.get());
        return descending ? order > 0 : order < 0;
    });
}

void TGUIManager::SortLists() {
    SortList(List);
}

int32_t TGUIManager::Remove(const TGUIobjectPtr& widget) {
    if (!widget) {
        return 0;
    }
    widget->setOption(WOPT_MANAGED, false);
    erase(List, widget.get());
    // RemoveDragged also clears the dragged flag and the drag time, even for objects that were
    // never dragged.
    RemoveDragged(widget);
    return 1;
}

// A null state matches every object and a null object matches nothing. Otherwise some name of the
// state must equal some name of the object's limit, ignoring case; for example, state "Menu|Game"
// matches limit "game|pause".
bool TGUIManager::IsState(const TGUIobject* widget, const TGUIState& state) {
    if (!state) {
        return true;
    }
    if (!widget) {
        return false;
    }
    const std::string limit = widget->GetLimitToState();
    return AnyName(*state, [&limit](std::string_view wanted) {
        return AnyName(limit,
                       [wanted](std::string_view name) { return TTextCase::EqualsIgnoreCase(name, wanted); });
    });
}

// Parents are checked first, so a hidden or out-of-range ancestor excludes the object. A bound of
// -1000 is disabled, and an object with no state limit passes any state.
bool TGUIManager::haveToHandleObject(const TGUIobject* widget, const TGUIState& state, int32_t fromZ,
                                     int32_t toZ) const {
    if (const auto parent = widget->Parent();
        parent && !haveToHandleObject(parent.get(), state, fromZ, toZ)) {
        return false;
    }
    if (!widget->IsVisible()) {
        return false;
    }
    const int32_t z = widget->GetZIndex();
    if ((toZ != -1000 && z > toZ) || (fromZ != -1000 && z < fromZ)) {
        return false;
    }
    if (!state || widget->GetLimitToState().empty()) {
        return true;
    }
    return IsState(widget, state);
}

std::vector<TGUIobjectPtr> TGUIManager::GetObjectsByPos(const TVec2D& pos, const TGUIState& state,
                                                        bool includeDragged, int32_t requiredFlags,
                                                        int32_t limit) const {
    const TGUIState& wanted = state ? state : currentState;
    std::vector<TGUIobjectPtr> found;
    // Walking from the end of the sorted List yields the topmost objects first; a limit of 0 or
    // less collects every hit. WOPT_DROP_TARGET is the only required flag that is checked.
    for (auto it = List.rbegin(); it != List.rend(); ++it) {
        const TGUIobjectPtr& widget = *it;
        if (!haveToHandleObject(widget.get(), wanted, -1000, -1000)) {
            continue;
        }
        if (widget->isDragged() && !includeDragged) {
            continue;
        }
        if ((requiredFlags & WOPT_DROP_TARGET) && !widget->hasOption(WOPT_DROP_TARGET)) {
            continue;
        }
        if (!widget->GetScreenRect()->ContainsXY(pos.x, pos.y)) {
            continue;
        }
        found.push_back(widget);
        if (limit > 0 && static_cast<int32_t>(found.size()) >= limit) {
            break;
        }
    }
    return found;
}

TGUIobjectPtr TGUIManager::GetFirstObjectByPos(const TVec2D& pos, const TGUIState& state, bool includeDragged,
                                               int32_t requiredFlags) const {
    const auto found = GetObjectsByPos(pos, state, includeDragged, requiredFlags, 1);
    return found.empty() ? nullptr : found.front();
}

void TGUIManager::DisplaceGUIobjects(const TGUIState& state, float dx, float dy) {
    for (const TGUIobjectPtr& widget : List) {
        if (IsState(widget.get(), state)) {
            widget->Move(dx, dy);
        }
    }
}

void TGUIManager::ReleasePointer(const TGUIState& state) {
    for (const TGUIobjectPtr& widget : List) {
        if (!IsState(widget.get(), state)) {
            continue;
        }
        widget->SetHovered(false);
        widget->SetState("");
        widget->mouseIsDown = nullptr;
        widget->mouseIsClicked = nullptr;
    }
}

void TGUIManager::SetKeystrokeReceiver(const TGUIobjectPtr& widget) {
    // Only objects with WOPT_KEYSTROKES receive keystrokes; any other object clears the receiver.
    _keystrokeReceivingObject = widget && widget->hasOption(WOPT_KEYSTROKES) ? widget : nullptr;
}

TGUIobjectPtr TGUIManager::GetFocus() const {
    return TGUIobject::getFocusedObject();
}

int32_t TGUIManager::SetFocus(const TGUIobjectPtr& widget) {
    // The object is recorded even when it already has focus, which tells EndUpdates that focus was
    // claimed this frame; the method returns 0 in that case.
    if (widget) {
        UpdateState_foundFocusObject = widget;
    }
    if (widget && widget->hasFocus()) {
        return 0;
    }
    TGUIobject::setFocusedObject(widget);
    SetKeystrokeReceiver(widget);
    return 1;
}

void TGUIManager::ResetFocus() {
    if (const TGUIobjectPtr focused = GetFocus()) {
        focused->Fire("guiobject.onRemoveFocus");
        focused->removeFocus();
    }
    // The focused object is cleared directly as well, and re-sorting drops the former focus
    // object's raised place in the order.
    TGUIobject::_focusedObject = nullptr;
    SortLists();
    SetKeystrokeReceiver(nullptr);
}

void TGUIManager::StartUpdates() {
    const TMouseManager& mouse = MouseManager();
    UpdateState_mouseScrollwheelMovement = mouse.GetScrollwheelMovement();
    const auto down = mouse.GetAllStatusDown();
    const auto hit = mouse.GetAllStatusHit();
    UpdateState_mouseButtonDown.assign(down.begin(), down.end());
    UpdateState_mouseButtonHit.assign(hit.begin(), hit.end());
    UpdateState_foundFocusObject = nullptr;
    UpdateState_foundHoverObject = nullptr;
    // SetFocus fills UpdateState_foundFocusObject again during the frame, and EndUpdates reads it.
    std::fill(UpdateState_foundHitObject.begin(), UpdateState_foundHitObject.end(), nullptr);
}

void TGUIManager::EndUpdates() {
    // A click of button 1 that claimed no focus this frame drops the current focus.
    if (MouseManager().isClicked(1) && !UpdateState_foundFocusObject && GetFocus()) {
        ResetFocus();
    }
}

void TGUIManager::AddChangedAppearance(const TGUIobjectPtr& widget) {
    elementsWithChangedAppearance.push_back(widget);
}

void TGUIManager::RemoveChangedAppearance(const TGUIobject* widget) {
    if (!elementsWithChangedAppearance.empty()) {
        erase(elementsWithChangedAppearance, widget);
    }
}

void TGUIManager::UpdateElementswithChangedAppearance() {
    if (elementsWithChangedAppearance.empty()) {
        return;
    }
    // A copy is iterated because onStatusAppearanceChange runs object code. Entries stay in the
    // list; only their changed flag is cleared.
    const std::vector<TGUIobjectPtr> snapshot = elementsWithChangedAppearance;
    for (const TGUIobjectPtr& widget : snapshot) {
        if (widget->IsAppearanceChanged()) {
            widget->onStatusAppearanceChange();
            widget->SetAppearanceChanged(false);
        }
    }
}

void TGUIManager::Update(const TGUIState& state, int32_t fromZ, int32_t toZ, int32_t updateTypes) {
    // The state is stored lowercased as the filter used by GetObjectsByPos calls that pass no
    // state; the filters below use the state as passed in.
    currentState = state ? TGUIState(TTextCase::Lower(*state)) : TGUIState();
    UpdateElementswithChangedAppearance();
    // Bit 1 of updateTypes updates the dragged objects and bit 2 the rest. Copies let updates add,
    // remove or re-sort objects during the loops.
    const std::vector<TGUIobjectPtr> dragged = ListDragged;
    if (updateTypes & 1) {
        for (const TGUIobjectPtr& widget : dragged) {
            if (widget->isDragged() && haveToHandleObject(widget.get(), state, fromZ, toZ)) {
                widget->Update();
                if (!widget->IsRemoved()) {
                    widget->Fire("guiobject.onUpdate");
                }
            }
        }
    }
    if (updateTypes & 2) {
        const std::vector<TGUIobjectPtr> snapshot = List;
        for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
            const TGUIobjectPtr& widget = *it;
            // Dragged objects are skipped here even when bit 1 is unset, so only the first pass
            // updates them.
            if (!widget->hasOption(WOPT_MANAGED) || widget->IsRemoved() || listed(dragged, widget.get()) ||
                !haveToHandleObject(widget.get(), state, fromZ, toZ)) {
                continue;
            }
            widget->Update();
            if (widget->IsRemoved()) {
                continue;
            }
            // The tooltip follows the object's hover state and is updated only if the object
            // survived its own update.
            if (widget->_tooltip) {
                widget->_tooltip->SetOption(TTooltipBase::OPTION_MANUALLY_HOVERED, widget->IsHovered());
                widget->_tooltip->Update();
            }
            widget->Fire("guiobject.onUpdate");
        }
    }
}

void TGUIManager::Draw(const TGUIState& state, int32_t fromZ, int32_t toZ, int32_t drawTypes) {
    currentState = state ? TGUIState(TTextCase::Lower(*state)) : TGUIState();
    UpdateElementswithChangedAppearance();
    if (drawTypes & 2) {
        // Tooltips are collected and rendered after all objects so they lie above them.
        std::vector<std::shared_ptr<TTooltipBase>> tooltips;
        const std::vector<TGUIobjectPtr> snapshot = List;
        for (const TGUIobjectPtr& widget : snapshot) {
            if (widget->isDragged() || !widget->hasOption(WOPT_MANAGED) || widget->IsRemoved() ||
                !haveToHandleObject(widget.get(), state, fromZ, toZ)) {
                continue;
            }
            widget->Draw();
            if (widget->IsRemoved()) {
                continue;
            }
            if (widget->_tooltip && widget->hasOption(WOPT_TOOLTIP) && widget->IsEnabled()) {
                tooltips.push_back(widget->_tooltip);
            }
            widget->Fire("guiobject.onDraw");
        }
        for (const auto& tooltip : tooltips) {
            tooltip->Render(0, 0);
        }
    }
    // Dragged objects are drawn last, above everything else; walking backwards draws the first
    // entry of ListDragged last.
    if (drawTypes & 1) {
        const std::vector<TGUIobjectPtr> dragged = ListDragged;
        for (auto it = dragged.rbegin(); it != dragged.rend(); ++it) {
            const TGUIobjectPtr& widget = *it;
            if (widget->isDragged() && haveToHandleObject(widget.get(), state, fromZ, toZ)) {
                widget->Draw();
                if (!widget->IsRemoved()) {
                    widget->Fire("guiobject.onDraw");
                }
            }
        }
    }
}
