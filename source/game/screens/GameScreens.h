#pragma once

#include <cstdint>
#include <memory>
#include <string>

class TMatch;
class TMatchSession;
class TScreen_InGame;

// The game's screens, made and registered once at start-up in this order:
// "mainmenu", "ingame", "skirmishmenu", "campaignmenu" (each menu draws its
// star field from the program's generator as it is made). The main menu
// becomes current, and so the exit screen for the whole run. Beside them,
// what the screens and windows do with matches: begin one, load one, start
// a map again, change screens, quit.
namespace GameScreens {

void Register(const std::string& versionText);

// The in-game screen, or null before the screens are registered.
std::shared_ptr<TScreen_InGame> InGame();
// A match that has been set up begins: its session (with a fresh HUD)
// listens to it, the match starts (the human's first planet selected, the
// level-start window open) and the in-game screen shows it from now on. The
// caller changes to the in-game screen.
std::shared_ptr<TMatchSession> BeginMatch(std::shared_ptr<TMatch> match);
// Loads a savegame into a new session that the in-game screen shows from
// now on: the message windows close, the program's clocks take the saved
// ones, a match saved without its generator continues the program's, and
// the screen the match was saved on follows (when it is another). Null
// (nothing changes but the closed windows) when the file does not load.
std::shared_ptr<TMatchSession> LoadMatch(const std::string& path);
// "Try again": the map of the match set up afresh and begun. False when the
// match is not a known map (nothing happens).
bool RestartMap(const TMatch& match);
// Fades to the named screen (0.2 s as a rule); nothing when it is the
// current one already (fading a screen to itself would end it, its windows
// too, and start it again).
void ChangeScreen(const std::string& screen, float seconds);
// The program ends after the current pass.
void Quit();

} // namespace GameScreens
