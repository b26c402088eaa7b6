/*
 * Checks the quick save and load keys, and that a paused match still takes clicks. The save test
 * writes into a scratch data folder and resets the folder afterwards, so the usual data folder is
 * not written to.
 */
#include "framework/files/TDataFolder.h"
#include "game/hud/TMatchSession.h"
#include "game/rules/TMatch.h"
#include "game/space/TPlanet.h"
#include "support/MatchInputFixture.h"
#include "support/TempDirFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using MatchScreenTest = MatchInputFixture;

// F5 writes the quick save; F8 puts a new session of the saved match in
// the session's place, in the update it is pressed, once per press.
TEST_F(MatchScreenTest, F5SavesAndF8LoadsTheQuickSaveOncePerPress) {
    testsupport::ScratchDirectory scratch;
    const auto dir = scratch.Open();
    TDataFolder::Use(dir.string());
    const std::string quicksave = TDataFolder::Path(TMatchSession::QUICKSAVE_FILE);
    Key(KEY_F5, true);
    Update(4);
    Key(KEY_F5, false);
    Update(2);
    ASSERT_TRUE(std::filesystem::exists(quicksave));
    // The file time is kept to show that holding F5 for four updates wrote only once.
    const auto saved = std::filesystem::last_write_time(quicksave);
    // Pausing and changing the population let the loaded match be told apart from the one being
    // played.
    match->clock.paused = 1;
    const int32_t population = space()->GetPlanet(1)->population;
    space()->GetPlanet(1)->population = 99;
    const auto played = session;
    Key(KEY_F8, true);
    Update();
    ASSERT_NE(session, played) << "the loaded match plays in a session of its own";
    EXPECT_EQ(session->Match().space->GetPlanet(1)->population, population);
    const auto loaded = session;
    Update(3);
    Key(KEY_F8, false);
    Update(2);
    EXPECT_EQ(session, loaded) << "one load per press";
    EXPECT_EQ(std::filesystem::last_write_time(quicksave), saved) << "one save per press";
    TDataFolder::Reset();
    scratch.Close();
}

TEST_F(MatchScreenTest, PausedMatchStillTakesThePlayersClicksButTheClockStands) {
    match->clock.paused = 1;
    Update(3);
    const int64_t before = match->clock.GetTimeGone();
    MoveToGalaxy(50, 50);
    Press();
    Update();
    Release();
    Update(5);
    EXPECT_EQ(SelectedIDs(), std::vector<int32_t>{1});
    // The press at (50, 50) selects planet 1 while the time gone stays the same.
    EXPECT_EQ(match->clock.GetTimeGone(), before);
}

} // namespace
