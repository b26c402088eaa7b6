/*
 * Runs the game's start-up, its per-update input handling and its per-frame drawing on top of
 * TGraphicalApp. Prepare keeps a fixed order: command-line switches, then the saved settings, the
 * designed resolution, the requested window mode and sound, then the base preparation, and only
 * then does TakeOpenedMode read back the size that actually opened. Update and Render each call
 * the base class's step between their own work, and each optional callback runs after the built-in
 * work of its step. ShutDown logs the last frame times and writes the configuration back to the
 * settings file.
 */
#include "app/TMyApp.h"

#include "framework/base/TNumber.h"
#include "framework/base/TTextCase.h"
#include "framework/files/TDataFolder.h"
#include "framework/graphics/TGraphicsManager.h"
#include "framework/graphics/TVirtualGfx.h"
#include "framework/gui/TGUIManager.h"
#include "framework/input/TKeyManager.h"
#include "framework/input/TMouseManager.h"
#include "framework/log/TLogger.h"
#include "framework/resources/TAssets.h"
#include "framework/resources/TGameColorCollection.h"
#include "framework/settings/TGameConfig.h"
#include "framework/sound/TSoundManager.h"
#include "framework/time/TDeltaTimer.h"
#include "framework/time/Time.h"
#include "framework/toasts/TToastMessageCollection.h"
#include "game/GameSounds.h"
#include "platform/ProcessMemory.h"
#include "platform/TAudio.h"
#include "platform/TPlatform.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

ORBIVANE_DEFINE_CLASS(TMyApp, NoMembers<TMyApp>)

TMyApp::TMyApp() {
    // Only a starting value: ApplyConfig replaces it during Prepare.
    resolutionX = windowW, resolutionY = windowH;
}

void TMyApp::Prepare() {
    ApplyAppArguments();
    GameConfig().LoadFromFile(TGameConfig::SETTINGS_FILE);
    TGraphicsManager::GetInstance().SetDesignedResolution(designedW, designedH);
    // The requested size and fullscreen flag must be set before the base preparation uses them;
    // TakeOpenedMode afterwards adopts what the graphics manager really opened.
    ApplyConfig();
    ApplySoundSettings();
    TGraphicalApp::Prepare();
    TakeOpenedMode();
    TDeltaTimer::GetInstance().Init(30, -1, 60);
    // The returned instance is unused; the call is made so the asset collection exists from this
    // point of the preparation on.
    TAssets::GetInstance();
    autoCls = 0;
    if (_customPrepareFunction) {
        _customPrepareFunction();
    }
}

void TMyApp::Start() {
    TGraphicalApp::Start();
    if (_customStartFunction) {
        _customStartFunction();
    }
}

// Only arguments starting with '-' are examined, and they are compared in lower case, so "-OpenGL"
// works like "-opengl".
void TMyApp::ApplyAppArguments() {
    const std::vector<std::string>& arguments = Platform().appArgs;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument.empty() || argument[0] != '-') {
            continue;
        }
        const std::string lower = TTextCase::Lower(argument);
        // Development switch: "--window 800x600" opens a window of that size.
        if (lower == "--window" && i + 1 < arguments.size()) {
            // The value is parsed as "WxH": "800x600" finds 'x' at index 3 and gives 800 and 600.
            // Text without an 'x' leaves the override unset. The value is not skipped by the
            // index, but the next pass ignores it because it does not start with '-'.
            const std::string& size = arguments[i + 1];
            const size_t x = size.find('x');
            if (x != std::string::npos) {
                windowOverrideW = TNumber::ParseInt(size.substr(0, x));
                windowOverrideH = TNumber::ParseInt(size.substr(x + 1));
            }
            continue;
        }
        // The renderer is set in the graphics manager and the configuration and remembered in
        // rendererOverride; when several renderer switches are given, the last one wins.
        if (lower == "-opengl") {
            TLogger::Log("TApp.ApplyAppArguments()", "Manual Override of renderer: OpenGL", LOG_LOADING);
            TGraphicsManager::GetInstance().SetRenderer(RENDERER_OPENGL);
            GameConfig().renderer = RENDERER_OPENGL;
            rendererOverride = RENDERER_OPENGL;
        } else if (lower == "-bufferedopengl") {
            TLogger::Log("TApp.ApplyAppArguments()", "Manual Override of renderer: Buffered OpenGL",
                         LOG_LOADING);
            TGraphicsManager::GetInstance().SetRenderer(RENDERER_BUFFEREDOPENGL);
            GameConfig().renderer = RENDERER_BUFFEREDOPENGL;
            rendererOverride = RENDERER_BUFFEREDOPENGL;
        }
    }
}

void TMyApp::ApplyConfig() {
    TGameConfig& config = GameConfig();
    // A stored size of zero or less falls back to the default window size.
    resolutionX = config.screenWidth > 0 ? config.screenWidth : windowW;
    resolutionY = config.screenHeight > 0 ? config.screenHeight : windowH;
    // The development switch "--window WxH" wins and always opens a window.
    if (windowOverrideW > 0 && windowOverrideH > 0) {
        resolutionX = windowOverrideW;
        resolutionY = windowOverrideH;
        config.sizeFromCommandLine = 1;
        // Returning here skips the fullscreen request, so a "--window" size always opens as a
        // window.
        return;
    }
    if (config.fullscreen) {
        TGraphicsManager::GetInstance().SetFullscreen(1, 1);
    }
}

void TMyApp::TakeOpenedMode() {
    const TGraphicsManager& graphics = TGraphicsManager::GetInstance();
    // For example, a request of 1920 x 1080 that opens at 1600 x 900 counts as changed, and the
    // configuration then stores 1600 x 900.
    const bool sizeChanged =
        graphics.GetRealWidth() != resolutionX || graphics.GetRealHeight() != resolutionY;
    resolutionX = graphics.GetRealWidth();
    resolutionY = graphics.GetRealHeight();
    if (windowOverrideW > 0 && windowOverrideH > 0) {
        // The application still takes the opened size, but the development size and fullscreen
        // state are kept out of the saved configuration.
        return;
    }
    TGameConfig& config = GameConfig();
    if (sizeChanged) {
        config.TakeScreenSize(resolutionX, resolutionY);
    }
    config.fullscreen = graphics.GetFullscreen();
}

void TMyApp::ApplySoundSettings() {
    // Made here, on the main thread, before the assets load.
    GameSounds::ApplySoundSettings();
}

void TMyApp::drainNullAudio() {
    // Without a device nobody takes the mixed sound: the null engine is
    // drained at the pace of the updates, so titles and effects end as
    // they would on a sound card.
    if (!Audio().IsNull()) {
        return;
    }
    // Frames are the rate times the update's delta: a rate of 48000 and a delta of 0.02 give 960
    // frames. Truncation can give zero for a tiny delta, and then nothing is pulled.
    const int frames =
        TNumber::TruncInt(Audio().Rate() * static_cast<double>(TDeltaTimer::GetInstance().GetDelta()));
    if (frames <= 0) {
        return;
    }
    // Two values per frame; the buffer is a member so it is reused from one update to the next.
    nullAudioFrames.resize(static_cast<size_t>(frames) * 2);
    Audio().Pull(nullAudioFrames.data(), frames);
}

void TMyApp::Update() {
    // The GUI's part of the update begins: the widgets see this update's mouse.
    GUIManager().StartUpdates();
    // Toasts first: a click on one is used up before the screen sees it.
    TToastMessageCollection::GetInstance()->Update();
    TSoundManager::GetInstance().Update();
    drainNullAudio();
    TGraphicalApp::Update();
    if (KeyManager().isHit(KEY_TAB)) {
        // Toggles between 0 and 1.
        debugLevel = 1 - debugLevel;
    }
    if (KeyManager().isHit(KEY_C)) {
        // Paired palette entries flicker between their two colours, or show their average.
        const bool alternating = TGameColorCollection::alternatePalettes != 0;
        std::puts(alternating ? "disable paletted image alternation" : "enable paletted image alternation");
        TGameColorCollection::alternatePalettes = alternating ? 0 : 1;
    }
    if (_customUpdateFunction) {
        _customUpdateFunction();
    }
    // A click no widget took drops the keyboard focus.
    GUIManager().EndUpdates();
}

void TMyApp::Render() {
    const int64_t nowMicros = std::chrono::duration_cast<std::chrono::microseconds>(
                                  std::chrono::steady_clock::now().time_since_epoch())
                                  .count();
    // The steady clock is used so that changes to the wall clock cannot distort the measured frame
    // times; a true result means a summary is due.
    if (frameTimes.FrameStarted(nowMicros)) {
        LogFrameTimes();
    }
    GameColorCollection().Update();
    TGraphicalApp::Render();
    // Frames outnumber updates, and a hit lasts one update: one picture per press.
    const bool f12Hit = KeyManager().isHit(KEY_F12) != 0;
    if (f12Hit && !screenshotTakenForHit) {
        SaveScreenshot();
    }
    // The flag follows the hit state of this frame, so it clears on the first frame that sees no
    // F12 hit, and the next press can take a new picture.
    screenshotTakenForHit = f12Hit;
    if (!firstFrameLogged) {
        firstFrameLogged = true;
        TLogger::Log("TMyApp.Render",
                     "First frame drawn " + std::to_string(Time::GetAppTimeGone()) + " ms after start",
                     LOG_LOADING);
    }
}

void TMyApp::RenderContent() {
    TGraphicalApp::RenderContent();
    if (_customRenderFunction) {
        _customRenderFunction();
    }
}

void TMyApp::RenderDebug() {
    TPlatform& platform = Platform();
    const TDeltaTimer& timer = TDeltaTimer::GetInstance();
    platform.SetColor(255, 255, 255);
    platform.DrawText("FPS: " + std::to_string(timer.currentFPS), 5, 16);
    platform.DrawText("UPS: " + std::to_string(timer.currentUPS), 5, 22);
    platform.DrawText("L: " + std::to_string(timer.HasLimitedFPS() ? 1 : 0), 5, 28);
}

void TMyApp::RenderHUD() {
    // The toasts over everything else, then the mouse cursor.
    TToastMessageCollection::GetInstance()->Render(0, 0, nullptr);
    TPlatform& platform = Platform();
    const float x = MouseManager().x;
    const float y = MouseManager().y;
    platform.SetAlpha(1.0f);
    platform.SetColor(200, 200, 200);
    // Four arms 2 pixels long, starting 3 pixels from the pointer, leave a gap around it; a black
    // 3 x 3 square with a white centre pixel marks the point itself.
    platform.DrawRect(x, y - 4, 1, 2);
    platform.DrawRect(x, y + 3, 1, 2);
    platform.DrawRect(x - 4, y, 2, 1);
    platform.DrawRect(x + 3, y, 2, 1);
    platform.SetColor(0, 0, 0);
    platform.DrawRect(x - 1, y - 1, 3, 3);
    platform.SetColor(255, 255, 255);
    platform.DrawRect(x, y, 1, 1);
}

std::string TMyApp::NextScreenshotName() {
    std::error_code error;
    for (int n = 1;; ++n) {
        char number[16];
        // "%03d" pads to three digits: 1 gives "001"; from 1000 on the names have four digits.
        std::snprintf(number, sizeof(number), "%03d", n);
        const std::string name = TDataFolder::Path(std::string("screenshot_") + number + ".png");
        // With the error_code form, a failed check returns false, so that name counts as free. The
        // loop has no upper bound and stops at the first free name.
        if (!std::filesystem::exists(name, error)) {
            return name;
        }
    }
}

std::string TMyApp::SaveScreenshot() {
    if (!TDataFolder::WritingAllowed()) {
        TLogger::Log("App.SaveScreenshot", "No screenshot: the player's folder cannot be used.", LOG_WARNING);
        return std::string();
    }
    const std::string name = NextScreenshotName();
    const TVirtualGfx& gfx = TVirtualGfx::getInstance();
    const auto grabbed = gfx.VirtualGrabPixmap(0, 0, gfx.VirtualWidth(), gfx.VirtualHeight());
    // The grab covers the whole virtual screen and is converted to 24-bit RGB before saving. A
    // failed grab or a failed save both log an error and return the empty name.
    if (!grabbed || !grabbed->Convert(PF_RGB888)->SavePNG(name, 5)) {
        TLogger::Log("App.SaveScreenshot", "Screenshot \"" + name + "\" could not be saved.", LOG_ERROR);
        return std::string();
    }
    TLogger::Log("App.SaveScreenshot", "Screenshot saved as \"" + name + "\"", LOG_INFO);
    return name;
}

void TMyApp::LogFrameTimes() {
    const TFrameTimeLog::Summary summary = frameTimes.TakeSummary();
    TLogger::Log("TMyApp.LogFrameTimes",
                 TFrameTimeLog::Describe(summary) + ", resident memory " +
                     std::to_string(ResidentMemoryBytes() / 1024) + " KiB",
                 LOG_INFO);
}

void TMyApp::ShutDown() {
    LogFrameTimes();
    std::printf("Storing configuration\n");
    // Writes the configuration, including the size and fullscreen state that TakeOpenedMode copied
    // into it.
    GameConfig().SaveToFile(TGameConfig::SETTINGS_FILE);
}
