#pragma once

#include "framework/base/TClassBuilder.h"
#include "framework/base/TObject.h"

#include <cstdint>
#include <memory>

class TSprite;

// Loads every asset of the game once at start-up from "config/assets.xml":
// the resources named there load at once, included files are queued and
// loaded by the loader thread while the main thread waits, and "Loaded
// assets" is logged with the numbers of loaded and failed resources.
class TAssets : public TObject {
    ORBIVANE_CLASS(TAssets, TObject)
public:
    static constexpr const char* ASSETS_FILE = "config/assets.xml";

    std::shared_ptr<TSprite> brick;
    std::shared_ptr<TSprite> bg;
    std::shared_ptr<TSprite> bgStartScreen;
    std::shared_ptr<TSprite> logo;
    std::shared_ptr<TSprite> gameOver;
    std::shared_ptr<TSprite> mouseCursor;
    int32_t initialized = 0;

    TAssets() = default;
    // The instance, initialised on first use.
    static TAssets& GetInstance();
    // Registers the loaders and reads the assets file, unless done before.
    virtual void Initialize();
};
