/*
 * Builds the game's four screens and carries matches onto the in-game screen. Register must run
 * first, because InGame finds that screen by name in the screen manager. BeginMatch, LoadMatch and
 * RestartMap each hand their new session to it through Play. LoadMatch takes the shown match off
 * the screen before it installs the loaded clocks and generator. RestartMap rebuilds the match
 * from the campaign collection and then goes through BeginMatch.
 */
#include "game/screens/GameScreens.h"

#include "framework/base/Random.h"
#include "framework/time/TDeltaTimer.h"
#include "framework/time/Time.h"
#include "game/hud/THud.h"
#include "game/hud/TMatchSession.h"
#include "game/maps/TCampaignCollection.h"
#include "game/maps/TMapData.h"
#include "game/rules/MatchState.h"
#include "game/rules/TGame.h"
#include "game/rules/TMatch.h"
#include "game/savegame/TSaveGame.h"
#include "game/windows/TMessageWindowCollection.h"

#include "framework/screens/TScreenManager.h"
#include "game/screens/TScreen_CampaignMenu.h"
#include "game/screens/TScreen_InGame.h"
#include "game/screens/TScreen_MainMenu.h"
#include "game/screens/TScreen_SkirmishMenu.h"

#include <memory>

namespace GameScreens {

void Register(const std::string& versionText) {
    TScreenManager& screens = TScreenManager::GetInstance();
    auto mainMenu = std::make_shared<TScreen_MainMenu>();
    mainMenu->versionText = versionText;
    mainMenu->Init("mainmenu");
    screens.Set(mainMenu, "");
    auto inGame = std::make_shared<TScreen_InGame>();
    inGame->Init("ingame");
    screens.Set(inGame, "");
    auto skirmish = std::make_shared<TScreen_SkirmishMenu>();
    skirmish->Init("skirmishmenu");
    screens.Set(skirmish, "");
    auto campaign = std::make_shared<TScreen_CampaignMenu>();
    campaign->Init("campaignmenu");
    screens.Set(campaign, "");
    // The main menu becomes current by a name lookup, made only after all four screens are
    // registered.
    screens.SetCurrent(screens.Get("mainmenu"));
}

std::shared_ptr<TScreen_InGame> InGame() {
    // The cast gives null when nothing is registered as "ingame" or the screen is not a
    // TScreen_InGame, so every caller here tests the result.
    return std::dynamic_pointer_cast<TScreen_InGame>(TScreenManager::GetInstance().Get("ingame"));
}

std::shared_ptr<TMatchSession> BeginMatch(std::shared_ptr<TMatch> match) {
    // The match's game carries the progress of the run (its savegames keep it).
    TGame& game = *match->game;
    // The won maps are copied from the campaign collection before the session exists, so the match
    // starts with the run's progress. The count is stored as an int32_t beside the list.
    game.campaignMapsWon = CampaignCollection().mapsWon;
    game.campaignMapsWonCount = static_cast<int32_t>(game.campaignMapsWon.size());
    auto session = TMatchSession::Create(match);
    match->game->Start(*match);
    if (const auto screen = InGame()) {
        screen->Play(session);
    }
    return session;
}

std::shared_ptr<TMatchSession> LoadMatch(const std::string& path) {
    // The message windows are reset right after the attempt, even when the file fails to load and
    // null is returned.
    const auto loaded = TSaveGame::Load(path, THud::FindProblem);
    MessageWindows().Reset();
    if (!loaded || !loaded->match) {
        return nullptr;
    }
    const auto screen = InGame();
    // The match shown until now gives the program's generator back first:
    // a match saved without its own continues the one sequence.
    if (screen) {
        screen->Play(nullptr);
    }
    if (!loaded->randomRestored) {
        loaded->match->random = ProgramRandom();
    }
    loaded->RestoreProgramClocks();
    // The step is read after the program clocks are restored, so the match's first step uses the
    // restored timer's delta.
    loaded->match->clock.step = TDeltaTimer::GetInstance().GetDelta();
    auto session = TMatchSession::Create(loaded->match, ObjectAs<THud>(loaded->_Hud));
    if (loaded->seat) {
        // A saved seat replaces the session's selection; without one, the session keeps the
        // selection it was made with.
        session->selection = *loaded->seat;
    }
    if (screen) {
        screen->Play(session);
    }
    // Back to the screen the match was saved on; a name no screen has is ignored.
    const std::string& name = loaded->_CurrentScreenName;
    if (TScreenManager::GetInstance().Get(name)) {
        ChangeScreen(name, 0.2f);
    }
    return session;
}

bool RestartMap(const TMatch& match) {
    // The map is looked up by the match's campaign and map GUIDs, so a match that did not come
    // from the collection gives null here.
    const auto map =
        CampaignCollection().GetCampaignMapByGUIDs(match.game->campaignGUID, match.game->mapGUID);
    if (!map) {
        return false;
    }
    auto restarted = MatchState::BeginSetUp(-1, Time::MilliSecsLong());
    // InitNewMapGame returning 0 means the map was refused: nothing begins and the screen does not
    // change.
    if (restarted->game->InitNewMapGame(*restarted, map) == 0) {
        return false;
    }
    BeginMatch(restarted);
    ChangeScreen("ingame", 0.2f);
    return true;
}

void ChangeScreen(const std::string& screen, float seconds) {
    TScreenManager& screens = TScreenManager::GetInstance();
    // The if-initializer keeps `current` scoped to the test; with no current screen the fade still
    // goes ahead.
    if (const auto current = screens.GetCurrent(); current && current->GetName() == screen) {
        return;
    }
    screens.FadeTo(screen, seconds);
}

void Quit() {
    TScreenManager::GetInstance().RequestQuit();
}

} // namespace GameScreens
