#pragma once

#include "framework/graphics/TVirtualGfx.h"
#include "framework/gui/TGUIManager.h"
#include "framework/input/TKeyManager.h"
#include "framework/input/TKeyWrapper.h"
#include "framework/input/TMouseManager.h"
#include "framework/resources/TRegistry.h"
#include "framework/resources/TRegistryLoader.h"
#include "framework/resources/TRegistryUnloadedResourceCollection.h"
#include "game/hud/MatchScreen.h"
#include "game/hud/PlayerControls.h"
#include "game/hud/THud.h"
#include "game/hud/TMatchSession.h"
#include "platform/TPlatform.h"
#include "support/GameFixture.h"

#include <memory>
#include <vector>

// A small running match of two players played with scripted input on the
// null platform, update by update as the in-game screen plays it, with the
// HUD sprites of the game's asset file. The window is 640 x 400 showing the
// designed 320 x 200 area, so scripted positions are doubled. Planets
// (IDs 1 to 4): two of the human (player 1) at (50, 50) and (100, 50), one
// of player 2 at (150, 100), one of nobody at (200, 150); the view shows
// the playfield from (0, 7) on screen.
class MatchInputFixture : public GameFixture {
protected:
    static constexpr int32_t UPDATE_MS = 33;
    static constexpr float VIEW_TOP = 7.0f;

    void SetUp() override {
        GameFixture::SetUp();
        TRegistryLoader::RegisterStandardLoaders();
        TRegistryLoader::Create();
        TRegistryUnloadedResourceCollection::GetInstance().Reset();
        GetRegistry().Init();
        TRegistryLoader::Create()->LoadFromXML("config/resources/gfx_ui.xml", 1);
        TVirtualGfx::getInstance().Init();
        null->OpenGraphics(640, 400, 0, 60, 0);
        TVirtualGfx::SetVirtualGraphics(320, 200, 0);
        MouseManager() = TMouseManager();
        KeyManager() = TKeyManager();
        KeyWrapper() = TKeyWrapper();
        TMouseManager::processedAppSuspend = 0;
        TKeyManager::processedAppSuspend = 0;
        TGUIManager::ResetInstance();
        GUIManager().Init();
        session = TMatchSession::Create(match, std::make_shared<THud>());
        AddPlayers({1, 2});
        auto space = MakeSpace(2);
        space->SetScreenArea(0, 7, 259, 185);
        AddPlanet(50, 50, 1, 20);
        AddPlanet(100, 50, 1, 20);
        AddPlanet(150, 100, 2, 10);
        AddPlanet(200, 150, 0, 5);
        match->clock.paused = 0;
    }
    void TearDown() override {
        MessageWindows().Reset();
        session = nullptr;
        TGUIManager::ResetInstance();
        TRegistryUnloadedResourceCollection::GetInstance().Reset();
        GetRegistry().Init();
        GameFixture::TearDown();
    }

    int32_t Now() const { return null->fakeMillis; }
    // The pointer moves to a designed-pixel position now.
    void MoveTo(float x, float y) {
        null->ScriptMove(Now(), static_cast<int>(x * 2), static_cast<int>(y * 2));
    }
    // The pointer over a galaxy point (the view not scrolled).
    void MoveToGalaxy(float x, float y) { MoveTo(x, y + VIEW_TOP); }
    void Press(int button = 1) { null->ScriptButton(Now(), button, true); }
    void Release(int button = 1) { null->ScriptButton(Now(), button, false); }
    void Key(int key, bool down) { null->ScriptKey(Now(), key, down); }
    // One simulation update of the in-game screen: input, then the match.
    void Update(int32_t n = 1) {
        for (int32_t i = 0; i < n; ++i) {
            null->AdvanceClock(UPDATE_MS);
            MouseManager().Update();
            KeyManager().Update();
            GUIManager().StartUpdates();
            MatchScreen::Update(session);
            GUIManager().EndUpdates();
        }
    }
    // One drawn frame of the in-game screen, the recorded calls emptied first.
    void Frame() {
        null->calls.clear();
        MatchScreen::Render(*session);
    }
    std::vector<int32_t> SelectedIDs() const { return session->selection.planetIDs; }
    void Select(const std::vector<int32_t>& ids) {
        for (const int32_t id : ids) {
            session->Select(id);
        }
    }
    THud& hud() const { return *session->hud; }

    std::shared_ptr<TMatchSession> session;
};
