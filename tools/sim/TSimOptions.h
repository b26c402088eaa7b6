#pragma once

#include "framework/base/TClassBuilder.h"
#include "framework/base/TObject.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The command line of the headless match runner. Every option is an entry
// of one table (name, whether it takes a value, what it does with it), so
// a new kind of match only adds its entries and its set-up. Values are
// checked strictly: whole decimal numbers in range, known names; the first
// bad one ends parsing with a one-line message.
class TSimOptions : public TObject {
    ORBIVANE_CLASS(TSimOptions, TObject)
public:
    // The kinds of match the runner sets up.
    static constexpr const char* SCENARIO_RANDOM = "random";
    static constexpr const char* SCENARIO_STRESS = "stress";

    // One option: its name ("--seed"), whether a value follows, and the
    // handler that takes the value (empty for flags); false with a message
    // for a bad value.
    struct Option {
        std::string name;
        bool takesValue = false;
        std::function<bool(const std::string& value, std::string& error)> apply;
        std::string help;
    };

    TSimOptions();

    // Reads the arguments (without the program name). "--name value" and
    // "--name=value" both work; a later option overrides an earlier one.
    // False with a one-line message for an unknown option, a missing or bad
    // value, or options that do not fit together.
    virtual bool Parse(const std::vector<std::string>& args, std::string& error);
    // The help text: one line per option.
    virtual std::string Usage() const;
    // The option table.
    const std::vector<Option>& GetOptions() const { return options; }

    // A whole decimal number ("-" allowed) within lo..hi, or exactly -1 when
    // minusOne; false with a message naming the option otherwise.
    static bool ReadNumber(const std::string& name, const std::string& text, int64_t lo, int64_t hi,
                           bool minusOne, int32_t& out, std::string& error);

    int32_t seed = 1;
    int32_t players = -1;
    int32_t planets = -1;
    int32_t width = -1;
    int32_t height = -1;
    int32_t speed = 1;
    int32_t maxMinutes = 60;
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

    // Limits of the values.
    static constexpr int32_t MAX_MINUTES_LIMIT = 100000;
    static constexpr int32_t MATCHES_LIMIT = 1000000;
    static constexpr int32_t SIZE_MIN = 31;
    static constexpr int32_t SIZE_MAX_SIDE = 100000;

private:
    // Adds an option to the table.
    void add(const std::string& name, bool takesValue, const std::string& help,
             std::function<bool(const std::string&, std::string&)> apply);

    std::vector<Option> options;
};
