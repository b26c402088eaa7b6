#pragma once

#include "framework/base/Random.h"
#include "game/rules/TOrder.h"
#include "game/time/GameTime.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TEventBase;
class TGame;
class TMatchListener;
class TSpace;

// The ship, missile and craft ID counters of a match. Every craft takes
// the next number of the crafts' common counter and then the next number of
// its own kind's counter as its ID; each counter wraps from the largest Int
// to 1.
struct TCraftCounters {
    // Every craft made so far (ships and missiles).
    int32_t craft = 0;
    // The last ship ID handed out.
    int32_t ship = 0;
    // The last missile ID handed out.
    int32_t missile = 0;

    // The ID of a new ship (both counters advance).
    int32_t NextShip();
    // The ID of a new missile (both counters advance).
    int32_t NextMissile();
    // The next value of one counter: after the largest Int it wraps to 1.
    static int32_t Next(int32_t& counter);
};

// One match and everything it is: the rules and players (`game`), the
// playfield with its planets, crafts and background stars (`space`), the
// game clock and speed, the match's own seeded generator, the craft ID
// counters and the events a savegame left pending. Nothing of a match lives
// anywhere else: two matches in one process share nothing, and the code of
// the match reaches its match only through the `TMatch&` it is given.
//
// A fresh match is a new TMatch; a savegame holds one and loading builds a
// new one. A match is never copied or moved (its parts may keep its
// address), so it is held by a pointer.
class TMatch {
public:
    // A fresh match: a new game (reset), no playfield yet, the clock at 0
    // and running at speed 1, the generator as if seeded with 5489, the
    // craft counters at 0.
    TMatch();
    ~TMatch();
    TMatch(const TMatch&) = delete;
    TMatch& operator=(const TMatch&) = delete;

    // The rules, players, statistics and map events; never null.
    std::shared_ptr<TGame> game;
    // The playfield; null until the match is set up.
    std::shared_ptr<TSpace> space;
    // Game time, speed and pause.
    GameTime clock;
    // The seeded generator every draw of the match takes its numbers from.
    TRandom random;
    // The ID counters of ships, missiles and all crafts.
    TCraftCounters crafts;
    // Events a savegame of the match held queued (written by earlier
    // versions of the game); the next update delivers them.
    std::vector<std::shared_ptr<TEventBase>> pendingEvents;
    // The real time (ms) of the moment the match is at: set by whoever
    // drives it, before its set-up and before every update. Seeds "from the
    // clock" and the game clock read it; the match never reads a clock of
    // the program itself.
    int64_t realMillis = 0;

    // Updates run since the match was made or loaded (the orders log and
    // the recordings count by it; not saved).
    int64_t updates = 0;

    // Listeners told of what happens (not owned: a listener unsubscribes
    // before it goes). Subscribing twice has no effect.
    void Subscribe(TMatchListener* listener);
    void Unsubscribe(TMatchListener* listener);
    // Calls `tell` with every listener, over a copy of the list (a listener
    // may unsubscribe meanwhile).
    template <class Tell>
    void Notify(Tell tell) {
        if (_listeners.empty()) {
            return;
        }
        const std::vector<TMatchListener*> listeners = _listeners;
        for (TMatchListener* listener : listeners) {
            tell(*listener);
        }
    }

    // Queues an order of the human's controls, HUD or windows; the update
    // applies the queue at its fixed point (ApplyIssuedOrders).
    void Issue(TOrder order);
    // Applies the queued orders in the order they were given, each checked.
    void ApplyIssuedOrders();
    // The orders queued and not yet applied.
    const std::vector<TOrder>& IssuedOrders() const { return _issued; }
    // Why the order cannot be applied to the match as it stands, or "" when
    // it can: an unknown or lost player, a player out of the match (but for
    // OBSERVE), no playfield, a planet that does not exist or is not the
    // player's, a target that does not exist or is one of the sources, a
    // share that is not a number from 0 to 100, an unknown branch.
    std::string Check(const TOrder& order) const;
    // Checks the order and applies it. A refused order changes nothing and
    // is logged (the first of a match only); the result is -1. Otherwise:
    // SEND the ships ordered, MISSILE and RESEARCH 1 when bought (0 when
    // the player cannot pay or the maximum is reached), OBSERVE 1.
    int32_t Apply(const TOrder& order);

    // The counters after a restore: each one at the largest ID of its kind
    // in flight (0 for none), the crafts' counter at the larger of both, so
    // a new craft never takes the ID of one in flight.
    void SettleCraftCounters();

private:
    // Applies an order that passed its check.
    int32_t applyChecked(const TOrder& order);

    std::vector<TMatchListener*> _listeners;
    std::vector<TOrder> _issued;
    // A refused order has been logged in this match.
    bool _refusalLogged = false;
};
