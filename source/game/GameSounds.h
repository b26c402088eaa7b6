#pragma once

#include <memory>

class TSimpleSoundSource;

// The game's sounds: the one interface sound source through which the match
// plays its effects, and the music of the screens. The game installs these
// at start-up; the headless runner and the tests leave the match's sound
// hook empty, so a match plays nothing there.
namespace GameSounds {

// The game's sound source, made on first use.
std::shared_ptr<TSimpleSoundSource> Source();
// Routes the match's sound hook to a random variant of the named effect,
// played through the game's sound source.
void InstallHook();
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
