#include "game/screens/TScreen_InGame.h"

#include "framework/screens/TScreenFaderRectGrid.h"
#include "game/GameSounds.h"
#include "game/hud/MatchScreen.h"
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
    TScreen::Kill();
}

void TScreen_InGame::Update() {
    MatchScreen::Update();
}

void TScreen_InGame::Render() {
    MatchScreen::Render();
}
