#pragma once

#include "framework/base/TClassBuilder.h"
#include "framework/base/TObject.h"

#include <array>
#include <cstdint>

// Auto-repeat for held keys, as text editing wants it: with the default
// rule a held key fires in the update of its press, then in the first
// update more than 600 ms later, then in the first update more than 100 ms
// after each firing. States come from the key manager unless one is passed.
//
// Per key four numbers: the rule (REPEAT_ON_HIT, REPEAT_WHILE_HELD), the
// delay from the press to the first repeat, the repeat interval and the
// application time after which the next repeat fires.
class TKeyWrapper : public TObject {
    ORBIVANE_CLASS(TKeyWrapper, TObject)
public:
    static constexpr int32_t KEY_COUNT = 256;
    static constexpr int64_t REPEAT_ON_HIT = 1;
    static constexpr int64_t REPEAT_WHILE_HELD = 2;
    // Read the state from the key manager.
    static constexpr int32_t STATE_FROM_KEY_MANAGER = -1;

    // Every key: both rules, 600 ms delay, 100 ms interval.
    TKeyWrapper();

    // Sets the rule; the delay only when the rule fires on hit, the interval
    // only when it fires while held (the others keep their values).
    virtual void allowKey(int32_t key, int64_t rule, int64_t hitDelay, int64_t repeatInterval);
    // True on the press and then at the repeat rate while the key is held.
    virtual int32_t pressedKey(int32_t key, int32_t keyState = STATE_FROM_KEY_MANAGER);
    // True in the update of the press (starts the delay to the first repeat).
    virtual int32_t hitKey(int32_t key, int32_t keyState = STATE_FROM_KEY_MANAGER);
    // True while held whenever the next repeat is due (and schedules the one after).
    virtual int32_t holdKey(int32_t key, int32_t keyState = STATE_FROM_KEY_MANAGER);
    // Clears the key's four numbers: it never fires until allowKey is called again.
    virtual void resetKey(int32_t key);

    std::array<std::array<int64_t, 4>, KEY_COUNT> _keySet{};

private:
    static bool valid(int32_t key) { return key >= 0 && key < KEY_COUNT; }
    static int32_t stateOf(int32_t key, int32_t keyState);
};

// The one key wrapper of the program.
TKeyWrapper& KeyWrapper();
