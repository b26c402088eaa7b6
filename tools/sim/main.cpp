// orbivane-sim: the headless match runner. Plays whole matches of computer
// players on the null platform (no window, no sound), exactly as the game
// runs them, and prints one line per match; see --help.

#include "TSimOptions.h"
#include "TSimRunner.h"

#include "framework/log/TLogger.h"

#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    auto options = std::make_shared<TSimOptions>();
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    if (!options->Parse(args, error)) {
        std::fprintf(stderr, "orbivane-sim: %s\n", error.c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(options->Usage().c_str(), stdout);
        return 0;
    }
    try {
        // Log lines go to the log files only: standard output carries the results.
        TLogger::setPrintMode(0);
        auto runner = std::make_shared<TSimRunner>();
        return runner->Run(options);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "orbivane-sim: %s\n", failure.what());
        return 1;
    }
}
