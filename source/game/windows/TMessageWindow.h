#pragma once

#include "framework/base/TClassBuilder.h"
#include "framework/base/TObject.h"
#include "framework/geometry/TRectangle.h"
#include "framework/geometry/TVec2D.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/event/TEventListenerLink.h"

class TGUIobject;
class TGameGUIButton;
class TMatch;
class TMatchSession;

// A modal window drawn over a screen (menus, settings, slots, messages).
// The message-window collection holds it on its stack; the screen named in
// `screenLimit` updates and draws it (every screen when empty). The window
// leaves the stack in the collection's next update once Destroy has run.
// Close runs only through the window's own closing paths (done, cancel,
// right button, Escape), never when a screen removes its windows. A window
// opened over a match keeps the session of that match (weakly); the
// windows of the menus have none.
class TMessageWindow : public TObject {
    ORBIVANE_CLASS(TMessageWindow, TObject)
public:
    ~TMessageWindow() override;

    // Unregisters the window's listeners and marks it destroyed.
    virtual void Destroy();
    virtual void Open() {}
    virtual void Close() {}
    // Escape closes the window (and is blocked for 200 ms). Returns 1.
    virtual int32_t Update();
    virtual void Render(float x, float y);

    bool IsDestroyed() const { return _destroyed != 0; }

    // In a watched match nobody is at the controls: the windows that end a
    // match (won, lost) go on by themselves once shown this long.
    static inline bool goOnByItself = false;
    static constexpr double GO_ON_SECONDS = 4.0;

    TRectangle area;
    TVec2D animOffset;
    std::string caption;
    std::string screenLimit;
    int32_t _destroyed = 0;
    std::vector<TEventListenerLinkPtr> _eventListeners;
    // The session of the match the window was opened over (none over a menu).
    std::weak_ptr<TMatchSession> session;

protected:
    // A game button at (x, y) of w x h that the window itself updates and
    // draws (it is taken off the GUI manager's list).
    static std::shared_ptr<TGameGUIButton> MakeButton(float x, float y, float w, float h,
                                                      const std::string& text, const std::string& limitState);
    // The button was clicked in this update: the click is consumed.
    static bool TakeClick(const std::shared_ptr<TGameGUIButton>& button);
    // Updates and draws a window-owned widget while it exists.
    static void UpdateWidget(const std::shared_ptr<TGameGUIButton>& button);
    static void DrawWidget(const std::shared_ptr<TGameGUIButton>& button);
    // Ends a window-owned widget for good.
    static void RemoveWidget(const std::shared_ptr<TGameGUIButton>& button);
    // Escape reset and blocked for 200 ms, mouse buttons 1 and 2 reset.
    static void ResetClosingInput();
    // The common closing input of this update: the right button or Escape.
    static bool RightOrEscapeHit();
    // Close, then Destroy.
    void CloseAndDestroy();
    // The session's match, or null (no session, or it has ended).
    TMatch* Match() const;
    // Stores whether the match was paused and pauses it.
    void PauseGame();
    // Unpauses the match unless it was paused when the window opened.
    void RestorePause() const;
    // Stacks the visible buttons from the bottom of the area upwards, 2
    // pixels apart, centred by the first one's width.
    void StackButtons(const std::vector<std::shared_ptr<TGameGUIButton>>& buttons) const;
    // Counts one update of the main loop's step while goOnByItself is set;
    // true once the window has been shown GO_ON_SECONDS.
    bool WaitedToGoOn();

    int32_t wasPaused = 0;
    double shownSeconds = 0.0;
};
