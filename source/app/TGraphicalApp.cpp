#include "app/TGraphicalApp.h"

#include "framework/graphics/TGraphicsManager.h"
#include "framework/input/TKeyManager.h"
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
    // The current screen fades in here once screens exist.
}

void TGraphicalApp::Update() {
    // The current screen and its fading effect update here once screens exist.
    if (ExitAppRequested()) {
        exitApp = 1;
    }
}

bool TGraphicalApp::ExitAppRequested() {
    return KeyManager().isHit(KEY_ESCAPE) != 0;
}

void TGraphicalApp::Render() {
    if (autoCls) {
        TGraphicsManager::GetInstance().Cls();
    }
    // The current screen with its layers and fading effect draws here once screens exist.
    RenderContent();
    if (debugLevel > 0) {
        RenderDebug();
    }
    RenderHUD();
    TGraphicsManager::GetInstance().Flip(TDeltaTimer::GetInstance().HasLimitedFPS() ? 1 : 0);
}

void TGraphicalApp::RenderDebug() {
    Platform().DrawText("FPS: " + std::to_string(TDeltaTimer::GetInstance().currentFPS), 0, 0);
}
