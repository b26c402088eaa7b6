#pragma once

#include <string>

// The program's version as the menus and savegames show it.
namespace GameVersion {

// The build date: the trimmed text of the embedded "source/version.txt"
// ("dd.mm.yy HH:MM"), or "" when the program has none embedded.
std::string BuildDate();
// "v1.0 Build " and the build date in double quotes.
std::string Text();

} // namespace GameVersion
