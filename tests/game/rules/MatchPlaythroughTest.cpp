#include "game/rules/TGame.h"

#include "game/players/TGameStats.h"
#include "game/rules/TMatchListener.h"
#include "game/rules/TOrder.h"
#include "game/space/TMissile.h"
#include "game/space/TShip.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <memory>

namespace {

// Whole random matches played to the end by scripted players: every second
// each player orders ships from its planets of 4 or more population to the
// nearest planet it does not own, and missile capacity for its first planet
// when it has two research points. Every update checks that ships are
// conserved: every ship launched has arrived, was shot down, or is still
// in flight.
class MatchPlaythroughTest : public GameFixture {
protected:
    // The ledger of ships: each launch the match tells of is in flight until
    // it leaves the playfield, by arriving (its arrival lets go of its
    // target) or shot down (it never arrives).
    struct Ledger : TMatchListener {
        void OnShipLaunched(TMatch& match, const TShip& ship) override {
            if (const auto launched = match.space->GetShip(ship.ID); launched && !inFlight.count(ship.ID)) {
                inFlight[ship.ID] = launched;
                ++sent;
            }
        }
        // Takes the ships that have left the playfield off the ledger.
        void Settle(const TSpace& space) {
            for (auto it = inFlight.begin(); it != inFlight.end();) {
                if (space.GetShip(it->first) == it->second) {
                    ++it;
                    continue;
                }
                if (it->second->targetPlanetID == 0 && !it->second->targetPosition) {
                    ++arrived;
                } else {
                    ++destroyed;
                }
                it = inFlight.erase(it);
            }
        }
        std::map<int32_t, std::shared_ptr<TShip>> inFlight;
        int64_t sent = 0;
        int64_t arrived = 0;
        int64_t destroyed = 0;
    };

    // The scripted orders of every player still alive, given for the next update.
    void GiveOrders() {
        TSpace* space = match->space.get();
        for (const auto& player : game().players) {
            if (!player->IsAlive()) {
                continue;
            }
            const auto own = space->GetPlanets(player->playerID);
            if (!own.empty() && player->researchPoints >= 2.0f) {
                match->Issue(TOrder::Missile(player->playerID, own[0]->ID));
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
                    match->Issue(TOrder::Send(player->playerID, {planet->ID}, nearest->ID));
                }
            }
        }
    }

    // The ledger and the space's counters agree.
    void CheckConservation(Ledger& ledger) {
        TSpace* space = match->space.get();
        ledger.Settle(*space);
        const int64_t inSpace = static_cast<int64_t>(space->ships.size());
        ASSERT_EQ(ledger.sent, ledger.arrived + ledger.destroyed + inSpace) << "update " << updates;
        ASSERT_EQ(static_cast<int64_t>(ledger.inFlight.size()), inSpace);
        ASSERT_EQ(space->GetShipCount(-1), inSpace);
        int64_t perPlayer = 0;
        for (size_t p = 1; p < space->_shipsAlive.size(); ++p) {
            ASSERT_GE(space->_shipsAlive[p], 0);
            perPlayer += space->_shipsAlive[p];
        }
        ASSERT_EQ(perPlayer, inSpace);
    }

    // The winner's ID, or 0 while nobody has won.
    int32_t Winner() const {
        for (const auto& player : game().players) {
            if (player->state == TPlayer::PLAYERSTATE_WON) {
                return player->playerID;
            }
        }
        return 0;
    }
};

TEST_F(MatchPlaythroughTest, RandomMatchesOfTwoToSixPlayersEndWithShipsConserved) {
    int64_t totalDestroyed = 0;
    for (int32_t players = 2; players <= 6; ++players) {
        SCOPED_TRACE(players);
        NewMatch(100 + players);
        match->clock.paused = 1;
        game().InitNewRandomGame(*match, players, -1, -1, -1);
        game().Start(*match);
        match->clock.speedFactor = 2;
        Ledger ledger;
        match->Subscribe(&ledger);
        // At most 45 minutes of game time (at speed 2, 30 updates are 2 s).
        const int64_t limit = 45 * 60 * 15;
        int64_t played = 0;
        while (Winner() == 0 && played < limit) {
            if (played % 30 == 0) {
                GiveOrders();
            }
            Step();
            ++played;
            CheckConservation(ledger);
            if (HasFatalFailure()) {
                match->Unsubscribe(&ledger);
                return;
            }
        }
        const int32_t winner = Winner();
        EXPECT_NE(winner, 0) << "no winner after " << match->clock.GetTimeGone() << " ms";
        int32_t lost = 0;
        for (const auto& player : game().players) {
            lost += player->state == TPlayer::PLAYERSTATE_LOST ? 1 : 0;
        }
        EXPECT_EQ(lost, players - 1);
        if (winner != 0) {
            EXPECT_GT(space()->GetPlanetCount(winner), 0);
            EXPECT_GT(game().GetPlayerGameStats(winner)->shipsStarted, 0);
        }
        EXPECT_GT(ledger.sent, 0);
        EXPECT_GT(ledger.arrived, 0);
        totalDestroyed += ledger.destroyed;
        match->Unsubscribe(&ledger);
    }
    // Missile defence was part of the play.
    EXPECT_GT(totalDestroyed, 0);
}

} // namespace
