#pragma once

#include "framework/base/TClassBuilder.h"
#include "framework/base/TOptionTable.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The command line of the headless match runner. Every option is an entry
// of one table, so a new kind of match only adds its entries and its
// set-up. Unknown options and bad values end parsing with a one-line message.
class TSimOptions : public TOptionTable {
    ORBIVANE_CLASS(TSimOptions, TOptionTable)
public:
    // The kinds of match the runner sets up.
    static constexpr const char* SCENARIO_RANDOM = "random";
    static constexpr const char* SCENARIO_STRESS = "stress";
    static constexpr const char* SCENARIO_SWARM = "swarm";

    TSimOptions();

    // Reads the arguments (without the program name); see TOptionTable.
    // False with a one-line message for an unknown option, a missing or bad
    // value, or options that do not fit together.
    bool Parse(const std::vector<std::string>& args, std::string& error, bool ignoreUnknown = false) override;
    // The help text: one line per option.
    virtual std::string Usage() const;

    int32_t seed = 1;
    int32_t players = -1;
    int32_t planets = -1;
    int32_t width = -1;
    int32_t height = -1;
    int32_t speed = 1;
    int32_t maxMinutes = 60;
    // Updates after which a match ends as capped; 0 for no such cap.
    int32_t maxUpdates = 0;
    int32_t matches = 1;
    std::string scenario = SCENARIO_RANDOM;
    int32_t bench = 0;
    int32_t dumpStart = 0;
    int32_t traceEvery = 0;
    int32_t help = 0;
    // "CAMPAIGN_GUID/MAP_GUID" of the campaign map to play; empty for random matches.
    std::string map;
    // Prints the campaign maps instead of playing.
    int32_t listMaps = 0;
    // Saves the match to `saveFile` after the first update at or past this
    // game time (ms); -1 for no save.
    int32_t saveAt = -1;
    std::string saveFile;
    // Plays on from this savegame instead of setting a match up.
    std::string loadFile;
    // Threads that play matches side by side.
    int32_t jobs = 1;
    // Where every applied order is written; empty for nowhere.
    std::string ordersLog;

    // Limits of the values.
    static constexpr int32_t MAX_MINUTES_LIMIT = 100000;
    static constexpr int32_t MATCHES_LIMIT = 1000000;
    static constexpr int32_t JOBS_LIMIT = 64;
    static constexpr int32_t SIZE_MIN = 31;
    static constexpr int32_t SIZE_MAX_SIDE = 100000;
};
