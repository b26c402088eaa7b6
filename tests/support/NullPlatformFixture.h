#pragma once

#include "framework/sound/TSoundManager.h"
#include "framework/time/Time.h"
#include "platform/TAudio.h"
#include "platform/TNullPlatform.h"

#include <gtest/gtest.h>

#include <memory>

// Installs a fresh null platform (fake clock at 0) for one test and restores
// the previous platform afterwards. The game clocks start afresh from it.
// Sound, when a test makes the sound manager, uses the null audio engine
// and is closed after the test.
class NullPlatformFixture : public ::testing::Test {
protected:
    void SetUp() override {
        auto platform = std::make_unique<TNullPlatform>();
        null = platform.get();
        previous = SetPlatform(std::move(platform));
        Time::Initialize();
        TSoundManager::SetAudioEngine(TAudio::NULL_ENGINE);
    }
    void TearDown() override {
        TSoundManager::Shutdown();
        SetPlatform(std::move(previous));
    }
    // Moves the fake clock to `ms` milliseconds.
    void SetClock(int32_t ms) { null->fakeMillis = ms; }

    TNullPlatform* null = nullptr;

private:
    std::unique_ptr<TPlatform> previous;
};
