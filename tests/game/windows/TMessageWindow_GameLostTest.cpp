#include "game/windows/TMessageWindow_GameLost.h"
#include "game/gui/TGameGUIButton.h"
#include "game/windows/TMessageWindowCollection.h"
#include "game/windows/TMessageWindow_GameWon.h"
#include "support/MatchInputFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using TMessageWindow_GameLostTest = MatchInputFixture;

// The visible buttons' captions from the bottom up with their top edges.
std::vector<std::string> Stack(const std::vector<std::shared_ptr<TGameGUIButton>>& buttons) {
    std::vector<std::string> lines;
    for (const auto& button : buttons) {
        if (button->IsVisible()) {
            lines.push_back(button->GetValue() + " " + std::to_string(button->GetX()) + "," +
                            std::to_string(button->GetY()));
        }
    }
    return lines;
}

// Won and lost windows stack their buttons from 8 pixels above the
// bottom of (44, 20, 171, 150), 2 apart, centred: x 89, tops 145, 126, ...
TEST_F(TMessageWindow_GameLostTest, ButtonsStackByGameTypeAndMap) {
    struct Case {
        std::string name;
        int32_t gameType;
        std::string mapGUID;
        bool won;
        std::vector<std::string> stack;
    };
    const std::vector<Case> cases = {
        {"won skirmish",
         TGame::GAMETYPE_SKIRMISH,
         "",
         true,
         {"Back to Main Menu 89,145", "Show Statistics 89,126"}},
        {"won campaign",
         TGame::GAMETYPE_CAMPAIGN,
         "map1",
         true,
         {"Back to Main Menu 89,145", "Show Statistics 89,126", "Continue Campaign 89,107"}},
        {"lost random",
         TGame::GAMETYPE_RANDOM,
         "",
         false,
         {"Back to Main Menu 89,145", "Show Statistics 89,126", "Continue Watching 89,107"}},
        {"lost map",
         TGame::GAMETYPE_CAMPAIGN,
         "map1",
         false,
         {"Back to Main Menu 89,145", "Show Statistics 89,126", "Continue Watching 89,107",
          "Try again 89,88"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MessageWindows().Reset();
        Game().gameType = c.gameType;
        Game().mapGUID = c.mapGUID;
        if (c.won) {
            MessageWindows().OpenGameWonWindow(-1);
            const auto w = MessageWindows().Find<TMessageWindow_GameWon>();
            ASSERT_TRUE(w);
            EXPECT_EQ(Stack({w->buttonDone, w->buttonStatistics, w->buttonNextCampaignMap}), c.stack);
        } else {
            MessageWindows().OpenGameLostWindow(-1);
            const auto w = MessageWindows().Find<TMessageWindow_GameLost>();
            ASSERT_TRUE(w);
            EXPECT_EQ(Stack({w->buttonDone, w->buttonStatistics, w->buttonContinueWatching, w->buttonRetry}),
                      c.stack);
        }
    }
}

TEST_F(TMessageWindow_GameLostTest, ContinueWatchingMakesThePlayerAnObserver) {
    std::vector<std::string> screens;
    GameHooks().changeScreen = [&screens](const std::string& screen, float) { screens.push_back(screen); };
    MessageWindows().OpenGameLostWindow(-1);
    MoveTo(129, 115);
    Press();
    Update();
    Release();
    Update(2);
    EXPECT_TRUE(MessageWindows().windows.empty());
    EXPECT_EQ(Game().GetPlayer(-1)->isObserving, 1);
    EXPECT_TRUE(screens.empty());
}

} // namespace
