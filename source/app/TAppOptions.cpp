/*
 * Defines the game's command-line switches and checks how they combine. The constructor fills the
 * inherited option table with each switch's help text and a handler that validates the value and
 * stores it in a field of this object. Parse runs that table, then refuses combinations that
 * cannot work together and sets a one-line error. A field that still holds -1, 0 or empty is how
 * Parse tells that a switch was not given. The fields are also registered by name with the class
 * builder.
 */
#include "app/TAppOptions.h"

#include "game/maps/TMapData.h"
#include "game/rules/TGame.h"
#include "game/space/TSpace.h"

#include <climits>

ORBIVANE_DEFINE_CLASS(TAppOptions, [](TClassBuilder<TAppOptions>& c) {
    c.Field("seed", &TAppOptions::seed);
    c.Field("players", &TAppOptions::players);
    c.Field("planets", &TAppOptions::planets);
    c.Field("width", &TAppOptions::width);
    c.Field("height", &TAppOptions::height);
    c.Field("map", &TAppOptions::map);
    c.Field("play", &TAppOptions::play);
    c.Field("watch", &TAppOptions::watch);
    c.Field("scenario", &TAppOptions::scenario);
    c.Field("soak", &TAppOptions::soak);
    c.Field("noVsync", &TAppOptions::noVsync);
    c.Field("gallery", &TAppOptions::gallery);
    c.Field("dumpStart", &TAppOptions::dumpStart);
    c.Field("audio", &TAppOptions::audio);
    c.Field("help", &TAppOptions::help);
    c.Field("version", &TAppOptions::version);
    c.Field("dataDir", &TAppOptions::dataDir);
    c.Field("record", &TAppOptions::record);
    c.Field("replay", &TAppOptions::replay);
    c.Field("headless", &TAppOptions::headless);
    c.Field("updateChecks", &TAppOptions::updateChecks);
    c.Field("frame", &TAppOptions::frame);
    c.Field("updateFrame", &TAppOptions::updateFrame);
})

namespace {
// A handler that stores a value that must not be empty.
TOptionTable::Handler NonEmpty(const std::string& name, const std::string& what, std::string& out) {
    // The handler writes through a reference into the field it was built for, so it must not
    // outlive this object. An empty value gives, for example, "--record needs a file".
    return [name, what, &out](const std::string& value, std::string& error) {
        if (value.empty()) {
            error = name + " needs " + what;
            return false;
        }
        out = value;
        return true;
    };
}
} // namespace

TAppOptions::TAppOptions() {
    // The second argument says whether the switch takes a value. Each text starts with padding, or
    // with the value's placeholder, so the descriptions mostly line up after the switch names.
    Add("--help", false, "        this text", Flag(help));
    Add("--version", false, "     the version of the game", Flag(version));
    Add("--data-dir", true, "DIR folder for settings, savegames, logs and screenshots",
        NonEmpty("--data-dir", "a folder", dataDir));
    Add("--play", false, "        start a match at once (as the main menu's random game, or --map)",
        Flag(play));
    Add("--watch", false, "       watch a match of computer players", Flag(watch));
    Add("--gallery", false, "     show every kind of widget (a developer's screen)", Flag(gallery));
    // The lower bound is 0, so -1 can never be given and stays free to mean "not given".
    Add("--seed", true, "N      seed of the game's random numbers (0 to 2147483647)",
        Number("--seed", 0, INT32_MAX, false, seed));
    Add("--players", true, "N   players of the match, 2 to 6",
        Number("--players", 2, TGame::PLAYERS_MAX, true, players));
    Add("--planets", true, "N   planets of the match, 0 to 1000",
        Number("--planets", 0, TSpace::PLANETS_MAX, true, planets));
    Add("--width", true, "W     playfield width, 31 to 100000",
        Number("--width", TGame::MAP_SIZE_MIN, TMapData::SIDE_MAX, true, width));
    Add("--height", true, "H    playfield height, 31 to 100000",
        Number("--height", TGame::MAP_SIZE_MIN, TMapData::SIDE_MAX, true, height));
    Add("--map", true, "C/M     play the map M of the campaign C",
        [this](const std::string& value, std::string& error) {
            // Only the presence of a slash is checked. Values such as "a/b/c" or "/x" pass and are
            // stored as they are.
            if (value.find('/') == std::string::npos) {
                error = "--map needs CAMPAIGN_GUID/MAP_GUID, not \"" + value + "\"";
                return false;
            }
            map = value;
            return true;
        });
    Add("--scenario", true, "NAME galaxy of --play or --watch: random (default) or stress",
        [this](const std::string& value, std::string& error) {
            if (value != SCENARIO_RANDOM && value != SCENARIO_STRESS) {
                error = "--scenario must be random or stress, not \"" + value + "\"";
                return false;
            }
            scenario = value;
            // The default value is already "random", so "--scenario random" can be told apart from
            // no switch only by this flag.
            scenarioGiven = true;
            return true;
        });
    Add("--soak", false, "        with --watch: the next seed's match follows each decided one, forever",
        Flag(soak));
    Add("--no-vsync", false, "    draw frames as fast as possible (to measure frame times)", Flag(noVsync));
    Add("--dump-start", false, "   print the galaxy, players, planets and stars as set up, and the view",
        Flag(dumpStart));
    Add("--audio", true, "NAME  audio engine: automatic, linux_alsa, linux_pulse, null, none, ...",
        [this](const std::string& value, std::string&) {
            audio = value;
            return true;
        });
    Add("--record", true, "FILE  write the session to FILE (input, clock, checksums) for an exact replay",
        NonEmpty("--record", "a file", record));
    Add("--replay", true, "FILE  play the session of FILE again (its own switches, live input ignored)",
        NonEmpty("--replay", "a file", replay));
    Add("--headless", false, "    with --replay: no window, as fast as it can; prints the checksum",
        Flag(headless));
    Add("--update-checks", false, " with --replay: rewrite the file's checks with this build's",
        Flag(updateChecks));
    Add("--frame", true, "PNG    with --replay: drawn offscreen, the frame at its end must equal PNG",
        NonEmpty("--frame", "a picture", frame));
    Add("--update-frame", false, " with --frame: store the frame at the end in PNG instead",
        Flag(updateFrame));
}

std::string TAppOptions::HelpText() const {
    return "Usage: orbivane [options]\n"
           "Orbivane, a real-time strategy game in space.\n\n"
           "Options:\n" +
           OptionLines() +
           "  --window WxH   open a window of W x H pixels\n"
           "  -opengl        draw with OpenGL\n"
           "  -bufferedopengl draw with buffered OpenGL\n\n"
           "Without a display the game stops at once; SDL_VIDEODRIVER=offscreen runs it without one.\n"
           "An installed game keeps its settings, savegames, logs and screenshots in\n"
           "$XDG_DATA_HOME/orbivane (~/.local/share/orbivane), or in the folder of --data-dir.\n";
}

bool TAppOptions::Parse(const std::vector<std::string>& args, std::string& error, bool ignoreUnknown) {
    // The combination rules run only after every single value was accepted. The first rule that
    // fails sets the error and ends the check.
    if (!TOptionTable::Parse(args, error, ignoreUnknown)) {
        return false;
    }
    // A match option counts as given once its field has left its default. For example, "--width
    // 50" alone makes this true, and the rule below then refuses it without --play or --watch.
    // --players is not in this list, so it passes on its own.
    const bool matchOptions =
        planets != -1 || width != -1 || height != -1 || !map.empty() || dumpStart || scenarioGiven;
    if (!record.empty() && !replay.empty()) {
        error = "--record and --replay cannot be given together";
        return false;
    }
    if ((headless || updateChecks) && replay.empty()) {
        error = "--headless and --update-checks need --replay";
        return false;
    }
    // A frame has to be drawn through the real drawing code, which a run without a window cannot
    // do.
    if (!frame.empty() && (replay.empty() || headless)) {
        error = "--frame needs --replay and a drawn session (not --headless)";
        return false;
    }
    if (updateFrame && frame.empty()) {
        error = "--update-frame needs --frame";
        return false;
    }
    if (play && watch) {
        error = "--play and --watch cannot be given together";
        return false;
    }
    if (gallery && (play || watch)) {
        error = "--gallery cannot be given with --play or --watch";
        return false;
    }
    if (!play && !watch && matchOptions) {
        error = "--planets, --width, --height, --map, --scenario and --dump-start need --play or --watch";
        return false;
    }
    if (soak && !watch) {
        error = "--soak needs --watch";
        return false;
    }
    // --map brings its own galaxy, so no scenario may be chosen beside it.
    if (!map.empty() && scenarioGiven) {
        error = "--map and --scenario cannot be given together";
        return false;
    }
    // -1 marks "not given", so giving any of these four at all, with any value, conflicts with
    // --map.
    if (!map.empty() && (players != -1 || planets != -1 || width != -1 || height != -1)) {
        error = "--map takes its players, planets and size from the map (no --players, --planets, --width or "
                "--height)";
        return false;
    }
    return true;
}
