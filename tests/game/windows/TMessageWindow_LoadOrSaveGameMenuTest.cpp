/*
 * Tests of the load and save slot window over a running match, driven by scripted mouse input. The
 * fixture works in its own directory, opens a 640 x 400 null window over a 320 x 200 designed
 * screen, and makes an in-game screen play the match's session. Clicks are given in designed
 * pixels and doubled for the null platform, then ticked through the mouse, key, GUI and window
 * managers. The tests check the slot summaries, that saving needs a slot and survives a file that
 * cannot be written, that loading replaces the shown session, and a separate player folder.
 */
#include "game/windows/TMessageWindow_LoadOrSaveGameMenu.h"
#include "framework/data/TData.h"
#include "framework/files/TDataFolder.h"
#include "framework/graphics/TVirtualGfx.h"
#include "framework/gui/TGUIManager.h"
#include "framework/input/TKeyManager.h"
#include "framework/input/TMouseManager.h"
#include "framework/screens/TScreenManager.h"
#include "game/gui/TGameGUIButton.h"
#include "game/hud/TMatchSession.h"
#include "game/savegame/TSaveGame.h"
#include "game/screens/TScreen_InGame.h"
#include "game/windows/TMessageWindowCollection.h"
#include "support/SaveGameFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The slot window over a running match, in a directory of its own, played
// with scripted mouse input on a 640 x 400 null window (designed pixels
// doubled). The slots are 130 x 25 from (area x + 15, area y + 20), 30
// apart; OK sits at (area x + 20, area y + 115), 60 x 17.
class TMessageWindow_LoadOrSaveGameMenuTest : public SaveGameFixture {
protected:
    void SetUp() override {
        SaveGameFixture::SetUp();
        // Slots are read and written at relative "savegames/..." paths, so the working directory
        // becomes the fixture's directory; TearDown puts the previous one back.
        previous = std::filesystem::current_path();
        std::filesystem::current_path(dir);
        TVirtualGfx::getInstance().Init();
        // The real window is twice the designed size, which is why Click doubles its coordinates.
        null->OpenGraphics(640, 400, 0, 60, 0);
        TVirtualGfx::SetVirtualGraphics(320, 200, 0);
        // Fresh input managers and GUI manager, so no pressed button or focus from an earlier test
        // carries over.
        MouseManager() = TMouseManager();
        KeyManager() = TKeyManager();
        TGUIManager::ResetInstance();
        StartMatch();
        // The in-game screen shows the match; a load puts its match there.
        TScreenManager::GetInstance().Clear();
        inGame = std::make_shared<TScreen_InGame>();
        inGame->Init("ingame");
        TScreenManager::GetInstance().Set(inGame, "");
        TScreenManager::GetInstance().SetCurrent(inGame);
        session = TMatchSession::Create(match);
        inGame->Play(session);
    }
    void TearDown() override {
        // Drops the player folder chosen by SlotsLiveInThePlayersFolder before the next test runs.
        TDataFolder::Reset();
        MessageWindows().Reset();
        TScreenManager::GetInstance().Clear();
        inGame = nullptr;
        session = nullptr;
        TGUIManager::ResetInstance();
        std::filesystem::current_path(previous);
        SaveGameFixture::TearDown();
    }
    std::shared_ptr<TMessageWindow_LoadOrSaveGameMenu> Window() const {
        return MessageWindows().Find<TMessageWindow_LoadOrSaveGameMenu>();
    }
    void Tick(int32_t n = 1) {
        for (int32_t i = 0; i < n; ++i) {
            // Each tick moves fake time on by 33 ms, then updates input, GUI and windows in that
            // order.
            null->AdvanceClock(33);
            MouseManager().Update();
            KeyManager().Update();
            GUIManager().StartUpdates();
            MessageWindows().Update("");
            GUIManager().EndUpdates();
        }
    }
    void Click(float x, float y) {
        // Scripted at the current fake time in real pixels: the designed point (119, 82) becomes
        // (238, 164).
        null->ScriptMove(null->fakeMillis, static_cast<int>(x * 2), static_cast<int>(y * 2));
        null->ScriptButton(null->fakeMillis, 1, true);
        Tick();
        null->ScriptButton(null->fakeMillis, 1, false);
        // Nine more ticks (297 ms) pass after the release before the next click.
        Tick(9);
    }
    // Window at the default place (44, 20).
    void ClickSlot(int32_t i) { Click(44 + 15 + 60, 20 + 20 + 30 * static_cast<float>(i) + 12); }
    // (94, 143) lies inside the 60 x 17 OK button.
    void ClickOK() { Click(44 + 20 + 30, 20 + 115 + 8); }

    // The match the in-game screen shows now.
    const TMatch& Shown() const { return inGame->Session()->Match(); }

    std::filesystem::path previous;
    std::shared_ptr<TScreen_InGame> inGame;
    std::shared_ptr<TMatchSession> session;
};

TEST_F(TMessageWindow_LoadOrSaveGameMenuTest, SlotsShowTheirSummaryOrUnused) {
    // A directory and an empty file under a slot's name both show as unused.
    std::filesystem::create_directories("savegames/slot2.xml"); // a directory
    ASSERT_EQ(Save("savegames/slot1.xml"), 1);
    std::ofstream("savegames/slot3.xml").close(); // empty
    MessageWindows().OpenLoadMenu(session, -1);
    const auto window = Window();
    ASSERT_TRUE(window);
    const auto first = window->SlotLines(0);
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first[0], game().mapName.empty() ? "Unknown map name" : game().mapName);
    EXPECT_EQ(first[1], "Playing " + game().GetPlayer(-1)->name + ".");
    // Only the prefix of the creation time is checked.
    EXPECT_EQ(first[2].rfind("Created at 20", 0), 0u) << first[2];
    EXPECT_EQ(window->SlotLines(1), std::vector<std::string>{"SLOT 2: UNUSED"});
    EXPECT_EQ(window->SlotLines(2), std::vector<std::string>{"SLOT 3: UNUSED"});
    EXPECT_EQ(window->caption, "Load game");
    // Reopening for saving reuses the open window and changes its caption and OK label.
    MessageWindows().OpenSaveMenu(session, -1); // the same window, now for saving
    EXPECT_EQ(MessageWindows().windows.size(), 1u);
    EXPECT_EQ(window->caption, "Save game");
    EXPECT_EQ(window->buttonOK->GetValue(), "Save");
}

TEST_F(TMessageWindow_LoadOrSaveGameMenuTest, SavingNeedsASlotAndStaysOpenWhenTheFileCannotBeWritten) {
    MessageWindows().OpenSaveMenu(session, -1);
    ClickOK();
    EXPECT_TRUE(Window()) << "no slot selected";
    // OK without a selected slot writes nothing, not even the savegames directory.
    EXPECT_FALSE(std::filesystem::exists("savegames"));

    // A plain file where the directory belongs makes the save fail.
    std::ofstream("savegames").close(); // a file where the directory belongs
    ClickSlot(1);
    EXPECT_EQ(Window()->slotSelected, 1);
    ClickOK();
    EXPECT_TRUE(Window()) << "a failed save keeps the window";

    // With the blocking file gone, slot index 1 is written to slot2.xml.
    std::filesystem::remove("savegames");
    ClickOK();
    EXPECT_FALSE(Window());
    EXPECT_TRUE(TSaveGame::GetGameSummary("savegames/slot2.xml"));
}

TEST_F(TMessageWindow_LoadOrSaveGameMenuTest, LoadingASlotRestoresItsMatchAndClosesTheWindows) {
    ASSERT_EQ(Save("savegames/slot3.xml"), 1);
    const int64_t saved = match->clock.GetTimeGone();
    // Moves the clock on, so matching the saved time proves that the load restored it.
    Step(60);
    ASSERT_NE(match->clock.GetTimeGone(), saved);
    MessageWindows().OpenLoadMenu(session, -1);
    // Slot 1 has no file, so OK leaves the window open.
    ClickSlot(0); // unused: OK does nothing
    ClickOK();
    ASSERT_TRUE(Window());
    ClickSlot(2);
    ClickOK();
    EXPECT_FALSE(MessageWindows().HasOpenModalWindow());
    EXPECT_NE(inGame->Session(), session) << "the loaded match plays in a session of its own";
    EXPECT_EQ(Shown().clock.GetTimeGone(), saved);
}

// An installed game (or --data-dir) keeps the player's folder apart from
// the working directory: the slots are looked for there, and a slot saved
// there shows its summary and loads.
TEST_F(TMessageWindow_LoadOrSaveGameMenuTest, SlotsLiveInThePlayersFolder) {
    std::filesystem::create_directories("player");
    // Slots now live under dir/player/savegames rather than in the working directory.
    TDataFolder::Use((dir / "player").string());
    MessageWindows().OpenSaveMenu(session, -1);
    ClickSlot(0);
    ClickOK();
    ASSERT_FALSE(Window()) << "the save failed";
    ASSERT_TRUE(std::filesystem::is_regular_file(dir / "player/savegames/slot1.xml"));
    const int64_t saved = match->clock.GetTimeGone();
    Step(60);
    ASSERT_NE(match->clock.GetTimeGone(), saved);

    MessageWindows().OpenLoadMenu(session, -1);
    // On failure the message shows the slot's only line, its unused text.
    ASSERT_EQ(Window()->SlotLines(0).size(), 3u) << Window()->SlotLines(0).front();
    ClickSlot(0);
    ClickOK();
    EXPECT_FALSE(MessageWindows().HasOpenModalWindow());
    EXPECT_EQ(Shown().clock.GetTimeGone(), saved);
}

} // namespace
