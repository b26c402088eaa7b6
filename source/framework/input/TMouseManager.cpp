/*
 * Implements the mouse state of one simulation update. Update reads the platform's wheel counter,
 * pointer and buttons. UpdateKey then moves each button 1 to 3 through normal, hit, down and up,
 * deriving clicks, long clicks and click sequences from the times it stamps. Every per-button
 * vector has BUTTON_COUNT entries indexed by button number. The queries only read these vectors,
 * so their answers hold until the next Update; ResetKey and the other Reset methods change them in
 * between to consume an event.
 */
#include "framework/input/TMouseManager.h"

#include "framework/base/TNumber.h"
#include "framework/geometry/TVec2D.h"
#include "framework/input/TInputSource.h"
#include "framework/time/Time.h"

#include <algorithm>

ORBIVANE_DEFINE_CLASS(TMouseManager, [](TClassBuilder<TMouseManager>& c) {
    c.Field("currentPos", &TMouseManager::currentPos);
    c.Field("x", &TMouseManager::x);
    c.Field("y", &TMouseManager::y);
    c.Field("lastScrollWheel", &TMouseManager::lastScrollWheel);
    c.Field("scrollWheelMoved", &TMouseManager::scrollWheelMoved);
    c.Field("_hitPosition", &TMouseManager::_hitPosition);
    c.Field("_clickPosition", &TMouseManager::_clickPosition);
    c.Field("_keyStatus", &TMouseManager::_keyStatus);
    c.Field("_keyDownTime", &TMouseManager::_keyDownTime);
    c.Field("_keyHitTime", &TMouseManager::_keyHitTime);
    c.Field("_keyHitCount", &TMouseManager::_keyHitCount);
    c.Field("_keyClicked", &TMouseManager::_keyClicked);
    c.Field("_keyLongClicked", &TMouseManager::_keyLongClicked);
    c.Field("_doubleClickTime", &TMouseManager::_doubleClickTime);
    c.Field("_longClickTime", &TMouseManager::_longClickTime);
    c.Field("_longClickModeEnabled", &TMouseManager::_longClickModeEnabled);
    c.Field("_enabled", &TMouseManager::_enabled);
})

TMouseManager& MouseManager() {
    // A function-local static is created on first call, and the language makes that initialisation
    // happen only once.
    static TMouseManager manager;
    return manager;
}

// Each button starts normal and enabled, with no times, counts or positions. currentPos is one
// vector that every update refills.
TMouseManager::TMouseManager()
    : currentPos(std::make_shared<TVec2D>(0.0f, 0.0f)), _hitPosition(BUTTON_COUNT),
      _clickPosition(BUTTON_COUNT), _keyStatus(BUTTON_COUNT, INPUT_NORMAL), _keyDownTime(BUTTON_COUNT, 0),
      _keyHitTime(BUTTON_COUNT, 0), _keyHitCount(BUTTON_COUNT, 0), _keyClicked(BUTTON_COUNT, 0),
      _keyLongClicked(BUTTON_COUNT, 0), _enabled(BUTTON_COUNT, 1) {}

int32_t TMouseManager::GetButtonCount() const {
    return BUTTON_COUNT;
}

int32_t TMouseManager::ResetKey(int32_t button) {
    if (valid(button)) {
        _keyDownTime[button] = 0;
        _keyHitTime[button] = 0;
        _keyStatus[button] = INPUT_NORMAL;
        _keyHitCount[button] = 0;
        _hitPosition[button] = nullptr;
        _clickPosition[button] = nullptr;
        ResetClicked(button);
    }
    // Returns INPUT_UP even for an index outside the range.
    return INPUT_UP;
}

void TMouseManager::ResetClicked(int32_t button) {
    if (valid(button)) {
        _keyClicked[button] = 0;
        _keyLongClicked[button] = 0;
    }
}

void TMouseManager::ResetLongClicked(int32_t button, bool resetTime) {
    if (valid(button)) {
        _keyLongClicked[button] = 0;
        if (resetTime) {
            // A zero hit time makes GetClicks show the count at once, and the next UpdateKey then
            // forgets the sequence.
            _keyHitTime[button] = 0;
        }
    }
}

void TMouseManager::Disable(int32_t button) {
    if (valid(button)) {
        _enabled[button] = 0;
    }
}

void TMouseManager::Enable(int32_t button) {
    if (valid(button)) {
        _enabled[button] = 1;
    }
}

int32_t TMouseManager::isNormal(int32_t button) const {
    return valid(button) && _keyStatus[button] == INPUT_NORMAL;
}

int32_t TMouseManager::isHit(int32_t button) const {
    // Unlike isNormal, isDown and isUp, this requires the button to be enabled.
    return enabled(button) && _keyStatus[button] == INPUT_HIT;
}

int32_t TMouseManager::isDoubleClicked(int32_t button, bool onlyDouble) const {
    if (!enabled(button)) {
        return 0;
    }
    const int32_t clicks = GetClicks(button);
    // With onlyDouble false, a count of exactly two answers 0; at least three clicks are needed.
    return onlyDouble ? clicks == 2 : clicks > 2;
}

int32_t TMouseManager::isSingleClicked(int32_t button) const {
    return enabled(button) && GetClicks(button) == 1;
}

int32_t TMouseManager::isClicked(int32_t button) const {
    // The state must be normal again and the count above zero, so a ResetKey earlier in the same
    // update (count 0) hides the click.
    return enabled(button) && _keyClicked[button] && _keyStatus[button] == INPUT_NORMAL &&
           _keyHitCount[button] > 0;
}

int32_t TMouseManager::isShortClicked(int32_t button) const {
    return isClicked(button) && !isLongClicked(button);
}

int32_t TMouseManager::isLongClicked(int32_t button) const {
    // _keyLongClicked is set only in the step from up to normal, and only while the mode switch is
    // on.
    return _longClickModeEnabled && enabled(button) && _keyLongClicked[button] &&
           _keyStatus[button] == INPUT_NORMAL && _keyHitCount[button] > 0;
}

int32_t TMouseManager::isDown(int32_t button) const {
    return valid(button) && _keyStatus[button] == INPUT_DOWN;
}

int32_t TMouseManager::isUp(int32_t button) const {
    return valid(button) && _keyStatus[button] == INPUT_UP;
}

std::shared_ptr<TVec2D> TMouseManager::GetClickPosition(int32_t button) const {
    return valid(button) ? _clickPosition[button] : nullptr;
}

std::shared_ptr<TVec2D> TMouseManager::GetHitPosition(int32_t button) const {
    return valid(button) ? _hitPosition[button] : nullptr;
}

std::shared_ptr<TVec2D> TMouseManager::GetPosition() const {
    return currentPos;
}

float TMouseManager::GetX() const {
    return currentPos->x;
}

float TMouseManager::GetY() const {
    return currentPos->y;
}

int64_t TMouseManager::GetDownTime(int32_t button) const {
    // A stamp of zero or less means the button is not held. The max keeps the answer at 0 if the
    // stamp lies after the current application time.
    if (!valid(button) || _keyDownTime[button] <= 0) {
        return 0;
    }
    return std::max<int64_t>(0, Time::GetAppTimeGone() - _keyDownTime[button]);
}

int32_t TMouseManager::GetScrollwheelMovement() const {
    return scrollWheelMoved;
}

int32_t TMouseManager::GetStatus(int32_t button) const {
    return valid(button) ? _keyStatus[button] : INPUT_NORMAL;
}

int32_t TMouseManager::GetClicks(int32_t button) const {
    // A positive hit time means the sequence is still open, so the count is held back until step 5
    // of UpdateKey zeroes the time.
    if (!valid(button) || _keyHitTime[button] > 0) {
        return 0;
    }
    return _keyHitCount[button];
}

template <class Query>
std::array<int32_t, TMouseManager::BUTTON_COUNT> TMouseManager::allButtons(Query query) const {
    std::array<int32_t, BUTTON_COUNT> result{};
    // Button 0 is skipped, so entry 0 stays 0 from the value-initialised array.
    for (int32_t button = 1; button < BUTTON_COUNT; ++button) {
        result[button] = query(button) ? 1 : 0;
    }
    return result;
}

std::array<int32_t, TMouseManager::BUTTON_COUNT> TMouseManager::GetAllStatusDown() const {
    return allButtons([this](int32_t b) { return isDown(b); });
}

std::array<int32_t, TMouseManager::BUTTON_COUNT> TMouseManager::GetAllStatusHit() const {
    return allButtons([this](int32_t b) { return _keyStatus[b] == INPUT_HIT; });
}

std::array<int32_t, TMouseManager::BUTTON_COUNT> TMouseManager::GetAllStatusClicked() const {
    return allButtons([this](int32_t b) { return isClicked(b); });
}

std::array<int32_t, TMouseManager::BUTTON_COUNT> TMouseManager::GetAllStatusLongClicked() const {
    return allButtons([this](int32_t b) { return isLongClicked(b); });
}

std::array<int32_t, TMouseManager::BUTTON_COUNT> TMouseManager::GetAllStatusDoubleClicked() const {
    // This always asks for exactly two clicks.
    return allButtons([this](int32_t b) { return isDoubleClicked(b, true); });
}

int32_t TMouseManager::UpdateKey(int32_t button) {
    // Only buttons 1 to 3 step; index 0 is left untouched here although valid() accepts it.
    if (button < 1 || button >= BUTTON_COUNT) {
        return 0;
    }
    TInputSource& platform = InputSource();
    // 1. No sequence open: forget the last one.
    if (_keyHitTime[button] == 0) {
        // This runs before the state step, so a count shown by GetClicks in the previous update
        // (hit time 0) is cleared now, keeping it visible for one update only.
        _keyHitCount[button] = 0;
        _clickPosition[button] = nullptr;
        _hitPosition[button] = nullptr;
    }
    // 2. Clicks last one update.
    _keyClicked[button] = 0;
    // The flags are cleared first, so a click set in the up case below lasts exactly until the
    // next UpdateKey.
    _keyLongClicked[button] = 0;
    // 3. One step of the state machine.
    int32_t& status = _keyStatus[button];
    switch (status) {
    case INPUT_NORMAL:
        // Hits are counted by the platform, so a press released again
        // before this update is still seen.
        if (platform.MouseHit(button) != 0) {
            status = INPUT_HIT;
            // Uses the pointer already stored in x and y; Update refreshes them before stepping
            // the buttons.
            _hitPosition[button] = std::make_shared<TVec2D>(x, y);
        }
        break;
    case INPUT_HIT:
        // A hit lasts one update. A button already released goes straight to up, so a quick press
        // still reaches the click.
        status = platform.MouseDown(button) ? INPUT_DOWN : INPUT_UP;
        break;
    case INPUT_DOWN:
        if (!platform.MouseDown(button)) {
            status = INPUT_UP;
        }
        break;
    case INPUT_UP: {
        // Up also lasts one update. Hit, up, then normal with the click set is the shortest path
        // for a press released between updates.
        _keyClicked[button] = 1;
        // Only the first click of a sequence sets the position; later clicks keep it until step 1
        // clears it.
        if (!_clickPosition[button]) {
            _clickPosition[button] = std::make_shared<TVec2D>(x, y);
        }
        const int64_t now = Time::GetAppTimeGone();
        // The hit time belongs to the latest press. For example, a press stamped at 1 000 ms with
        // a 400 ms long-click time gives a long click when the release is seen at 1 450, because 1
        // 400 < 1 450. A sequence closed by ResetLongClicked(button, true) has hit time 0 and gets
        // none.
        if (_longClickModeEnabled && _keyHitTime[button] != 0 && _keyHitTime[button] + _longClickTime < now) {
            _keyLongClicked[button] = 1;
        }
        status = INPUT_NORMAL;
        break;
    }
    default:
        break;
    }
    // 4. A press opens or continues the sequence.
    if (status == INPUT_HIT) {
        // Each press adds one through a 64-bit sum passed to TNumber::ClampInt and restamps the
        // hit time, which keeps the sequence open.
        _keyHitCount[button] = TNumber::ClampInt(int64_t{_keyHitCount[button]} + 1);
        _keyHitTime[button] = InputStampNow();
    }
    // 5. Released and no press for the double-click time: the sequence
    // closes (its count shows now; the next update forgets it).
    if (status == INPUT_NORMAL && _keyHitCount[button] > 0 &&
        _keyHitTime[button] + _doubleClickTime < Time::GetAppTimeGone()) {
        // Example: presses stamped at 1 000 and 1 200 with a 250 ms double-click time. In the
        // first normal update after 1 450 the hit time drops to 0 and GetClicks answers 2; step 1
        // of the next update clears the count.
        _keyHitTime[button] = 0;
    }
    // 6. How long the button has been held.
    if (platform.MouseDown(button)) {
        if (_keyDownTime[button] == 0) {
            // Stamped at the first update that sees the button down, including the hit update, and
            // kept while it stays held, so GetDownTime measures from that update.
            _keyDownTime[button] = InputStampNow();
        }
    } else {
        _keyDownTime[button] = 0;
    }
    return 0;
}

int32_t TMouseManager::Update() {
    TInputSource& platform = InputSource();
    // 1. Going into the background: forget the buttons and the platform's
    // mouse state once, so nothing held or pressed before is acted on later.
    if (InputEntersBackground(processedAppSuspend)) {
        platform.FlushMouse();
        // The baseline is read after the flush, so step 2 below sees no wheel movement in this
        // same update.
        lastScrollWheel = platform.MouseZ();
        for (int32_t button = 1; button < BUTTON_COUNT; ++button) {
            ResetKey(button);
        }
    }
    // 2. Wheel notches since the last update.
    scrollWheelMoved = 0;
    const int32_t wheel = platform.MouseZ();
    if (wheel != lastScrollWheel) {
        // Old minus new: a counter going from 5 to 7 gives -2, and from 7 to 5 gives 2.
        scrollWheelMoved = TNumber::ClampInt(int64_t{lastScrollWheel} - wheel);
        lastScrollWheel = wheel;
    }
    // 3. The pointer in designed pixels, kept inside the designed area (a
    // pointer over the black bars sits on the nearest edge).
    x = platform.PointerX();
    y = platform.PointerY();
    currentPos->Init(x, y);
    // 4. The buttons.
    for (int32_t button = 1; button < BUTTON_COUNT; ++button) {
        // Buttons step after the pointer, so hit and click positions use this update's pointer.
        UpdateKey(button);
    }
    return 0;
}
