#pragma once

#include <cstdint>
#include <mutex>
#include <string>

// Log modes: a message carries a mask of these.
enum : int32_t {
    LOG_ERROR = 1,
    LOG_WARNING = 2,
    LOG_INFO = 4,
    LOG_DEBUG = 8,
    LOG_DEV = 16,
    LOG_LOADING = 64,
    LOG_GAME = 128,
    LOG_AI = 256,
    LOG_XML = 512,
    LOG_NETWORK = 1024,
    LOG_SAVE = 2048,
    LOG_ALL = 4095,
};

// The one logging entry point of the game. A line goes to "log.app.txt",
// errors also to "log.app.error.txt", and to standard output, each when the
// destination's mask selects the mode. Consecutive lines from the same label
// with the same mode show the label once and blanks after, so messages stay
// aligned. Every thread may log: lines are written one at a time.
class TLogger {
public:
    static constexpr int MODE_LENGTH = 8;

    static void Log(const std::string& functionName, const std::string& message, int32_t mode,
                    int32_t exactMode = 0);
    static void setLogMode(int32_t mask);
    static void setPrintMode(int32_t mask);
    static void changeLogMode(int32_t bits, bool enable);
    static void changePrintMode(int32_t bits, bool enable);
    static int32_t GetLogMode() { return logMode; }
    static int32_t GetPrintMode() { return printMode; }

    // The mode field of a line: the tags of the mode, cut or padded to
    // MODE_LENGTH characters, then " | ".
    static std::string ModeField(int32_t mode);
    // Creates both log files (emptying them) and selects every mode for both
    // destinations. Runs by itself before the first line; calling it again
    // starts the files afresh.
    static void Initialize();

private:
    static std::string label(const std::string& functionName, int32_t mode, int32_t& lastMode,
                             std::string& lastFunction);

    static inline int32_t printMode = 0;
    static inline int32_t logMode = 0;
    static inline int32_t lastLoggedMode = 0;
    static inline std::string lastLoggedFunction;
    static inline int32_t lastPrintMode = 0;
    static inline std::string lastPrintFunction;
    static inline bool initialized = false;
    // One line at a time: the loader thread logs too.
    static std::recursive_mutex& lock();
};
