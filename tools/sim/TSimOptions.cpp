#include "TSimOptions.h"

#include "game/rules/TGame.h"
#include "game/space/TSpace.h"

#include <climits>

ORBIVANE_DEFINE_CLASS(TSimOptions, [](TClassBuilder<TSimOptions>& c) {
    c.Field("seed", &TSimOptions::seed);
    c.Field("players", &TSimOptions::players);
    c.Field("planets", &TSimOptions::planets);
    c.Field("width", &TSimOptions::width);
    c.Field("height", &TSimOptions::height);
    c.Field("speed", &TSimOptions::speed);
    c.Field("maxMinutes", &TSimOptions::maxMinutes);
    c.Field("matches", &TSimOptions::matches);
    c.Field("scenario", &TSimOptions::scenario);
    c.Field("bench", &TSimOptions::bench);
    c.Field("dumpStart", &TSimOptions::dumpStart);
    c.Field("traceEvery", &TSimOptions::traceEvery);
    c.Field("help", &TSimOptions::help);
    c.Field("map", &TSimOptions::map);
    c.Field("listMaps", &TSimOptions::listMaps);
})

TSimOptions::TSimOptions() {
    const auto number = [this](const char* name, int64_t lo, int64_t hi, bool minusOne,
                               int32_t TSimOptions::*field) {
        return [this, name, lo, hi, minusOne, field](const std::string& value, std::string& error) {
            return ReadNumber(name, value, lo, hi, minusOne, this->*field, error);
        };
    };
    add("--seed", true, "N      seed of the first match (0 to 2147483647; default 1)",
        number("--seed", 0, INT32_MAX, false, &TSimOptions::seed));
    add("--players", true, "N   players, 1 to 6 (-1: the game's choice of 2 to 6; default -1)",
        number("--players", 1, TGame::PLAYERS_MAX, true, &TSimOptions::players));
    add("--planets", true, "N   planets, 0 to 1000 (-1: the game's choice; default -1)",
        number("--planets", 0, TSpace::PLANETS_MAX, true, &TSimOptions::planets));
    add("--width", true, "W     playfield width, 31 to 100000 (-1: the game's choice; default -1)",
        number("--width", SIZE_MIN, SIZE_MAX_SIDE, true, &TSimOptions::width));
    add("--height", true, "H    playfield height, 31 to 100000 (-1: the game's choice; default -1)",
        number("--height", SIZE_MIN, SIZE_MAX_SIDE, true, &TSimOptions::height));
    add("--speed", true, "1|2|3  game speed (default 1)",
        number("--speed", 1, 3, false, &TSimOptions::speed));
    add("--max-minutes", true, "M  game-time cap of a match in minutes (default 60)",
        number("--max-minutes", 1, MAX_MINUTES_LIMIT, false, &TSimOptions::maxMinutes));
    add("--matches", true, "K   matches with the seeds N, N+1, ... (default 1)",
        number("--matches", 1, MATCHES_LIMIT, false, &TSimOptions::matches));
    add("--scenario", true, "S  random (default) or stress: 1,000 planets, 20,000 ships launched",
        [this](const std::string& value, std::string& error) {
            if (value != SCENARIO_RANDOM && value != SCENARIO_STRESS) {
                error = "unknown scenario \"" + value + "\" (random or stress)";
                return false;
            }
            scenario = value;
            return true;
        });
    add("--bench", false, "        time every update (update_us_mean=, update_us_max=, wall_ms=)",
        [this](const std::string&, std::string&) {
            bench = 1;
            return true;
        });
    add("--dump-start", false, "   print the galaxy, players, planets and stars as set up",
        [this](const std::string&, std::string&) {
            dumpStart = 1;
            return true;
        });
    add("--trace-every", true, "N  print planets and players after set-up and every N updates",
        number("--trace-every", 1, INT32_MAX, false, &TSimOptions::traceEvery));
    add("--map", true,
        "C/M     play the map M of the campaign C (GUIDs of --list-maps) instead of a random game",
        [this](const std::string& value, std::string& error) {
            const size_t slash = value.find('/');
            if (slash == std::string::npos) {
                error = "--map needs CAMPAIGN_GUID/MAP_GUID, not \"" + value + "\"";
                return false;
            }
            map = value;
            return true;
        });
    add("--list-maps", false, "    print the campaign maps: campaign, map, English title, players, planets",
        [this](const std::string&, std::string&) {
            listMaps = 1;
            return true;
        });
    add("--help", false, "         this text", [this](const std::string&, std::string&) {
        help = 1;
        return true;
    });
}

void TSimOptions::add(const std::string& name, bool takesValue, const std::string& text,
                      std::function<bool(const std::string&, std::string&)> apply) {
    options.push_back({name, takesValue, std::move(apply), text});
}

bool TSimOptions::ReadNumber(const std::string& name, const std::string& text, int64_t lo, int64_t hi,
                             bool minusOne, int32_t& out, std::string& error) {
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i == text.size()) {
        error = name + " needs a whole number, not \"" + text + "\"";
        return false;
    }
    int64_t value = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') {
            error = name + " needs a whole number, not \"" + text + "\"";
            return false;
        }
        // Held above every limit instead of overflowing.
        if (value < 100000000000LL) {
            value = value * 10 + (c - '0');
        }
    }
    if (negative) {
        value = -value;
    }
    if (minusOne && value == -1) {
        out = -1;
        return true;
    }
    if (value < lo || value > hi) {
        error = name + " takes " + std::to_string(lo) + " to " + std::to_string(hi) +
                (minusOne ? " (or -1)" : "") + ", not " + text;
        return false;
    }
    out = static_cast<int32_t>(value);
    return true;
}

bool TSimOptions::Parse(const std::vector<std::string>& args, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::string value;
        bool inlineValue = false;
        const size_t equals = name.find('=');
        if (name.rfind("--", 0) == 0 && equals != std::string::npos) {
            value = name.substr(equals + 1);
            name = name.substr(0, equals);
            inlineValue = true;
        }
        const Option* option = nullptr;
        for (const Option& candidate : options) {
            if (candidate.name == name) {
                option = &candidate;
                break;
            }
        }
        if (!option) {
            error = "unknown option \"" + args[i] + "\" (see --help)";
            return false;
        }
        if (option->takesValue && !inlineValue) {
            if (i + 1 >= args.size()) {
                error = name + " needs a value";
                return false;
            }
            value = args[++i];
        } else if (!option->takesValue && inlineValue) {
            error = name + " takes no value";
            return false;
        }
        if (!option->apply(value, error)) {
            return false;
        }
    }
    if (!map.empty() &&
        (players != -1 || planets != -1 || width != -1 || height != -1 || scenario != SCENARIO_RANDOM)) {
        error = "--map takes its players, planets and size from the map (no --players, --planets, --width, "
                "--height or --scenario)";
        return false;
    }
    if (static_cast<int64_t>(seed) + matches - 1 > INT32_MAX) {
        error = "--seed " + std::to_string(seed) + " with --matches " + std::to_string(matches) +
                " runs past the largest seed 2147483647";
        return false;
    }
    return true;
}

std::string TSimOptions::Usage() const {
    std::string text = "Usage: orbivane-sim [options]\n"
                       "Plays whole matches of computer players without a window or sound, one fixed\n"
                       "update after another, and prints one line per match.\n";
    for (const Option& option : options) {
        text += "  " + option.name + " " + option.help + "\n";
    }
    return text;
}
