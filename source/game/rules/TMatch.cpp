/*
 * Runs a match's order pipeline and keeps its craft ID counters. Issue queues orders and
 * ApplyIssuedOrders passes each one to Apply. Apply runs Check and on refusal returns -1 and logs
 * once per match; otherwise it hands the order to applyChecked and then tells every subscribed
 * listener the result through Notify. Check is what lets applyChecked look things up without
 * guards: it proves the player exists and, for SEND and MISSILE, that the playfield and the named
 * planets exist. SettleCraftCounters rebuilds the counters from the crafts in space, so new IDs
 * follow the largest ones in flight.
 */
#include "game/rules/TMatch.h"

#include "framework/event/TEventBase.h"
#include "framework/log/TLogger.h"
#include "game/players/TPlayer.h"
#include "game/players/TTechTree.h"
#include "game/rules/TGame.h"
#include "game/rules/TMatchListener.h"
#include "game/space/TMissile.h"
#include "game/space/TPlanet.h"
#include "game/space/TShip.h"
#include "game/space/TSpace.h"

#include <algorithm>
#include <limits>

int32_t TCraftCounters::Next(int32_t& counter) {
    // Wraps past the largest int32 to 1, never to 0 or a negative: from 5 the counter becomes 6,
    // and from 2147483647 it becomes 1. Testing first also keeps the +1 from overflowing a signed
    // int.
    counter = counter == std::numeric_limits<int32_t>::max() ? 1 : counter + 1;
    return counter;
}

int32_t TCraftCounters::NextShip() {
    // The common counter advances and its value is dropped; only the ship counter's new value
    // becomes the ID, so ship IDs and missile IDs are numbered apart.
    Next(craft);
    return Next(ship);
}

int32_t TCraftCounters::NextMissile() {
    // As for ships: the common counter advances, and the missile counter alone gives the ID.
    Next(craft);
    return Next(missile);
}

// The game is made here, so `game` is non-null from construction on; `space` stays null until set
// up.
TMatch::TMatch() : game(std::make_shared<TGame>()) {}

TMatch::~TMatch() = default;

void TMatch::SettleCraftCounters() {
    // Starting from all zeros means that with no playfield, or no crafts in it, every counter ends
    // at 0.
    crafts = TCraftCounters();
    if (!space) {
        return;
    }
    for (const auto& [id, ship] : space->ships) {
        // A null entry counts as ID 0 and cannot raise the maximum. Example: ships 3 and 7 and one
        // missile 4 give ship 7, missile 4 and craft 7, so the next ship takes 8 and the next
        // missile 5.
        crafts.ship = std::max(crafts.ship, ship ? ship->ID : 0);
    }
    for (const auto& [id, missile] : space->missiles) {
        crafts.missile = std::max(crafts.missile, missile ? missile->ID : 0);
    }
    crafts.craft = std::max(crafts.ship, crafts.missile);
}

void TMatch::Subscribe(TMatchListener* listener) {
    // Null listeners and ones already in the list are ignored, so each listener is called once per
    // Notify.
    if (listener && std::find(_listeners.begin(), _listeners.end(), listener) == _listeners.end()) {
        _listeners.push_back(listener);
    }
}

void TMatch::Unsubscribe(TMatchListener* listener) {
    // Removes every copy of the pointer; unsubscribing a listener that is not in the list does
    // nothing.
    std::erase(_listeners, listener);
}

void TMatch::Issue(TOrder order) {
    // Only queued; no check runs until ApplyIssuedOrders applies it.
    _issued.push_back(std::move(order));
}

void TMatch::ApplyIssuedOrders() {
    if (_issued.empty()) {
        return;
    }
    // Taken out first: applying an order may lead to new ones (a listener
    // of the application), which wait for the next update.
    const std::vector<TOrder> orders = std::move(_issued);
    // A moved-from vector is valid but not guaranteed empty; clearing it makes sure orders issued
    // during the loop below start a fresh queue.
    _issued.clear();
    for (const TOrder& order : orders) {
        Apply(order);
    }
}

std::string TMatch::Check(const TOrder& order) const {
    // IDs below 1 are never looked up and count as no player.
    const auto player = order.playerID >= 1 ? game->GetPlayer(order.playerID) : nullptr;
    if (!player) {
        return "there is no player " + std::to_string(order.playerID);
    }
    // OBSERVE needs nothing but an existing player, so a player who has lost may still observe.
    if (order.kind == TOrder::Kind::OBSERVE) {
        return "";
    }
    if (player->state == TPlayer::PLAYERSTATE_LOST) {
        return "the player is out of the match";
    }
    // Gives "" only for a planet that exists in the playfield and belongs to the order's player.
    // With no playfield every ID fails, so SEND and MISSILE are refused before `space` is used.
    const auto ownPlanet = [&](int32_t id) -> std::string {
        const auto planet = space ? space->GetPlanet(id) : nullptr;
        if (!planet) {
            return "there is no planet " + std::to_string(id);
        }
        if (planet->ownerID != order.playerID) {
            return "the planet " + std::to_string(id) + " is not the player's";
        }
        return "";
    };
    switch (order.kind) {
    case TOrder::Kind::SEND: {
        if (order.planets.empty()) {
            return "no planet to send from";
        }
        for (const int32_t id : order.planets) {
            if (std::string problem = ownPlanet(id); !problem.empty()) {
                return problem;
            }
            if (id == order.target) {
                return "the target is one of the planets sending";
            }
        }
        // `space` is non-null here: the loop passed ownPlanet for at least one planet, which needs
        // a playfield.
        if (!space->GetPlanet(order.target)) {
            return "there is no target planet " + std::to_string(order.target);
        }
        // Written as a negated range test so a NaN share, which fails both comparisons, is refused
        // too; 0 and 100 themselves pass.
        if (!(order.share >= 0.0f && order.share <= 100.0f)) {
            return "the share is not a number from 0 to 100";
        }
        return "";
    }
    case TOrder::Kind::MISSILE:
        // Exactly one planet: an empty list or two planets are both refused.
        return order.planets.size() == 1 ? ownPlanet(order.planets.front()) : "a missile is for one planet";
    case TOrder::Kind::RESEARCH:
        // Only the branch range is checked; whether the player can pay, or the branch is maxed, is
        // left to applyChecked, which then returns 0.
        return order.branch >= 0 && order.branch < TOrder::RESEARCH_BRANCHES
                   ? ""
                   : "there is no tech branch " + std::to_string(order.branch);
    case TOrder::Kind::OBSERVE:
        break;
    }
    return "";
}

int32_t TMatch::Apply(const TOrder& order) {
    const std::string problem = Check(order);
    if (!problem.empty()) {
        // Only the first refusal of a match is logged, with kind, player, arguments and reason;
        // later refusals return -1 silently.
        if (!_refusalLogged) {
            _refusalLogged = true;
            TLogger::Log("TMatch.Apply",
                         std::string("order refused: ") + TOrder::KindName(order.kind) + " of player " +
                             std::to_string(order.playerID) + " (" + order.Arguments() + "): " + problem +
                             " (logged once per match)",
                         LOG_GAME | LOG_WARNING);
        }
        return -1;
    }
    const int32_t result = applyChecked(order);
    // Listeners hear only of orders that passed Check, with the result as returned, including 0
    // when a purchase did not happen.
    Notify([&](TMatchListener& listener) { listener.OnOrderApplied(*this, order, result); });
    return result;
}

int32_t TMatch::applyChecked(const TOrder& order) {
    // Non-null: Check has already found this player.
    const auto player = game->GetPlayer(order.playerID);
    switch (order.kind) {
    case TOrder::Kind::SEND: {
        std::vector<std::shared_ptr<TPlanet>> planets;
        planets.reserve(order.planets.size());
        for (const int32_t id : order.planets) {
            // Each ID passed ownPlanet in Check, so no null planet is pushed.
            planets.push_back(space->GetPlanet(id));
        }
        return player->SpawnShareFromPlanets(*this, planets, order.target, order.share);
    }
    case TOrder::Kind::MISSILE:
        return game->BuyMissileForPlanet(*this, order.playerID, order.planets.front());
    case TOrder::Kind::RESEARCH: {
        TTechTree* tree = player->techTree.get();
        // Without a tree, or on a maxed branch, nothing is spent and the result is 0.
        if (!tree || tree->IsBranchMaxReached(order.branch)) {
            return 0;
        }
        const int32_t cost = tree->GetBranchLevelCost(order.branch);
        // Points are a float and the cost an int: with 10.5 points and a cost of 11 nothing is
        // bought; with exactly 11 the purchase goes through and leaves 0.
        if (static_cast<float>(cost) > player->researchPoints) {
            return 0;
        }
        // The cost was read before the level is raised, so the player pays the price of the
        // current level.
        player->researchPoints -= static_cast<float>(cost);
        tree->RaiseBranchLevel(order.branch);
        return 1;
    }
    case TOrder::Kind::OBSERVE:
        player->isObserving = 1;
        return 1;
    }
    // Reached only for a kind value outside the enum's cases.
    return 0;
}
