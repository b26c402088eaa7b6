/*
 * Builds orders and renders them as text. Each factory sets the kind, the player and only the
 * fields its kind reads, leaving the rest at the struct's defaults (target -1, branch -1, share
 * 50). KindName and Arguments together give the words a log line of an order needs.
 */
#include "game/rules/TOrder.h"

#include "framework/base/TNumber.h"

#include <utility>

TOrder TOrder::Send(int32_t playerID, std::vector<int32_t> planets, int32_t target, float share) {
    TOrder order;
    order.kind = Kind::SEND;
    order.playerID = playerID;
    // The list is taken by value and moved in, so a caller passing a temporary pays no copy.
    order.planets = std::move(planets);
    order.target = target;
    order.share = share;
    return order;
}

TOrder TOrder::Missile(int32_t playerID, int32_t planet) {
    TOrder order;
    order.kind = Kind::MISSILE;
    order.playerID = playerID;
    // A missile order names its planet as the single entry of `planets`, which Arguments prints as
    // planet=.
    order.planets = {planet};
    return order;
}

TOrder TOrder::Research(int32_t playerID, int32_t branch) {
    TOrder order;
    order.kind = Kind::RESEARCH;
    order.playerID = playerID;
    order.branch = branch;
    return order;
}

TOrder TOrder::Observe(int32_t playerID) {
    TOrder order;
    order.kind = Kind::OBSERVE;
    order.playerID = playerID;
    return order;
}

const char* TOrder::KindName(Kind kind) {
    switch (kind) {
    case Kind::SEND:
        return "send";
    case Kind::MISSILE:
        return "missile";
    case Kind::RESEARCH:
        return "research";
    case Kind::OBSERVE:
        return "observe";
    }
    // Reached only for a value outside the four kinds, such as one cast from a stored integer.
    return "unknown";
}

std::string TOrder::Arguments() const {
    std::string ids;
    for (const int32_t id : planets) {
        // Commas go only between IDs: {3, 7} gives "3,7", an empty list gives "".
        ids += (ids.empty() ? "" : ",") + std::to_string(id);
    }
    switch (kind) {
    case Kind::SEND:
        // Share uses %g, so 50 prints "50" and 33.5 prints "33.5".
        return "from=" + ids + " to=" + std::to_string(target) +
               " share=" + TNumber::Format("%g", static_cast<double>(share));
    case Kind::MISSILE:
        return "planet=" + ids;
    case Kind::RESEARCH:
        return "branch=" + std::to_string(branch);
    case Kind::OBSERVE:
        return "";
    }
    return "";
}
