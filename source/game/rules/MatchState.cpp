/*
 * Creates matches, steps them and hands the random sequence back to the program. BeginSetUp makes
 * a paused match with its clock step and generator. The caller then sets it up, for example with
 * SetUpStressGalaxy and then GiveComputerPlayers. RunUpdate advances it once per call, and
 * EndOfMatch copies its generator back to ProgramRandom. The match's generator is the state these
 * functions share: set-up, computer-player characters and stress targets all draw from it, so the
 * order of calls decides the outcome.
 */
#include "game/rules/MatchState.h"

#include "framework/base/Random.h"
#include "framework/event/TEventBase.h"
#include "framework/time/TDeltaTimer.h"
#include "game/ai/TAI.h"
#include "game/maps/TCampaignCollection.h"
#include "game/maps/TMapData.h"
#include "game/players/TPlayer.h"
#include "game/rules/TGame.h"
#include "game/rules/TMatch.h"
#include "game/space/TMissile.h"
#include "game/space/TPlanet.h"
#include "game/space/TShip.h"
#include "game/space/TSpace.h"
#include "game/space/TSpacecraft.h"

#include <algorithm>
#include <memory>

namespace MatchState {

std::shared_ptr<TMatch> BeginSetUp(int32_t seed, int64_t now) {
    auto match = std::make_shared<TMatch>();
    match->realMillis = now;
    match->clock.step = TDeltaTimer::GetInstance().GetDelta();
    // The match starts paused, and the caller has to unpause it.
    match->clock.paused = 1;
    if (seed >= 0) {
        match->random.Seed(seed);
    } else {
        match->random = ProgramRandom();
    }
    return match;
}

void EndOfMatch(const TMatch& match) {
    // This also runs for seeded matches, so afterwards the program's sequence continues from the
    // seeded one.
    ProgramRandom() = match.random;
}

void GiveComputerPlayers(TMatch& match) {
    for (const auto& player : match.game->players) {
        // Null slots and players that already have a computer player are skipped, so a second call
        // adds none.
        if (!player || player->AI) {
            continue;
        }
        auto ai = std::make_shared<TAI>();
        ai->playerID = player->playerID;
        ai->RandomizeCharacter(match.random);
        player->AI = ai;
        // The computer player is attached before SetDifficulty, so the difficulty reaches it as
        // well.
        player->SetDifficulty(100);
    }
}

void RunUpdate(TMatch& match, int64_t now, const std::function<void()>& beforeGame,
               const std::function<void(TMatch&)>& giveOrders) {
    match.realMillis = now;
    match.updates += 1;
    if (!match.pendingEvents.empty() && match.space) {
        // Moving the list out first means events queued while delivering go to the next update.
        // clear() leaves the moved-from vector known to be empty.
        const auto events = std::move(match.pendingEvents);
        match.pendingEvents.clear();
        for (const auto& event : events) {
            if (event) {
                match.space->Deliver(match, *event);
            }
        }
    }
    // The clock advances only after the pending events have taken effect.
    match.clock.Update(now);
    if (beforeGame) {
        beforeGame();
    }
    match.game->Update(match, giveOrders);
}

void SetUpStressGalaxy(TMatch& match, int32_t players, int32_t planets, int32_t width, int32_t height) {
    TGame& game = *match.game;
    game.InitNewRandomGame(match, players == -1 ? STRESS_PLAYERS : players,
                           planets == -1 ? STRESS_PLANETS : planets, width == -1 ? STRESS_WIDTH : width,
                           height == -1 ? STRESS_HEIGHT : height);
    TSpace* space = match.space.get();
    // With fewer than two planets there is no other planet to aim at, so the galaxy stays as the
    // random game made it.
    if (!space || space->planets.size() < 2 || game.players.empty()) {
        return;
    }
    // Every planet of nobody goes to the players in turn, and every planet
    // holds the same population.
    const int32_t count = static_cast<int32_t>(game.players.size());
    int32_t next = 0;
    for (const auto& planet : space->planets) {
        if (planet->ownerID == 0) {
            // Owner IDs start at 1 because 0 means nobody; with 3 players, free planets go to 1,
            // 2, 3, 1, and so on.
            planet->SetOwner(match, next + 1);
            next = (next + 1) % count;
        }
        planet->population = STRESS_POPULATION;
    }
    // Each planet sends half its population at a random other planet, as a
    // player's order does (released over the first 100 ms of the match).
    const int32_t last = static_cast<int32_t>(space->planets.size()) - 1;
    for (int32_t i = 0; i <= last; ++i) {
        const auto& source = space->planets[static_cast<size_t>(i)];
        // Drawn values at or above i are shifted up by one, so a planet never targets itself: with
        // i = 2, a draw of 2 gives target 3.
        int32_t target = match.random.Range(0, last - 1);
        if (target >= i) {
            target += 1;
        }
        if (const auto owner = game.GetPlayer(source->ownerID)) {
            // The launch goes through Apply as a send order, the same path a player's order takes.
            match.Apply(
                TOrder::Send(owner->playerID, {source->ID}, space->planets[static_cast<size_t>(target)]->ID));
        }
    }
}

std::shared_ptr<TMapData> FindMap(const std::string& name, std::string& error) {
    // The split is at the first slash, so the map part may itself contain slashes.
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
    // A map without player configurations is rejected here rather than when the match starts.
    if (map->playerConfigs.empty()) {
        error = "the map \"" + name + "\" has no players and cannot be started";
        return nullptr;
    }
    return map;
}

} // namespace MatchState
