#pragma once

#include "framework/base/TClassBuilder.h"
#include "framework/base/TObject.h"
#include "framework/input/InputStates.h"

#include <cstdint>
#include <vector>

// The keyboard as the game reads it during one simulation update: a state
// for each key code 1 to 255 that steps once per update from the platform's
// down states (normal, hit, down, up). Only down states are sampled, so a
// key pressed and released between two updates is never seen: scripted and
// real presses must be held across an update.
//
// A key can be blocked for a time: its state is frozen with INPUT_BLOCKED
// OR-ed on, so isNormal, isHit, isDown and isUp all answer false. When the
// block expires a hit still pending is dropped (the key becomes normal and,
// if still held, is hit anew in that update), a held key continues as down
// and a released one as up.
//
// Key codes outside 0 to 255 are ignored and answer 0; code 0 never steps.
class TKeyManager : public TObject {
    ORBIVANE_CLASS(TKeyManager, TObject)
public:
    static constexpr int32_t KEY_COUNT = 256;

    TKeyManager();

    virtual int32_t isNormal(int32_t key) const;
    // Non-zero while the key is blocked.
    virtual int32_t isBlocked(int32_t key) const;
    virtual int32_t isHit(int32_t key) const;
    virtual int32_t isDown(int32_t key) const;
    virtual int32_t isUp(int32_t key) const;
    // One input step for every key; returns 0.
    virtual int32_t Update();
    // The state including the blocked flag.
    virtual int32_t getStatus(int32_t key) const;
    // Blocks the key from now for that many milliseconds; returns 0.
    virtual int32_t blockKey(int32_t key, int32_t milliseconds);
    // Consumes the key: up at once, normal in the next update, hit again in
    // the one after if it is still held. Returns 4.
    virtual int32_t resetKey(int32_t key);

    std::vector<int32_t> _keyStatus;
    std::vector<int64_t> _blockKeyTime;
    // 1 once the current stay in the background has been handled (the
    // platform's keys and typed characters flushed).
    static inline int32_t processedAppSuspend = 0;

private:
    static bool valid(int32_t key) { return key >= 0 && key < KEY_COUNT; }
    bool is(int32_t key, int32_t state) const { return valid(key) && _keyStatus[key] == state; }
};

// The one key manager of the program.
TKeyManager& KeyManager();
