#pragma once

#include "framework/base/Random.h"
#include "framework/data/TData.h"
#include "framework/event/TEventBase.h"
#include "framework/event/TEventManager.h"
#include "framework/time/TDeltaTimer.h"
#include "framework/time/Time.h"
#include "game/players/TGameStats.h"
#include "game/players/TPlayer.h"
#include "game/rules/MatchState.h"
#include "game/rules/TGame.h"
#include "game/rules/TMatch.h"
#include "game/space/TPlanet.h"
#include "game/space/TSpace.h"
#include "game/time/GameTime.h"
#include "game/windows/TMessageWindowCollection.h"
#include "support/NullPlatformFixture.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A match on the null platform for every test: a fresh match (a new game,
// no playfield, its clock at 0), 30 updates per second, its generator at a
// fixed seed. Small playfields are built planet by planet; Step() runs whole
// simulation updates as the in-game screen does (game clock, then the
// game), with the fake real clock advancing by floor(k * 1000 / 30) ms per
// update k.
class GameFixture : public NullPlatformFixture {
protected:
    void SetUp() override {
        NullPlatformFixture::SetUp();
        TDeltaTimer::GetInstance().SetUpdateRate(30);
        MessageWindows().windows.clear();
        NewMatch(12345);
    }

    void TearDown() override {
        for (const auto& link : links) {
            EventManager().unregisterListenerByLink(link);
        }
        MessageWindows().windows.clear();
        match = nullptr;
        NullPlatformFixture::TearDown();
    }

    // A fresh match in place of the test's match, its generator seeded.
    void NewMatch(int32_t seed) {
        match = std::make_shared<TMatch>();
        match->clock.step = TDeltaTimer::GetInstance().GetDelta();
        match->random.Seed(seed);
        updates = 0;
    }
    TGame& game() const { return *match->game; }
    TSpace* space() const { return match->space.get(); }

    // Players 1..races.size() with those races; player 1 is the human.
    void AddPlayers(const std::vector<int32_t>& races) {
        TGame& game = *match->game;
        game.playerColors.push_back(game.racesColors[0]);
        for (const int32_t race : races) {
            auto player = TPlayer::New(static_cast<int32_t>(game.players.size()) + 1);
            player->SetRace(game, race);
            game.players.push_back(player);
            game.playerColors.push_back(game.racesColors[static_cast<size_t>(race)]);
        }
    }

    // A new playfield of the match of that size, with ship counters for
    // `players` players and a screen area covering it.
    std::shared_ptr<TSpace> MakeSpace(int32_t players, int32_t width = 259, int32_t height = 185) {
        auto space = std::make_shared<TSpace>();
        space->width = width;
        space->height = height;
        space->_shipsAlive.assign(static_cast<size_t>(players) + 1, 0);
        match->space = space;
        return space;
    }

    // Appends a planet (ID = its index + 1) to the match's playfield.
    std::shared_ptr<TPlanet> AddPlanet(int32_t x, int32_t y, int32_t owner, int32_t population,
                                       int32_t size = 11) {
        TSpace* space = match->space.get();
        auto planet = std::make_shared<TPlanet>();
        planet->ID = static_cast<int32_t>(space->planets.size()) + 1;
        planet->size = size;
        planet->SetPosition(x, y);
        planet->ownerID = owner;
        planet->population = population;
        space->planets.push_back(planet);
        return planet;
    }

    // Runs n simulation updates (game clock, then the game).
    void Step(int32_t n = 1) {
        for (int32_t i = 0; i < n; ++i) {
            ++updates;
            SetClock(static_cast<int32_t>(updates * 1000 / 30));
            MatchState::RunUpdate(*match, Time::MilliSecsLong());
        }
    }

    // Counts every event of that trigger for the rest of the test.
    std::shared_ptr<int32_t> CountEvents(const std::string& trigger) {
        auto count = std::make_shared<int32_t>(0);
        links.push_back(EventManager().registerListenerFunction(
            trigger, [count](const std::shared_ptr<TEventBase>&) { return ++*count; }));
        return count;
    }

    // Registers a listener for the rest of the test.
    void Listen(const std::string& trigger, TEventFunction function) {
        links.push_back(EventManager().registerListenerFunction(trigger, std::move(function)));
    }

    std::shared_ptr<TMatch> match;
    int64_t updates = 0;
    std::vector<TEventListenerLinkPtr> links;
};
