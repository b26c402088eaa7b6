#include "game/rules/TGame.h"

#include "framework/base/Random.h"
#include "game/players/TGameStats.h"
#include "game/space/TMissile.h"
#include "game/space/TShip.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <set>

namespace {

// Whole random matches played to the end by scripted players: every second
// each player sends from its planets of 4 or more population to the nearest
// planet it does not own, and buys missile capacity for its first planet
// when it has two research points. Every update checks that ships are
// conserved: every ship launched has arrived, was shot down, or is still
// in flight.
class MatchPlaythroughTest : public GameFixture {
protected:
    // The ledger of ships, kept from the events. The space's own handlers
    // were registered before these listeners (the match's space exists), so
    // each listener sees the space after the handler has acted.
    void WatchShips() {
        Listen("Planet.SpawnShip", [this](const std::shared_ptr<TEventBase>&) {
            const auto& ships = Space()->ships;
            if (!ships.empty() && !inFlight.count(ships.rbegin()->first)) {
                inFlight.insert(ships.rbegin()->first);
                ++sent;
            }
            return 0;
        });
        Listen("Ship.ArriveTarget", [this](const std::shared_ptr<TEventBase>& event) {
            const auto ship = ObjectAs<TShip>(event->GetSender());
            if (ship && inFlight.erase(ship->ID) > 0) {
                ++arrived;
            }
            return 0;
        });
        Listen("Missile.ArriveTarget", [this](const std::shared_ptr<TEventBase>& event) {
            const int32_t shipID = event->GetData()->GetInt("targetShipID", -1);
            if (inFlight.count(shipID) && !Space()->GetShip(shipID)) {
                inFlight.erase(shipID);
                ++destroyed;
            }
            return 0;
        });
    }

    // The scripted orders of every player still alive.
    void GiveOrders() {
        TSpace* space = Space();
        for (const auto& player : Game().players) {
            if (!player->IsAlive()) {
                continue;
            }
            const auto own = space->GetPlanets(player->playerID);
            if (!own.empty() && player->researchPoints >= 2.0f) {
                Game().BuyMissileForPlanet(player->playerID, own[0]->ID);
            }
            for (const auto& planet : own) {
                if (planet->population < 4) {
                    continue;
                }
                std::shared_ptr<TPlanet> nearest;
                float best = std::numeric_limits<float>::max();
                for (const auto& other : space->planets) {
                    const float distance = planet->position->DistanceTo(other->position.get());
                    if (other->ownerID != player->playerID && distance < best) {
                        best = distance;
                        nearest = other;
                    }
                }
                if (nearest) {
                    player->SpawnShipsFromPlanet(planet, nearest->ID);
                }
            }
        }
    }

    // The ledger and the space's counters agree.
    void CheckConservation() {
        TSpace* space = Space();
        const int64_t inSpace = static_cast<int64_t>(space->ships.size());
        ASSERT_EQ(sent, arrived + destroyed + inSpace) << "update " << updates;
        ASSERT_EQ(static_cast<int64_t>(inFlight.size()), inSpace);
        ASSERT_EQ(space->GetShipCount(-1), inSpace);
        int64_t perPlayer = 0;
        for (size_t p = 1; p < space->_shipsAlive.size(); ++p) {
            ASSERT_GE(space->_shipsAlive[p], 0);
            perPlayer += space->_shipsAlive[p];
        }
        ASSERT_EQ(perPlayer, inSpace);
    }

    // The winner's ID, or 0 while nobody has won.
    static int32_t Winner() {
        for (const auto& player : Game().players) {
            if (player->state == TPlayer::PLAYERSTATE_WON) {
                return player->playerID;
            }
        }
        return 0;
    }

    std::set<int32_t> inFlight;
    int64_t sent = 0;
    int64_t arrived = 0;
    int64_t destroyed = 0;
};

TEST_F(MatchPlaythroughTest, RandomMatchesOfTwoToSixPlayersEndWithShipsConserved) {
    int64_t totalDestroyed = 0;
    for (int32_t players = 2; players <= 6; ++players) {
        SCOPED_TRACE(players);
        SeedRand(100 + players);
        Game().Reset();
        Game().SetPaused(1);
        Game().InitNewRandomGame(players, -1, -1, -1);
        Game().Start();
        Game().SetGameSpeed(2);
        inFlight.clear();
        sent = arrived = destroyed = 0;
        WatchShips();
        // At most 45 minutes of game time (at speed 2, 30 updates are 2 s).
        const int64_t limit = 45 * 60 * 15;
        int64_t played = 0;
        while (Winner() == 0 && played < limit) {
            if (played % 30 == 0) {
                GiveOrders();
            }
            Step();
            ++played;
            CheckConservation();
            if (HasFatalFailure()) {
                return;
            }
        }
        const int32_t winner = Winner();
        EXPECT_NE(winner, 0) << "no winner after " << GameTime::GetTimeGone() << " ms";
        int32_t lost = 0;
        for (const auto& player : Game().players) {
            lost += player->state == TPlayer::PLAYERSTATE_LOST ? 1 : 0;
        }
        EXPECT_EQ(lost, players - 1);
        if (winner != 0) {
            EXPECT_GT(Space()->GetPlanetCount(winner), 0);
            EXPECT_GT(Game().GetPlayerGameStats(winner)->shipsStarted, 0);
        }
        EXPECT_GT(sent, 0);
        totalDestroyed += destroyed;
        for (const auto& link : links) {
            EventManager().unregisterListenerByLink(link);
        }
        links.clear();
    }
    // Missile defence was part of the play.
    EXPECT_GT(totalDestroyed, 0);
}

} // namespace
