/*
 * Tracks one state per key code, stepping codes 1 up to KEY_COUNT once per Update from the input
 * source's held-or-not answers: normal, hit, down, up, and back to normal. Blocking stores a
 * deadline in _blockKeyTime and ORs INPUT_BLOCKED onto the state, which freezes that key until
 * Update sees the deadline pass.
 */
#include "framework/input/TKeyManager.h"

#include "framework/input/TInputSource.h"
#include "framework/time/Time.h"

ORBIVANE_DEFINE_CLASS(TKeyManager, [](TClassBuilder<TKeyManager>& c) {
    c.Field("_keyStatus", &TKeyManager::_keyStatus);
    c.Field("_blockKeyTime", &TKeyManager::_blockKeyTime);
})

TKeyManager& KeyManager() {
    static TKeyManager manager;
    return manager;
}

TKeyManager::TKeyManager() : _keyStatus(KEY_COUNT, INPUT_NORMAL), _blockKeyTime(KEY_COUNT, 0) {}

int32_t TKeyManager::isNormal(int32_t key) const {
    return is(key, INPUT_NORMAL);
}

int32_t TKeyManager::isBlocked(int32_t key) const {
    // Returns the masked bit itself, so a blocked key gives 8, not 1.
    return valid(key) ? _keyStatus[key] & INPUT_BLOCKED : 0;
}

int32_t TKeyManager::isHit(int32_t key) const {
    return is(key, INPUT_HIT);
}

int32_t TKeyManager::isDown(int32_t key) const {
    return is(key, INPUT_DOWN);
}

int32_t TKeyManager::isUp(int32_t key) const {
    return is(key, INPUT_UP);
}

int32_t TKeyManager::getStatus(int32_t key) const {
    return valid(key) ? _keyStatus[key] : INPUT_NORMAL;
}

int32_t TKeyManager::blockKey(int32_t key, int32_t milliseconds) {
    if (valid(key)) {
        // The deadline counts from the current application time, and blocking the key again
        // replaces it.
        _blockKeyTime[key] = Time::GetAppTimeGone() + milliseconds;
        _keyStatus[key] |= INPUT_BLOCKED;
    }
    return 0;
}

int32_t TKeyManager::resetKey(int32_t key) {
    if (valid(key)) {
        // Sets up regardless of the current state. This also clears the block bit, but the
        // deadline stays, so Update blocks the key again until the deadline passes.
        _keyStatus[key] = INPUT_UP;
    }
    return INPUT_UP;
}

int32_t TKeyManager::Update() {
    TInputSource& platform = InputSource();
    // 1. Going into the background: the platform forgets its keys and typed
    // characters once; the states here step on as usual.
    if (InputEntersBackground(processedAppSuspend)) {
        platform.FlushKeys();
    }
    // 2. Every key but code 0.
    const int64_t now = Time::GetAppTimeGone();
    for (int32_t key = 1; key < KEY_COUNT; ++key) {
        int32_t& status = _keyStatus[key];
        if (_blockKeyTime[key] > now) {
            status |= INPUT_BLOCKED;
        } else if (status & INPUT_BLOCKED) {
            status &= ~INPUT_BLOCKED;
            // A hit frozen by the block goes back to normal, and the switch below turns it into a
            // hit again only if the key is still held.
            if (status == INPUT_HIT) {
                status = INPUT_NORMAL;
            }
        }
        // A blocked state matches no case and stays as it is.
        switch (status) {
        case INPUT_NORMAL:
            if (platform.KeyDown(key)) {
                status = INPUT_HIT;
            }
            break;
        // Example: a key held for three updates and then let go reads hit, down, down, up, normal.
        case INPUT_HIT:
            status = platform.KeyDown(key) ? INPUT_DOWN : INPUT_UP;
            break;
        case INPUT_DOWN:
            if (!platform.KeyDown(key)) {
                status = INPUT_UP;
            }
            break;
        case INPUT_UP:
            status = INPUT_NORMAL;
            break;
        default:
            break;
        }
    }
    return 0;
}
