#pragma once

#include "framework/base/TClassBuilder.h"
#include "framework/base/TObject.h"
#include "framework/event/TEventListenerLink.h"
#include "framework/gui/TGUIobject.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class TBitmapFont;
class TData;
class TEventBase;
class TVec2D;

// A screen state passed to Update and Draw; no value means "every state".
using TGUIState = std::optional<std::string>;

// The one GUI manager (GUIManager()): owns the top-level widgets, runs
// them once per simulation update and once per frame, and keeps the focus,
// the keystroke receiver and the dragged widgets.
//
// Order of widgets (SortObjects): descendants after ancestors, dragged
// widgets last (the one dragged first on top), then the focused widget,
// then the higher z-index. That is no strict weak ordering (the ancestor
// rule and z-indexes can form a cycle), so every list is sorted with a
// stable merge sort: widgets that compare equal keep the order in which
// they were added, the later one above. `List` and `_children` are
// ascending (last = topmost); `_childrenReversed` is exactly `_children`
// reversed and `ListDragged` is descending.
//
// Ownership: lists, children, the focus, the keystroke receiver and the
// per-update entries hold strong references; parents are weak links.
// Update and Draw walk snapshots and skip widgets removed meanwhile.
class TGUIManager : public TObject {
    ORBIVANE_CLASS(TGUIManager, TObject)
public:
    TGUIManager();

    static TGUIManager& GetInstance();
    // A fresh manager (no widgets, focus or drags) with the widget class
    // globals at their start values; tests and the gallery start here.
    static void ResetInstance();

    // Registers the drop listener, stores "panelGap" = 10, sizes the
    // per-update arrays by the mouse's button count.
    void Init();
    void SetDefaultFont(const std::shared_ptr<TBitmapFont>& font) { _defaultfont = font; }
    // The default font; the bitmap-font manager's default when none is set.
    std::shared_ptr<TBitmapFont> GetDefaultFont();
    int32_t GetDraggedCount() const { return static_cast<int32_t>(ListDragged.size()); }
    // Position in ListDragged; 0 also when absent.
    int32_t GetDraggedNumber(const TGUIobject* widget) const;
    int32_t AddDragged(const TGUIobjectPtr& widget);
    int32_t RemoveDragged(const TGUIobjectPtr& widget);
    // The listener of "guiobject.onDrop": finds the drop target under "coord".
    static int32_t onDrop(const std::shared_ptr<TEventBase>& event);
    // Pushes the drawing state and, for a positive size, clips to the rectangle.
    void RestrictViewport(int32_t x, int32_t y, int32_t w, int32_t h);
    void ResetViewport();
    // 1 and nothing but the managed bit when already listed (unless skipCheck).
    int32_t Add(const TGUIobjectPtr& widget, bool skipCheck = false);
    // 1 puts a after b, -1 before, 0 equal.
    static int32_t SortObjects(const TGUIobject* a, const TGUIobject* b);
    // A stable merge sort by SortObjects, ascending or descending.
    static void SortList(std::vector<TGUIobjectPtr>& list, bool descending = false);
    void SortLists();
    int32_t Remove(const TGUIobjectPtr& widget);
    // True without a state, or when one "|"-separated name of the state
    // equals one of the widget's limit, ignoring case (empty names never match).
    static bool IsState(const TGUIobject* widget, const TGUIState& state);
    bool haveToHandleObject(const TGUIobject* widget, const TGUIState& state, int32_t fromZ,
                            int32_t toZ) const;
    // Widgets whose screen rectangle contains pos, topmost first (limit > 0 stops early).
    std::vector<TGUIobjectPtr> GetObjectsByPos(const TVec2D& pos, const TGUIState& state, bool includeDragged,
                                               int32_t requiredFlags, int32_t limit) const;
    TGUIobjectPtr GetFirstObjectByPos(const TVec2D& pos, const TGUIState& state, bool includeDragged,
                                      int32_t requiredFlags) const;
    void DisplaceGUIobjects(const TGUIState& state, float dx, float dy);
    // The widgets of a state let go of the pointer: not hovered, not pressed,
    // no click pending (for widgets that stop being updated for a while,
    // e.g. beneath a modal window).
    void ReleasePointer(const TGUIState& state);
    TGUIobjectPtr GetKeystrokeReceiver() const { return _keystrokeReceivingObject; }
    void SetKeystrokeReceiver(const TGUIobjectPtr& widget);
    TGUIobjectPtr GetFocus() const;
    int32_t SetFocus(const TGUIobjectPtr& widget);
    void ResetFocus();
    // The GUI part of a simulation update begins (the mouse's state of this
    // update is copied) and ends (a click nobody took drops the focus).
    void StartUpdates();
    void EndUpdates();
    void UpdateElementswithChangedAppearance();
    // Updates (draws) the widgets of one screen state; -1000 for fromZ or
    // toZ means no bound; types bit 1 the dragged widgets, bit 2 the others.
    void Update(const TGUIState& state, int32_t fromZ = -1000, int32_t toZ = -1000, int32_t updateTypes = 3);
    void Draw(const TGUIState& state, int32_t fromZ = -1000, int32_t toZ = -1000, int32_t drawTypes = 3);

    // Appearance marks (TGUIobject::SetAppearanceChanged).
    void AddChangedAppearance(const TGUIobjectPtr& widget);
    void RemoveChangedAppearance(const TGUIobject* widget);

    float globalScale = 1.0f;
    TGUIState currentState;
    std::shared_ptr<TData> config;
    std::vector<TGUIobjectPtr> List;
    std::vector<TGUIobjectPtr> ListDragged;
    std::vector<TGUIobjectPtr> elementsWithChangedAppearance;
    std::vector<int32_t> UpdateState_mouseButtonDown;
    std::vector<int32_t> UpdateState_mouseButtonHit;
    int32_t UpdateState_mouseScrollwheelMovement = 0;
    std::vector<TGUIobjectPtr> UpdateState_foundHitObject;
    TGUIobjectPtr UpdateState_foundHoverObject;
    TGUIobjectPtr UpdateState_foundFocusObject;
    std::shared_ptr<TBitmapFont> _defaultfont;
    TGUIobjectPtr _keystrokeReceivingObject;

    static inline std::vector<TEventListenerLinkPtr> _eventListeners;

private:
    static bool listed(const std::vector<TGUIobjectPtr>& list, const TGUIobject* widget);
    static void erase(std::vector<TGUIobjectPtr>& list, const TGUIobject* widget);
};

// The one GUI manager of the program.
TGUIManager& GUIManager();
