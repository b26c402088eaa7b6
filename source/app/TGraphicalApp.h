#pragma once

#include "app/TApp.h"

#include <functional>

// An application with a window: it opens the graphics in Prepare, starts
// the current screen fading in, updates and draws that screen, presents a
// frame in Render, and ends when Escape reaches it unconsumed.
class TGraphicalApp : public TApp {
    ORBIVANE_CLASS(TGraphicalApp, TApp)
public:
    void Prepare() override;
    void Start() override;
    void Update() override;
    void Render() override;
    // True when Escape is hit in this update and nothing before consumed it.
    virtual bool ExitAppRequested();
    virtual void RenderContent() {}
    virtual void RenderHUD() {}
    virtual void RenderDebug();
    // The current screen's update (after its fading effect's, unless that
    // effect holds the screen still) and its frame (layers, screen, fading effect).
    void UpdateScreen();
    void RenderScreen();

    int autoCls = 1;
    float startupFadeInTime = 0.5f;
    int resolutionX = 800;
    int resolutionY = 600;
    // Runs once the frame is complete, just before it is presented (the
    // frame that ends a replay is read back here); empty: nothing.
    std::function<void()> _beforeFlipFunction;
};
