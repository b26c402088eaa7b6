/*
 * Runs the application's life cycle. The constructor makes the new object the current instance and
 * gives the fixed-step timer three callbacks, each of which looks up the current instance only
 * when it fires. Run calls Prepare, initialises the event manager and calls Start. It then loops:
 * poll platform events, let the timer run any due steps, pump events, and stop once a quit is
 * requested or exitApp is set. Finally it calls ShutDown.
 */
#include "app/TApp.h"

#include "framework/screens/TScreenManager.h"

#include "framework/event/TEventManager.h"
#include "framework/event/TEventSimple.h"
#include "framework/input/TInputSource.h"
#include "framework/input/TKeyManager.h"
#include "framework/input/TMouseManager.h"
#include "framework/time/TDeltaTimer.h"
#include "platform/TPlatform.h"

#include <cstdio>
#include <memory>

ORBIVANE_DEFINE_CLASS(TApp, [](TClassBuilder<TApp>& c) {
    c.Field("exitApp", &TApp::exitApp);
    c.Field("debugLevel", &TApp::debugLevel);
})

TApp::TApp() {
    // Init is called from the constructor, so a derived class's override of Init does not run
    // here; the TApp version always does.
    _instance = this;
    Init(30, 30, 60);
}

TApp::~TApp() {
    // Only the current instance clears the pointer, so destroying an older application leaves a
    // newer one in place.
    if (_instance == this) {
        _instance = nullptr;
    }
}

TApp& TApp::GetInstance() {
    if (!_instance) {
        // The fallback's constructor sets _instance itself; the static keeps that object alive
        // until the program ends.
        static std::unique_ptr<TApp> fallback;
        fallback = std::make_unique<TApp>();
    }
    return *_instance;
}

void TApp::Init(int updatesPerSecond, int framesPerSecond, int systemUpdatesPerSecond) {
    TDeltaTimer& timer = TDeltaTimer::GetInstance();
    timer.Init(updatesPerSecond, framesPerSecond, systemUpdatesPerSecond);
    // The timer calls whichever application is current when a step is due.
    timer._funcUpdate = [] { TApp::GetInstance().__Update(); };
    timer._funcSystemUpdate = [] { TApp::GetInstance().__SystemUpdate(); };
    timer._funcRender = [] { TApp::GetInstance().__Render(); };
}

void TApp::SetTitle(const std::string& newTitle) {
    title = newTitle;
    Platform().SetAppTitle(newTitle);
}

void TApp::__SystemUpdate() {
    TEventSimple::Create("App.onSystemUpdate")->Trigger();
    GetInstance().SystemUpdate();
}

void TApp::__UpdateInput() {
    MouseManager().Update();
    KeyManager().Update();
}

void TApp::__Update() {
    // The update's moment and input come from the input source.
    InputSource().BeginUpdate();
    __UpdateInput();
    TEventSimple::Create("App.onUpdate")->Trigger();
    GetInstance().Update();
    InputSource().EndUpdate();
}

void TApp::__Render() {
    TEventSimple::Create("App.onDraw")->Trigger();
    GetInstance().Render();
    // Called after the application has drawn, so the input source counts only completed frames.
    InputSource().NoteFrame();
}

void TApp::Update() {
    std::printf("just exiting the app now\n");
    exitApp = 1;
}

void TApp::ShutDown() {
    std::printf("App shutdown completed. Bye.\n");
}

void TApp::Prepare() {
    std::printf("App starting now.\n");
}

void TApp::Run() {
    Prepare();
    EventManager().Init();
    Start();
    TPlatform& platform = Platform();
    while (true) {
        platform.PollEvents();
        TDeltaTimer::GetInstance().Loop();
        EventManager().update(0);
        // Because of short-circuiting, when the input source reports a quit, the screen manager's
        // request is not taken on this pass and stays pending.
        const bool quit = InputSource().TakeQuitRequest();
        if (quit || TScreenManager::GetInstance().TakeQuitRequest()) {
            exitApp = 1;
        }
        if (exitApp) {
            break;
        }
    }
    ShutDown();
}
