/*
 * Defines the runner's command line as one table: the constructor adds each option with its help
 * text and a handler that range-checks a number, sets a flag, or checks and stores a string. Parse
 * first lets the inherited table read the arguments, then rejects combinations that no single
 * value check can see. The fields keep their header defaults until an option sets them, so the
 * cross checks read -1, empty strings and SCENARIO_RANDOM as "not given".
 */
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
    c.Field("maxUpdates", &TSimOptions::maxUpdates);
    c.Field("matches", &TSimOptions::matches);
    c.Field("scenario", &TSimOptions::scenario);
    c.Field("bench", &TSimOptions::bench);
    c.Field("dumpStart", &TSimOptions::dumpStart);
    c.Field("traceEvery", &TSimOptions::traceEvery);
    c.Field("help", &TSimOptions::help);
    c.Field("map", &TSimOptions::map);
    c.Field("listMaps", &TSimOptions::listMaps);
    c.Field("saveAt", &TSimOptions::saveAt);
    c.Field("saveFile", &TSimOptions::saveFile);
    c.Field("loadFile", &TSimOptions::loadFile);
    c.Field("jobs", &TSimOptions::jobs);
    c.Field("ordersLog", &TSimOptions::ordersLog);
})

TSimOptions::TSimOptions() {
    // The fourth argument of Number is true for exactly the four options whose default is -1 and
    // whose help offers -1: players, planets, width and height.
    Add("--seed", true, "N      seed of the first match (0 to 2147483647; default 1)",
        Number("--seed", 0, INT32_MAX, false, seed));
    Add("--players", true, "N   players, 1 to 6 (-1: the game's choice of 2 to 6; default -1)",
        Number("--players", 1, TGame::PLAYERS_MAX, true, players));
    Add("--planets", true, "N   planets, 0 to 1000 (-1: the game's choice; default -1)",
        Number("--planets", 0, TSpace::PLANETS_MAX, true, planets));
    Add("--width", true, "W     playfield width, 31 to 100000 (-1: the game's choice; default -1)",
        Number("--width", SIZE_MIN, SIZE_MAX_SIDE, true, width));
    Add("--height", true, "H    playfield height, 31 to 100000 (-1: the game's choice; default -1)",
        Number("--height", SIZE_MIN, SIZE_MAX_SIDE, true, height));
    Add("--speed", true, "1|2|3  game speed (default 1)", Number("--speed", 1, 3, false, speed));
    Add("--max-minutes", true, "M  game-time cap of a match in minutes (default 60)",
        Number("--max-minutes", 1, MAX_MINUTES_LIMIT, false, maxMinutes));
    // The range starts at 1 because 0 is the field's value for no cap, which PlayMatch's loop
    // tests for.
    Add("--max-updates", true, "U  also end a match after U updates (default: no such cap)",
        Number("--max-updates", 1, INT32_MAX, false, maxUpdates));
    // Parse also checks that seed + matches - 1 is still a valid seed, since match i plays seed +
    // i.
    Add("--matches", true, "K   matches with the seeds N, N+1, ... (default 1)",
        Number("--matches", 1, MATCHES_LIMIT, false, matches));
    Add("--scenario", true,
        "S  random (default), stress: 1,000 planets, 20,000 ships launched, or swarm: two players, "
        "two fleets of 99,999 ships",
        [this](const std::string& value, std::string& error) {
            // Comparing the std::string with the const char* constants compares the text; any
            // other name, an empty one included, is refused.
            if (value != SCENARIO_RANDOM && value != SCENARIO_STRESS && value != SCENARIO_SWARM) {
                error = "unknown scenario \"" + value + "\" (random, stress or swarm)";
                return false;
            }
            scenario = value;
            return true;
        });
    Add("--bench", false,
        "        time every update (update_us_mean=, update_us_max=, update_max_at=, wall_ms=)", Flag(bench));
    Add("--dump-start", false, "   print the galaxy, players, planets and stars as set up", Flag(dumpStart));
    Add("--trace-every", true, "N  print planets and players after set-up and every N updates",
        Number("--trace-every", 1, INT32_MAX, false, traceEvery));
    Add("--map", true,
        "C/M     play the map M of the campaign C (GUIDs of --list-maps) instead of a random game",
        [this](const std::string& value, std::string& error) {
            // Only the presence of a '/' is checked here, so "a/" passes; Run resolves the value
            // with MatchState::FindMap and exits with status 2 when nothing matches.
            const size_t slash = value.find('/');
            if (slash == std::string::npos) {
                error = "--map needs CAMPAIGN_GUID/MAP_GUID, not \"" + value + "\"";
                return false;
            }
            map = value;
            return true;
        });
    Add("--list-maps", false, "    print the campaign maps: campaign, map, English title, players, planets",
        Flag(listMaps));
    Add("--save-at", true, "MS   save after the first update at or past game time MS (with --save)",
        Number("--save-at", 0, INT32_MAX, false, saveAt));
    Add("--save", true, "FILE    the savegame --save-at writes; prints saved t= checksum=",
        [this](const std::string& value, std::string&) {
            // Any text is taken, even an empty one, which leaves saveFile empty and reads to Parse
            // as --save not given; --load and --orders-log behave the same.
            saveFile = value;
            return true;
        });
    Add("--load", true,
        "FILE    play on from a savegame (prints loaded t= checksum=); the generator is seeded with --seed",
        [this](const std::string& value, std::string&) {
            loadFile = value;
            return true;
        });
    Add("--jobs", true,
        "N      matches played side by side on N threads (1 to 64; default 1); the lines "
        "come out in seed order, as with 1",
        Number("--jobs", 1, JOBS_LIMIT, false, jobs));
    Add("--orders-log", true,
        "FILE  write every applied order to FILE: update, player, kind, arguments (one line each; "
        "\"# seed=N\" before each match's)",
        [this](const std::string& value, std::string&) {
            ordersLog = value;
            return true;
        });
    Add("--help", false, "         this text", Flag(help));
}

bool TSimOptions::Parse(const std::vector<std::string>& args, std::string& error, bool ignoreUnknown) {
    if (!TOptionTable::Parse(args, error, ignoreUnknown)) {
        return false;
    }
    // These checks run after the whole table has been read, so the order of options on the command
    // line does not matter.
    if (!map.empty() &&
        (players != -1 || planets != -1 || width != -1 || height != -1 || scenario != SCENARIO_RANDOM)) {
        error = "--map takes its players, planets and size from the map (no --players, --planets, --width, "
                "--height or --scenario)";
        return false;
    }
    // True exactly when one of the two is given without the other: --save-at 5000 alone gives true
    // != false, and --save alone leaves saveAt at -1 and gives false != true.
    if ((saveAt >= 0) != !saveFile.empty()) {
        error = "--save-at and --save go together";
        return false;
    }
    // Only the value is compared, so an explicit --matches 1 still passes.
    if ((!saveFile.empty() || !loadFile.empty()) && matches != 1) {
        error = "--save and --load play one match (no --matches)";
        return false;
    }
    // This also refuses --map with --load, a pair the earlier --map check lets through because it
    // looks only at the random-game options.
    if (!loadFile.empty() && (!map.empty() || players != -1 || planets != -1 || width != -1 || height != -1 ||
                              scenario != SCENARIO_RANDOM)) {
        error = "--load takes the match from the savegame (no --map, --players, --planets, --width, --height "
                "or --scenario)";
        return false;
    }
    // Widened to 64 bits so the sum cannot overflow: --seed 2147483646 with --matches 3 gives
    // 2147483648, which is refused.
    if (static_cast<int64_t>(seed) + matches - 1 > INT32_MAX) {
        error = "--seed " + std::to_string(seed) + " with --matches " + std::to_string(matches) +
                " runs past the largest seed 2147483647";
        return false;
    }
    return true;
}

// The fixed header lines come first; OptionLines supplies the added options' lines.
std::string TSimOptions::Usage() const {
    std::string text = "Usage: orbivane-sim [options]\n"
                       "Plays whole matches of computer players without a window or sound, one fixed\n"
                       "update after another, and prints one line per match.\n";
    return text + OptionLines();
}
