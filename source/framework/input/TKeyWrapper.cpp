/*
 * Adds auto-repeat on top of the key manager's per-update key states. Each of the 256 keys keeps
 * four numbers in _keySet: a rule, a delay before the first repeat, a repeat interval and the time
 * the next repeat is due. hitKey arms that due time on a press, and holdKey fires and re-arms it
 * once the time has passed. pressedKey picks between the two from the key's state. Unless the
 * caller passes a state, each query reads the key manager, so its answers follow the key manager's
 * latest update.
 */
#include "framework/input/TKeyWrapper.h"

#include "framework/input/InputStates.h"
#include "framework/input/TKeyManager.h"
#include "framework/time/Time.h"

ORBIVANE_DEFINE_CLASS(TKeyWrapper, NoMembers<TKeyWrapper>)

namespace {
// The four numbers kept per key.
enum : size_t { RULE = 0, HIT_DELAY = 1, REPEAT_INTERVAL = 2, NEXT_REPEAT = 3 };

// A key counts as not held when it is normal, up, or has the INPUT_BLOCKED bit set, so a blocked
// key never repeats even while it is physically down.
bool upOrIdle(int32_t state) {
    return state == INPUT_NORMAL || state == INPUT_UP || (state & INPUT_BLOCKED) != 0;
}
} // namespace

TKeyWrapper& KeyWrapper() {
    static TKeyWrapper wrapper;
    return wrapper;
}

TKeyWrapper::TKeyWrapper() {
    for (int32_t key = 0; key < KEY_COUNT; ++key) {
        allowKey(key, REPEAT_ON_HIT | REPEAT_WHILE_HELD, 600, 100);
    }
}

int32_t TKeyWrapper::stateOf(int32_t key, int32_t keyState) {
    return keyState == STATE_FROM_KEY_MANAGER ? KeyManager().getStatus(key) : keyState;
}

void TKeyWrapper::allowKey(int32_t key, int64_t rule, int64_t hitDelay, int64_t repeatInterval) {
    if (!valid(key)) {
        return;
    }
    auto& set = _keySet[key];
    set[RULE] = rule;
    // Only the fields the rule uses are overwritten: allowKey(k, REPEAT_WHILE_HELD, 0, 50) sets
    // the interval to 50 and keeps the old hit delay.
    if (rule & REPEAT_ON_HIT) {
        set[HIT_DELAY] = hitDelay;
    }
    if (rule & REPEAT_WHILE_HELD) {
        set[REPEAT_INTERVAL] = repeatInterval;
    }
}

int32_t TKeyWrapper::hitKey(int32_t key, int32_t keyState) {
    if (!valid(key)) {
        return 0;
    }
    auto& set = _keySet[key];
    // Only an exact INPUT_HIT passes, so a hit that carries the blocked bit fails this comparison.
    if (stateOf(key, keyState) != INPUT_HIT || !(set[RULE] & REPEAT_ON_HIT)) {
        return 0;
    }
    // Arms the first repeat: with a press at 10 000 ms and a 600 ms delay, holdKey stays silent
    // until the time exceeds 10 600.
    set[NEXT_REPEAT] = Time::GetAppTimeGone() + set[HIT_DELAY];
    return 1;
}

int32_t TKeyWrapper::holdKey(int32_t key, int32_t keyState) {
    if (!valid(key)) {
        return 0;
    }
    auto& set = _keySet[key];
    if (upOrIdle(stateOf(key, keyState)) || !(set[RULE] & REPEAT_WHILE_HELD)) {
        return 0;
    }
    const int64_t now = Time::GetAppTimeGone();
    // Fires only strictly after the due time. Under a rule without REPEAT_ON_HIT, nothing arms
    // NEXT_REPEAT on the press, so a held key fires at once if the old due time has already
    // passed.
    if (now <= set[NEXT_REPEAT]) {
        return 0;
    }
    // The next repeat is measured from the current time, not from the old due time, so a late
    // update stretches the rhythm instead of firing catch-up repeats.
    set[NEXT_REPEAT] = now + set[REPEAT_INTERVAL];
    return 1;
}

int32_t TKeyWrapper::pressedKey(int32_t key, int32_t keyState) {
    if (!valid(key)) {
        return 0;
    }
    const int32_t state = stateOf(key, keyState);
    if (upOrIdle(state)) {
        return 0;
    }
    const int64_t rule = _keySet[key][RULE];
    // Passing INPUT_HIT here keeps hitKey from reading the key manager a second time.
    if (state == INPUT_HIT && (rule & REPEAT_ON_HIT)) {
        return hitKey(key, INPUT_HIT);
    }
    // A held key, or a hit under a rule without REPEAT_ON_HIT, is decided by the hold path, which
    // gets the state unchanged.
    if (rule & REPEAT_WHILE_HELD) {
        return holdKey(key, state);
    }
    return 0;
}

void TKeyWrapper::resetKey(int32_t key) {
    if (valid(key)) {
        // The rule becomes zero along with the times, so both the hit and hold paths answer 0.
        _keySet[key] = {};
    }
}
