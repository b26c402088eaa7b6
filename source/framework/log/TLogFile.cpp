/*
 * Implements log files whose lines stay in memory and, in immediate mode, are appended to disk
 * with one open, append and close per line. Create registers each log in the shared logs() list,
 * so DumpLogs can later rewrite every file from memory with the title first. Each line is
 * converted to single bytes with CR LF endings before it is written.
 */
#include "framework/log/TLogFile.h"

#include "framework/base/TUtf8.h"
#include "framework/files/TDataFolder.h"
#include "framework/time/Time.h"

#include <cstdio>
#include <stdexcept>

ORBIVANE_DEFINE_CLASS(TLogFile, [](TClassBuilder<TLogFile>& c) {
    c.Field("Strings", &TLogFile::Strings);
    c.Field("title", &TLogFile::title);
    c.Field("filename", &TLogFile::filename);
    c.Field("headerWritten", &TLogFile::headerWritten);
    c.Field("immediateWrite", &TLogFile::immediateWrite);
})

namespace {
// One byte per character: code points up to U+00FF as their Latin-1 byte,
// others as "?". Lines end with CR LF.
std::string fileLine(const std::string& text) {
    std::string out;
    out.reserve(text.size() + 2);
    // Code points come from UTF-8 decoding; for example U+00E9 becomes the byte 0xE9, while U+20AC
    // becomes '?'.
    for (const char32_t c : TUtf8::Decode(text)) {
        out.push_back(c <= 0xFF ? static_cast<char>(static_cast<unsigned char>(c)) : '?');
    }
    out += "\r\n";
    return out;
}

bool writeAll(std::FILE* file, const std::string& bytes) {
    // True only when every byte was written; the callers in this file ignore the result.
    return std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
}
} // namespace

std::vector<std::shared_ptr<TLogFile>>& TLogFile::logs() {
    // The list holds shared ownership, so a registered log stays alive even after its creator
    // drops its pointer.
    static std::vector<std::shared_ptr<TLogFile>> all;
    return all;
}

std::shared_ptr<TLogFile> TLogFile::Create(const std::string& title, const std::string& filename,
                                           int immediateWrite) {
    auto log = std::make_shared<TLogFile>();
    log->title = title;
    // The path is resolved in the data folder once and stored, so AddLog and DumpLogs use the same
    // file.
    log->filename = TDataFolder::Path(filename);
    logs().push_back(log);
    // The log is already registered here, so it is listed in logs() even when nothing may be
    // written.
    if (!TDataFolder::WritingAllowed()) {
        // The lines stay in memory only.
        log->immediateWrite = 0;
        return log;
    }
    log->immediateWrite = immediateWrite;
    // Removing the file and then opening it with "wb" leaves an empty file; a failure of either
    // call is ignored.
    std::remove(log->filename.c_str());
    if (std::FILE* file = std::fopen(log->filename.c_str(), "wb")) {
        std::fclose(file);
    }
    return log;
}

int TLogFile::AddLog(const std::string& text, int addDateString) {
    // The time stamp becomes part of the stored line, so DumpLogs writes it too.
    const std::string line = addDateString ? "[" + Time::GetSystemTime("%H:%M:%S") + "] " + text : text;
    Strings.push_back(line);
    if (!immediateWrite) {
        return 1;
    }
    // A file deleted while the game runs is created again, without a second header.
    std::FILE* file = std::fopen(filename.c_str(), "ab");
    if (!file) {
        throw std::runtime_error("Cannot create logfile: " + filename);
    }
    std::string bytes;
    if (!headerWritten) {
        bytes = fileLine(title);
        headerWritten = 1;
    }
    bytes += fileLine(line);
    writeAll(file, bytes);
    std::fclose(file);
    return 1;
}

void TLogFile::DumpLogs() {
    if (!TDataFolder::WritingAllowed()) {
        return;
    }
    for (const auto& log : logs()) {
        std::FILE* file = std::fopen(log->filename.c_str(), "wb");
        if (!file) {
            continue;
        }
        std::string bytes = fileLine(log->title);
        for (const std::string& line : log->Strings) {
            // Empty lines are left out here, even though AddLog writes them to the file in
            // immediate mode.
            if (!line.empty()) {
                bytes += fileLine(line);
            }
        }
        writeAll(file, bytes);
        std::fclose(file);
    }
}
