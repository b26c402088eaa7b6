#pragma once

#include "framework/base/TClassBuilder.h"
#include "framework/base/TObject.h"
#include "framework/event/TEventListenerLink.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TBitmapFont;
class TData;
class TEventBase;
class TEventSimple;
class TRectangle;
class TTooltipBase;
class TVec2D;
class TGUIobject;

using TGUIobjectPtr = std::shared_ptr<TGUIobject>;

// Widget options (_flags).
enum : int32_t {
    WOPT_DRAGGED = 1,
    WOPT_VISIBLE = 2,
    WOPT_ENABLED = 4,
    WOPT_CLICKABLE = 8,
    WOPT_DRAGGABLE = 16,
    WOPT_MANAGED = 32,
    WOPT_ABSOLUTE_POSITION = 64,
    WOPT_IGNORE_DRAG_POSITION = 128,
    WOPT_OUTER_PARENT_ORIGIN = 256,
    WOPT_UNCLIPPED = 512,
    WOPT_DROP_TARGET = 1024,
    WOPT_KEYSTROKES = 2048,
    WOPT_FOCUS_ON_PRESS = 4096,
    WOPT_GHOST_DRAWING = 8192,
    WOPT_PARENT_FONT_FIRST = 16384,
    WOPT_RESORT_ON_CHILD = 32768,
    WOPT_MANUAL_CHILD_UPDATE = 65536,
    WOPT_TOOLTIP = 131072,
};

// Widget status (_status).
enum : int32_t {
    WSTAT_HOVERED = 1,
    WSTAT_SELECTED = 2,
    WSTAT_APPEARANCE_CHANGED = 4,
    WSTAT_CONTENT_CHANGED = 8,
};

// The base of every on-screen control. A widget has a rectangle relative
// to its parent's content area (or the screen), options and a status, an
// optional parent (a weak link) and children (strong references), and
// talks to the rest of the game through events on the event bus, fired at
// once with the widget as sender ("guiobject.OnClick", ...).
//
// Widgets add themselves to the GUI manager, which needs a shared pointer
// to them: a concrete class's Create runs after construction
// (std::make_shared<TGUIButton>()->Create(...)), never in a constructor.
//
// Once per simulation update the manager runs Update on every widget it
// handles, topmost first: a widget under the pointer takes the press, the
// hover, the click and the wheel, and widgets below it no longer see them.
// Children update before their parent, topmost child first. Every walk is
// over a snapshot; a widget removed meanwhile is skipped at its turn.
class TGUIobject : public TObject {
    ORBIVANE_CLASS(TGUIobject, TObject)
public:
    TGUIobject();

    using DrawFunction = std::function<int32_t(TGUIobject&)>;

    // rect = position (default (0, 0)), Resize(dimension) (default (-1, -1)),
    // the screen states the widget belongs to.
    virtual void CreateBase(const TVec2D* position, const TVec2D* dimension, const std::string& limitState);
    // The class-wide font of the widget's class; the base has none.
    virtual void SetTypeFont(const std::shared_ptr<TBitmapFont>& font);
    virtual std::shared_ptr<TBitmapFont> GetTypeFont() const;
    virtual void SetFont(const std::shared_ptr<TBitmapFont>& font);
    // The own font; else (with WOPT_PARENT_FONT_FIRST) the parent's, the
    // type font, the manager's default; else the type font, the parent's,
    // the default. A change from the last answer marks the appearance.
    virtual std::shared_ptr<TBitmapFont> GetFont();
    virtual void SetTooltip(const std::shared_ptr<TTooltipBase>& tooltip, bool useOwnArea, bool active);
    virtual std::shared_ptr<TTooltipBase> GetTooltip() const { return _tooltip; }
    // false takes a managed widget out of the manager; true changes nothing.
    virtual void SetManaged(bool managed);
    // Ends the widget: listeners limited to it and registered for it, the
    // parent link, the children (removed too) and the manager entry go.
    // When it or one of its children holds the focus, the focus is reset.
    // Safe to call twice or from the widget's own listener.
    virtual int32_t Remove();
    virtual void AddEventListener(const TEventListenerLinkPtr& link);
    virtual std::string GetClassName() const;
    // True when `widget` is the parent or a further ancestor.
    virtual bool HasParent(const TGUIobject* widget) const;
    virtual TGUIobjectPtr GetUppermostParent();
    // See the class description: the nearest ancestor of that class
    // (ignoring case), the topmost one when none matches.
    virtual TGUIobjectPtr GetParent(const std::string& className = "", bool strict = false);
    virtual int32_t onFinishDrag(const std::shared_ptr<TEventBase>& event);
    virtual int32_t onFinishDrop(const std::shared_ptr<TEventBase>& event);
    // Accepts the event when the widget is a drop target.
    virtual int32_t onDrop(const std::shared_ptr<TEventBase>& event);
    // Hooks called with the event before it is dispatched.
    virtual int32_t onMouseOver(const std::shared_ptr<TEventBase>& event);
    virtual int32_t onSingleClick(const std::shared_ptr<TEventBase>& event);
    virtual int32_t onDoubleClick(const std::shared_ptr<TEventBase>& event);
    virtual int32_t onClick(const std::shared_ptr<TEventBase>& event);
    virtual int32_t onHit(const std::shared_ptr<TEventBase>& event);
    // Takes the child from its former parent and the manager. Adding the
    // widget itself or one of its ancestors is refused with a log line (0).
    virtual int32_t AddChild(const TGUIobjectPtr& child);
    virtual int32_t DeleteChild(const TGUIobjectPtr& child);
    // Out of both child lists; the child keeps its parent link.
    virtual int32_t RemoveChild(const TGUIobjectPtr& child);
    virtual TGUIobjectPtr GetChildAtIndex(int32_t index) const;
    // Unless WOPT_MANUAL_CHILD_UPDATE: every child, topmost first.
    virtual void UpdateChildren();
    virtual int32_t onAddAsChild(const TGUIobjectPtr& parent);
    virtual int32_t onRemoveAsChild(const TGUIobjectPtr& parent);
    // Clip drawing to the (content) screen rectangle; 0 when it is empty.
    virtual int32_t RestrictContentViewport();
    virtual int32_t RestrictViewport();
    virtual void ResetViewport();
    // Moves the focus: "guiobject.onRemoveFocus" of the old widget,
    // "guiobject.onSetFocus" of the new one, then the manager re-sorts.
    static void setFocusedObject(const TGUIobjectPtr& widget);
    static TGUIobjectPtr getFocusedObject() { return _focusedObject; }
    virtual bool hasFocus() const;
    virtual int32_t setFocus() { return 1; }
    virtual int32_t removeFocus() { return 1; }
    virtual std::string GetValue() const { return value; }
    virtual void SetValue(const std::string& text) { value = text; }
    virtual bool hasOption(int32_t option) const { return (_flags & option) != 0; }
    virtual void setOption(int32_t option, bool enable);
    virtual bool HasStatus(int32_t status) const { return (_status & status) != 0; }
    virtual void SetStatus(int32_t status, bool enable);
    virtual bool IsHovered() const { return HasStatus(WSTAT_HOVERED); }
    virtual void SetHovered(bool hovered) { SetStatus(WSTAT_HOVERED, hovered); }
    virtual bool IsSelected() const { return HasStatus(WSTAT_SELECTED); }
    virtual int32_t SetSelected(bool selected);
    virtual bool IsAppearanceChanged() const { return HasStatus(WSTAT_APPEARANCE_CHANGED); }
    // Marking spreads to the parent chain and every descendant; the marked
    // widgets recompute their look at the next manager Update or Draw.
    virtual void SetAppearanceChanged(bool changed);
    virtual bool IsContentChanged() const { return HasStatus(WSTAT_CONTENT_CHANGED); }
    virtual void SetContentChanged(bool changed) { SetStatus(WSTAT_CONTENT_CHANGED, changed); }
    virtual int32_t onStatusAppearanceChange() { return 0; }
    virtual void onSelect();
    virtual void onDeselect();
    virtual bool isDragable() const { return hasOption(WOPT_DRAGGABLE); }
    virtual bool isDragged() const { return hasOption(WOPT_DRAGGED); }
    virtual bool IsClickable() const { return hasOption(WOPT_CLICKABLE); }
    virtual bool IsVisible() const { return hasOption(WOPT_VISIBLE); }
    virtual void Show() { setOption(WOPT_VISIBLE, true); }
    virtual void Hide() { setOption(WOPT_VISIBLE, false); }
    virtual void enable();
    // Clears the click, hover and state; the focus hook runs, the manager's
    // focus stays.
    virtual void disable();
    virtual bool IsEnabled() const { return hasOption(WOPT_ENABLED); }
    // Width to w when w > 0, height to h when h > 0.
    virtual void Resize(float w, float h);
    virtual int32_t onParentResize() { return 0; }
    virtual void SetPosition(float x, float y);
    virtual void Move(float dx, float dy);
    virtual void SetHandlePosition(float x, float y);
    virtual void SetContentPosition(float x, float y);
    // 0: the parent's z-index + 1 (saturating; 0 without parent); -1: the
    // parent's (-1 without parent); anything else as stored.
    virtual int32_t GetZIndex() const;
    virtual void SetZIndex(int32_t z);
    virtual void SetState(const std::string& name, bool force = false);
    virtual std::string GetState() const;
    virtual void SetPadding(float top, float left, float bottom, float right);
    // Four-sides rectangle: top, left, bottom, right.
    virtual std::shared_ptr<TRectangle> GetPadding();
    // Starts a drag (vetoable by "guiobject.onTryDrag" and "guiobject.onDrag").
    virtual int32_t drag(const TVec2D* coord);
    virtual int32_t dropBackToOrigin();
    // Ends a drag; a coord with x = -1 means the pointer.
    virtual int32_t drop(const TVec2D* coord, bool force);
    virtual void setParent(const TGUIobjectPtr& parent);
    virtual bool isClicked();
    virtual void SetLimitToState(const std::string& states) { _limitToState = states; }
    // The own states, or the parent's when empty.
    virtual std::string GetLimitToState() const;
    virtual float GetScreenAlpha() const;
    virtual float GetScreenWidth() const;
    virtual float GetScreenHeight() const;
    virtual std::shared_ptr<TVec2D> GetScreenPos() const;
    virtual float GetScreenX() const;
    virtual float GetScreenY() const;
    virtual float GetScreenX2() const;
    virtual float GetScreenY2() const;
    virtual int32_t GetX() const;
    virtual int32_t GetY() const;
    virtual int32_t GetWidth() const;
    virtual int32_t GetHeight() const;
    virtual float GetContentX();
    virtual float GetContentY();
    virtual float GetContentWidth();
    virtual float GetContentHeight();
    virtual float GetContentScreenX();
    virtual float GetContentScreenY();
    virtual float GetContentScreenWidth();
    virtual float GetContentScreenHeight();
    virtual void SetHandle(const std::shared_ptr<TVec2D>& newHandle) { handle = newHandle; }
    virtual std::shared_ptr<TVec2D> GetHandle() const { return handle; }
    virtual std::shared_ptr<TRectangle> GetRect() const { return rect; }
    virtual std::shared_ptr<TVec2D> GetDimension() const;
    virtual std::shared_ptr<TRectangle> GetContentScreenRect();
    // A dragged or unclipped widget: its own rectangle on screen. A child:
    // the overlap with its parent's (its own when they do not meet).
    virtual std::shared_ptr<TRectangle> GetScreenRect() const;
    virtual void Draw();
    // Every concrete widget draws its content.
    virtual void DrawContent() = 0;
    virtual void DrawBackground() {}
    virtual void DrawOverlay() {}
    virtual void DrawGhost();
    virtual void DrawChildren();
    virtual void DrawTooltips();
    // A child only contains points its parent contains.
    virtual bool containsXY(float x, float y) const;
    virtual void Update();
    // The keystroke editor of text fields (TGUIKeystrokeEditor.cpp): the
    // special keys held this update, else the typed characters, applied to
    // `text` with the caret `cursor` (-1: at the end), both counted in code
    // points. 0 when Escape cancels the edit, 1 otherwise.
    static int32_t ConvertKeystrokesToText(std::string& text, int32_t& cursor, bool singleLine);
    // Text in the widget's font, grey; darker when hovered, lighter when disabled.
    virtual void DrawBaseFormText(const std::string& text, float x, float y);

    // The widget as a shared pointer.
    TGUIobjectPtr Self() { return std::static_pointer_cast<TGUIobject>(shared_from_this()); }
    // True once Remove has run (until the widget is added again).
    bool IsRemoved() const { return _removed; }
    const std::vector<TGUIobjectPtr>& Children() const { return _children; }
    const std::vector<TGUIobjectPtr>& ChildrenReversed() const { return _childrenReversed; }
    TGUIobjectPtr Parent() const { return _parent.lock(); }

    std::shared_ptr<TRectangle> rect;
    int32_t zIndex = 0;
    std::shared_ptr<TVec2D> positionBackup;
    std::shared_ptr<TData> data;
    float scale = 1.0f;
    float alpha = 1.0f;
    std::shared_ptr<TVec2D> handlePosition;
    std::shared_ptr<TVec2D> contentPosition;
    std::string state;
    std::string value;
    std::shared_ptr<TVec2D> mouseIsClicked;
    std::shared_ptr<TVec2D> mouseIsDown;
    std::shared_ptr<TTooltipBase> _tooltip;
    int64_t _id = 0;
    std::shared_ptr<TRectangle> _padding;
    int32_t _flags = 0;
    int32_t _status = 0;
    std::shared_ptr<TBitmapFont> _font;
    std::shared_ptr<TBitmapFont> _lastFont;
    int64_t _timeDragged = 0;
    std::string _limitToState;
    std::vector<TEventListenerLinkPtr> _registeredEventListener;
    std::shared_ptr<TVec2D> handle;
    DrawFunction _customDraw;
    DrawFunction _customDrawBackground;
    DrawFunction _customDrawContent;
    DrawFunction _customDrawChildren;
    DrawFunction _customDrawOverlay;

    static inline float ghostAlpha = 0.5f;
    static inline TGUIobjectPtr _focusedObject;
    static inline int64_t _lastID = 0;

    // Class globals back to their start values (no focus, IDs from 1).
    static void ResetClassGlobals();

protected:
    // Fires an event with the widget as sender; the hook, when given, sees
    // it first. Returns the event so callers can read veto and acceptance.
    std::shared_ptr<TEventSimple>
    Fire(const std::string& trigger, std::shared_ptr<TData> payload = nullptr, TObjectPtr receiver = nullptr,
         int32_t (TGUIobject::*hook)(const std::shared_ptr<TEventBase>&) = nullptr);
    // Sorts both child lists (ascending, and exactly that reversed).
    void sortChildren();

private:
    friend class TGUIManager;
    std::weak_ptr<TGUIobject> _parent;
    std::vector<TGUIobjectPtr> _children;
    std::vector<TGUIobjectPtr> _childrenReversed;
    bool _removed = false;

    // The test point of this update: the pointer, or where a click completed.
    TVec2D testPoint() const;
    // Steps 7 to 12 of an update for a widget that may take the mouse.
    void updateMouse(const TVec2D& point);
    void updateTooltip();
    bool isChild(const TGUIobject* child) const;
};
