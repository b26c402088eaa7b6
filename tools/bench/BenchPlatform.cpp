/*
 * Installs the null platform once per process, with a display, silent audio and assets, and
 * returns it.
 */
#include "BenchPlatform.h"

#include "framework/resources/TAssets.h"
#include "framework/sound/TSoundManager.h"
#include "platform/TNullPlatform.h"

#include <memory>

TNullPlatform* OpenBenchPlatform() {
    // The lambda runs only on the first call; SetPlatform takes ownership and the raw pointer is
    // kept.
    static TNullPlatform* platform = [] {
        auto owned = std::make_unique<TNullPlatform>();
        TNullPlatform* raw = owned.get();
        SetPlatform(std::move(owned));
        raw->OpenGraphics(640, 400, 0, 60, 0);
        TSoundManager::SetAudioEngine("NULL");
        TAssets::GetInstance();
        return raw;
    }();
    return platform;
}
