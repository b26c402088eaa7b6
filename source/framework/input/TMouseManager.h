#pragma once

#include "framework/base/TClassBuilder.h"
#include "framework/base/TObject.h"
#include "framework/input/InputStates.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class TVec2D;

// The mouse as every screen and widget sees it during one simulation
// update: the pointer in designed (virtual) pixels, the wheel movement of
// this update and, for buttons 1 to 3, a state that steps once per update
// (normal, hit, down, up) with clicks, long clicks and click sequences
// derived from it. Update() runs at the start of every simulation update.
//
// A press and release between two updates is still seen: hit in the first
// update, up in the second, clicked in the third. A click (isClicked) is
// visible for exactly one update, the one after the release was seen; it is
// also long-clicked when the press was more than 400 ms before. Presses
// within 250 ms of each other form one sequence; its count (GetClicks) shows
// for exactly one update, the first without the button held that lies more
// than 250 ms after the latest press. A widget that acts on a click consumes
// it with ResetKey so later readers in the same update miss it.
//
// Button indexes outside 0 to 3 are ignored and answer 0.
class TMouseManager : public TObject {
    ORBIVANE_CLASS(TMouseManager, TObject)
public:
    static constexpr int32_t BUTTON_COUNT = 4;

    TMouseManager();

    // 4: the length of the per-button arrays, index 0 (no button) included.
    virtual int32_t GetButtonCount() const;
    // Forgets everything about the button (state, times, sequence, positions,
    // click flags); returns 4. A button still held stays normal until it is
    // released and pressed again, as the platform's press was already taken.
    virtual int32_t ResetKey(int32_t button);
    // Clears this update's click and long click.
    virtual void ResetClicked(int32_t button);
    // Clears the long click; with resetTime also closes the running sequence.
    virtual void ResetLongClicked(int32_t button, bool resetTime);
    // A disabled button reports no hit, click or multi-click (its state still steps).
    virtual void Disable(int32_t button);
    virtual void Enable(int32_t button);
    virtual int32_t isNormal(int32_t button) const;
    virtual int32_t isHit(int32_t button) const;
    // onlyDouble: exactly two clicks; otherwise more than two (two is not enough).
    virtual int32_t isDoubleClicked(int32_t button, bool onlyDouble) const;
    virtual int32_t isSingleClicked(int32_t button) const;
    virtual int32_t isClicked(int32_t button) const;
    virtual int32_t isShortClicked(int32_t button) const;
    virtual int32_t isLongClicked(int32_t button) const;
    // False in the update of the press itself, true from the next one while held.
    virtual int32_t isDown(int32_t button) const;
    virtual int32_t isUp(int32_t button) const;
    // Where the first click of the running sequence completed (null when none).
    virtual std::shared_ptr<TVec2D> GetClickPosition(int32_t button) const;
    // Where the latest press of the running sequence happened (null when none).
    virtual std::shared_ptr<TVec2D> GetHitPosition(int32_t button) const;
    // The pointer of this update: the live vector, not a copy.
    virtual std::shared_ptr<TVec2D> GetPosition() const;
    virtual float GetX() const;
    virtual float GetY() const;
    // Milliseconds the button has been held (0 while not held).
    virtual int64_t GetDownTime(int32_t button) const;
    // Wheel notches of this update; turning the wheel so the platform's
    // counter grows gives a negative value. 0 when the wheel did not move.
    virtual int32_t GetScrollwheelMovement() const;
    virtual int32_t GetStatus(int32_t button) const;
    // Presses of the sequence once it has closed; 0 while it is still open.
    virtual int32_t GetClicks(int32_t button) const;
    // Entry 0 is always 0, entries 1 to 3 answer for the buttons.
    virtual std::array<int32_t, BUTTON_COUNT> GetAllStatusDown() const;
    // Hit state without the enabled test.
    virtual std::array<int32_t, BUTTON_COUNT> GetAllStatusHit() const;
    virtual std::array<int32_t, BUTTON_COUNT> GetAllStatusClicked() const;
    virtual std::array<int32_t, BUTTON_COUNT> GetAllStatusLongClicked() const;
    virtual std::array<int32_t, BUTTON_COUNT> GetAllStatusDoubleClicked() const;
    // One step of the button's state machine; returns 0.
    virtual int32_t UpdateKey(int32_t button);
    // One input step for the whole mouse: background handling, wheel,
    // pointer, then buttons 1, 2 and 3; returns 0.
    virtual int32_t Update();

    std::shared_ptr<TVec2D> currentPos;
    float x = 0.0f;
    float y = 0.0f;
    int32_t lastScrollWheel = 0;
    int32_t scrollWheelMoved = 0;
    std::vector<std::shared_ptr<TVec2D>> _hitPosition;
    std::vector<std::shared_ptr<TVec2D>> _clickPosition;
    std::vector<int32_t> _keyStatus;
    std::vector<int64_t> _keyDownTime;
    std::vector<int64_t> _keyHitTime;
    std::vector<int32_t> _keyHitCount;
    std::vector<int32_t> _keyClicked;
    std::vector<int32_t> _keyLongClicked;
    int32_t _doubleClickTime = 250;
    int32_t _longClickTime = 400;
    int32_t _longClickModeEnabled = 1;
    std::vector<int32_t> _enabled;
    // 1 once the current stay in the background has been handled (the
    // platform's mouse flushed and the buttons reset).
    static inline int32_t processedAppSuspend = 0;

private:
    static bool valid(int32_t button) { return button >= 0 && button < BUTTON_COUNT; }
    bool enabled(int32_t button) const { return valid(button) && _enabled[button] == 1; }
    template <class Query>
    std::array<int32_t, BUTTON_COUNT> allButtons(Query query) const;
};

// The one mouse manager of the program.
TMouseManager& MouseManager();
