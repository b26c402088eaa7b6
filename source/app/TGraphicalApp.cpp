/*
 * Drives a windowed application around the screen manager's current screen. Prepare opens the
 * graphics at the configured resolution with vertical sync. Start prepares the first screen and
 * fades it in. Update steps the screen and its fading effect, then checks for Escape. Render draws
 * the screen, the content, the debug text and the HUD, runs the before-flip hook, and then
 * presents the frame.
 */
#include "app/TGraphicalApp.h"

#include "framework/graphics/TGraphicsManager.h"
#include "framework/input/TKeyManager.h"
#include "framework/screens/TScreen.h"
#include "framework/screens/TScreenFader.h"
#include "framework/screens/TScreenManager.h"
#include "framework/time/TDeltaTimer.h"
#include "platform/TPlatform.h"

#include <string>

ORBIVANE_DEFINE_CLASS(TGraphicalApp, [](TClassBuilder<TGraphicalApp>& c) {
    c.Field("autoCls", &TGraphicalApp::autoCls);
    c.Field("startupFadeInTime", &TGraphicalApp::startupFadeInTime);
    c.Field("resolutionX", &TGraphicalApp::resolutionX);
    c.Field("resolutionY", &TGraphicalApp::resolutionY);
})

void TGraphicalApp::Prepare() {
    TGraphicsManager& graphics = TGraphicsManager::GetInstance();
    graphics.SetResolution(resolutionX, resolutionY);
    graphics.SetVSync(1);
    graphics.SetHertz(0);
    graphics.InitGraphics();
}

void TGraphicalApp::Start() {
    if (auto screen = TScreenManager::GetInstance().GetCurrent()) {
        screen->PrepareStart();
        screen->FadeIn(startupFadeInTime);
    }
}

void TGraphicalApp::Update() {
    UpdateScreen();
    if (ExitAppRequested()) {
        exitApp = 1;
    }
}

void TGraphicalApp::UpdateScreen() {
    TScreenManager& manager = TScreenManager::GetInstance();
    auto screen = manager.GetCurrent();
    if (!screen) {
        return;
    }
    // The fading effect is updated first. When that effect ends a leave, the manager may already
    // hold a different screen, or none at all.
    if (auto effect = screen->GetFadingEffect()) {
        effect->Update();
        // The end of a leaving effect makes the next screen current: that one
        // updates from now on, never the screen just killed.
        screen = manager.GetCurrent();
        if (!screen) {
            return;
        }
    }
    // The effect is read again from the screen that is now current; an effect that forbids updates
    // freezes that screen for this step.
    const auto effect = screen->GetFadingEffect();
    if (effect && !effect->allowScreenUpdate) {
        return;
    }
    screen->Update();
}

void TGraphicalApp::RenderScreen() {
    auto screen = TScreenManager::GetInstance().GetCurrent();
    if (!screen) {
        return;
    }
    screen->RenderBackgroundLayers();
    screen->Render();
    screen->RenderForegroundLayers();
    screen->ExtraRender();
    // The fading effect is drawn over every layer and the extra render, so a fade covers all of
    // them. The debug render comes after it and stays visible during a fade.
    if (auto effect = screen->GetFadingEffect()) {
        effect->Render();
    }
    screen->DebugRender();
}

bool TGraphicalApp::ExitAppRequested() {
    // Any nonzero hit count means Escape was pressed during this update.
    return KeyManager().isHit(KEY_ESCAPE) != 0;
}

void TGraphicalApp::Render() {
    if (autoCls) {
        TGraphicsManager::GetInstance().Cls();
    }
    RenderScreen();
    RenderContent();
    if (debugLevel > 0) {
        RenderDebug();
    }
    RenderHUD();
    // The hook runs after the HUD, so a frame grabbed here holds everything this Render drew,
    // before Flip presents it.
    if (_beforeFlipFunction) {
        _beforeFlipFunction();
    }
    // Flip gets 1 only while the timer limits the frame rate.
    TGraphicsManager::GetInstance().Flip(TDeltaTimer::GetInstance().HasLimitedFPS() ? 1 : 0);
}

void TGraphicalApp::RenderDebug() {
    Platform().DrawText("FPS: " + std::to_string(TDeltaTimer::GetInstance().currentFPS), 0, 0);
}
