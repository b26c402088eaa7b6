#pragma once

#include "framework/screens/TScreen.h"

#include <memory>
#include <string>

class TMatchSession;

// The running match: every update advances the match of the session by one
// step with the HUD and the player's controls, every frame draws the
// galaxy, the HUD and "PAUSED" while the match is paused (MatchScreen).
// Escape opens the in-game menu. The screen keeps the session it showed
// last after it is left (the session still answers for its match), but the
// match ends then: the program's generator continues from the match's.
class TScreen_InGame : public TScreen {
    ORBIVANE_CLASS(TScreen_InGame, TScreen)
public:
    TScreen& Init(const std::string& newName) override;
    void PrepareStart() override;
    void Kill() override;
    void Render() override;
    void Update() override;

    // The session shown from now on (null: none); the one shown before ends.
    void Play(std::shared_ptr<TMatchSession> next);
    // The session shown, or shown last; null before the first match.
    const std::shared_ptr<TMatchSession>& Session() const { return session; }

private:
    // The session's match ends (once).
    void endSession();

    std::shared_ptr<TMatchSession> session;
    bool sessionEnded = true;
};
