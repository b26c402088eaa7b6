#include "game/rules/MatchState.h"

#include "framework/base/Random.h"
#include "game/TGameHooks.h"
#include "game/ai/TAI.h"
#include "game/players/TPlayer.h"
#include "game/rules/TGame.h"
#include "game/space/TMissile.h"
#include "game/space/TShip.h"
#include "game/space/TSpace.h"
#include "game/space/TSpacecraft.h"
#include "game/time/GameTime.h"

#include <memory>

namespace MatchState {

void ResetForFreshMatch(Hooks hooks) {
    if (hooks == Hooks::CLEAR) {
        GameHooks() = TGameHooks();
    }
    SetSpace(nullptr);
    SetGame(std::make_shared<TGame>());
    TSpacecraft::lastID = 0;
    TShip::lastID = 0;
    TMissile::lastID = 0;
    GameTime::Reset();
}

void BeginSetUp(int32_t seed) {
    TGame& game = Game();
    game.Reset();
    game.SetPaused(1);
    SeedRand(seed);
}

void GiveComputerPlayers() {
    for (const auto& player : Game().players) {
        if (!player || player->AI) {
            continue;
        }
        auto ai = std::make_shared<TAI>();
        ai->playerID = player->playerID;
        ai->RandomizeCharacter();
        player->AI = ai;
        player->SetDifficulty(100);
    }
}

void RunUpdate(const std::function<void()>& beforeGame) {
    GameTime::Update();
    if (beforeGame) {
        beforeGame();
    }
    Game().Update();
}

} // namespace MatchState
