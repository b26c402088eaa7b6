#pragma once

#include "framework/base/TClassBuilder.h"
#include "framework/base/TOptionTable.h"

#include <cstdint>
#include <string>
#include <vector>

// The game's own command-line options, read before the window opens.
// Switches the game does not know ("-opengl", "--window WxH") are left to
// the application and skipped here; a known option with a bad value ends
// the start with a one-line message and exit status 2.
class TAppOptions : public TOptionTable {
    ORBIVANE_CLASS(TAppOptions, TOptionTable)
public:
    TAppOptions();

    // Reads the game's arguments; unknown ones are skipped.
    bool Parse(const std::vector<std::string>& args, std::string& error, bool ignoreUnknown = true) override;

    // "--seed N": the seed of the game's generator at start-up and of the
    // match of --watch; -1 when not given (the wall clock decides).
    int32_t seed = -1;
    // "--players N": players of the match of --watch, 2 to 6 (-1: the game's choice).
    int32_t players = -1;
    // "--watch": after start-up a random match of computer players is set up
    // as the headless runner sets it up, and shown without HUD or input.
    int32_t watch = 0;
    // "--audio NAME": the audio engine ("null" for none with the same
    // mixer; an unknown name lets RtAudio choose). Empty: the default.
    std::string audio;
};
