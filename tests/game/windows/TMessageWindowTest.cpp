#include "game/windows/TMessageWindow.h"
#include "framework/fonts/TBitmapFontManager.h"
#include "framework/screens/TScreenManager.h"
#include "game/windows/TMessageWindowCollection.h"
#include "game/windows/TMessageWindow_GameLost.h"
#include "game/windows/TMessageWindow_GameWon.h"
#include "game/windows/TMessageWindow_InGameMenu.h"
#include "game/windows/TMessageWindow_LevelStart.h"
#include "game/windows/TMessageWindow_SimpleMessage.h"
#include "game/windows/WindowText.h"
#include "support/DrawCalls.h"
#include "support/MatchInputFixture.h"
#include "support/ScreenLog.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

class TMessageWindowTest : public MatchInputFixture {
protected:
    void SetUp() override {
        MatchInputFixture::SetUp();
        screens = std::make_unique<ScreenLog>();
    }
    void TearDown() override {
        screens = nullptr;
        MatchInputFixture::TearDown();
    }
    // A click at a designed-pixel position, released within 250 ms; the
    // click shows in the update after the release. Then a pause, so that
    // the next click is no double click.
    void Click(float x, float y, int button = 1) {
        MoveTo(x, y);
        Press(button);
        Update();
        Release(button);
        Update(9);
    }
    void Tap(int key) {
        Key(key, true);
        Update(4);
        Key(key, false);
        Update();
    }
    size_t Count() const { return MessageWindows().windows.size(); }
    template <class T>
    bool Open() const {
        return MessageWindows().Find<T>() != nullptr;
    }

    std::unique_ptr<ScreenLog> screens;
};

enum class Input { DONE, RIGHT, ESCAPE };

struct ClosingCase {
    std::string window;
    std::function<void()> open;
    float doneX, doneY;
    int32_t waitMs; // before the input
    Input input;
    bool closes;
    bool pausedAfter;
    std::string screenAfter;
};

// Each window's done button, the right button and Escape: whether it
// closes, whether the match runs afterwards, where the player goes.
TEST_F(TMessageWindowTest, ClosingRulesOfEveryWindow) {
    const auto menu = [this] { MessageWindows().OpenIngameMenu(session); };
    const auto start = [this] { MessageWindows().OpenLevelStartWindow(session); };
    const auto won = [this] { MessageWindows().OpenGameWonWindow(session, -1); };
    const auto lost = [this] { MessageWindows().OpenGameLostWindow(session, -1); };
    const auto message = [this] {
        MessageWindows().OpenSimpleMessage(session, 15, 16, 229, 168, "ingame", "News", "Hello");
    };
    const auto slots = [this] { MessageWindows().OpenLoadMenu(session, -1); };
    const auto upgrade = [this] { MessageWindows().OpenUpgradeWindow(session); };
    // Done buttons (centres): the menu's "Continue" at (89, 19); the level
    // start's "Start now" centred 8 above the bottom of (18, 16, 217, 168);
    // won and lost stack theirs from (44, 20, 171, 150)'s bottom; "OK" at
    // (85, 16 + 168 - 25); the slot window's "Cancel" at (44 + 20 + 70,
    // 20 + 10 + 105); the upgrade window's DONE at (85, 149).
    const std::vector<ClosingCase> cases = {
        {"menu", menu, 129, 27, 0, Input::DONE, true, false, ""},
        {"menu", menu, 129, 27, 0, Input::RIGHT, true, false, ""},
        {"menu", menu, 129, 27, 0, Input::ESCAPE, true, false, ""},
        {"level start", start, 126, 167, 0, Input::DONE, false, true, ""},
        {"level start", start, 126, 167, 3100, Input::DONE, true, false, ""},
        {"level start", start, 126, 167, 0, Input::RIGHT, true, false, ""},
        {"level start", start, 126, 167, 0, Input::ESCAPE, true, false, ""},
        {"won", won, 129, 153, 0, Input::DONE, true, false, "mainmenu"},
        {"won", won, 129, 153, 0, Input::RIGHT, true, false, "mainmenu"},
        {"won", won, 129, 153, 0, Input::ESCAPE, true, false, "mainmenu"},
        {"lost", lost, 129, 153, 0, Input::DONE, true, false, "mainmenu"},
        {"lost", lost, 129, 153, 0, Input::RIGHT, true, false, "mainmenu"},
        {"message", message, 125, 167, 0, Input::DONE, true, false, ""},
        {"message", message, 125, 167, 0, Input::RIGHT, true, false, ""},
        {"lost", lost, 129, 153, 0, Input::ESCAPE, true, false, "mainmenu"},
        {"slots", slots, 164, 143, 0, Input::DONE, true, false, ""},
        {"slots", slots, 164, 143, 0, Input::RIGHT, true, false, ""},
        {"slots", slots, 164, 143, 0, Input::ESCAPE, true, false, ""},
        {"upgrade", upgrade, 125, 157, 0, Input::DONE, true, false, ""},
        {"upgrade", upgrade, 125, 157, 0, Input::RIGHT, true, false, ""},
        {"upgrade", upgrade, 125, 157, 0, Input::ESCAPE, true, false, ""},
    };
    for (const ClosingCase& c : cases) {
        SCOPED_TRACE(c.window + " input " + std::to_string(static_cast<int>(c.input)) + " after " +
                     std::to_string(c.waitMs));
        MessageWindows().Reset();
        Update(8); // the previous case's Escape block ends
        screens->Return();
        match->clock.paused = 0;
        c.open();
        ASSERT_EQ(Count(), 1u);
        const int32_t until = Now() + c.waitMs;
        while (Now() < until) {
            Update();
        }
        switch (c.input) {
        case Input::DONE:
            Click(c.doneX, c.doneY);
            break;
        case Input::RIGHT:
            Click(c.doneX - 60, c.doneY - 60, 2);
            break;
        case Input::ESCAPE:
            Tap(KEY_ESCAPE);
            break;
        }
        EXPECT_EQ(Count(), c.closes ? 0u : 1u);
        EXPECT_EQ(match->clock.paused != 0, c.pausedAfter);
        EXPECT_EQ(screens->Entries(), c.screenAfter.empty() ? std::vector<std::string>{}
                                                            : std::vector<std::string>{c.screenAfter});
    }
}

TEST_F(TMessageWindowTest, WindowOpenedOnAPausedMatchLeavesItPaused) {
    match->clock.paused = 1;
    MessageWindows().OpenIngameMenu(session);
    Tap(KEY_ESCAPE);
    EXPECT_EQ(Count(), 0u);
    EXPECT_TRUE(match->clock.paused);
}

TEST_F(TMessageWindowTest, OneEscapePressOpensTheMenuAndTheNextClosesIt) {
    Key(KEY_ESCAPE, true);
    Update();
    EXPECT_TRUE(Open<TMessageWindow_InGameMenu>());
    Update(5); // held for 165 ms: the same press does not close it
    EXPECT_EQ(Count(), 1u);
    Key(KEY_ESCAPE, false);
    Update(2);
    Key(KEY_ESCAPE, true);
    Update();
    EXPECT_EQ(Count(), 0u) << "the second press closes it";
    Update(5);
    EXPECT_EQ(Count(), 0u) << "and does not open it again";
    EXPECT_FALSE(match->clock.paused);
}

// A scripted message keeps Escape for the in-game menu, which opens above
// it; closing the menu returns to the message, still paused.
TEST_F(TMessageWindowTest, EscapeOverAMessageOpensTheMenuAboveIt) {
    MessageWindows().OpenSimpleMessage(session, 15, 16, 229, 168, "ingame", "News", "Hello");
    Tap(KEY_ESCAPE);
    ASSERT_EQ(Count(), 2u);
    EXPECT_TRUE(MessageWindows().IsActiveWindow(MessageWindows().Find<TMessageWindow_InGameMenu>().get()));
    Click(129, 27); // Continue
    ASSERT_EQ(Count(), 1u);
    EXPECT_TRUE(Open<TMessageWindow_SimpleMessage>());
    EXPECT_TRUE(match->clock.paused);
    Click(125, 167); // OK
    EXPECT_EQ(Count(), 0u);
    EXPECT_FALSE(match->clock.paused);
}

// A map's message text is the map's own: an empty one, one of 100,000
// characters and markup naming no palette entry are drawn inside the
// window (the long one cut at the window's foot, not laid out to its end)
// and closed with OK like any other; markup naming palette entries 0 to 15
// takes their colours.
TEST_F(TMessageWindowTest, AnyMessageTextIsDrawnInsideTheWindowAndClosesWithOk) {
    TBitmapFontManager::ResetInstance();
    GetBitmapFontManager().Add("small", "assets/fonts/pzim3x5_fixed.ttf", 10, 0, true, -1, 1.0f);
    std::string longText;
    while (longText.size() < 100000) {
        longText += "the rebels gather at the rim ";
    }
    longText.resize(100000);
    const std::string unknown = "|color=99|far|/color| |color=-1|near|color=16|";
    struct Case {
        const char* name;
        std::string text;
        std::string kept;
    } cases[] = {
        {"empty", "", ""},
        {"100,000 characters", longText, longText},
        {"no such palette entry", unknown, unknown},
        {"palette entries", "|color=7|a|/color||color=15|b|color=7|c",
         "|color=" + WindowText::PaletteRGB(7) + "|a|/color||color=" + WindowText::PaletteRGB(15) +
             "|b|color=" + WindowText::PaletteRGB(7) + "|c"},
    };
    // The window's area (15, 16, 229, 168).
    const float left = 15, top = 16, right = 15 + 229, bottom = 16 + 168;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MessageWindows().OpenSimpleMessage(session, 15, 16, 229, 168, "ingame", "News", c.text);
        const auto window = MessageWindows().Find<TMessageWindow_SimpleMessage>();
        ASSERT_TRUE(window);
        EXPECT_EQ(window->text, c.kept);
        null->calls.clear();
        MessageWindows().Render("ingame");
        const auto draws = CallsOfKind(*null, TDrawCall::SUB_IMAGE_RECT);
        EXPECT_FALSE(draws.empty());
        EXPECT_LT(draws.size(), 3000u) << "more glyphs than the window holds";
        for (const TDrawCall& draw : draws) {
            ASSERT_TRUE(draw.x >= left && draw.y >= top && draw.x + draw.w <= right &&
                        draw.y + draw.h <= bottom)
                << draw.x << "," << draw.y << " " << draw.w << "x" << draw.h;
        }
        EXPECT_TRUE(match->clock.paused);
        Click(125, 167); // OK
        EXPECT_EQ(Count(), 0u);
        EXPECT_FALSE(match->clock.paused);
    }
    TBitmapFontManager::ResetInstance();
}

TEST_F(TMessageWindowTest, OnlyTheActiveMenuTakesClicks) {
    MessageWindows().OpenIngameMenu(session);
    MessageWindows().OpenSimpleMessage(session, 15, 16, 229, 168, "ingame", "Above", "the menu");
    Click(129, 27);  // Continue, under the message
    Click(167, 167); // Quit, under the message, beside its OK
    EXPECT_EQ(Count(), 2u);
    EXPECT_TRUE(screens->Entries().empty());
    MessageWindows().OpenIngameMenu(session); // on top again, still open
    EXPECT_EQ(Count(), 2u);
    Click(167, 167);
    EXPECT_EQ(screens->Entries(), std::vector<std::string>{"quit"});
    Click(129, 147); // Back to Main Menu
    EXPECT_EQ(screens->Entries(), (std::vector<std::string>{"quit", "mainmenu"}));
}

TEST_F(TMessageWindowTest, MatchControlsAndHudIgnoreThePlayerWhileAWindowIsOpen) {
    MessageWindows().OpenSimpleMessage(session, 15, 16, 229, 168, "ingame", "News", "Hello");
    match->clock.paused = 0; // the controls act on a paused match too; make sure the window is the reason
    MoveToGalaxy(50, 50);
    Press();
    Update();
    Release();
    Update();
    Key(KEY_SPACE, true);
    Update();
    EXPECT_TRUE(SelectedIDs().empty());
    EXPECT_FALSE(match->clock.paused) << "the space bar did not reach the HUD";
}

TEST_F(TMessageWindowTest, ScreenLeavingTheMatchDropsItsWindowsWithoutClosingThem) {
    match->clock.paused = 0;
    MessageWindows().OpenIngameMenu(session);
    MessageWindows().OpenGameWonWindow(session, -1);
    // Both belong to the screen they were opened on.
    const auto current = TScreenManager::GetInstance().GetCurrent();
    EXPECT_EQ(MessageWindows().RemoveByScreenLimit(current ? current->GetName() : std::string()), 2);
    EXPECT_EQ(Count(), 0u);
    EXPECT_TRUE(match->clock.paused) << "the menu's Close did not run";
    EXPECT_TRUE(screens->Entries().empty());
}

} // namespace
