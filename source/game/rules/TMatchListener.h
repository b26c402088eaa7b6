#pragma once

#include <cstdint>

class TMapEvent;
class TMatch;
class TPlanet;
class TPlayer;
class TShip;
struct TOrder;

// What a match tells whoever shows it or plays its sounds: the screens,
// the HUD, the message windows, the toasts and the sound effects subscribe
// to their match (TMatch::Subscribe). Every call comes from inside the
// match's set-up or update, after the match has changed; a listener may
// read the match but changes it only through what a player may do (orders,
// pause, speed). Every function does nothing unless overridden, and a match
// without listeners (the headless runner, tests) plays the same.
class TMatchListener {
public:
    virtual ~TMatchListener() = default;

    // The match has started (TGame::Start): the level-start window opens.
    virtual void OnLevelStart(TMatch& /*match*/) {}
    // A planet launched a ship (it is in flight already).
    virtual void OnShipLaunched(TMatch& /*match*/, const TShip& /*ship*/) {}
    // A planet changed hands: won by newOwner, lost by oldOwner (0 is nobody).
    virtual void OnPlanetOwnerChanged(TMatch& /*match*/, const TPlanet& /*planet*/, int32_t /*oldOwner*/,
                                      int32_t /*newOwner*/) {}
    // A player other than the human has lost ("Gone...").
    virtual void OnPlayerOut(TMatch& /*match*/, const TPlayer& /*player*/) {}
    // A map event's message: the message window opens.
    virtual void OnMapMessage(TMatch& /*match*/, const TMapEvent& /*event*/) {}
    // A map event announces itself: the toast shows.
    virtual void OnMapNotice(TMatch& /*match*/, const TMapEvent& /*event*/) {}
    // The human has won, or a player has won while the human watches: the won window opens.
    virtual void OnMatchWon(TMatch& /*match*/) {}
    // The human has lost: the lost window opens.
    virtual void OnMatchLost(TMatch& /*match*/) {}
    // An order passed its check and was applied (`result`: TMatch::Apply's).
    virtual void OnOrderApplied(TMatch& /*match*/, const TOrder& /*order*/, int32_t /*result*/) {}
};
