#pragma once

#include "framework/base/TClassBuilder.h"
#include "framework/base/TOptionTable.h"

#include <cstdint>
#include <string>
#include <vector>

// The game's own command-line options, read before the window opens.
// Switches the game does not know ("-opengl", "--window WxH") are left to
// the application and skipped here; a known option with a bad value, or
// options that do not fit together, end the start with a one-line message
// and exit status 2.
class TAppOptions : public TOptionTable {
    ORBIVANE_CLASS(TAppOptions, TOptionTable)
public:
    // The galaxies of "--scenario".
    static constexpr const char* SCENARIO_RANDOM = "random";
    static constexpr const char* SCENARIO_STRESS = "stress";
    TAppOptions();

    // Reads the game's arguments; unknown ones are skipped.
    bool Parse(const std::vector<std::string>& args, std::string& error, bool ignoreUnknown = true) override;
    // The text of --help: how to start the game, every switch of this table
    // and the switches the application reads itself.
    std::string HelpText() const;

    // "--seed N": the seed of the game's generator at start-up, and again
    // just before the match of --play or --watch is set up; -1 when not
    // given (the wall clock decides).
    int32_t seed = -1;
    // "--players N", "--planets N", "--width W", "--height H": the match of
    // --play or --watch (-1: drawn as the main menu's random game draws them
    // for --play, as the headless runner does for --watch).
    int32_t players = -1;
    int32_t planets = -1;
    int32_t width = -1;
    int32_t height = -1;
    // "--map CAMPAIGN_GUID/MAP_GUID": that campaign map instead of a random galaxy.
    std::string map;
    // "--play": after start-up the match starts as from the main menu, and
    // the player plays it.
    int32_t play = 0;
    // "--watch": the same match with every player computer-controlled, the
    // player only watching.
    int32_t watch = 0;
    // "--scenario NAME": the galaxy of --play or --watch: "random" (the
    // default) or "stress" (the headless runner's stress galaxy: 1,000
    // planets, about 20,000 crafts in flight).
    std::string scenario = SCENARIO_RANDOM;
    // True once "--scenario" was given (it needs --play or --watch).
    bool scenarioGiven = false;
    // "--soak": with --watch, every decided match is followed, through the
    // main menu, by the match of the next seed, until the window is closed.
    int32_t soak = 0;
    // "--no-vsync": frames are drawn as fast as they can be, not paced to
    // the display (for measuring frame times).
    int32_t noVsync = 0;
    // "--gallery": after start-up the screen "gallery" with every kind of widget.
    int32_t gallery = 0;
    // "--dump-start": the match as set up and the view after its start on standard output.
    int32_t dumpStart = 0;
    // "--help": the switches the game knows, then exit.
    int32_t help = 0;
    // "--version": the version text, then exit.
    int32_t version = 0;
    // "--data-dir DIR": the folder for everything the game writes (settings,
    // profiles, savegames, logs, screenshots) instead of the usual one.
    std::string dataDir;
    // "--audio NAME": the audio engine ("null" for none with the same
    // mixer; an unknown name lets RtAudio choose). Empty: the default.
    std::string audio;
    // "--record FILE": the session is written to FILE (see TReplayFile.h).
    std::string record;
    // "--replay FILE": the session of FILE is played again; "--headless"
    // plays it without a window as fast as it can; "--update-checks"
    // rewrites its check lines instead of comparing them.
    std::string replay;
    int32_t headless = 0;
    int32_t updateChecks = 0;
    // "--frame PNG": with --replay, the session is drawn without a visible
    // window (SDL's offscreen driver) as fast as it can, and the 320 x 200
    // frame drawn after its last update must equal the picture PNG pixel for
    // pixel; "--update-frame" stores that frame in PNG instead. The version
    // text and the wall clock's time are fixed meanwhile (see ReplayFrame).
    std::string frame;
    int32_t updateFrame = 0;
};
