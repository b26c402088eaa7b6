#include "app/TGraphicalApp.h"

#include "app/TDeltaTimer.h"
#include "framework/log/TLogger.h"
#include "platform/TPlatform.h"

#include <stdexcept>
#include <string>

ORBIVANE_DEFINE_CLASS(TGraphicalApp, [](TClassBuilder<TGraphicalApp>& c) {
    c.Field("autoCls", &TGraphicalApp::autoCls);
    c.Field("startupFadeInTime", &TGraphicalApp::startupFadeInTime);
    c.Field("resolutionX", &TGraphicalApp::resolutionX);
    c.Field("resolutionY", &TGraphicalApp::resolutionY);
})

void TGraphicalApp::Prepare() {
    TPlatform& platform = Platform();
    platform.SelectDriver(GRAPHICS_BACKBUFFER);
    if (!platform.OpenGraphics(resolutionX, resolutionY, 0, 60, 0)) {
        TLogger::Log("GraphicsManager.InitGraphics()", "Failed to initialize graphics.", LOG_ERROR);
        throw std::runtime_error("Failed to initialize graphics! No render engine available.");
    }
    platform.SetClsColor(0, 0, 0);
    platform.SetBlend(ALPHABLEND);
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
    return escapeHit;
}

void TGraphicalApp::Render() {
    TPlatform& platform = Platform();
    if (autoCls) {
        platform.Cls();
    }
    // The current screen with its layers and fading effect draws here once screens exist.
    RenderContent();
    if (debugLevel > 0) {
        RenderDebug();
    }
    RenderHUD();
    platform.Flip(1);
}

void TGraphicalApp::RenderDebug() {
    Platform().DrawText("FPS: " + std::to_string(TDeltaTimer::GetInstance().currentFPS), 0, 0);
}
