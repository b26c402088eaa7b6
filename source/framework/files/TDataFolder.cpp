/*
 * Finds and prepares the folder for the player's files. UserFolder picks it from XDG_DATA_HOME or
 * HOME, and FindTree locates the game's data tree. Prepare creates the folder, checks that it can
 * be written and copies in default settings. Use then makes Path resolve relative names under the
 * folder, and Reset returns to no folder with writing allowed.
 */
#include "framework/files/TDataFolder.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include <unistd.h>

namespace {

bool isDirectory(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

bool isRegularFile(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

std::string join(const std::string& folder, const std::string& name) {
    if (folder.empty()) {
        return name;
    }
    // Avoids a double slash: "/d/" and "/d" both give "/d/x" for the name "x".
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

// Writes and removes a small file in `folder`; false with the reason when that fails.
bool canWriteIn(const std::string& folder, std::string& why) {
    // The process id keeps apart the probe names of two running copies.
    const std::string probe = join(folder, ".write-check-" + std::to_string(::getpid()));
    std::FILE* file = std::fopen(probe.c_str(), "wb");
    if (!file) {
        why = std::strerror(errno);
        return false;
    }
    const bool written = std::fputc('.', file) != EOF && std::fflush(file) == 0;
    // errno is saved before fclose, which may change it. A failed write reports the saved value; a
    // failed close reports its own.
    const int savedErrno = errno;
    const bool closed = std::fclose(file) == 0;
    // Removed whether or not the write worked, so no probe is left behind on failure.
    std::remove(probe.c_str());
    if (!written || !closed) {
        why = std::strerror(written ? errno : savedErrno);
        return false;
    }
    return true;
}

} // namespace

std::string TDataFolder::UserFolder(const char* xdgDataHome, const char* home, std::string& note) {
    note.clear();
    if (xdgDataHome && *xdgDataHome) {
        if (xdgDataHome[0] == '/') {
            // An absolute XDG_DATA_HOME wins outright. A relative one is noted and then treated as
            // if it were unset, so HOME decides.
            return join(xdgDataHome, FOLDER_NAME);
        }
        note = "XDG_DATA_HOME \"" + std::string(xdgDataHome) + "\" is not an absolute path and is ignored; ";
    }
    if (!home || home[0] != '/') {
        note += "no home folder (HOME is " + (home ? "\"" + std::string(home) + "\"" : std::string("unset")) +
                "), so there is no folder for the player's files";
        return std::string();
    }
    if (!isDirectory(home)) {
        note += "the home folder \"" + std::string(home) +
                "\" does not exist, so there is no folder for the player's files";
        return std::string();
    }
    // The note names the fallback only when XDG_DATA_HOME was refused; otherwise it stays empty.
    if (!note.empty()) {
        note += "using \"" + join(home, ".local/share") + "\"";
    }
    return join(join(home, ".local/share"), FOLDER_NAME);
}

std::string TDataFolder::FindTree(const std::string& workingDir, const std::string& programDir) {
    // The working directory wins when it holds the mark file. Otherwise the tree installed
    // relative to the program directory is returned in canonical form, or as joined when that
    // fails.
    if (isRegularFile(join(workingDir, TREE_MARK))) {
        return workingDir;
    }
    if (!programDir.empty()) {
        const std::string installed = join(programDir, TREE_FROM_PROGRAM);
        if (isRegularFile(join(installed, TREE_MARK))) {
            std::error_code error;
            const auto canonical = std::filesystem::weakly_canonical(installed, error);
            return error ? installed : canonical.string();
        }
    }
    return std::string();
}

bool TDataFolder::Prepare(const std::string& folder, const std::string& defaultSettings,
                          std::string& problem) {
    problem.clear();
    std::error_code error;
    if (!isDirectory(folder)) {
        std::filesystem::create_directories(folder, error);
        if (error || !isDirectory(folder)) {
            problem = "the folder \"" + folder + "\" for the player's files cannot be created (" +
                      (error ? error.message() : std::string("not a folder")) + ")";
            return false;
        }
    }
    std::string why;
    if (!canWriteIn(folder, why)) {
        problem = "nothing can be written in the folder \"" + folder + "\" (" + why + ")";
        return false;
    }
    const std::string settings = join(folder, SETTINGS);
    // Defaults are copied only when a default path is given, the player has no settings file yet
    // and the default is a regular file, so an existing settings file is never overwritten.
    if (!defaultSettings.empty() && !std::filesystem::exists(settings, error) &&
        isRegularFile(defaultSettings)) {
        std::filesystem::create_directories(join(folder, "config"), error);
        std::filesystem::copy_file(defaultSettings, settings, error);
        if (error) {
            problem =
                "the default settings could not be copied to \"" + settings + "\" (" + error.message() + ")";
            return false;
        }
    }
    return true;
}

void TDataFolder::Use(const std::string& folder) {
    _folder = folder;
}

void TDataFolder::TurnWritingOff() {
    _writingAllowed = false;
}

bool TDataFolder::WritingAllowed() {
    return _writingAllowed;
}

std::string TDataFolder::Path(const std::string& name) {
    // Names stay unchanged before Use, when empty or when absolute; with folder "/d",
    // "config/s.xml" gives "/d/config/s.xml".
    if (_folder.empty() || name.empty() || name.front() == '/') {
        return name;
    }
    return join(_folder, name);
}

void TDataFolder::Reset() {
    _folder.clear();
    _writingAllowed = true;
}
