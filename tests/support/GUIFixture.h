#pragma once

#include "framework/data/TData.h"
#include "framework/event/TEventBase.h"
#include "framework/event/TEventManager.h"
#include "framework/fonts/TBitmapFont.h"
#include "framework/fonts/TBitmapFontManager.h"
#include "framework/geometry/TRectangle.h"
#include "framework/geometry/TVec2D.h"
#include "framework/gui/TGUIManager.h"
#include "framework/gui/TGUIobject.h"
#include "framework/resources/TRegistry.h"
#include "framework/resources/TRegistryLoader.h"
#include "framework/resources/TRegistryUnloadedResourceCollection.h"
#include "platform/TPlatform.h"
#include "support/DrawCalls.h"
#include "support/InputFixture.h"

#include <memory>
#include <string>
#include <vector>

// A widget that draws one rectangle over its screen area, so the draw
// calls show where, in which order and at which alpha widgets are drawn.
class TTestWidget : public TGUIobject {
public:
    static std::shared_ptr<TTestWidget> Make(float x, float y, float w, float h,
                                             const std::string& limit = "", bool managed = true) {
        auto widget = std::make_shared<TTestWidget>();
        const TVec2D position(x, y), dimension(w, h);
        widget->CreateBase(&position, &dimension, limit);
        if (managed) {
            GUIManager().Add(widget);
        }
        return widget;
    }
    void DrawContent() override {
        Platform().DrawRect(GetScreenX(), GetScreenY(), GetScreenWidth(), GetScreenHeight());
    }
};

// The GUI on the null platform, update by update as the application runs
// it: a fresh GUI manager and event bus, widget class globals at their
// start values, the GUI sprites of the game's asset file and the game's
// 3 x 5 pixel face as default font. Step() is one whole simulation update
// (clock, mouse and keys, StartUpdates, the manager's Update of `screen`,
// EndUpdates); Frame() draws the GUI with the recorded calls emptied first.
// The window is 640 x 400, so scripted window positions are doubled.
class GUIFixture : public InputFixture {
protected:
    void SetUp() override {
        InputFixture::SetUp();
        ResetGUI();
        TBitmapFontManager::ResetInstance();
    }
    void TearDown() override {
        ResetGUI();
        EventManager().Reset();
        TBitmapFontManager::ResetInstance();
        if (loadedAssets) {
            TRegistryUnloadedResourceCollection::GetInstance().Reset();
            GetRegistry().Init();
        }
        InputFixture::TearDown();
    }
    // The GUI sprites and a default font (the 3 x 5 face as "small").
    void LoadAssets() {
        TRegistryLoader::RegisterStandardLoaders();
        TRegistryLoader::Create();
        TRegistryUnloadedResourceCollection::GetInstance().Reset();
        GetRegistry().Init();
        TRegistryLoader::Create()->LoadFromXML("config/resources/gfx_ui.xml", 1);
        font = GetBitmapFontManager().Add("small", "assets/fonts/pzim3x5_fixed.ttf", 10, 0, true, -1, 1.0f);
        GUIManager().SetDefaultFont(font);
        loadedAssets = true;
    }

    // A fresh GUI and event bus, nothing recorded (for each case of a table).
    void ResetGUI() {
        EventManager().Reset();
        TGUIManager::ResetInstance();
        if (font) {
            GUIManager().SetDefaultFont(font);
        }
        events.clear();
        eventTimes.clear();
    }
    int32_t Now() const { return null->fakeMillis; }
    // Pointer and buttons at designed-pixel positions, now.
    void MoveTo(float x, float y) {
        null->ScriptMove(Now(), static_cast<int>(x * 2), static_cast<int>(y * 2));
    }
    void Press(int button = 1) { null->ScriptButton(Now(), button, true); }
    void Release(int button = 1) { null->ScriptButton(Now(), button, false); }
    void Wheel(int delta) { null->ScriptWheel(Now(), delta); }
    // Whole simulation updates of the GUI.
    void Update(int32_t n = 1) {
        for (int32_t i = 0; i < n; ++i) {
            Step();
            GUIManager().StartUpdates();
            GUIManager().Update(screen);
            GUIManager().EndUpdates();
        }
    }
    // Updates until `ms` milliseconds have passed.
    void UpdateFor(int32_t ms) {
        const int32_t until = Now() + ms;
        while (Now() < until) {
            Update();
        }
    }
    void Frame() {
        null->calls.clear();
        GUIManager().Draw(screen);
    }
    std::vector<TDrawCall> Rects() const { return CallsOfKind(*null, TDrawCall::RECT); }

    // Records every listed event as "trigger:sender id" (plus ":button"
    // when the event names one), in order.
    void Listen(const std::vector<std::string>& triggers) {
        for (const std::string& trigger : triggers) {
            EventManager().registerListenerFunction(
                trigger, [this](const std::shared_ptr<TEventBase>& event) {
                    std::string line = event->getTrigger();
                    if (const auto widget = ObjectAs<TGUIobject>(event->GetSender())) {
                        line += ":" + std::to_string(widget->_id);
                    }
                    if (const auto payload = event->GetData(); payload && payload->Get("button")) {
                        line += ":" + std::to_string(payload->GetInt("button"));
                    }
                    events.push_back(line);
                    eventTimes.push_back(Now());
                    return 0;
                });
        }
    }

    // The sender id of a recorded line.
    static int64_t Sender(const std::string& line) {
        const size_t first = line.find(':');
        return first == std::string::npos ? 0 : std::stoll(line.substr(first + 1));
    }

    TGUIState screen = std::string("mainmenu");
    std::shared_ptr<TBitmapFont> font;
    std::vector<std::string> events;
    std::vector<int32_t> eventTimes;
    bool loadedAssets = false;
};
