#pragma once

#include "game/maps/TMapEvent.h"
#include "game/players/TPlayer.h"
#include "game/rules/TMatch.h"
#include "game/rules/TMatchListener.h"
#include "game/rules/TOrder.h"
#include "game/space/TPlanet.h"
#include "game/space/TShip.h"

#include <cstdint>
#include <string>
#include <vector>

// Everything a match tells its listeners, written down for a test: each
// change of a planet's owner, each ship launched, players out, the maps'
// messages and announcements, won and lost, and every order applied.
// Subscribes on construction, unsubscribes when it goes.
class MatchEvents : public TMatchListener {
public:
    struct OwnerChange {
        int32_t planetID;
        int32_t oldOwner;
        int32_t newOwner;
    };

    explicit MatchEvents(TMatch& match) : match(match) { match.Subscribe(this); }
    ~MatchEvents() override { match.Unsubscribe(this); }
    MatchEvents(const MatchEvents&) = delete;
    MatchEvents& operator=(const MatchEvents&) = delete;

    void OnLevelStart(TMatch&) override { ++levelStarts; }
    void OnShipLaunched(TMatch&, const TShip& ship) override { launched.push_back(ship.ID); }
    void OnPlanetOwnerChanged(TMatch&, const TPlanet& planet, int32_t oldOwner, int32_t newOwner) override {
        owners.push_back({planet.ID, oldOwner, newOwner});
    }
    void OnPlayerOut(TMatch&, const TPlayer& player) override { out.push_back(player.playerID); }
    void OnMapMessage(TMatch&, const TMapEvent& event) override { messages.push_back(event.GetTitleText()); }
    void OnMapNotice(TMatch&, const TMapEvent& event) override { notices.push_back(event.GetTitleText()); }
    void OnMatchWon(TMatch&) override { ++won; }
    void OnMatchLost(TMatch&) override { ++lost; }
    void OnOrderApplied(TMatch&, const TOrder& order, int32_t result) override {
        orders.push_back(order);
        results.push_back(result);
    }

    TMatch& match;
    int32_t levelStarts = 0;
    std::vector<int32_t> launched;
    std::vector<OwnerChange> owners;
    std::vector<int32_t> out;
    std::vector<std::string> messages;
    std::vector<std::string> notices;
    int32_t won = 0;
    int32_t lost = 0;
    std::vector<TOrder> orders;
    std::vector<int32_t> results;
};
