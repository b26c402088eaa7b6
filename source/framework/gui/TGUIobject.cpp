/*
 * The base of all widgets. Each widget has a rectangle relative to its parent's content area, a
 * tree of children, option flags (_flags) and status bits (_status), and a font looked up through
 * the tree. It also carries the mouse, focus, drag-and-drop and event handling that widgets share.
 * Update updates the children in reverse drawing order, so the topmost child goes first, then
 * tests the pointer against the widget clipped by its ancestors. The first widget to claim a
 * press, hover or click writes it into the GUI manager's UpdateState fields, and widgets checked
 * later leave it alone. Drawing runs background, content, children and overlay in that order, each
 * replaceable by a custom function, then tooltips. Every event goes through Fire.
 */
#include "framework/gui/TGUIobject.h"

#include "framework/base/TNumber.h"
#include "framework/base/TTextCase.h"
#include "framework/data/TData.h"
#include "framework/event/TEventManager.h"
#include "framework/event/TEventSimple.h"
#include "framework/fonts/TBitmapFont.h"
#include "framework/geometry/TColor.h"
#include "framework/geometry/TRectangle.h"
#include "framework/geometry/TVec2D.h"
#include "framework/gui/TGUIManager.h"
#include "framework/gui/TTooltipBase.h"
#include "framework/input/TMouseManager.h"
#include "framework/log/TLogger.h"
#include "framework/time/Time.h"
#include "platform/TPlatform.h"

#include <algorithm>
#include <limits>

ORBIVANE_DEFINE_CLASS(TGUIobject, [](TClassBuilder<TGUIobject>& c) {
    c.Field("rect", &TGUIobject::rect);
    c.Field("zIndex", &TGUIobject::zIndex);
    c.Field("positionBackup", &TGUIobject::positionBackup);
    c.Field("data", &TGUIobject::data);
    c.Field("scale", &TGUIobject::scale);
    c.Field("alpha", &TGUIobject::alpha);
    c.Field("handlePosition", &TGUIobject::handlePosition);
    c.Field("contentPosition", &TGUIobject::contentPosition);
    c.Field("state", &TGUIobject::state);
    c.Field("value", &TGUIobject::value);
    c.Field("_id", &TGUIobject::_id);
    c.Field("_padding", &TGUIobject::_padding);
    c.Field("_flags", &TGUIobject::_flags);
    c.Field("_status", &TGUIobject::_status);
    c.Field("_timeDragged", &TGUIobject::_timeDragged);
    c.Field("_limitToState", &TGUIobject::_limitToState);
    c.Field("handle", &TGUIobject::handle);
})

namespace {

// Builds an event payload of named numbers, plus a copy of the coordinate under "coord" when one
// is given.
std::shared_ptr<TData> Payload(std::initializer_list<std::pair<const char*, double>> numbers,
                               const TVec2D* coord = nullptr) {
    auto payload = std::make_shared<TData>();
    for (const auto& [key, number] : numbers) {
        payload->AddNumber(key, number);
    }
    if (coord) {
        payload->Add("coord", coord->Copy());
    }
    return payload;
}

} // namespace

TGUIobject::TGUIobject() {
    // A size of -1 means "not sized yet". Resize leaves it in place when a non-positive size is
    // passed, as CreateBase does without a dimension.
    rect = std::make_shared<TRectangle>(-1.0f, -1.0f, -1.0f, -1.0f);
    data = std::make_shared<TData>();
    // The scale is read from the manager once, at construction time.
    scale = GUIManager().globalScale;
    handlePosition = std::make_shared<TVec2D>(0.0f, 0.0f);
    contentPosition = std::make_shared<TVec2D>(0.5f, 0.5f);
    // _lastID counts up for each widget created until ResetClassGlobals sets it back to 0.
    _id = ++_lastID;
    _flags = WOPT_VISIBLE | WOPT_ENABLED | WOPT_CLICKABLE | WOPT_FOCUS_ON_PRESS | WOPT_RESORT_ON_CHILD;
}

void TGUIobject::ResetClassGlobals() {
    ghostAlpha = 0.5f;
    _focusedObject = nullptr;
    _lastID = 0;
}

void TGUIobject::CreateBase(const TVec2D* position, const TVec2D* dimension, const std::string& limitState) {
    rect->position->Init(position ? position->x : 0.0f, position ? position->y : 0.0f);
    // Without a dimension, -1 is passed, which the base Resize ignores. An override such as
    // TGUIinput's still receives the call.
    Resize(dimension ? dimension->x : -1.0f, dimension ? dimension->y : -1.0f);
    _limitToState = limitState;
}

// The base class has no font of its own type. Both methods are hooks for subclasses, and GetFont
// asks GetTypeFont.
void TGUIobject::SetTypeFont(const std::shared_ptr<TBitmapFont>&) {}

std::shared_ptr<TBitmapFont> TGUIobject::GetTypeFont() const {
    return nullptr;
}

void TGUIobject::SetFont(const std::shared_ptr<TBitmapFont>& font) {
    _font = font;
}

std::shared_ptr<TBitmapFont> TGUIobject::GetFont() {
    // A font set on the widget wins. Otherwise WOPT_PARENT_FONT_FIRST decides whether the parent
    // chain or the type font is asked first, and the manager's default font is the last resort.
    std::shared_ptr<TBitmapFont> font = _font;
    if (!font) {
        const auto parent = Parent();
        auto parentFont = [&parent] { return parent ? parent->GetFont() : nullptr; };
        if (hasOption(WOPT_PARENT_FONT_FIRST)) {
            font = parentFont();
            if (!font) {
                font = GetTypeFont();
            }
        } else {
            font = GetTypeFont();
            if (!font) {
                font = parentFont();
            }
        }
        if (!font) {
            font = GUIManager().GetDefaultFont();
        }
    }
    // A font different from the last one returned marks the appearance as changed, and with it the
    // relatives, so layouts that depend on the font are redone.
    if (font != _lastFont) {
        _lastFont = font;
        SetAppearanceChanged(true);
    }
    return font;
}

void TGUIobject::SetTooltip(const std::shared_ptr<TTooltipBase>& tooltip, bool useOwnArea, bool active) {
    _tooltip = tooltip;
    if (!tooltip) {
        return;
    }
    if (useOwnArea) {
        // The tooltip gets the widget's own rect object, not a copy, so it follows the widget's
        // moves and size changes.
        tooltip->parentArea = rect;
    }
    // With a manual hover check, the tooltip relies on updateTooltip to report whether the widget
    // is hovered.
    tooltip->SetOption(TTooltipBase::OPTION_MANUAL_HOVER_CHECK, true);
    setOption(WOPT_TOOLTIP, active);
}

void TGUIobject::SetManaged(bool managed) {
    // Only a call with false acts. Passing true does not set WOPT_MANAGED.
    if (!managed && hasOption(WOPT_MANAGED)) {
        GUIManager().Remove(Self());
    }
}

int32_t TGUIobject::Remove() {
    const TGUIobjectPtr self = Self();
    TGUIManager& manager = GUIManager();
    const TGUIobjectPtr focused = getFocusedObject();
    // The focus and the keystroke receiver are cleared first when they rest on this widget or any
    // descendant, so neither keeps pointing into the removed subtree.
    if (focused && (focused == self || focused->HasParent(this))) {
        manager.ResetFocus();
    }
    const TGUIobjectPtr receiver = manager.GetKeystrokeReceiver();
    if (receiver && (receiver == self || receiver->HasParent(this))) {
        manager.SetKeystrokeReceiver(nullptr);
    }
    // The widget is marked before its listeners are dropped and its children removed, so running
    // loops that check _removed stop early.
    _removed = true;
    EventManager().unregisterListenerByLimit(self, nullptr);
    EventManager().unregisterListenerByLimit(nullptr, self);
    EventManager().unregisterListenersByLinks(_registeredEventListener);
    _registeredEventListener.clear();
    if (const auto parent = Parent()) {
        parent->RemoveChild(self);
    }
    _parent.reset();
    // Each child's Remove detaches it from this widget's list, so the loop runs over a copy.
    const std::vector<TGUIobjectPtr> children = _children;
    for (const TGUIobjectPtr& child : children) {
        child->Remove();
    }
    _children.clear();
    _childrenReversed.clear();
    manager.Remove(self);
    // A widget still marked as changed is taken out of the manager's list of changed widgets,
    // which would otherwise keep it.
    if (HasStatus(WSTAT_APPEARANCE_CHANGED)) {
        manager.RemoveChangedAppearance(this);
    }
    return 1;
}

void TGUIobject::AddEventListener(const TEventListenerLinkPtr& link) {
    _registeredEventListener.push_back(link);
}

std::string TGUIobject::GetClassName() const {
    return GetClassInfo().name;
}

bool TGUIobject::HasParent(const TGUIobject* widget) const {
    if (!widget) {
        return false;
    }
    // Walks up the whole ancestor chain, so this is true for a grandparent as well as for the
    // direct parent.
    for (auto parent = Parent(); parent; parent = parent->Parent()) {
        if (parent.get() == widget) {
            return true;
        }
    }
    return false;
}

TGUIobjectPtr TGUIobject::GetUppermostParent() {
    TGUIobjectPtr top = Self();
    while (auto parent = top->Parent()) {
        top = parent;
    }
    return top;
}

TGUIobjectPtr TGUIobject::GetParent(const std::string& className, bool strict) {
    const TGUIobjectPtr parent = Parent();
    if (!parent) {
        // Without a parent, a strict call gets null and a non-strict one gets the widget itself.
        return strict ? nullptr : Self();
    }
    if (className.empty()) {
        return parent;
    }
    TGUIobjectPtr top = parent;
    for (auto p = parent; p; p = p->Parent()) {
        // Returns the nearest ancestor whose class name matches, ignoring case. If none does, the
        // topmost ancestor is returned, not null.
        if (TTextCase::EqualsIgnoreCase(p->GetClassName(), className)) {
            return p;
        }
        top = p;
    }
    return top;
}

int32_t TGUIobject::onFinishDrag(const std::shared_ptr<TEventBase>&) {
    return 1;
}

int32_t TGUIobject::onFinishDrop(const std::shared_ptr<TEventBase>&) {
    return 1;
}

int32_t TGUIobject::onDrop(const std::shared_ptr<TEventBase>& event) {
    if (event && hasOption(WOPT_DROP_TARGET)) {
        // Only a widget with WOPT_DROP_TARGET accepts a drop. The return value is 0 either way.
        event->setAccepted(true);
    }
    return 0;
}

int32_t TGUIobject::onMouseOver(const std::shared_ptr<TEventBase>&) {
    return 0;
}

int32_t TGUIobject::onSingleClick(const std::shared_ptr<TEventBase>&) {
    return 0;
}

int32_t TGUIobject::onDoubleClick(const std::shared_ptr<TEventBase>&) {
    return 0;
}

int32_t TGUIobject::onClick(const std::shared_ptr<TEventBase>&) {
    return 0;
}

int32_t TGUIobject::onHit(const std::shared_ptr<TEventBase>&) {
    return 0;
}

bool TGUIobject::isChild(const TGUIobject* child) const {
    return std::any_of(_children.begin(), _children.end(),
                       [child](const TGUIobjectPtr& c) { return c.get() == child; });
}

void TGUIobject::sortChildren() {
    TGUIManager::SortList(_children);
    // The reversed list is rebuilt from the sorted one, so it stays an exact mirror.
    _childrenReversed.assign(_children.rbegin(), _children.rend());
}

int32_t TGUIobject::AddChild(const TGUIobjectPtr& child) {
    if (!child) {
        return 0;
    }
    // This refuses a cycle: the widget itself, or any of its ancestors, cannot become its child.
    if (child.get() == this || HasParent(child.get())) {
        TLogger::Log("TGUIobject.AddChild",
                     "A " + GetClassName() + " cannot take itself or one of its parents as child.",
                     LOG_WARNING);
        return 0;
    }
    const TGUIobjectPtr self = Self();
    // A widget moved from another parent is detached there first, so it is never in two child
    // lists at once.
    if (const auto former = child->Parent(); former && former != self) {
        former->RemoveChild(child);
    }
    child->_parent = self;
    child->_removed = false;
    if (!isChild(child.get())) {
        // A child that sorts after the last one keeps the lists in order
        // without sorting them again (lists of many entries add in order).
        const bool inOrder =
            _children.empty() || TGUIManager::SortObjects(_children.back().get(), child.get()) <= 0;
        _children.push_back(child);
        // The child leaves the manager's own list; from here on, this parent updates and draws it.
        GUIManager().Remove(child);
        // The fast path also needs the reversed list to mirror the list before the push. Otherwise
        // both lists are rebuilt by sorting.
        if (inOrder && _childrenReversed.size() + 1 == _children.size()) {
            _childrenReversed.insert(_childrenReversed.begin(), child);
        } else {
            sortChildren();
        }
        if (hasOption(WOPT_RESORT_ON_CHILD)) {
            GUIManager().SortLists();
        }
    }
    // onAddAsChild is called even when the widget was already a child.
    child->onAddAsChild(self);
    return 1;
}

int32_t TGUIobject::DeleteChild(const TGUIobjectPtr& child) {
    return RemoveChild(child);
}

int32_t TGUIobject::RemoveChild(const TGUIobjectPtr& child) {
    if (!child || !isChild(child.get())) {
        return 0;
    }
    auto drop = [&child](std::vector<TGUIobjectPtr>& list) {
        // Both lists lose every entry of the child, so they stay mirrors.
        list.erase(std::remove(list.begin(), list.end(), child), list.end());
    };
    drop(_children);
    drop(_childrenReversed);
    child->onRemoveAsChild(Self());
    return 1;
}

TGUIobjectPtr TGUIobject::GetChildAtIndex(int32_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= _children.size()) {
        return nullptr;
    }
    return _children[static_cast<size_t>(index)];
}

void TGUIobject::UpdateChildren() {
    if (hasOption(WOPT_MANUAL_CHILD_UPDATE) || _childrenReversed.empty()) {
        return;
    }
    // A child's update may remove children, or this widget, so the loop runs over a copy.
    const std::vector<TGUIobjectPtr> snapshot = _childrenReversed;
    for (const TGUIobjectPtr& child : snapshot) {
        // A child's update may have removed this widget, which stops the loop.
        if (_removed) {
            return;
        }
        // Children removed or moved elsewhere by an earlier child's update are skipped.
        if (!child->_removed && isChild(child.get())) {
            child->Update();
        }
    }
}

int32_t TGUIobject::onAddAsChild(const TGUIobjectPtr&) {
    return 1;
}

int32_t TGUIobject::onRemoveAsChild(const TGUIobjectPtr&) {
    return 1;
}

int32_t TGUIobject::RestrictContentViewport() {
    const auto area = GetContentScreenRect();
    // An empty content area restricts nothing and returns 0.
    if (area->GetW() <= 0 || area->GetH() <= 0) {
        return 0;
    }
    GUIManager().RestrictViewport(area->GetIntX(), area->GetIntY(), area->GetIntW(), area->GetIntH());
    return 1;
}

int32_t TGUIobject::RestrictViewport() {
    const auto area = GetScreenRect();
    if (area->GetW() <= 0 || area->GetH() <= 0) {
        return 0;
    }
    GUIManager().RestrictViewport(area->GetIntX(), area->GetIntY(), area->GetIntW(), area->GetIntH());
    return 1;
}

void TGUIobject::ResetViewport() {
    GUIManager().ResetViewport();
}

void TGUIobject::setFocusedObject(const TGUIobjectPtr& widget) {
    const TGUIobjectPtr previous = _focusedObject;
    // The previous widget gets onRemoveFocus, with the new widget as receiver, before its
    // removeFocus. Setting the same widget again skips this step but sends onSetFocus and calls
    // setFocus once more.
    if (previous && previous != widget) {
        previous->Fire("guiobject.onRemoveFocus", nullptr, widget);
        previous->removeFocus();
    }
    if (widget) {
        // onSetFocus fires before _focusedObject changes, so its listeners still see the previous
        // widget as focused.
        widget->Fire("guiobject.onSetFocus", nullptr, previous);
        _focusedObject = widget;
        widget->setFocus();
    } else {
        _focusedObject = nullptr;
    }
    GUIManager().SortLists();
}

bool TGUIobject::hasFocus() const {
    return _focusedObject.get() == this;
}

void TGUIobject::setOption(int32_t option, bool enable) {
    _flags = enable ? (_flags | option) : (_flags & ~option);
}

void TGUIobject::SetStatus(int32_t status, bool enable) {
    _status = enable ? (_status | status) : (_status & ~status);
}

int32_t TGUIobject::SetSelected(bool selected) {
    // Only an actual change calls the hooks. They run before the status bit flips, so onSelect
    // listeners still see the old status.
    if (selected == IsSelected()) {
        return 0;
    }
    if (selected) {
        onSelect();
    } else {
        onDeselect();
    }
    SetStatus(WSTAT_SELECTED, selected);
    return 1;
}

void TGUIobject::SetAppearanceChanged(bool changed) {
    // Only a marked widget is in the manager's list of marked ones.
    const bool wasMarked = HasStatus(WSTAT_APPEARANCE_CHANGED);
    // The bit is set before the relatives are marked. When a parent then marks its children, this
    // widget already reads as changed, and the recursion stops instead of cycling.
    SetStatus(WSTAT_APPEARANCE_CHANGED, changed);
    TGUIManager& manager = GUIManager();
    if (wasMarked) {
        manager.RemoveChangedAppearance(this);
    }
    if (!changed) {
        return;
    }
    // A change spreads up through all ancestors and down through all descendants, each marked
    // once.
    if (const auto parent = Parent(); parent && !parent->IsAppearanceChanged()) {
        parent->SetAppearanceChanged(true);
    }
    const std::vector<TGUIobjectPtr> children = _children;
    for (const TGUIobjectPtr& child : children) {
        if (!child->IsAppearanceChanged()) {
            child->SetAppearanceChanged(true);
        }
    }
    manager.AddChangedAppearance(Self());
}

void TGUIobject::onSelect() {
    Fire("GUIObject.onSelect");
}

void TGUIobject::onDeselect() {
    Fire("GUIObject.onDeselect");
}

void TGUIobject::enable() {
    if (!IsEnabled()) {
        setOption(WOPT_ENABLED, true);
    }
}

void TGUIobject::disable() {
    if (!IsEnabled()) {
        return;
    }
    setOption(WOPT_ENABLED, false);
    // A disabled widget drops its pending click, its hover, its state and its focus, so it does
    // not stay drawn as pressed.
    mouseIsClicked = nullptr;
    SetHovered(false);
    SetState("");
    if (hasFocus()) {
        removeFocus();
    }
}

void TGUIobject::Resize(float w, float h) {
    // Only positive values are applied, so 0 or -1 keep the current size on that axis.
    if (w > 0) {
        rect->dimension->x = w;
    }
    if (h > 0) {
        rect->dimension->y = h;
    }
}

void TGUIobject::SetPosition(float x, float y) {
    rect->position->Init(x, y);
}

void TGUIobject::Move(float dx, float dy) {
    rect->position->AddXY(dx, dy);
}

void TGUIobject::SetHandlePosition(float x, float y) {
    handlePosition = std::make_shared<TVec2D>(x, y);
}

void TGUIobject::SetContentPosition(float x, float y) {
    contentPosition = std::make_shared<TVec2D>(x, y);
}

int32_t TGUIobject::GetZIndex() const {
    // 0 means "one above the parent" and -1 means "same as the parent". For a parent at 5: zIndex
    // 0 gives 6, -1 gives 5, and 3 stays 3. A widget without a parent returns its own value.
    if (zIndex != 0 && zIndex != -1) {
        return zIndex;
    }
    const auto parent = Parent();
    if (!parent) {
        return zIndex;
    }
    const int32_t parentZ = parent->GetZIndex();
    if (zIndex == -1) {
        return parentZ;
    }
    return TNumber::ClampInt(static_cast<int64_t>(parentZ) + 1);
}

void TGUIobject::SetZIndex(int32_t z) {
    zIndex = z;
    GUIManager().SortLists();
}

void TGUIobject::SetState(const std::string& name, bool force) {
    // The state is stored with a leading dot so it can be appended to sprite names: "hover"
    // becomes ".hover", and "" stays empty.
    const std::string stored = name.empty() ? "" : "." + name;
    if (stored != state || force) {
        state = stored;
    }
}

std::string TGUIobject::GetState() const {
    return state.empty() ? "" : state.substr(1);
}

void TGUIobject::SetPadding(float top, float left, float bottom, float right) {
    if (!_padding) {
        _padding = std::make_shared<TRectangle>();
    }
    _padding->setTLBR(top, left, bottom, right);
    // Resize(0, 0) keeps the base size unchanged and gives overriding Resize methods a chance to
    // react to the new padding.
    Resize(0, 0);
}

std::shared_ptr<TRectangle> TGUIobject::GetPadding() {
    if (!_padding) {
        _padding = std::make_shared<TRectangle>(0.0f, 0.0f, 0.0f, 0.0f);
    }
    return _padding;
}

int32_t TGUIobject::drag(const TVec2D* coord) {
    if (!isDragable() || isDragged()) {
        return 0;
    }
    // The screen position is saved before the events fire, so dropBackToOrigin has a place to
    // return to.
    positionBackup = GetScreenPos();
    for (const char* trigger : {"guiobject.onTryDrag", "guiobject.onDrag"}) {
        // A veto on either onTryDrag or onDrag cancels the drag before the manager takes the
        // widget.
        if (Fire(trigger, Payload({}, coord))->isVeto()) {
            return 0;
        }
    }
    TGUIManager& manager = GUIManager();
    manager.AddDragged(Self());
    manager.SortLists();
    Fire("guiobject.onFinishDrag", Payload({}, coord), nullptr, &TGUIobject::onFinishDrag);
    return 1;
}

int32_t TGUIobject::dropBackToOrigin() {
    if (!positionBackup) {
        return 0;
    }
    const auto backup = positionBackup->Copy();
    drop(backup.get(), true);
    return 1;
}

int32_t TGUIobject::drop(const TVec2D* coord, bool force) {
    if (!isDragged()) {
        return 0;
    }
    // Without a coordinate, x is -1. Any coordinate with x == -1 means "drop at the pointer".
    TVec2D at = coord ? TVec2D(coord->x, coord->y) : TVec2D(-1.0f, 0.0f);
    if (at.x == -1.0f) {
        at.Init(MouseManager().x, MouseManager().y);
    }
    // A veto on onTryDrop stops the drop even when forced. A veto on onDrop only stops an unforced
    // drop, as dropBackToOrigin forces.
    if (Fire("guiobject.onTryDrop", Payload({}, &at))->isVeto()) {
        return 0;
    }
    const auto dropEvent = Fire("guiobject.onDrop", Payload({}, &at));
    if (dropEvent->isVeto() && !force) {
        // onDropFailed goes to the receiver of the onDrop event.
        Fire("guiobject.onDropFailed", Payload({}, &at), dropEvent->GetReceiver());
        return 0;
    }
    TGUIManager& manager = GUIManager();
    manager.RemoveDragged(Self());
    manager.SortLists();
    Fire("guiobject.onFinishDrop", Payload({}, &at), dropEvent->GetReceiver(), &TGUIobject::onFinishDrop);
    return 1;
}

void TGUIobject::setParent(const TGUIobjectPtr& parent) {
    _parent = parent;
}

bool TGUIobject::isClicked() {
    if (!IsEnabled()) {
        mouseIsClicked = nullptr;
        return false;
    }
    return mouseIsClicked != nullptr;
}

std::string TGUIobject::GetLimitToState() const {
    if (!_limitToState.empty()) {
        return _limitToState;
    }
    const auto parent = Parent();
    return parent ? parent->GetLimitToState() : "";
}

float TGUIobject::GetScreenAlpha() const {
    const auto parent = Parent();
    // Alpha multiplies down the tree: a widget at 0.5 inside a parent at 0.8 has 0.4 on screen.
    return parent ? alpha * parent->GetScreenAlpha() : alpha;
}

float TGUIobject::GetScreenWidth() const {
    return rect->GetW();
}

float TGUIobject::GetScreenHeight() const {
    return rect->GetH();
}

std::shared_ptr<TVec2D> TGUIobject::GetScreenPos() const {
    return std::make_shared<TVec2D>(GetScreenX(), GetScreenY());
}

float TGUIobject::GetScreenX() const {
    if (isDragged() && !hasOption(WOPT_IGNORE_DRAG_POSITION)) {
        // A dragged widget is centred on the pointer. Each step of GetDraggedNumber moves it 5
        // pixels right and, in GetScreenY, 7 down, so several dragged widgets fan out.
        return MouseManager().x - GetScreenWidth() * 0.5f +
               5.0f * static_cast<float>(GUIManager().GetDraggedNumber(this));
    }
    const auto parent = Parent();
    if (hasOption(WOPT_ABSOLUTE_POSITION) || !parent) {
        return rect->GetX();
    }
    if (hasOption(WOPT_OUTER_PARENT_ORIGIN)) {
        return parent->GetScreenX() + rect->GetX();
    }
    // By default a child's x is relative to its parent's content area, inside the padding.
    // WOPT_OUTER_PARENT_ORIGIN uses the parent's outer edge instead.
    return parent->GetContentScreenX() + rect->GetX();
}

float TGUIobject::GetScreenY() const {
    if (isDragged() && !hasOption(WOPT_IGNORE_DRAG_POSITION)) {
        return MouseManager().y - GetScreenHeight() * 0.5f +
               7.0f * static_cast<float>(GUIManager().GetDraggedNumber(this));
    }
    const auto parent = Parent();
    if (hasOption(WOPT_ABSOLUTE_POSITION) || !parent) {
        return rect->GetY();
    }
    if (hasOption(WOPT_OUTER_PARENT_ORIGIN)) {
        return parent->GetScreenY() + rect->GetY();
    }
    return parent->GetContentScreenY() + rect->GetY();
}

float TGUIobject::GetScreenX2() const {
    return GetScreenX() + GetScreenWidth();
}

float TGUIobject::GetScreenY2() const {
    return GetScreenY() + GetScreenHeight();
}

int32_t TGUIobject::GetX() const {
    return rect->GetIntX();
}

int32_t TGUIobject::GetY() const {
    return rect->GetIntY();
}

int32_t TGUIobject::GetWidth() const {
    return rect->GetIntW();
}

int32_t TGUIobject::GetHeight() const {
    return rect->GetIntH();
}

float TGUIobject::GetContentX() {
    return GetPadding()->GetLeft();
}

float TGUIobject::GetContentY() {
    return GetPadding()->GetTop();
}

float TGUIobject::GetContentWidth() {
    const auto padding = GetPadding();
    return static_cast<float>(GetWidth()) - padding->GetLeft() - padding->GetRight();
}

float TGUIobject::GetContentHeight() {
    const auto padding = GetPadding();
    return static_cast<float>(GetHeight()) - padding->GetTop() - padding->GetBottom();
}

float TGUIobject::GetContentScreenX() {
    return GetScreenX() + GetContentX();
}

float TGUIobject::GetContentScreenY() {
    return GetScreenY() + GetContentY();
}

float TGUIobject::GetContentScreenWidth() {
    const auto padding = GetPadding();
    return GetScreenWidth() - padding->GetLeft() - padding->GetRight();
}

float TGUIobject::GetContentScreenHeight() {
    const auto padding = GetPadding();
    return GetScreenHeight() - padding->GetTop() - padding->GetBottom();
}

std::shared_ptr<TVec2D> TGUIobject::GetDimension() const {
    return rect->dimension;
}

std::shared_ptr<TRectangle> TGUIobject::GetContentScreenRect() {
    return std::make_shared<TRectangle>(GetContentScreenX(), GetContentScreenY(), GetContentScreenWidth(),
                                        GetContentScreenHeight());
}

std::shared_ptr<TRectangle> TGUIobject::GetScreenRect() const {
    const auto parent = Parent();
    // A child's rectangle is clipped to its parent's clipped rectangle, recursively. A dragged or
    // WOPT_UNCLIPPED widget uses its full rectangle.
    if (isDragged() || hasOption(WOPT_UNCLIPPED) || parent) {
        auto own =
            std::make_shared<TRectangle>(GetScreenX(), GetScreenY(), GetScreenWidth(), GetScreenHeight());
        if (isDragged() || hasOption(WOPT_UNCLIPPED)) {
            return own;
        }
        const auto parentRect = parent->GetScreenRect();
        if (!parentRect) {
            return std::make_shared<TRectangle>(0.0f, 0.0f, -1.0f, -1.0f);
        }
        auto overlap = parentRect->IntersectRect(own.get());
        // When the rectangles do not overlap, the unclipped rectangle is returned.
        if (!overlap) {
            return own;
        }
        // The corner of the overlap is kept at no less than the widget's own corner.
        overlap->SetXY(std::max(overlap->GetX(), own->GetX()), std::max(overlap->GetY(), own->GetY()));
        return overlap;
    }
    // A root widget's rect is already in screen coordinates and is returned as a copy.
    return rect->Copy();
}

void TGUIobject::Draw() {
    if (!IsVisible()) {
        return;
    }
    const TGUIobjectPtr self = Self();
    TPlatform& platform = Platform();
    int r = 255, g = 255, b = 255;
    platform.GetColor(r, g, b);
    const float savedAlpha = platform.GetAlpha();
    // A disabled widget is drawn at half the current alpha. Colour and alpha are restored after
    // drawing.
    const bool disabled = !IsEnabled();
    if (disabled) {
        platform.SetAlpha(savedAlpha * 0.5f);
    }
    // A full custom draw function replaces all four steps, and the tooltips are then not drawn.
    if (_customDraw) {
        _customDraw(*this);
    } else {
        // A per-step custom function replaces only the matching method.
        auto step = [this](const DrawFunction& custom, void (TGUIobject::*method)()) {
            if (custom) {
                custom(*this);
            } else {
                (this->*method)();
            }
        };
        step(_customDrawBackground, &TGUIobject::DrawBackground);
        step(_customDrawContent, &TGUIobject::DrawContent);
        step(_customDrawChildren, &TGUIobject::DrawChildren);
        step(_customDrawOverlay, &TGUIobject::DrawOverlay);
    }
    platform.SetColor(r, g, b);
    platform.SetAlpha(savedAlpha);
    if (!_customDraw) {
        DrawTooltips();
    }
}

void TGUIobject::DrawGhost() {
    TPlatform& platform = Platform();
    const float savedAlpha = platform.GetAlpha();
    // With the drag position ignored, the ghost is drawn at its place in the layout, not at the
    // pointer, at ghostAlpha (0.5 by default) times the current alpha. Both options are cleared
    // afterwards.
    setOption(WOPT_IGNORE_DRAG_POSITION | WOPT_GHOST_DRAWING, true);
    platform.SetAlpha(savedAlpha * ghostAlpha);
    Draw();
    platform.SetAlpha(savedAlpha);
    setOption(WOPT_IGNORE_DRAG_POSITION | WOPT_GHOST_DRAWING, false);
}

void TGUIobject::DrawChildren() {
    if (!IsVisible() || _children.empty()) {
        return;
    }
    TPlatform& platform = Platform();
    // Drawing may remove widgets, so the loop runs over a copy. Earlier entries are drawn first,
    // so later children end up on top.
    const std::vector<TGUIobjectPtr> snapshot = _children;
    for (const TGUIobjectPtr& child : snapshot) {
        if (_removed) {
            return;
        }
        if (child->_removed || !isChild(child.get())) {
            continue;
        }
        // A dragged child is drawn here only as its ghost.
        if (child->isDragged()) {
            child->DrawGhost();
            continue;
        }
        if (!child->IsVisible()) {
            continue;
        }
        const bool disabled = !child->IsEnabled();
        const float savedAlpha = platform.GetAlpha();
        if (disabled) {
            platform.SetAlpha(savedAlpha * 0.5f);
        }
        child->Draw();
        platform.SetAlpha(savedAlpha);
        // onDraw fires after the child's draw, unless the drawing removed the child.
        if (!child->_removed) {
            child->Fire("guiobject.onDraw");
        }
    }
}

void TGUIobject::DrawTooltips() {
    if (!IsVisible()) {
        return;
    }
    const std::vector<TGUIobjectPtr> snapshot = _children;
    for (const TGUIobjectPtr& child : snapshot) {
        // The children's tooltips are drawn first, so this widget's tooltip lies over them.
        // Widgets with WOPT_MANAGED are skipped here.
        child->DrawTooltips();
    }
    if (_tooltip && !hasOption(WOPT_MANAGED) && !isDragged() && hasOption(WOPT_TOOLTIP)) {
        _tooltip->Render(0, 0);
    }
}

bool TGUIobject::containsXY(float x, float y) const {
    const auto parent = Parent();
    // Unless dragged, a point must lie inside every ancestor, checked recursively, as well as
    // inside the widget's clipped rectangle.
    if (!isDragged() && parent && !parent->containsXY(x, y)) {
        return false;
    }
    return GetScreenRect()->ContainsXY(x, y);
}

namespace {
// Where the click being reported completed: a click of this update at the
// pointer, also the second click of a sequence (which may be on another
// widget than the first); a sequence closing at its first click's place.
std::shared_ptr<TVec2D> reportedClickPosition(const TMouseManager& mouse) {
    if (mouse.isClicked(1)) {
        return std::make_shared<TVec2D>(mouse.x, mouse.y);
    }
    return mouse.GetClickPosition(1);
}
} // namespace

TVec2D TGUIobject::testPoint() const {
    const TMouseManager& mouse = MouseManager();
    // While a click is being reported, the point tested is where the click happened rather than
    // where the pointer is now, so a fast move after a click still finds the widget.
    if (mouse.isClicked(1) || mouse.GetClicks(1) > 0) {
        if (const auto clickedAt = reportedClickPosition(mouse)) {
            return *clickedAt;
        }
    }
    return TVec2D(mouse.x, mouse.y);
}

void TGUIobject::Update() {
    if (!IsEnabled() || _removed) {
        return;
    }
    // A listener may remove the widget: it stays alive until the update ends.
    const TGUIobjectPtr self = Self();
    TGUIManager& manager = GUIManager();
    // Reset on every update, so isClicked is true only in the update that saw the click.
    mouseIsClicked = nullptr;
    // The children are updated before this widget, so they claim presses, hovers and clicks before
    // the parent under them.
    UpdateChildren();
    if (_removed) {
        return;
    }
    // The appearance hook runs once, and the mark is cleared.
    if (IsAppearanceChanged()) {
        onStatusAppearanceChange();
        SetAppearanceChanged(false);
    }
    // With the left button up, the press is over and the state returns to none, to be set again
    // below.
    if (manager.UpdateState_mouseButtonDown[1] == 0) {
        mouseIsDown = nullptr;
        SetState("");
    }
    const TVec2D point = testPoint();
    if (containsXY(point.x, point.y)) {
        if (manager.UpdateState_mouseScrollwheelMovement != 0) {
            const TVec2D pointer(MouseManager().x, MouseManager().y);
            const auto wheel =
                Fire("guiobject.OnScrollwheel",
                     Payload({{"value", static_cast<double>(manager.UpdateState_mouseScrollwheelMovement)}},
                             &pointer));
            // An accepted wheel movement is cleared, so widgets checked later do not scroll as
            // well.
            if (wheel->isAccepted()) {
                manager.UpdateState_mouseScrollwheelMovement = 0;
            }
        }
        if (!_removed) {
            updateMouse(point);
        }
    } else if (isDragged()) {
        updateMouse(point);
    } else {
        SetHovered(false);
        SetState("");
    }
    if (!_removed) {
        updateTooltip();
    }
}

void TGUIobject::updateMouse(const TVec2D& point) {
    TGUIManager& manager = GUIManager();
    TMouseManager& mouse = MouseManager();
    const TGUIobjectPtr self = Self();
    // While anything is dragged, only the dragged widgets handle the mouse.
    if (manager.GetDraggedCount() > 0 && !isDragged()) {
        return;
    }
    // The press.
    if (IsClickable() && IsEnabled() && manager.UpdateState_mouseButtonDown[1] != 0) {
        if (!mouseIsDown) {
            if (hasOption(WOPT_FOCUS_ON_PRESS)) {
                // Only the first update of a press takes the focus and records where the press
                // began.
                manager.SetFocus(self);
            }
            mouseIsDown = point.Copy();
        }
        // The press is consumed, so widgets checked later in this update do not see it.
        manager.UpdateState_mouseButtonDown[1] = 0;
        manager.UpdateState_mouseButtonHit[1] = 0;
    }
    // Once another widget has claimed the hover in this update, this one does neither hover nor
    // clicks.
    if (manager.UpdateState_foundHoverObject && manager.UpdateState_foundHoverObject != self) {
        return;
    }
    // The hover.
    if (!isDragged()) {
        if (!IsHovered()) {
            Fire("guiobject.OnMouseEnter");
            SetHovered(true);
        }
        manager.UpdateState_foundHoverObject = self;
    }
    const TVec2D pointer(mouse.x, mouse.y);
    Fire("guiobject.OnMouseOver", Payload({}, &pointer), nullptr, &TGUIobject::onMouseOver);
    if (_removed) {
        return;
    }
    if (mouseIsDown) {
        SetState("active");
        Fire("guiobject.OnMouseDown", Payload({{"button", 1}}));
    } else {
        SetState("hover");
    }
    if (!IsClickable() || _removed) {
        return;
    }
    // The right button, or a long press of the left one.
    const bool longClick = mouse.isLongClicked(1) != 0;
    // foundHitObject[1] lets only one widget handle a right or long click per update. The hit flag
    // cleared is that of the button behind it: 1 for a long press, 2 otherwise.
    if ((mouse.isClicked(2) || longClick) && !manager.UpdateState_foundHitObject[1]) {
        Fire("guiobject.OnClick", Payload({{"button", 2}}, &pointer), nullptr, &TGUIobject::onClick);
        manager.UpdateState_mouseButtonHit[longClick ? 1 : 2] = 0;
        manager.UpdateState_foundHitObject[1] = self;
    }
    // The left button.
    if (manager.UpdateState_foundHitObject[0] || longClick || _removed) {
        return;
    }
    bool handled = false;
    if (mouse.isHit(1)) {
        Fire("guiobject.OnHit", Payload({{"button", 1}}, &pointer), nullptr, &TGUIobject::onHit);
        handled = true;
    }
    if (!_removed && (mouse.isClicked(1) || mouse.GetClicks(1) > 0)) {
        const auto clickedAt = reportedClickPosition(mouse);
        // The click position is kept in mouseIsClicked for isClicked, falling back to the tested
        // point.
        mouseIsClicked = clickedAt ? clickedAt : point.Copy();
        const auto payload = Payload({{"button", 1}}, mouseIsClicked.get());
        // A double click is tested first, then a single click, and any other click fires the plain
        // OnClick.
        if (mouse.isDoubleClicked(1, true)) {
            Fire("guiobject.OnDoubleClick", payload, nullptr, &TGUIobject::onDoubleClick);
        } else if (mouse.isSingleClicked(1)) {
            Fire("guiobject.OnSingleClick", payload, nullptr, &TGUIobject::onSingleClick);
        } else {
            Fire("guiobject.OnClick", payload, nullptr, &TGUIobject::onClick);
        }
        // The clicks are consumed, so the same click is not reported again to another widget.
        mouse.ResetClicked(1);
        handled = true;
    }
    if (handled) {
        manager.UpdateState_mouseButtonHit[1] = 0;
        manager.UpdateState_foundHitObject[0] = self;
    }
}

void TGUIobject::updateTooltip() {
    // Only tooltips that are not WOPT_MANAGED are fed the hover here, matching DrawTooltips.
    if (_tooltip && !hasOption(WOPT_MANAGED) && !isDragged()) {
        _tooltip->SetOption(TTooltipBase::OPTION_MANUALLY_HOVERED, IsHovered());
        _tooltip->Update();
    }
}

void TGUIobject::DrawBaseFormText(const std::string& text, float x, float y) {
    const auto font = GetFont();
    if (!font) {
        return;
    }
    // Grey 50 when hovered and 100 otherwise; a disabled widget uses 150 whatever its hover.
    int32_t grey = IsHovered() ? 50 : 100;
    if (!IsEnabled()) {
        grey = 150;
    }
    const TColor color(grey, grey, grey);
    font->drawStyled(text, x, y, &color, 1, 1, 0.5f);
}

std::shared_ptr<TEventSimple>
TGUIobject::Fire(const std::string& trigger, std::shared_ptr<TData> payload, TObjectPtr receiver,
                 int32_t (TGUIobject::*hook)(const std::shared_ptr<TEventBase>&)) {
    // The widget is the event's sender. The hook, when given, runs before the event manager
    // dispatches, so the widget's own handler acts first. The event is returned so callers can
    // check veto or acceptance.
    auto event = TEventSimple::Create(trigger, std::move(payload), shared_from_this(), std::move(receiver));
    if (hook) {
        (this->*hook)(event);
    }
    EventManager().triggerEvent(event);
    return event;
}
