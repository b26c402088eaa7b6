#pragma once

#include "framework/event/TEventManager.h"
#include "framework/log/TLogger.h"
#include "framework/resources/TRegistry.h"
#include "framework/resources/TRegistryLoader.h"
#include "framework/resources/TRegistryUnloadedResourceCollection.h"
#include "support/NullPlatformFixture.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

// A registry emptied for each test, with the game's loaders and their
// defaults, a null platform and a fresh event bus. Asset urls must be
// relative, so WriteTree() moves the working directory into a directory of
// the test's own (restored afterwards); tests that read the repository's
// trees stay in the repository root.
class RegistryFixture : public NullPlatformFixture {
protected:
    void SetUp() override {
        NullPlatformFixture::SetUp();
        EventManager().Reset();
        TRegistryLoader::RegisterStandardLoaders();
        TRegistryLoader::Create();
        ResetRegistry();
        home = std::filesystem::current_path();
        printMode = TLogger::GetPrintMode();
        TLogger::setPrintMode(LOG_ALL);
    }
    void TearDown() override {
        TRegistryUnloadedResourceCollection::GetInstance().Reset();
        // Listeners of a test must not outlive it.
        EventManager().Reset();
        TLogger::setPrintMode(printMode);
        std::error_code error;
        std::filesystem::current_path(home, error);
        if (!tree.empty()) {
            std::filesystem::remove_all(tree, error);
        }
        NullPlatformFixture::TearDown();
    }
    static void ResetRegistry() {
        TRegistryUnloadedResourceCollection::GetInstance().Reset();
        GetRegistry().Init();
    }
    // Moves into a fresh directory of this test (first call) and writes a file there.
    void Write(const std::string& name, const std::string& content) {
        if (tree.empty()) {
            const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
            tree = std::filesystem::temp_directory_path() /
                   ("orbivane-" + std::string(info->test_suite_name()) + "-" + info->name() + "-" +
                    std::to_string(::getpid()));
            std::filesystem::remove_all(tree);
            std::filesystem::create_directories(tree);
            std::filesystem::current_path(tree);
        }
        const std::filesystem::path path = tree / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << content;
    }
    // Copies a file of the repository into the test's directory.
    void CopyFromRepository(const std::string& from, const std::string& to) {
        std::ifstream in(home / from, std::ios::binary);
        std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        Write(to, content);
    }

    std::filesystem::path home;
    std::filesystem::path tree;
    int32_t printMode = 0;
};
