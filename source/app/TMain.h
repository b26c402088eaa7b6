#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TMyApp;

// The main routine: builds the global objects in their fixed order, runs
// the application and returns the process exit status.
class TMain {
public:
    static int Run(int argc, char** argv);
    // The game's own prepare step, run once the window is open.
    static void GamePrepare(TMyApp& app);
    // The start-up seed of the game's random generator: the value of
    // "--seed N" when given, else a non-negative value from the wall clock.
    static int32_t StartupSeed(const std::vector<std::string>& arguments);
    // "v1.0 Build "<stamp>"" from the embedded build stamp.
    static std::string VersionText();
    // The window title: "Orbivane " and the version text.
    static std::string WindowTitle();
};
