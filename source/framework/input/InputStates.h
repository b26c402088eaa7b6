#pragma once

#include <cstdint>

// The per-update state of a mouse button or a key. Hit and up each last
// exactly one update; down lasts while the button or key is held after the
// update of its press. The key manager ORs INPUT_BLOCKED onto a key's state
// while the key is blocked, which freezes it and hides it from every
// state query.
enum : int32_t {
    INPUT_NORMAL = 0,
    INPUT_HIT = 1,
    INPUT_DOWN = 2,
    INPUT_UP = 4,
    INPUT_BLOCKED = 8,
};

// Mouse buttons as the platform numbers them.
enum : int32_t {
    MOUSE_LEFT = 1,
    MOUSE_RIGHT = 2,
    MOUSE_MIDDLE = 3,
};

// Milliseconds of the application clock for a time stamp. Stamps of 0 mean
// "none" (no press, no open click sequence), so a stamp taken in the very
// first millisecond of the run is 1 instead.
int64_t InputStampNow();

// True in the first update of a stay of the application in the background,
// when the platform's input is to be flushed once; `processedAppSuspend`
// remembers that it was handled and clears in the first update back in the
// foreground.
bool InputEntersBackground(int32_t& processedAppSuspend);
