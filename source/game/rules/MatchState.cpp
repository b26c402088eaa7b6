#include "game/rules/MatchState.h"

#include "framework/base/Random.h"
#include "game/TGameHooks.h"
#include "game/ai/TAI.h"
#include "game/maps/TCampaignCollection.h"
#include "game/maps/TMapData.h"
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
    if (seed >= 0) {
        SeedRand(seed);
    }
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

std::shared_ptr<TMapData> FindMap(const std::string& name, std::string& error) {
    const size_t slash = name.find('/');
    if (slash == std::string::npos) {
        error = "--map needs CAMPAIGN_GUID/MAP_GUID, not \"" + name + "\"";
        return nullptr;
    }
    const std::string campaignGUID = name.substr(0, slash);
    const std::string mapGUID = name.substr(slash + 1);
    const auto map = CampaignCollection().GetCampaignMapByGUIDs(campaignGUID, mapGUID);
    if (!map) {
        error = "no map \"" + mapGUID + "\" in a campaign \"" + campaignGUID + "\"";
        return nullptr;
    }
    if (map->playerConfigs.empty()) {
        error = "the map \"" + name + "\" has no players and cannot be started";
        return nullptr;
    }
    return map;
}

} // namespace MatchState
