/*
 * Checks the order in which TGraphicalApp calls into the current screen and its fade effect during
 * Start, Update and Render, and when Escape makes it quit. TJournalFader and TJournalScreen append
 * a string for each hook they receive to a journal owned by the fixture, and each test compares
 * that journal with the expected sequence. The fixture clears the screen manager singleton before
 * and after every test and initialises the delta timer singleton. Make builds a named journaling
 * screen, gives it a journaling fade-in effect and registers it with the screen manager.
 */
#include "app/TGraphicalApp.h"
#include "framework/input/TKeyManager.h"
#include "framework/screens/TScreen.h"
#include "framework/screens/TScreenFader.h"
#include "framework/screens/TScreenManager.h"
#include "framework/time/TDeltaTimer.h"
#include "support/InputFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Journal = std::vector<std::string>;

// Records Update and Render, but still runs the base Update so the fade advances and can finish.
// Render only records and draws nothing.
class TJournalFader : public TScreenFader {
public:
    explicit TJournalFader(Journal& journal) : journal(journal) {}
    void Update() override {
        journal.push_back("effect.Update");
        TScreenFader::Update();
    }
    void Render() override { journal.push_back("effect.Render"); }
    // Held by reference, so the fader must not outlive the fixture's journal.
    Journal& journal;
};

// Each hook records "<name>.<hook>", where name is the one passed to Init.
class TJournalScreen : public TScreen {
public:
    explicit TJournalScreen(Journal& journal) : journal(journal) {}
    void RenderBackgroundLayers() override { journal.push_back(name + ".Background"); }
    void Render() override { journal.push_back(name + ".Render"); }
    void RenderForegroundLayers() override { journal.push_back(name + ".Foreground"); }
    void ExtraRender() override { journal.push_back(name + ".Extra"); }
    void DebugRender() override { journal.push_back(name + ".Debug"); }
    void Update() override { journal.push_back(name + ".Update"); }
    void Kill() override { journal.push_back(name + ".Kill"); }
    Journal& journal;
};

class TGraphicalAppTest : public InputFixture {
protected:
    void SetUp() override {
        InputFixture::SetUp();
        TScreenManager::GetInstance().Clear();
        TDeltaTimer::GetInstance().Init(30, -1, 60);
    }
    void TearDown() override {
        TScreenManager::GetInstance().Clear();
        InputFixture::TearDown();
    }
    std::shared_ptr<TJournalScreen> Make(const std::string& name) {
        auto screen = std::make_shared<TJournalScreen>(journal);
        screen->Init(name);
        // Replacing the fade-in effect makes the effect's own calls appear in the journal beside
        // the screen's.
        screen->fadeInEffect = std::make_shared<TJournalFader>(journal);
        TScreenManager::GetInstance().Set(screen, "");
        return screen;
    }
    Journal journal;
    TGraphicalApp app;
};

TEST_F(TGraphicalAppTest, StartFadesTheCurrentScreenIn) {
    // With no current screen, Start must do nothing and must not fail.
    app.Start(); // no screen: nothing happens
    auto menu = Make("menu");
    TScreenManager::GetInstance().SetCurrent(menu);
    app.Start();
    ASSERT_TRUE(menu->IsFading());
    // The effect runs as a fade-in, since fadeOut is 0, and lasts half a second.
    EXPECT_EQ(menu->fadeInEffect->fadeOut, 0);
    EXPECT_FLOAT_EQ(menu->fadeInEffect->duration, 0.5f);
}

TEST_F(TGraphicalAppTest, TheEffectUpdatesFirstAndMayHoldTheScreenStill) {
    auto menu = Make("menu");
    menu->PrepareStart();
    app.Update();
    EXPECT_EQ(journal, (Journal{"menu.Update"}));
    // With allowScreenUpdate set to 1, the screen updates after the effect. With 0, the running
    // effect holds the screen still for that frame.
    for (const int allow : {1, 0}) {
        journal.clear();
        // Stop clears any fade left from the previous pass before FadeIn starts another one.
        menu->fadeInEffect->Stop();
        menu->fadeInEffect->allowScreenUpdate = allow;
        menu->FadeIn(1.0f);
        app.Update();
        EXPECT_EQ(journal, allow ? (Journal{"effect.Update", "menu.Update"}) : (Journal{"effect.Update"}));
    }
}

TEST_F(TGraphicalAppTest, AtTheEndOfAChangeTheNewScreenUpdatesNotTheKilledOne) {
    auto menu = Make("menu");
    auto game = Make("game");
    menu->PrepareStart();
    // A zero duration lets the change finish within one Update. The effect updates, the old screen
    // is killed, and the new screen updates in that same frame.
    menu->FadeToScreen(game, 0.0f, 1);
    journal.clear();
    app.Update();
    EXPECT_EQ(journal, (Journal{"effect.Update", "menu.Kill", "game.Update"}));
    EXPECT_EQ(TScreenManager::GetInstance().GetCurrent(), game);
}

TEST_F(TGraphicalAppTest, AFrameDrawsTheScreenThenItsEffect) {
    auto menu = Make("menu");
    menu->PrepareStart();
    // With no fade running, the effect is not drawn. While fading, the effect draws after Extra
    // and before Debug, so debug drawing stays on top.
    app.Render();
    EXPECT_EQ(journal,
              (Journal{"menu.Background", "menu.Render", "menu.Foreground", "menu.Extra", "menu.Debug"}));
    journal.clear();
    menu->FadeIn(1.0f);
    app.Render();
    EXPECT_EQ(journal, (Journal{"menu.Background", "menu.Render", "menu.Foreground", "menu.Extra",
                                "effect.Render", "menu.Debug"}));
}

// The app sets exitApp only if Escape still reads as hit after the screen's Update. A screen that
// resets the key keeps the app running.
TEST_F(TGraphicalAppTest, EscapeQuitsOnlyWhenTheScreenLeftItHit) {
    struct Case {
        bool consume;
        int exitApp;
    } cases[] = {{false, 1}, {true, 0}};
    for (const Case& c : cases) {
        Fresh();
        // Clearing the manager and exitApp keeps the previous case's screen and result from
        // carrying over.
        TScreenManager::GetInstance().Clear();
        app.exitApp = 0;
        struct TEscapeScreen : TScreen {
            bool consume = false;
            void Render() override {}
            void Update() override {
                if (consume) {
                    KeyManager().resetKey(KEY_ESCAPE);
                }
            }
        };
        auto screen = std::make_shared<TEscapeScreen>();
        screen->consume = c.consume;
        screen->PrepareStart();
        // The scripted press starts just after START_MS and lasts 100 ms, so after Step the key is
        // down when app.Update runs.
        null->ScriptKeyPress(START_MS + 5, KEY_ESCAPE, 100);
        Step();
        app.Update();
        EXPECT_EQ(app.exitApp, c.exitApp) << c.consume;
    }
}

} // namespace
