#include "BenchMatch.h"

#include "framework/base/Random.h"
#include "framework/time/TDeltaTimer.h"
#include "framework/time/Time.h"
#include "game/rules/TGame.h"
#include "game/space/TPlanet.h"
#include "game/space/TSpace.h"

void SetUpMatch(int32_t players, int32_t planets, int32_t width, int32_t height) {
    Time::Initialize();
    TDeltaTimer::GetInstance().SetUpdateRate(30);
    SeedRand(20240601);
    TGame& game = Game();
    game.Reset();
    game.InitNewRandomGame(players, planets, width, height);
    game.Start();
    for (const auto& planet : Space()->planets) {
        planet->missilesLimit = 5;
        planet->missiles = 5;
    }
}

void GiveEveryPlanetAnOwner(int32_t players) {
    int32_t next = 1;
    for (const auto& planet : Space()->planets) {
        if (planet->ownerID == 0) {
            planet->ownerID = next;
            next = next % players + 1;
        }
        planet->population = 1000;
    }
}

void TopUp(int32_t crafts) {
    TSpace* space = Space();
    const int32_t count = static_cast<int32_t>(space->planets.size());
    while (static_cast<int32_t>(space->ships.size() + space->missiles.size()) < crafts) {
        const int32_t from = RandRange(0, count - 1);
        const int32_t to = RandRange(0, count - 1);
        if (from == to) {
            continue;
        }
        const auto& source = space->planets[static_cast<size_t>(from)];
        if (source->ownerID == 0) {
            continue;
        }
        source->SpawnShip(space->planets[static_cast<size_t>(to)]->ID);
    }
}
