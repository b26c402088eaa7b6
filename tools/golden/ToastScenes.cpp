#include "ToastScenes.h"

#include "app/TMain.h"
#include "framework/input/TMouseManager.h"
#include "framework/time/TDeltaTimer.h"
#include "framework/time/Time.h"
#include "framework/toasts/TToastMessageCollection.h"
#include "game/hud/TMatchSession.h"
#include "game/rules/MatchState.h"
#include "game/rules/TGame.h"
#include "game/rules/TMatch.h"
#include "game/toasts/GameToasts.h"
#include "game/toasts/TGameToastMessage.h"
#include "game/view/MatchView.h"
#include "game/windows/TMessageWindowCollection.h"
#include "game/windows/TMessageWindow_GameStats.h"
#include "platform/TNullPlatform.h"
#include "platform/TPlatform.h"

#include <memory>

namespace {

constexpr int32_t UPDATES_PER_SECOND = 30;

// The watched match of seed 7 with four players, played for `seconds` on a
// fake clock (a null platform stands in while it runs), so the same
// updates happen on every run.
std::shared_ptr<TMatchSession> PlayObservedMatch(int32_t seconds) {
    auto fake = std::make_unique<TNullPlatform>();
    auto real = SetPlatform(std::move(fake));
    Time::Initialize();
    // The game's fixed step, whatever the scenes before this one left.
    TDeltaTimer::GetInstance().Init(30, -1, 60);
    const auto session = TMain::SetUpObservedMatch(7, 4);
    TMatch& match = session->Match();
    MessageWindows().Reset();
    match.clock.paused = 0;
    for (int32_t k = 1; k <= seconds * UPDATES_PER_SECOND; ++k) {
        MatchState::RunUpdate(match, k * 1000 / UPDATES_PER_SECOND);
    }
    match.clock.paused = 1;
    SetPlatform(std::move(real));
    Time::Initialize();
    MouseManager() = TMouseManager();
    return session;
}

// A toast shown as the game shows it, with its life time at `progress`
// (no life time for a negative one), fully open.
void ShowToast(const std::string& caption, const std::string& text, float lifeTime, float progress) {
    const auto toast = GameToasts::Show("TOPLEFT", caption, "default", nullptr, text, "small", lifeTime);
    if (!toast) {
        return;
    }
    toast->SetOpen();
    if (progress >= 0) {
        toast->_lifeTime = lifeTime * progress;
    }
}

void DrawToasts() {
    const auto session = PlayObservedMatch(0);
    TToastMessageCollection::ResetInstance();
    GameToasts::CreateSpawnPoints();
    ShowToast("Gone...", "Blyshyn was removed from the system.", 2.5f, 1.0f);
    ShowToast("Unrest", "The free worlds are about to rise!", 10.0f, 0.4f);
    ShowToast("", "A notice without a life time stays until it is clicked.", -1.0f, -1.0f);
    MatchView::DrawSpace(session->Match(), &session->selection);
    TToastMessageCollection::GetInstance()->Render(0, 0, nullptr);
    TToastMessageCollection::ResetInstance();
}

void DrawStatistics() {
    const auto session = PlayObservedMatch(5 * 60);
    MessageWindows().OpenGameStatsWindow(session, 0);
    if (const auto window = MessageWindows().Find<TMessageWindow_GameStats>()) {
        window->curveDataID = 3; // planets won
        window->UpdateCurve();
    }
    MatchView::DrawSpace(session->Match(), &session->selection);
    MessageWindows().Render("");
    MessageWindows().Reset();
}

} // namespace

void AppendToastScenes(std::vector<TGoldenScene>& scenes) {
    scenes.push_back({"toasts", DrawToasts});
    scenes.push_back({"stats_window", DrawStatistics});
}
