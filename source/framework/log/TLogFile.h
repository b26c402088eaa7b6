#pragma once

#include "framework/base/TClassBuilder.h"
#include "framework/base/TObject.h"

#include <memory>
#include <string>
#include <vector>

// A log file: every line is kept in memory for the life of the program and,
// in immediate mode, appended to the file at once (the file is opened and
// closed for each line, so it is complete even if the program dies).
class TLogFile : public TObject {
    ORBIVANE_CLASS(TLogFile, TObject)
public:
    // A new log file: the file is deleted and created again empty.
    static std::shared_ptr<TLogFile> Create(const std::string& title, const std::string& filename,
                                            int immediateWrite);
    // Adds one line (with "[HH:MM:SS] " in front when addDateString is set);
    // returns 1. Raises std::runtime_error "Cannot create logfile: <name>"
    // when the file neither exists nor can be created.
    int AddLog(const std::string& text, int addDateString = 0);
    // Rewrites every log file from memory.
    static void DumpLogs();

    std::vector<std::string> Strings;
    std::string title;
    std::string filename;
    int headerWritten = 0;
    int immediateWrite = 0;

    // Every log file created, in creation order.
    static std::vector<std::shared_ptr<TLogFile>>& logs();
};
