/*
 * Runs the match of a TMatchSession: Update hands the session to MatchScreen each step, and Render
 * draws only when a session is set. Play swaps sessions and ends the previous session's match
 * first; endSession ends a match at most once, guarded by sessionEnded, and Kill calls it too, so
 * leaving the screen ends the match while the session pointer stays.
 */
#include "game/screens/TScreen_InGame.h"

#include "framework/screens/TScreenFaderRectGrid.h"
#include "game/GameSounds.h"
#include "game/hud/MatchScreen.h"
#include "game/hud/TMatchSession.h"
#include "game/rules/MatchState.h"
#include "game/windows/TMessageWindowCollection.h"

ORBIVANE_DEFINE_CLASS(TScreen_InGame, NoMembers<TScreen_InGame>)

TScreen& TScreen_InGame::Init(const std::string& newName) {
    fadeInEffect = std::make_shared<TScreenFaderRectGrid>();
    fadeOutEffect = std::make_shared<TScreenFaderRectGrid>();
    return TScreen::Init(newName);
}

void TScreen_InGame::PrepareStart() {
    TScreen::PrepareStart();
    GameSounds::OnEnterMatch();
}

void TScreen_InGame::Kill() {
    MessageWindows().RemoveByScreenLimit("ingame");
    GameSounds::OnLeaveMatch();
    endSession();
    TScreen::Kill();
}

void TScreen_InGame::Update() {
    MatchScreen::Update(session);
}

void TScreen_InGame::Render() {
    if (session) {
        MatchScreen::Render(*session);
    }
}

void TScreen_InGame::Play(std::shared_ptr<TMatchSession> next) {
    if (next == session) {
        return;
    }
    endSession();
    session = std::move(next);
    // A null session counts as already ended, so endSession has nothing to end.
    sessionEnded = session == nullptr;
}

void TScreen_InGame::endSession() {
    if (session && !sessionEnded) {
        MatchState::EndOfMatch(session->Match());
    }
    sessionEnded = true;
}
