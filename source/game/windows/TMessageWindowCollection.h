#pragma once

#include "framework/base/TClassBuilder.h"
#include "framework/base/TObject.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TMatchSession;
class TMessageWindow;

// The stack of open message windows; the last one is on top (the active
// window). Each screen updates and draws the stack once per update and
// frame with its own name; windows of other screens idle meanwhile.
class TMessageWindowCollection : public TObject {
    ORBIVANE_CLASS(TMessageWindowCollection, TObject)
public:
    // Destroys every window; the stack is empty afterwards.
    virtual void Reset();
    // Removes (destroys, without closing) the windows of that screen; their number.
    virtual int32_t RemoveByScreenLimit(const std::string& screenName);
    virtual bool HasOpenModalWindow() const;
    // True while a window that lives on that screen is open (one without a
    // screen limit lives on every screen).
    bool HasOpenWindowOn(const std::string& screenName) const;
    virtual bool IsActiveWindow(const TMessageWindow* window) const;
    // Updates the windows of the screen (all for an empty name) from the top
    // down over a copy of the stack, then drops the destroyed ones. Windows
    // opened meanwhile stay; a window destroyed meanwhile is not updated.
    virtual void Update(const std::string& screenName);
    // Draws the windows of the screen (all for an empty name) bottom up.
    virtual void Render(const std::string& screenName);
    // Brings an open window to the top; it stays open.
    virtual int32_t MoveMessageWindowInStack(const std::shared_ptr<TMessageWindow>& window);
    // Destroys the window and takes it off the stack. Returns 1.
    virtual int32_t RemoveMessageWindow(const std::shared_ptr<TMessageWindow>& window);
    // Puts the window on top. Returns 1.
    virtual int32_t AddMessageWindow(const std::shared_ptr<TMessageWindow>& window);

    // Each window opens over the session's match (null: over a menu).
    using Session = std::shared_ptr<TMatchSession>;
    virtual void OpenIngameMenu(const Session& session);
    virtual void OpenGameStatsWindow(const Session& session, int32_t mode);
    virtual void OpenUpgradeWindow(const Session& session);
    virtual void OpenLevelStartWindow(const Session& session);
    // x -1: the default left edge 44; otherwise the window's centre line.
    virtual void OpenGameWonWindow(const Session& session, int32_t x);
    virtual void OpenGameLostWindow(const Session& session, int32_t x);
    virtual void OpenSettings(const Session& session, int32_t x);
    virtual void OpenLoadMenu(const Session& session, int32_t x);
    virtual void OpenSaveMenu(const Session& session, int32_t x);

    // The simple message of a map event over (x, y, w, h) on that screen.
    void OpenSimpleMessage(const Session& session, int32_t x, int32_t y, int32_t w, int32_t h,
                           const std::string& screenLimit, const std::string& caption,
                           const std::string& text);

    // The first window of that class on the stack.
    template <class T>
    std::shared_ptr<T> Find() const {
        for (const auto& window : windows) {
            if (auto found = std::dynamic_pointer_cast<T>(window)) {
                return found;
            }
        }
        return nullptr;
    }
    // The left edge of a window 171 wide for an opening x.
    static int32_t LeftEdge(int32_t x);
    // The name of the screen manager's current screen ("" without one).
    static std::string CurrentScreenName();

    std::vector<std::shared_ptr<TMessageWindow>> windows;

private:
    // Session, area, screen limit, Open(), on top.
    void Place(const std::shared_ptr<TMessageWindow>& window, const Session& session, float x, float y,
               float w, float h, const std::string& screenLimit);
    // The load-or-save window in that mode, on top.
    void openSlots(const Session& session, int32_t x, int32_t loadMode, float h);
};

// The one message-window collection of the program.
TMessageWindowCollection& MessageWindows();
