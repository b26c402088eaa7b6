/*
 * Builds the won-match window's three buttons and shows "Continue Campaign" only when the match's
 * game is a campaign. Each update acts on at most one button, checked in a fixed order. "Show
 * Statistics" opens the statistics window over this one and keeps this one open. The campaign
 * button changes to the campaign menu. The done button, the right button or Escape, or
 * WaitedToGoOn unpause the match clock and go to the main menu. Both leaving paths close and
 * destroy the window.
 */
#include "game/windows/TMessageWindow_GameWon.h"

#include "game/gui/TGameGUIButton.h"
#include "game/rules/TGame.h"
#include "game/rules/TMatch.h"
#include "game/rules/TOrder.h"
#include "game/screens/GameScreens.h"
#include "game/windows/TMessageWindowCollection.h"
#include "game/windows/WindowText.h"

ORBIVANE_DEFINE_CLASS(TMessageWindow_GameWon, [](TClassBuilder<TMessageWindow_GameWon>&) {})

namespace {
constexpr const char* LIMIT = "MessageWindowGameWon";
} // namespace

TMessageWindow_GameWon::TMessageWindow_GameWon() {
    // All three start at 0, 0; Open passes them to StackButtons in the order done, statistics,
    // campaign.
    buttonDone = MakeButton(0, 0, 80, 17, "Back to Main Menu", LIMIT);
    buttonStatistics = MakeButton(0, 0, 80, 17, "Show Statistics", LIMIT);
    buttonNextCampaignMap = MakeButton(0, 0, 80, 17, "Continue Campaign", LIMIT);
    // A game that is not a campaign never shows this button, because only Open calls Show.
    buttonNextCampaignMap->Hide();
}

void TMessageWindow_GameWon::Destroy() {
    RemoveWidget(buttonDone);
    RemoveWidget(buttonStatistics);
    RemoveWidget(buttonNextCampaignMap);
    TMessageWindow::Destroy();
}

void TMessageWindow_GameWon::Open() {
    // Without a match the campaign button stays hidden.
    if (const TMatch* match = Match(); match && match->game->gameType == TGame::GAMETYPE_CAMPAIGN) {
        buttonNextCampaignMap->Show();
    }
    StackButtons({buttonDone, buttonStatistics, buttonNextCampaignMap});
}

int32_t TMessageWindow_GameWon::Update() {
    // Only the top window acts: the statistics window opened from here lies over the buttons.
    if (!MessageWindows().IsActiveWindow(this)) {
        return 1;
    }
    UpdateWidget(buttonDone);
    UpdateWidget(buttonStatistics);
    UpdateWidget(buttonNextCampaignMap);
    // The campaign branch comes first, so when it fires the statistics and done checks are skipped
    // for that update.
    if (TakeClick(buttonNextCampaignMap)) {
        GameScreens::ChangeScreen("campaignmenu", 0.2f);
        CloseAndDestroy();
    } else if (TakeClick(buttonStatistics)) {
        MessageWindows().OpenGameStatsWindow(session.lock(), 0);
    } else if (TakeClick(buttonDone) || RightOrEscapeHit() || WaitedToGoOn()) {
        ResetClosingInput();
        GameScreens::ChangeScreen("mainmenu", 0.2f);
        if (TMatch* match = Match()) {
            // Only the main-menu path touches the clock; the campaign path changes screen without
            // unpausing it.
            match->clock.paused = 0;
        }
        CloseAndDestroy();
    }
    return 1;
}

void TMessageWindow_GameWon::Render(float x, float y) {
    TMessageWindow::Render(x, y);
    WindowText::Heading(area, "Seems you won this fight.", "Will luck follow you into the next combat?");
    DrawWidget(buttonDone);
    DrawWidget(buttonStatistics);
    DrawWidget(buttonNextCampaignMap);
}
