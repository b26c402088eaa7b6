#pragma once

#include "app/TGraphicalApp.h"
#include "framework/settings/TGameConfig.h"
#include "framework/time/TFrameTimeLog.h"

#include <functional>
#include <string>
#include <vector>

// The game's application: the start-up steps of the game, the per-update
// keys read through the key manager (Escape quits when nothing else took
// it, Tab the debug overlay, C palette alternation, F12 a screenshot) and
// the frame's overlays.
class TMyApp : public TGraphicalApp {
    ORBIVANE_CLASS(TMyApp, TGraphicalApp)
public:
    TMyApp();

    void Prepare() override;
    // The first screen fades in; then _customStartFunction runs when set.
    void Start() override;
    void Update() override;
    void Render() override;
    void RenderContent() override;
    void RenderHUD() override;
    void RenderDebug() override;
    void ShutDown() override;
    virtual void ApplySoundSettings();
    virtual void ApplyConfig();
    virtual void ApplyAppArguments();
    // After the window opened: the application takes the size that opened
    // (kept within the desktop, or the fallback of a refused mode), and so
    // does the configuration unless "--window" chose the size.
    virtual void TakeOpenedMode();
    // Saves the designed area as the first free "screenshot_NNN.png"; returns the file name, or "" on
    // failure.
    virtual std::string SaveScreenshot();
    // The first free screenshot file name from "screenshot_001.png" upwards.
    static std::string NextScreenshotName();
    // Logs the frame times gathered since the last such line and the
    // resident memory (once a minute, and once more at shut-down).
    virtual void LogFrameTimes();

    static constexpr int designedW = 320;
    static constexpr int designedH = 200;
    static constexpr int windowW = TGameConfig::DEFAULT_SCREEN_WIDTH;
    static constexpr int windowH = TGameConfig::DEFAULT_SCREEN_HEIGHT;
    // Renderer chosen on the command line (-1: none).
    int rendererOverride = -1;
    // True while the F12 hit of this update has had its screenshot.
    bool screenshotTakenForHit = false;
    // The time to the first frame is logged once (start-up cost of the asset tree).
    bool firstFrameLogged = false;
    // Window size from the development switch "--window WxH" (0: none).
    int windowOverrideW = 0;
    int windowOverrideH = 0;
    // Frame times of the running minute.
    TFrameTimeLog frameTimes;
    // Optional callbacks; an empty function is the no-op and is not called.
    std::function<void()> _customPrepareFunction;
    std::function<void()> _customStartFunction;
    std::function<void()> _customUpdateFunction;
    std::function<void()> _customRenderFunction;

private:
    // Takes one update's worth of output from the null audio engine.
    void drainNullAudio();
    std::vector<float> nullAudioFrames;
};
