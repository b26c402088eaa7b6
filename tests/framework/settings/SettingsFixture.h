#pragma once

#include "framework/time/Time.h"
#include "platform/TNullPlatform.h"
#include "support/TempDirFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

// A test that runs in an empty working directory of its own (the settings
// use paths relative to it) on the null platform, printing log lines to
// standard output so they can be checked.
class SettingsFixture : public testsupport::TempDirFixture {
protected:
    void SetUp() override {
        TempDirFixture::SetUp();
        origin = std::filesystem::current_path();
        std::filesystem::current_path(dir);
        previous = SetPlatform(std::make_unique<TNullPlatform>());
    }
    void TearDown() override {
        SetPlatform(std::move(previous));
        std::filesystem::current_path(origin);
        TempDirFixture::TearDown();
    }
    // The whole content of a file ("" when missing).
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream content;
        content << in.rdbuf();
        return content.str();
    }

    std::filesystem::path origin;

private:
    std::unique_ptr<TPlatform> previous;
};
