#pragma once

#include <string>

// The main routine: builds the global objects in their fixed order, runs
// the application and returns the process exit status.
class TMain {
public:
    static int Run(int argc, char** argv);
    // "v1.0 Build "<stamp>"" from the embedded build stamp.
    static std::string VersionText();
    // The window title: "Orbivane " and the version text.
    static std::string WindowTitle();
};
