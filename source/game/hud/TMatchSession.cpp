/*
 * Builds a session around a match and a HUD, and for the session's whole life subscribes both the
 * session and its sounds to the match; the destructor unsubscribes them in reverse order.
 * Selection changes go through Select, Deselect, DeselectAll and SelectInRect, which keep the HUD
 * doors in step with the selection. Match notifications become message windows and toasts. Windows
 * are handed shared_from_this(), so every session must be owned by a shared_ptr, which the private
 * constructor and Create ensure. The maps won are merged into the campaign collection both when a
 * session is made and when its match is won.
 */
#include "game/hud/TMatchSession.h"

#include "framework/resources/TGameColorCollection.h"
#include "game/GameSounds.h"
#include "game/hud/THud.h"
#include "game/maps/TCampaignCollection.h"
#include "game/maps/TMapEvent.h"
#include "game/players/TPlayer.h"
#include "game/rules/TGame.h"
#include "game/rules/TMatch.h"
#include "game/savegame/TSaveGame.h"
#include "game/space/TPlanet.h"
#include "game/space/TSpace.h"
#include "game/toasts/GameToasts.h"
#include "game/windows/TMessageWindowCollection.h"

#include <utility>

std::shared_ptr<TMatchSession> TMatchSession::Create(std::shared_ptr<TMatch> match,
                                                     std::shared_ptr<THud> hud) {
    if (!hud) {
        // A HUD made here is reset before use, so it starts with a new minimap and closed doors.
        hud = std::make_shared<THud>();
        hud->Reset();
    }
    // The constructor is private, so std::make_shared cannot reach it; the raw pointer is wrapped
    // at once so shared_from_this() works in the handlers.
    return std::shared_ptr<TMatchSession>(new TMatchSession(std::move(match), std::move(hud)));
}

TMatchSession::TMatchSession(std::shared_ptr<TMatch> newMatch, std::shared_ptr<THud> newHud)
    : match(std::move(newMatch)), hud(std::move(newHud)) {
    match->Subscribe(this);
    match->Subscribe(&sounds);
    // A loaded match brings the maps its game had won.
    CampaignCollection().AddMapsWon(match->game->campaignMapsWon);
}

TMatchSession::~TMatchSession() {
    // Reverse of the subscription order in the constructor.
    match->Unsubscribe(&sounds);
    match->Unsubscribe(this);
}

void TMatchSession::Select(int32_t planetID) {
    // With no playfield or an unknown ID nothing is added and the doors stay as they are.
    if (!match->space || !match->space->GetPlanet(planetID)) {
        return;
    }
    selection.Add(planetID);
    hud->OpenSlider(0);
}

void TMatchSession::Deselect(int32_t planetID) {
    // The doors close only when Remove reports a removal that left the selection empty;
    // deselecting a planet that was not selected changes nothing.
    if (selection.Remove(planetID) && selection.Empty()) {
        hud->CloseSlider(0);
    }
}

void TMatchSession::DeselectAll() {
    selection.Clear();
    // Closes the doors even when the selection was already empty.
    hud->CloseSlider(0);
}

void TMatchSession::SelectInRect(const TRectangle& rect, int32_t ownerID) {
    if (!match->space) {
        return;
    }
    // Each planet added as a click adds it (the doors open with each).
    TSelection found;
    // The planets are gathered into a separate selection first, so only those not yet selected go
    // through Select.
    found.AddInRect(*match->space, rect, ownerID);
    for (const int32_t id : found.planetIDs) {
        if (!selection.IsSelected(id)) {
            Select(id);
        }
    }
}

int32_t TMatchSession::Save(const std::string& path) {
    return TSaveGame::Save(path, *match, hud, &selection, TMessageWindowCollection::CurrentScreenName());
}

void TMatchSession::OnLevelStart(TMatch& started) {
    // The doors open only when ShowHomePlanet returns nonzero; the level-start window opens either
    // way.
    if (ShowHomePlanet(started, selection) != 0) {
        hud->OpenSlider(0);
    }
    MessageWindows().OpenLevelStartWindow(shared_from_this());
}

void TMatchSession::OnPlanetOwnerChanged(TMatch& changed, const TPlanet& planet, int32_t oldOwner,
                                         int32_t newOwner) {
    // A planet that is no longer the player's leaves the selection.
    if (oldOwner == changed.game->playerID && oldOwner != newOwner) {
        // Only a real change away from the human player: a planet taken from a computer player, or
        // a notification with equal owners, leaves the selection alone.
        Deselect(planet.ID);
    }
}

void TMatchSession::OnPlayerOut(TMatch& /*match*/, const TPlayer& player) {
    GameToasts::Show("TOPLEFT", "Gone...", "default", GameColorCollection().basePalette[7].get(),
                     player.name + " was removed from the system.", "small", 2.5f);
}

void TMatchSession::OnMapMessage(TMatch& /*match*/, const TMapEvent& event) {
    MessageWindows().OpenSimpleMessage(shared_from_this(), TMapEvent::MESSAGE_X, TMapEvent::MESSAGE_Y,
                                       TMapEvent::MESSAGE_W, TMapEvent::MESSAGE_H, "ingame",
                                       event.GetTitleText(), event.GetTextText());
}

void TMatchSession::OnMapNotice(TMatch& /*match*/, const TMapEvent& event) {
    // An empty caption means the toast has none.
    GameToasts::Show("TOPLEFT", event.GetTitleText(), "default", GameColorCollection().basePalette[7].get(),
                     event.GetTextText(), "small", event.notifyLifetime);
}

void TMatchSession::OnMatchWon(TMatch& won) {
    // Merged before the window opens, so the window already sees the newly won maps.
    CampaignCollection().AddMapsWon(won.game->campaignMapsWon);
    MessageWindows().OpenGameWonWindow(shared_from_this(), -1);
}

void TMatchSession::OnMatchLost(TMatch& /*match*/) {
    MessageWindows().OpenGameLostWindow(shared_from_this(), -1);
}
