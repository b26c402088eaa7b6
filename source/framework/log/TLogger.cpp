/*
 * Routes log messages to two log files and to standard output, each under its own category and
 * severity mask. Every public entry takes one recursive mutex and initialises lazily on first use,
 * which creates the app log and the error log. Log builds each line from the time, a fixed-width
 * mode field and the function name. The name turns into spaces when it repeats the previous line's
 * mode and function for that destination, and files and output track those repeats separately.
 */
#include "framework/log/TLogger.h"

#include "framework/base/StringHelper.h"
#include "framework/base/TTextCase.h"
#include "framework/log/TLogFile.h"
#include "framework/time/Time.h"

#include <cstdio>
#include <memory>

namespace {
std::shared_ptr<TLogFile> appLogFile;
std::shared_ptr<TLogFile> appErrorLogFile;

struct Tag {
    int32_t bit;
    const char* text;
};
// Category tags in the order they are joined; the severity comes last.
const Tag kCategoryTags[] = {{LOG_LOADING, "LOAD "}, {LOG_GAME, "GAME "},   {LOG_AI, "AI "},
                             {LOG_XML, "XML "},      {LOG_NETWORK, "NET "}, {LOG_SAVE, "SAVE "},
                             {LOG_DEV, "DEV "},      {LOG_DEBUG, "DBG "}};
} // namespace

// Recursive because Log and the mode setters call Initialize, and changeLogMode calls setLogMode,
// while already holding it.
std::recursive_mutex& TLogger::lock() {
    static std::recursive_mutex mutex;
    return mutex;
}

void TLogger::Initialize() {
    std::lock_guard<std::recursive_mutex> guard(lock());
    initialized = true;
    // Clearing logs() drops the list's references to every earlier TLogFile before the two app
    // logs are created again.
    TLogFile::logs().clear();
    logMode = 0;
    printMode = 0;
    lastLoggedMode = 0;
    lastPrintMode = 0;
    lastLoggedFunction.clear();
    lastPrintFunction.clear();
    // Both files get the same title and differ only in name; the 1 writes every line at once.
    appLogFile = TLogFile::Create("App Log v1.0", "log.app.txt", 1);
    appErrorLogFile = TLogFile::Create("App Log v1.0", "log.app.error.txt", 1);
    // The masks become LOG_ALL only after both files have been created.
    logMode = LOG_ALL;
    printMode = LOG_ALL;
}

std::string TLogger::ModeField(int32_t mode) {
    std::string field;
    for (const Tag& tag : kCategoryTags) {
        if (mode & tag.bit) {
            field += tag.text;
        }
    }
    // Only the highest severity is tagged: a mode with both LOG_ERROR and LOG_WARNING gets "ERR ".
    if (mode & LOG_ERROR) {
        field += "ERR ";
    } else if (mode & LOG_WARNING) {
        field += "WRN ";
    } else if (mode & LOG_INFO) {
        field += "INFO ";
    }
    // Padded or cut to MODE_LENGTH so the separators line up; tags past that width are lost.
    field.resize(MODE_LENGTH, ' ');
    return field + " | ";
}

std::string TLogger::label(const std::string& functionName, int32_t mode, int32_t& lastMode,
                           std::string& lastFunction) {
    if (mode != lastMode || functionName != lastFunction) {
        lastMode = mode;
        lastFunction = functionName;
        return functionName;
    }
    // A repeat gives spaces as wide as the name, so lines that follow from one function and mode
    // keep their messages aligned.
    return std::string(lastFunction.size(), ' ');
}

void TLogger::Log(const std::string& functionName, const std::string& message, int32_t mode,
                  int32_t exactMode) {
    std::lock_guard<std::recursive_mutex> guard(lock());
    if (!initialized) {
        Initialize();
    }
    const auto chosen = [&](int32_t mask) {
        // Exact mode needs every bit of mode inside the mask and a non-zero mode; otherwise one
        // shared bit is enough. Example: LOG_GAME | LOG_ERROR against a mask of LOG_GAME passes
        // normally but fails in exact mode.
        return exactMode ? (mode & mask) == mode && mode != 0 : (mode & mask) != 0;
    };
    const bool toFiles = chosen(logMode);
    const bool toOutput = chosen(printMode);
    if (!toFiles && !toOutput) {
        return;
    }
    const std::string time = "[" + Time::GetSystemTime("%H:%M:%S") + "] ";
    const std::string modeField = ModeField(mode);
    if (toFiles) {
        const std::string name = label(functionName, mode, lastLoggedMode, lastLoggedFunction);
        const std::string line = time + modeField + TTextCase::Upper(name) + ": " + message;
        appLogFile->AddLog(line, 0);
        // Error lines go to both files, unchanged.
        if (mode & LOG_ERROR) {
            appErrorLogFile->AddLog(line, 0);
        }
    }
    if (toOutput) {
        // Output tracks its own last mode and function, so hiding a name in the files does not
        // hide it on stdout.
        const std::string name = label(functionName, mode, lastPrintMode, lastPrintFunction);
        const std::string line =
            time + modeField + TTextCase::Upper(name) + ": " + StringHelper::RemoveUmlauts(message) + "\n";
        std::fwrite(line.data(), 1, line.size(), stdout);
        // Flushed after every line, so output already written is not left in the buffer.
        std::fflush(stdout);
    }
}

void TLogger::setLogMode(int32_t mask) {
    std::lock_guard<std::recursive_mutex> guard(lock());
    if (!initialized) {
        Initialize();
    }
    logMode = mask;
}

void TLogger::setPrintMode(int32_t mask) {
    std::lock_guard<std::recursive_mutex> guard(lock());
    if (!initialized) {
        Initialize();
    }
    printMode = mask;
}

void TLogger::changeLogMode(int32_t bits, bool enable) {
    std::lock_guard<std::recursive_mutex> guard(lock());
    // Reads logMode under the lock, and setLogMode then locks the same recursive mutex again.
    setLogMode(enable ? (logMode | bits) : (logMode & ~bits));
}

void TLogger::changePrintMode(int32_t bits, bool enable) {
    std::lock_guard<std::recursive_mutex> guard(lock());
    setPrintMode(enable ? (printMode | bits) : (printMode & ~bits));
}
