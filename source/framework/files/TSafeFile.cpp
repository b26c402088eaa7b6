/*
 * Replaces a file by writing the new bytes to a temporary file beside it, flushing and closing
 * that file, setting the old permissions on it and renaming it into place, then flushing the
 * folder. Each step runs only while no earlier step has set `problem`, so the first failure is the
 * one logged. On failure the temporary file is unlinked and the old file is not touched. _failStep
 * makes the chosen step fail in place of its system call.
 */
#include "framework/files/TSafeFile.h"

#include "framework/files/TDataFolder.h"

#include "framework/log/TLogger.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace {

// Writes every byte, resuming after interrupted or partial writes.
bool writeAll(int fd, std::string_view bytes) {
    // write may take fewer bytes than asked; the loop resumes at `done` until every byte is
    // written, and an error other than EINTR fails it.
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        done += static_cast<size_t>(written);
    }
    return true;
}

// Flushes the directory entry of a rename; a failure here is not fatal.
void syncDirectory(const std::string& path) {
    // A bare name such as "log.app.txt" has an empty parent, which stands for the working
    // directory.
    std::filesystem::path dir = std::filesystem::path(path).parent_path();
    if (dir.empty()) {
        dir = ".";
    }
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

std::string TSafeFile::TemporaryPath(const std::string& path) {
    return path + ".tmp";
}

bool TSafeFile::WriteAtomically(const std::string& path, std::string_view bytes) {
    if (!TDataFolder::WritingAllowed()) {
        TLogger::Log("TSafeFile.WriteAtomically()",
                     "File \"" + path + "\" is not written: the player's folder cannot be used.",
                     LOG_SAVE | LOG_WARNING);
        return false;
    }
    const std::string temporary = TemporaryPath(path);
    std::string problem;
    // New files get the usual permissions; a replaced file keeps its own.
    mode_t mode = 0644;
    struct stat old {};
    if (::stat(path.c_str(), &old) == 0) {
        if (S_ISDIR(old.st_mode)) {
            problem = "a directory of that name exists";
        }
        // Keeps the permission and special bits and drops the file type bits of st_mode.
        mode = old.st_mode & 07777;
    }
    int fd = -1;
    if (problem.empty()) {
        fd = _failStep == STEP_OPEN
                 ? -1
                 : ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
        if (fd < 0) {
            problem = _failStep == STEP_OPEN ? "the temporary file could not be created"
                                             : std::string("the temporary file could not be created (") +
                                                   std::strerror(errno) + ")";
        }
    }
    if (fd >= 0) {
        if (_failStep == STEP_WRITE || !writeAll(fd, bytes)) {
            problem = "the content could not be written completely";
        } else if (_failStep == STEP_FLUSH || ::fsync(fd) != 0) {
            problem = "the content could not be flushed to the disk";
        }
        // close runs even after a failed write, and its failure counts only when nothing failed
        // before, so the first reason stays.
        if (::close(fd) != 0 && problem.empty()) {
            problem = "the temporary file could not be closed";
        }
        // open reduces `mode` by the process umask, so chmod sets the intended permissions
        // exactly.
        if (problem.empty() && ::chmod(temporary.c_str(), mode) != 0) {
            problem = "the permissions could not be set";
        }
        // A rename within one folder replaces the old file in one step, so a reader sees either
        // the old or the new content.
        if (problem.empty() && (_failStep == STEP_RENAME || ::rename(temporary.c_str(), path.c_str()) != 0)) {
            problem = "the temporary file could not be renamed over it";
        }
        if (!problem.empty()) {
            ::unlink(temporary.c_str());
        }
    }
    if (!problem.empty()) {
        TLogger::Log("TSafeFile.WriteAtomically()",
                     "File \"" + path + "\" could not be written: " + problem +
                         ". The previous file is kept.",
                     LOG_SAVE | LOG_ERROR);
        return false;
    }
    // The folder is flushed, and the watchers told, only after a successful rename.
    syncDirectory(path);
    TDataFolder::NoteWritten(path);
    return true;
}
