#pragma once

#include "framework/base/Random.h"
#include "framework/graphics/TGraphicsManager.h"
#include "framework/input/TKeyManager.h"
#include "framework/log/TLogger.h"
#include "framework/screens/TScreen.h"
#include "framework/screens/TScreenFader.h"
#include "framework/screens/TScreenManager.h"
#include "framework/time/TDeltaTimer.h"
#include "game/hud/TMatchSession.h"
#include "game/maps/TCampaignCollection.h"
#include "game/rules/TGame.h"
#include "game/rules/TMatch.h"
#include "game/screens/GameScreens.h"
#include "game/screens/TScreen_InGame.h"
#include "game/windows/TMessageWindow.h"
#include "game/windows/TMessageWindowCollection.h"
#include "support/GUIFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The game's screens on the null platform as the application runs them:
// the four screens registered as at start-up with the main menu current,
// a fresh match state, the GUI sprites and a default font. AppUpdate() is
// one whole simulation update of the application (clock and input, the
// current screen's fading effect, the screen, Escape left over ends the
// game, the GUI's end of update); Frame() draws the current screen and its
// effect. A request to quit is recorded in `journal`; OpenWindows()
// describes the message windows.
class MenuFixture : public GUIFixture {
protected:
    void SetUp() override {
        GUIFixture::SetUp();
        LoadAssets();
        TGraphicsManager::GetInstance().SetDesignedResolution(320, 200);
        TDeltaTimer::GetInstance().Init(30, -1, 60);
        TScreenManager::GetInstance().Clear();
        CampaignCollection().mapsWon.clear();
        SeedRand(7);
        GameScreens::Register("v1.0");
    }
    void TearDown() override {
        TScreenManager::GetInstance().Clear();
        CampaignCollection().mapsWon.clear();
        MessageWindows().Reset();
        TGraphicsManager::GetInstance().designedWidth = -1;
        TGraphicsManager::GetInstance().designedHeight = -1;
        GUIFixture::TearDown();
    }
    // The open message windows from the bottom up, each as "<class>
    // <screen> <left edge>".
    static std::vector<std::string> OpenWindows() {
        std::vector<std::string> open;
        for (const auto& window : MessageWindows().windows) {
            open.push_back(window->GetClassInfo().name + " " + window->screenLimit + " " +
                           std::to_string(static_cast<int32_t>(window->area.GetX())));
        }
        return open;
    }
    // Puts a plain window of that screen on the stack, away from the
    // menus' buttons (a screen that is left removes it).
    static void OpenMarkerWindow(const std::string& screen) {
        auto window = std::make_shared<TMessageWindow>();
        window->area = TRectangle(0, 0, 20, 20);
        window->screenLimit = screen;
        MessageWindows().AddMessageWindow(window);
    }
    // Makes the named screen current at once, as a finished change would.
    void Show(const std::string& name) {
        auto screen = TScreenManager::GetInstance().Get(name);
        ASSERT_NE(screen, nullptr) << name;
        screen->PrepareStart();
    }
    std::shared_ptr<TScreen> Current() const { return TScreenManager::GetInstance().GetCurrent(); }
    // The match the in-game screen shows (or showed last), or null before any.
    static TMatch* ShownMatch() {
        const auto screen = GameScreens::InGame();
        return screen && screen->Session() ? screen->Session()->match.get() : nullptr;
    }
    std::string CurrentName() const { return Current() ? Current()->GetName() : ""; }

    void AppUpdate(int32_t n = 1) {
        for (int32_t i = 0; i < n; ++i) {
            Step();
            GUIManager().StartUpdates();
            if (const auto screen = Current()) {
                if (const auto effect = screen->GetFadingEffect()) {
                    effect->Update();
                }
                const auto current = Current();
                const auto effect = current->GetFadingEffect();
                if (!effect || effect->allowScreenUpdate) {
                    current->Update();
                }
            }
            if (KeyManager().isHit(27)) {
                journal.push_back("escape ends the game");
            }
            if (TScreenManager::GetInstance().TakeQuitRequest()) {
                journal.push_back("quit");
            }
            GUIManager().EndUpdates();
        }
    }
    // Updates until no screen fades (at most 3 s).
    void Settle() {
        for (int32_t i = 0; i < 90 && Current() && Current()->IsFading(); ++i) {
            AppUpdate();
        }
    }
    void Frame() {
        null->calls.clear();
        if (const auto screen = Current()) {
            screen->RenderBackgroundLayers();
            screen->Render();
            screen->RenderForegroundLayers();
            if (const auto effect = screen->GetFadingEffect()) {
                effect->Render();
            }
        }
    }
    // A click at a designed-pixel position, held for two updates; the
    // widget reports it in the second update after the release.
    void ClickAt(float x, float y, int button = 1) {
        MoveTo(x, y);
        AppUpdate();
        Press(button);
        AppUpdate(2);
        Release(button);
        AppUpdate(2);
    }
    // A key held across two updates.
    void Key(int key) {
        null->ScriptKeyPress(Now() + 1, key, 60);
        AppUpdate(3);
    }
    // Standard output while `work` runs, with every log line printed.
    template <class Work>
    std::string Logged(Work work) {
        const int32_t mode = TLogger::GetPrintMode();
        TLogger::setPrintMode(LOG_ALL);
        ::testing::internal::CaptureStdout();
        work();
        const std::string out = ::testing::internal::GetCapturedStdout();
        TLogger::setPrintMode(mode);
        return out;
    }

    std::vector<std::string> journal;
};
