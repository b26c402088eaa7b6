/*
 * Runs the match screen. Update handles quick save and quick load, then drives the match's update
 * with callbacks for the windows, the HUD and the player's controls, then handles Escape. Render
 * draws galaxy, controls, HUD, fleet share figure, windows and the pause notice in that order, so
 * later ones cover earlier ones.
 */
#include "game/hud/MatchScreen.h"

#include "framework/input/TKeyManager.h"
#include "framework/time/Time.h"
#include "game/hud/FleetShare.h"
#include "game/hud/PlayerControls.h"
#include "game/hud/THud.h"
#include "game/hud/TMatchSession.h"
#include "game/rules/MatchState.h"
#include "game/rules/TMatch.h"
#include "game/screens/GameScreens.h"
#include "game/view/MatchView.h"
#include "game/windows/TMessageWindowCollection.h"
#include "platform/TPlatform.h"

namespace MatchScreen {

void Update(std::shared_ptr<TMatchSession>& session) {
    TKeyManager& keys = KeyManager();
    // F8 is checked only when no session took an F5 save, so pressing both in one update saves and
    // does not load.
    if (session && keys.isHit(KEY_F5)) {
        session->Save(TMatchSession::QUICKSAVE_FILE);
    } else if (keys.isHit(KEY_F8)) {
        // A failed load leaves the current session playing.
        if (auto loaded = GameScreens::LoadMatch(TMatchSession::QUICKSAVE_FILE)) {
            session = loaded;
        }
    }
    if (!session) {
        return;
    }
    // Held for the whole update: a window may put another session in its
    // place meanwhile (a load, "Try again"), which plays from the next update on.
    const std::shared_ptr<TMatchSession> keep = session;
    TMatchSession& playing = *keep;
    MatchState::RunUpdate(
        playing.Match(), Time::MilliSecsLong(),
        [&playing] {
            MessageWindows().Update("ingame");
            playing.hud->Update(playing);
        },
        [&playing](TMatch&) {
            // The player's controls, unless a message window is open.
            if (!MessageWindows().HasOpenModalWindow()) {
                PlayerControls::Update(playing);
            }
        });
    if (keys.isHit(KEY_ESCAPE)) {
        playing.hud->OpenIngameMenu(playing);
        keys.resetKey(KEY_ESCAPE);
        keys.blockKey(KEY_ESCAPE, 200);
    }
}

void Render(TMatchSession& session) {
    MatchView::DrawSpace(session.Match(), &session.selection);
    PlayerControls::Render(session);
    session.hud->Render(session);
    FleetShare::Render();
    MessageWindows().Render("ingame");
    // Drawn last, so it stays above the HUD and any window.
    if (session.Match().clock.paused != 0) {
        TPlatform& platform = Platform();
        platform.SetColor(255, 255, 255);
        platform.SetAlpha(1.0f);
        platform.DrawText("PAUSED", 5, 8);
    }
}

} // namespace MatchScreen
