#pragma once

#include "framework/log/TLogger.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>

namespace testsupport {

// Runs `work` on a thread with a small stack (256 KB), so that a walk that
// recursed once per nesting level of a deep tree would overflow at once.
inline bool RunOnSmallStack(const std::function<void()>& work) {
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, 256 * 1024);
    pthread_t thread;
    auto* job = new std::function<void()>(work);
    const int started = pthread_create(
        &thread, &attributes,
        [](void* argument) -> void* {
            auto* task = static_cast<std::function<void()>*>(argument);
            (*task)();
            delete task;
            return nullptr;
        },
        job);
    pthread_attr_destroy(&attributes);
    if (started != 0) {
        delete job;
        return false;
    }
    pthread_join(thread, nullptr);
    return true;
}

// A directory of its own for the running test, named after it; Close
// removes it (also when a test made it read-only). While it is open, log
// lines are printed to standard output so tests can read them.
class ScratchDirectory {
public:
    std::filesystem::path Open() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path =
            std::filesystem::temp_directory_path() / ("orbivane-" + std::string(info->test_suite_name()) +
                                                      "-" + info->name() + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
        if (TLogger::GetLogMode() == 0 && TLogger::GetPrintMode() == 0) {
            TLogger::Initialize();
        }
        printMode = TLogger::GetPrintMode();
        TLogger::setPrintMode(LOG_ALL);
        return path;
    }
    void Close() {
        TLogger::setPrintMode(printMode);
        std::error_code error;
        std::filesystem::permissions(path, std::filesystem::perms::owner_all, error);
        std::filesystem::remove_all(path, error);
    }

private:
    std::filesystem::path path;
    int32_t printMode = 0;
};

// A test with a scratch directory of its own.
class TempDirFixture : public ::testing::Test {
protected:
    void SetUp() override { dir = scratch.Open(); }
    void TearDown() override { scratch.Close(); }
    // Full path of a file in the test directory.
    std::string Path(const std::string& name) const { return (dir / name).string(); }
    // Writes a file in the test directory and returns its path.
    std::string Write(const std::string& name, const std::string& content) const {
        std::filesystem::create_directories((dir / name).parent_path());
        std::ofstream out(dir / name, std::ios::binary);
        out << content;
        return Path(name);
    }

    std::filesystem::path dir;

private:
    ScratchDirectory scratch;
};

} // namespace testsupport
