#include "support/MatchInputFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using MatchScreenTest = MatchInputFixture;

TEST_F(MatchScreenTest, F5SavesAndF8LoadsTheQuickSaveOncePerPress) {
    std::vector<std::string> calls;
    GameHooks().saveGame = [&calls](const std::string& path) {
        calls.push_back("save " + path);
        return 1;
    };
    GameHooks().loadGame = [&calls](const std::string& path) {
        calls.push_back("load " + path);
        return 1;
    };
    for (const int key : {KEY_F5, KEY_F8}) {
        Key(key, true);
        Update(4);
        Key(key, false);
        Update(2);
    }
    EXPECT_EQ(calls,
              (std::vector<std::string>{"save savegames/quicksave.xml", "load savegames/quicksave.xml"}));
}

TEST_F(MatchScreenTest, PausedMatchStillTakesThePlayersClicksButTheClockStands) {
    Game().SetPaused(1);
    Update(3);
    const int64_t before = GameTime::GetTimeGone();
    MoveToGalaxy(50, 50);
    Press();
    Update();
    Release();
    Update(5);
    EXPECT_EQ(SelectedIDs(), std::vector<int32_t>{1});
    EXPECT_EQ(GameTime::GetTimeGone(), before);
}

} // namespace
