#include "game/screens/TScreen_InGame.h"

#include "framework/input/TKeyManager.h"
#include "framework/screens/TScreenFaderRectGrid.h"
#include "framework/screens/TScreenManager.h"
#include "game/GameSounds.h"
#include "game/rules/MatchState.h"
#include "game/rules/TGame.h"
#include "platform/TPlatform.h"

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
    GameSounds::OnLeaveMatch();
    TScreen::Kill();
}

void TScreen_InGame::Update() {
    MatchState::RunUpdate();
    TKeyManager& keys = KeyManager();
    if (keys.isHit(KEY_ESCAPE)) {
        // The in-game menu window will open here; until it exists Escape
        // leaves the match for the main menu.
        TScreenManager::GetInstance().FadeTo("mainmenu", 0.2f);
        keys.resetKey(KEY_ESCAPE);
        keys.blockKey(KEY_ESCAPE, ESCAPE_BLOCK_MS);
    }
}

void TScreen_InGame::Render() {
    Game().Render();
    if (Game().IsPaused()) {
        TPlatform& platform = Platform();
        platform.SetColor(255, 255, 255);
        platform.SetAlpha(1.0f);
        platform.DrawText("PAUSED", 5, 8);
    }
}
