#pragma once

#include <string>

// The game's screens, made and registered once at start-up in this order:
// "mainmenu", "ingame", "skirmishmenu", "campaignmenu" (each menu draws its
// star field from the seeded generator as it is made). The main menu
// becomes current, and so the exit screen for the whole run.
namespace GameScreens {

void Register(const std::string& versionText);

} // namespace GameScreens
