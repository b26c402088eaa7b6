#pragma once

#include "framework/graphics/TVirtualGfx.h"
#include "framework/input/TKeyManager.h"
#include "framework/input/TKeyWrapper.h"
#include "framework/input/TMouseManager.h"
#include "framework/time/Time.h"
#include "support/NullPlatformFixture.h"

#include <memory>

// A null platform with a 640 x 400 window showing the designed 320 x 200
// area, fresh mouse and key managers and key wrapper, and the fake clock at
// 1000 ms. Step() plays one simulation update's worth of time: the clock
// moves on by UPDATE_MS (scripted input due on the way is injected), then
// the mouse and the keyboard are read, as the application does at the
// start of every update.
class InputFixture : public NullPlatformFixture {
protected:
    static constexpr int32_t START_MS = 1000;
    static constexpr int32_t UPDATE_MS = 33;

    void SetUp() override {
        NullPlatformFixture::SetUp();
        Fresh();
    }
    // Everything as at the start of a test again (a new null platform).
    void Fresh() {
        auto platform = std::make_unique<TNullPlatform>();
        null = platform.get();
        SetPlatform(std::move(platform));
        Time::Initialize();
        MouseManager() = TMouseManager();
        KeyManager() = TKeyManager();
        KeyWrapper() = TKeyWrapper();
        TMouseManager::processedAppSuspend = 0;
        TKeyManager::processedAppSuspend = 0;
        OpenWindow(640, 400);
        SetClock(START_MS);
    }
    // A window of w x h with the designed area letterboxed into it.
    void OpenWindow(int w, int h) {
        null->CloseGraphics();
        TVirtualGfx::getInstance().Init();
        null->OpenGraphics(w, h, 0, 60, 0);
        TVirtualGfx::SetVirtualGraphics(320, 200, 0);
    }
    void Step() {
        null->AdvanceClock(UPDATE_MS);
        MouseManager().Update();
        KeyManager().Update();
    }
};
