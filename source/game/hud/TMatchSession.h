#pragma once

#include "game/GameSounds.h"
#include "game/players/TSelection.h"
#include "game/rules/TMatchListener.h"

#include <cstdint>
#include <memory>
#include <string>

class THud;
class TMatch;
class TRectangle;

// A match being played on the screen: the match itself, the human's seat
// at it (the planets selected and the one under the pointer, kept by the
// player's controls), the HUD, and what the match tells turned into windows,
// toasts and sounds (the session listens to its match). The in-game screen
// shows one session at a time; the menus, the command line and savegames
// make them.
class TMatchSession : public TMatchListener, public std::enable_shared_from_this<TMatchSession> {
public:
    // Where quick-saves go.
    static constexpr const char* QUICKSAVE_FILE = "savegames/quicksave.xml";

    // A session of the match, listening to it, with that HUD (a fresh one,
    // reset, when null).
    static std::shared_ptr<TMatchSession> Create(std::shared_ptr<TMatch> match,
                                                 std::shared_ptr<THud> hud = nullptr);
    TMatchSession(const TMatchSession&) = delete;
    TMatchSession& operator=(const TMatchSession&) = delete;
    ~TMatchSession() override;

    TMatch& Match() const { return *match; }

    // The seat's selection, as the player's controls change it; the HUD's
    // doors follow. Select adds the planet (once) and opens the doors;
    // Deselect takes it out and closes them when nothing is left; DeselectAll
    // empties the selection and closes them; SelectInRect adds the planets
    // of that owner (any when negative) in the rectangle of the playfield.
    void Select(int32_t planetID);
    void Deselect(int32_t planetID);
    void DeselectAll();
    void SelectInRect(const TRectangle& rect, int32_t ownerID);

    // Writes the match with the HUD and the seat to the file
    // (TSaveGame::Save); 1 when written.
    int32_t Save(const std::string& path);

    // What the match tells: the start (the view goes to the human's first
    // planet, which is selected, and the level-start window opens), planets
    // lost (a planet the human lost leaves the selection), a player out
    // ("Gone..."), the maps' messages and announcements, won and lost. The
    // sounds of the match listen beside the session (`sounds`).
    void OnLevelStart(TMatch& match) override;
    void OnPlanetOwnerChanged(TMatch& match, const TPlanet& planet, int32_t oldOwner,
                              int32_t newOwner) override;
    void OnPlayerOut(TMatch& match, const TPlayer& player) override;
    void OnMapMessage(TMatch& match, const TMapEvent& event) override;
    void OnMapNotice(TMatch& match, const TMapEvent& event) override;
    void OnMatchWon(TMatch& match) override;
    void OnMatchLost(TMatch& match) override;

    std::shared_ptr<TMatch> match;
    std::shared_ptr<THud> hud;
    // The human's selection and hover.
    TSelection selection;
    // The match's sounds, subscribed to it while the session lasts.
    TMatchSounds sounds;

private:
    TMatchSession(std::shared_ptr<TMatch> match, std::shared_ptr<THud> hud);
};
