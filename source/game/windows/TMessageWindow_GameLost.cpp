#include "game/windows/TMessageWindow_GameLost.h"

#include "game/gui/TGameGUIButton.h"
#include "game/players/TPlayer.h"
#include "game/rules/TGame.h"
#include "game/rules/TMatch.h"
#include "game/rules/TOrder.h"
#include "game/screens/GameScreens.h"
#include "game/windows/TMessageWindowCollection.h"
#include "game/windows/WindowText.h"

ORBIVANE_DEFINE_CLASS(TMessageWindow_GameLost, [](TClassBuilder<TMessageWindow_GameLost>&) {})

namespace {
constexpr const char* LIMIT = "MessageWindowGameLost";
} // namespace

TMessageWindow_GameLost::TMessageWindow_GameLost() {
    buttonDone = MakeButton(0, 0, 80, 17, "Back to Main Menu", LIMIT);
    buttonStatistics = MakeButton(0, 0, 80, 17, "Show Statistics", LIMIT);
    buttonContinueWatching = MakeButton(0, 0, 80, 17, "Continue Watching", LIMIT);
    buttonRetry = MakeButton(0, 0, 80, 17, "Try again", LIMIT);
}

void TMessageWindow_GameLost::Destroy() {
    RemoveWidget(buttonDone);
    RemoveWidget(buttonStatistics);
    RemoveWidget(buttonContinueWatching);
    RemoveWidget(buttonRetry);
    TMessageWindow::Destroy();
}

void TMessageWindow_GameLost::Open() {
    const TMatch* match = Match();
    if (!match || match->game->mapGUID.empty()) {
        buttonRetry->Hide();
    }
    StackButtons({buttonDone, buttonStatistics, buttonContinueWatching, buttonRetry});
}

int32_t TMessageWindow_GameLost::Update() {
    // Only the top window acts: the statistics window opened from here lies over the buttons.
    if (!MessageWindows().IsActiveWindow(this)) {
        return 1;
    }
    UpdateWidget(buttonDone);
    UpdateWidget(buttonStatistics);
    UpdateWidget(buttonContinueWatching);
    UpdateWidget(buttonRetry);
    // Watched, the match goes on without the fallen player; once it is
    // decided, back to the main menu.
    const bool goOn = WaitedToGoOn();
    TMatch* match = Match();
    if (TakeClick(buttonContinueWatching) || (goOn && match && !match->game->IsDecided())) {
        if (match) {
            match->Issue(TOrder::Observe(match->game->playerID));
        }
        CloseAndDestroy();
    } else if (TakeClick(buttonStatistics)) {
        MessageWindows().OpenGameStatsWindow(session.lock(), 0);
    } else if (TakeClick(buttonRetry)) {
        // The restart resets the windows (this one too) and opens the
        // level start window, which stays when this one leaves the stack.
        if (match) {
            GameScreens::RestartMap(*match);
        }
        CloseAndDestroy();
    } else if (TakeClick(buttonDone) || RightOrEscapeHit() || goOn) {
        ResetClosingInput();
        GameScreens::ChangeScreen("mainmenu", 0.2f);
        if (match) {
            match->clock.paused = 0;
        }
        CloseAndDestroy();
    }
    return 1;
}

void TMessageWindow_GameLost::Render(float x, float y) {
    TMessageWindow::Render(x, y);
    WindowText::Heading(area, "Better Luck next time...",
                        "You might not be ready for intergalactic operations.");
    DrawWidget(buttonDone);
    DrawWidget(buttonStatistics);
    DrawWidget(buttonContinueWatching);
    DrawWidget(buttonRetry);
}
