#pragma once

#include "game/rules/TMatchListener.h"

#include <memory>
#include <string>

class TSimpleSoundSource;

// The sounds of a match: a planet the human wins or loses plays
// "planet_won" or "planet_lost". A match's session subscribes one to its match.
class TMatchSounds : public TMatchListener {
public:
    void OnPlanetOwnerChanged(TMatch& match, const TPlanet& planet, int32_t oldOwner,
                              int32_t newOwner) override;
};

// The game's sounds: the one interface sound source through which the
// effects of a match play (the session of the match plays them as the match
// tells it what happens; a match without a session plays nothing), and the
// music of the screens.
namespace GameSounds {

// The game's sound source, made on first use.
std::shared_ptr<TSimpleSoundSource> Source();
// A random variant of the named effect, played through the game's sound source.
void Play(const std::string& name);
// Entering a match (the in-game screen): the in-game playlist "default".
void OnEnterMatch();
// Leaving a match: the playlist "menu".
void OnLeaveMatch();
// A menu is shown: the playlist "menu" unless music plays already.
void OnShowMenu();
// The configuration's volumes to the sound manager (a volume of 0 mutes);
// unmuted music that is not playing starts the playlist "default".
void ApplySoundSettings();

} // namespace GameSounds
