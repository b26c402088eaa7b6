#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Writes whole files so that an old file survives every failed write: the
// new content goes to "<path>.tmp" in the same folder, is flushed to the
// disk and checked, and only then renamed over the old file. On any failure
// the temporary file is removed, the old file stays byte for byte as it
// was, and the failure is logged. Settings, profiles and savegames are all
// written through here.
class TSafeFile {
public:
    // Steps of a write, for tests that make one of them fail on purpose.
    enum EStep : int32_t {
        STEP_NONE = 0,
        STEP_OPEN = 1,
        STEP_WRITE = 2,
        STEP_FLUSH = 3,
        STEP_RENAME = 4,
    };

    // Writes `bytes` to `path` as described above. True when the new file
    // is in place; false (and a log line) when the old file was kept.
    static bool WriteAtomically(const std::string& path, std::string_view bytes);
    // The name of the temporary file used while writing `path`.
    static std::string TemporaryPath(const std::string& path);
    // Makes the given step of every following write fail (STEP_NONE: none).
    static void FailStepForTesting(EStep step) { _failStep = step; }

private:
    static inline EStep _failStep = STEP_NONE;
};
