#pragma once

#include "framework/base/TClassBuilder.h"
#include "framework/base/TObject.h"

#include <string>

// The base of every application: it owns the main loop. The constructor
// installs the three step functions in the fixed-step timer; Run prepares,
// starts, loops until the window is closed or exitApp is set, and shuts down.
class TApp : public TObject {
    ORBIVANE_CLASS(TApp, TObject)
public:
    TApp();
    ~TApp() override;
    // The application constructed last (a plain TApp is created when none exists).
    static TApp& GetInstance();

    virtual void Init(int updatesPerSecond, int framesPerSecond, int systemUpdatesPerSecond);
    virtual void SetTitle(const std::string& title);
    // The step functions the timer calls: they fire the loop's events, then
    // call the application's own step. A simulation update first refreshes
    // the mouse, then the keyboard (__UpdateInput).
    virtual void __SystemUpdate();
    virtual void __UpdateInput();
    virtual void __Update();
    virtual void __Render();
    virtual void SystemUpdate() {}
    virtual void Update();
    virtual void Render() {}
    virtual void ShutDown();
    virtual void Prepare();
    virtual void Start() {}
    virtual void Run();

    int exitApp = 0;
    int debugLevel = 0;
    std::string title;

private:
    static inline TApp* _instance = nullptr;
};
