#pragma once

#include <cstdint>

// The resident memory of the game's process in bytes, read from
// "/proc/self/statm"; 0 when it cannot be read.
int64_t ResidentMemoryBytes();
